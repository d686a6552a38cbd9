#include "device_tools/pages/platform/formparamrtsp.h"

FormParamRtsp::FormParamRtsp(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "RTSP"), parent)
{
}
