#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_SD_INFO_S (kind 170). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamStorage : public CBaseParam
{
};

} // namespace NETSDK
