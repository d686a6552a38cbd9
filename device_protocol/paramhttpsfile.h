#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_HTTPS_FILE_LIST_S (kind 180). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamHttpsFile : public CBaseParam
{
};

} // namespace NETSDK
