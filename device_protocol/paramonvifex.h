#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ONVIF_EX_CFG_S (kind 172). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamOnvifEx : public CBaseParam
{
};

} // namespace NETSDK
