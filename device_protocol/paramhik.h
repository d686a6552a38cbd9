#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_HIK_CFG_S (kind 81). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamHik : public CBaseParam
{
};

} // namespace NETSDK
