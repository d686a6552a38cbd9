#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_DIGIT_PTZ_CFG_S (kind 136). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamDigitPtz : public CBaseParam
{
};

} // namespace NETSDK
