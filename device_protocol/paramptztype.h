#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_PTZ_TYPE_S (kind 190). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamPtzType : public CBaseParam
{
};

} // namespace NETSDK
