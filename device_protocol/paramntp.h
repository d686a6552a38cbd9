#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_NTP_CFG_S (kind 28). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamNtp : public CBaseParam
{
};

} // namespace NETSDK
