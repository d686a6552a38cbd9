#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_DDNS_CFG_S (kind 26). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamDdns : public CBaseParam
{
};

} // namespace NETSDK
