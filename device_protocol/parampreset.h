#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_PTZ_PRESET_CFG_S (kind 126). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamPreset : public CBaseParam
{
};

} // namespace NETSDK
