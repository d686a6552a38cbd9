#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_UART_CFG_S (kind 31). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamUart : public CBaseParam
{
};

} // namespace NETSDK
