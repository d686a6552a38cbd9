#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ALARM_IN_CFG_S (kind 52). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamIO : public CBaseParam
{
};

} // namespace NETSDK
