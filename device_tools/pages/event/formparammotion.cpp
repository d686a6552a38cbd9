#include "device_tools/pages/event/formparammotion.h"

FormParamMotion::FormParamMotion(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "Motion Detection"), parent)
{
}
