#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_RTMP_CFG_S (kind 80). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamRTMP : public CBaseParam
{
};

} // namespace NETSDK
