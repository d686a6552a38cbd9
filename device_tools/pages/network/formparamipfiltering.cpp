#include "device_tools/pages/system/formparamipfiltering.h"

FormParamIpFiltering::FormParamIpFiltering(QWidget *parent)
    : StandInPage(QT_TRANSLATE_NOOP("FormTabParam", "IP Address Filtering"), parent)
{
}
