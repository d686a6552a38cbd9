#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_SCHEME_CFG_S (kinds 51, 55). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamScheme : public CBaseParam
{
};

} // namespace NETSDK
