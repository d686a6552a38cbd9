#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_MOBILE_CFG_S (kind 79). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamMobile : public CBaseParam
{
};

} // namespace NETSDK
