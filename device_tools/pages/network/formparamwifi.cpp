#include "device_tools/pages/network/formparamwifi.h"

FormParamWifi::FormParamWifi(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "WIFI"), parent)
{
}
