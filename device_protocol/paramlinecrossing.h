#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_LINE_CROSSING_CFG_S (kinds 102, 184). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamLineCrossing : public CBaseParam
{
};

} // namespace NETSDK
