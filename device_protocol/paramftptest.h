#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_FTP_TEST_S (kind 175). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamFtpTest : public CBaseParam
{
};

} // namespace NETSDK
