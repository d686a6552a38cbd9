#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_NAS_CFG_S (kind 33). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamNas : public CBaseParam
{
};

} // namespace NETSDK
