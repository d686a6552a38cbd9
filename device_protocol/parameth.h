#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// IPv4 and IPv6 addresses, DHCP and DNS (kind 27): attributes of "root/eth" and
// of its child "dns". Addresses in host order.
struct NSD_ETH_CFG_S
{
    uint32_t ip;
    uint32_t submask;
    uint32_t gateway;
    uint8_t reserved1[6];
    uint8_t ondhcp;
    uint8_t dns_ondhcp; // "ondhcp" of "dns"
    uint8_t reserved2[4];
    uint32_t dns1;
    uint32_t dns2;
    char ip6[48];
    char submask6[48]; // prefix length as text
    char gateway6[48];
    uint8_t dhcp_mode;
    uint16_t dhcp_fixed_time; // minutes
    char hostname[32];
    uint8_t reserved3[93];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ETH_CFG_S) == 304, "address record size");
static_assert(offsetof(NSD_ETH_CFG_S, ondhcp) == 18, "address record layout");
static_assert(offsetof(NSD_ETH_CFG_S, dns1) == 24, "address record layout");
static_assert(offsetof(NSD_ETH_CFG_S, ip6) == 32, "address record layout");
static_assert(offsetof(NSD_ETH_CFG_S, dhcp_mode) == 176, "address record layout");
static_assert(offsetof(NSD_ETH_CFG_S, hostname) == 179, "address record layout");

namespace NETSDK {

// Converter of the wired address record. The four texts are replaced on every
// read, so an answer without them empties them.
class CParamEth : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
