#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// State of the camera's last FTP test (kind 175), attribute "status" of
// "root/ftptest": 0 passed, NSD_CODE_EXECUTING or NSD_CODE_IDLE not finished, any
// other code failed.
struct NSD_FTP_TEST_S
{
    uint32_t status;
};

#pragma pack(pop)

static_assert(sizeof(NSD_FTP_TEST_S) == 4, "FTP test record size");

namespace NETSDK {

// Reader of the FTP test state; read only (Build keeps the base's failure).
class CParamFtpTest : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
