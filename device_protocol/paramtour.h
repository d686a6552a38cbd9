#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_PTZ_TOUR_CFG_S (kind 127). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamTour : public CBaseParam
{
};

} // namespace NETSDK
