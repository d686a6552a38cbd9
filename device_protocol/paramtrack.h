#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_PTZ_TRACK_CFG_S (kind 128). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamTrack : public CBaseParam
{
};

} // namespace NETSDK
