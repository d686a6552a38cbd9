#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_OEM_FILE_LIST_S (kind 189). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamOemFiles : public CBaseParam
{
};

} // namespace NETSDK
