#include "device_tools/pages/media/formparamosd.h"

FormParamOsd::FormParamOsd(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "OSD"), parent)
{
}
