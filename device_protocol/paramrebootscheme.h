#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_REBOOT_SCHEME_CFG_S (kind 60). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamRebootScheme : public CBaseParam
{
};

} // namespace NETSDK
