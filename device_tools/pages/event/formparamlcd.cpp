#include "device_tools/pages/event/formparamlcd.h"

FormParamLcd::FormParamLcd(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Cross Line Detection"), parent)
{
}
