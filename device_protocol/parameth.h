#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ETH_CFG_S (kind 27). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamEth : public CBaseParam
{
};

} // namespace NETSDK
