#include "device_tools/pages/platform/formparamrtp.h"

FormParamRtp::FormParamRtp(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "RTP"), parent)
{
}
