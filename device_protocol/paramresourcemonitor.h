#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_RESOURCE_MONITOR_S (kind 177). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamResourceMonitor : public CBaseParam
{
};

} // namespace NETSDK
