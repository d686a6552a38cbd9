#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// RTSP service (kind 76), attributes of "root/rtsp".
struct NSD_RTSP_CFG_S
{
    uint8_t authorized;
    uint8_t reserved1;
    uint16_t port;
    char videoflag[32]; // empty: the camera's default
    char audioflag[32]; // empty: the camera's default
    char audiobackflag[32]; // empty: the camera's default
    uint16_t mtu;
    uint16_t rtspsport;
    uint8_t reserved2[60];
};

#pragma pack(pop)

static_assert(sizeof(NSD_RTSP_CFG_S) == 164, "RTSP record size");
static_assert(offsetof(NSD_RTSP_CFG_S, port) == 2, "RTSP record layout");
static_assert(offsetof(NSD_RTSP_CFG_S, videoflag) == 4, "RTSP record layout");
static_assert(offsetof(NSD_RTSP_CFG_S, mtu) == 100, "RTSP record layout");
static_assert(offsetof(NSD_RTSP_CFG_S, rtspsport) == 102, "RTSP record layout");

namespace NETSDK {

// Converter of the RTSP service (kind 76). Every field changes only when the
// answer carries it; an identifier keeps at most 31 characters.
class CParamRtsp : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
