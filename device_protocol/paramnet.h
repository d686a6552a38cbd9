#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Service ports (kind 25): "root/net", "root/net/port" and "root/net/multicast".
struct NSD_NET_CFG_S
{
    uint16_t listen;
    uint16_t http;
    uint8_t reserved1[4];
    uint16_t port; // multicast port
    uint16_t update;
    uint8_t reserved2[8];
    uint8_t broken_detect;
    uint16_t multicast_ttl;
    uint16_t oldlisten;
    uint16_t https;
    uint32_t broken_ip; // host order
    uint8_t reserved3[45];
};

#pragma pack(pop)

static_assert(sizeof(NSD_NET_CFG_S) == 76, "port record size");
static_assert(offsetof(NSD_NET_CFG_S, http) == 2, "port record layout");
static_assert(offsetof(NSD_NET_CFG_S, port) == 8, "port record layout");
static_assert(offsetof(NSD_NET_CFG_S, update) == 10, "port record layout");
static_assert(offsetof(NSD_NET_CFG_S, broken_detect) == 20, "port record layout");
static_assert(offsetof(NSD_NET_CFG_S, broken_ip) == 27, "port record layout");

namespace NETSDK {

// Converter of the service ports (kind 25). A write carries only the multicast
// TTL and the listen, HTTP, update and HTTPS ports.
class CParamNet : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
