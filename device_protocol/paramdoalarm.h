#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ALARM_OUT_CFG_S (kind 59). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamDoAlarm : public CBaseParam
{
};

} // namespace NETSDK
