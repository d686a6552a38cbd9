#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_WIFI_STA_MODE_CFG_S (kind 39). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamWifiSTA : public CBaseParam
{
};

} // namespace NETSDK
