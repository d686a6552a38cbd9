#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// RTP sending of one stream (kind 78), attributes of "root/rtp".
struct NSD_RTP_CFG_S
{
    uint8_t enable;
    uint8_t streamid; // the stream sent
    uint16_t rtpport; // destination port
    char url[64]; // destination IPv4 address as dotted text
    uint16_t mtu;
    uint8_t reserved[62];
};

#pragma pack(pop)

static_assert(sizeof(NSD_RTP_CFG_S) == 132, "RTP record size");
static_assert(offsetof(NSD_RTP_CFG_S, rtpport) == 2, "RTP record layout");
static_assert(offsetof(NSD_RTP_CFG_S, url) == 4, "RTP record layout");
static_assert(offsetof(NSD_RTP_CFG_S, mtu) == 68, "RTP record layout");

namespace NETSDK {

// Converter of RTP sending. Every field changes only when the answer carries it.
class CParamRtp : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
