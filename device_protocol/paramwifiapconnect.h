#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_WIFI_AP_CONNECT_S (kind 191). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamWifiApConnect : public CBaseParam
{
};

} // namespace NETSDK
