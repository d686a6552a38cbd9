#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_AWB_CFG_S (kinds 10, 11, 53). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamAWB : public CBaseParam
{
};

} // namespace NETSDK
