#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_PERIMETER_INTRUSION_CFG_S (kinds 105, 185). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamPerimeterIntrusion : public CBaseParam
{
};

} // namespace NETSDK
