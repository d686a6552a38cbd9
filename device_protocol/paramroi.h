#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_ROI_CFG_S (kind 8). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamRoi : public CBaseParam
{
};

} // namespace NETSDK
