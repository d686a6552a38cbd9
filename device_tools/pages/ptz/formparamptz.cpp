#include "device_tools/pages/ptz/formparamptz.h"

FormParamPtz::FormParamPtz(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "PTZ Control"), parent)
{
}
