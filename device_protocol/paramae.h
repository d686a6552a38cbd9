#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_AE_CFG_S (kind 12). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamAE : public CBaseParam
{
};

} // namespace NETSDK
