#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_MOTION_CFG_S (kind 9). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamMotion : public CBaseParam
{
};

} // namespace NETSDK
