#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// State of the camera's last e-mail test (kind 176), attribute "status" of
// "root/smtptest": 0 passed, NSD_CODE_EXECUTING or NSD_CODE_IDLE not finished, any
// other code failed.
struct NSD_SMTP_TEST_S
{
    uint32_t status;
};

#pragma pack(pop)

static_assert(sizeof(NSD_SMTP_TEST_S) == 4, "e-mail test record size");

namespace NETSDK {

// Reader of the e-mail test state; read only (Build keeps the base's failure).
class CParamSmtpTest : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
