#include "device_tools/pages/network/formparamwifiap.h"

FormParamWifiAp::FormParamWifiAp(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "WIFIAP"), parent)
{
}
