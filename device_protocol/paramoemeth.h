#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_OEM_ETH_CFG_S (kind 35). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamOemEth : public CBaseParam
{
};

} // namespace NETSDK
