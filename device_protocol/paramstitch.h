#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_STITCH_CFG_S (kind 17). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamStitch : public CBaseParam
{
};

} // namespace NETSDK
