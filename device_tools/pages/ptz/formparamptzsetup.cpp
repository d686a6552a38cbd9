#include "device_tools/pages/ptz/formparamptzsetup.h"

FormParamPtzSetup::FormParamPtzSetup(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "PTZ Setup"), parent)
{
}
