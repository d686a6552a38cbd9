#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_VIDEO_CFG_S (kind 3). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamVideo : public CBaseParam
{
};

} // namespace NETSDK
