#include "device_tools/pages/platform/formparamrtmp.h"

FormParamRtmp::FormParamRtmp(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "RTMP"), parent)
{
}
