#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_HTTPS_CFG_S (kind 36). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamHttps : public CBaseParam
{
};

} // namespace NETSDK
