#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_VOICE_FILE_LIST_S (kind 171). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamVoiceFile : public CBaseParam
{
};

} // namespace NETSDK
