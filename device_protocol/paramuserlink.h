#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_USER_LINK_S (kind 179). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamUserLink : public CBaseParam
{
};

} // namespace NETSDK
