#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ALARM_CENTER_CFG_S (kind 32). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamAlarmCenter : public CBaseParam
{
};

} // namespace NETSDK
