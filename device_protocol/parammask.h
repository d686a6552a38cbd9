#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_MASK_CFG_S (kind 7). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamMask : public CBaseParam
{
};

} // namespace NETSDK
