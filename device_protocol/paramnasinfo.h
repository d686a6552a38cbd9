#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_NAS_INFO_S (kind 181). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamNasInfo : public CBaseParam
{
};

} // namespace NETSDK
