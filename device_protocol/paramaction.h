#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ACTION_CFG_S (kind 50). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamAction : public CBaseParam
{
};

} // namespace NETSDK
