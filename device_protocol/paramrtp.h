#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_RTP_CFG_S (kind 78). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamRtp : public CBaseParam
{
};

} // namespace NETSDK
