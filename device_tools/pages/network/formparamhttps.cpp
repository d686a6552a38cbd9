#include "device_tools/pages/system/formparamhttps.h"

FormParamHttps::FormParamHttps(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "HTTPS"), parent)
{
}
