#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_MOBILE_CUID_S (kind 173). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamMobileCUID : public CBaseParam
{
};

} // namespace NETSDK
