#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ISP_CFG_S (kinds 13, 14). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamIsp : public CBaseParam
{
};

} // namespace NETSDK
