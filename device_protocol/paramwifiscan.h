#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_WIFI_SCAN_AP (kind 192). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamWifiScan : public CBaseParam
{
};

} // namespace NETSDK
