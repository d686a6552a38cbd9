#include "device_tools/pages/network/formparamddns.h"

FormParamDdns::FormParamDdns(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "DDNS"), parent)
{
}
