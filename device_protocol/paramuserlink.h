#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Client links the camera reports (kind 179), texts of "root/<kind>link/av".
struct NSD_USER_LINK_S
{
    uint8_t rtmplink;
    uint8_t rtsplink;
    uint8_t netsdklink;
    uint8_t h5link;
    uint8_t mearilink;
    uint8_t present; // 1 when the answer carried the RTMP value
    uint8_t reserved[26];
};

#pragma pack(pop)

static_assert(sizeof(NSD_USER_LINK_S) == 32, "user-link record size");
static_assert(offsetof(NSD_USER_LINK_S, present) == 5, "user-link record layout");

namespace NETSDK {

// Reader of the client links; read only (Build keeps the base's failure).
class CParamUserLink : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
