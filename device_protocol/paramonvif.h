#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ONVIF_CFG_S (kind 75). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamOnvif : public CBaseParam
{
};

} // namespace NETSDK
