#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_WIFI_AP_MODE_CFG_S (kind 38). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamWifiAP : public CBaseParam
{
};

} // namespace NETSDK
