#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_AUDIO_CFG_S (kind 4). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamAudio : public CBaseParam
{
};

} // namespace NETSDK
