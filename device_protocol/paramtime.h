#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_TIME_CFG_S (kind 2). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamTime : public CBaseParam
{
};

} // namespace NETSDK
