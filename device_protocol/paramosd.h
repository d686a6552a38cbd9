#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_OSD_CFG_S (kind 5). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamOsd : public CBaseParam
{
};

} // namespace NETSDK
