#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_PTZ_CFG_S (kind 125). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamPtz : public CBaseParam
{
};

} // namespace NETSDK
