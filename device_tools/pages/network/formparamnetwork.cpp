#include "device_tools/pages/network/formparamnetwork.h"

FormParamNetwork::FormParamNetwork(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "IP Address"), parent)
{
}
