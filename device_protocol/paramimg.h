#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_IMG_CFG_S (kind 6). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamImg : public CBaseParam
{
};

} // namespace NETSDK
