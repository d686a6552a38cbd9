#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_MEARI_CFG_S (kind 82). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamMeari : public CBaseParam
{
};

} // namespace NETSDK
