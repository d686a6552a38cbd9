#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_FTP_CFG_S (kind 29). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamFtp : public CBaseParam
{
};

} // namespace NETSDK
