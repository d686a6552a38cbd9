#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_IP_FILTER_CFG_S (kind 37). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamIpFilter : public CBaseParam
{
};

} // namespace NETSDK
