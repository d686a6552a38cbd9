#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_SMTP_CFG_S (kind 30). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamSmtp : public CBaseParam
{
};

} // namespace NETSDK
