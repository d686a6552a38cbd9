#include "device_tools/pages/system/formparamreset.h"

FormParamReset::FormParamReset(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Reset"), parent)
{
}
