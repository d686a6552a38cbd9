#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_USER_CFG_S (kind 54). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamUser : public CBaseParam
{
};

} // namespace NETSDK
