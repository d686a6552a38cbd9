#pragma once

#include "device_protocol/baseparam.h"

namespace NETSDK {

// Converter of NSD_SMTP_TEST_S (kind 176). Its record is not converted yet: Parse and
// Build keep the base's failure.
class CParamSmtpTest : public CBaseParam
{
};

} // namespace NETSDK
