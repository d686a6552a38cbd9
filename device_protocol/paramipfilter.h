#pragma once

#include "device_protocol/baseparam.h"

constexpr int NSD_IP_FILTER_MAX = 8;

#pragma pack(push, 1)

// Address filter (kind 37): "root/ipfilter" and its "filter" children, entry i
// from the child whose "id" is i (an IPv4 or IPv6 text; empty for none).
struct NSD_IP_FILTER_CFG_S
{
    uint8_t open;
    uint8_t type; // 0 allow list, 1 deny list
    uint8_t reserved1[2];
    char ipaddr[NSD_IP_FILTER_MAX][64]; // a read fills at most the first 48 bytes
    uint8_t reserved2[64];
};

#pragma pack(pop)

static_assert(sizeof(NSD_IP_FILTER_CFG_S) == 580, "IP filter record size");
static_assert(offsetof(NSD_IP_FILTER_CFG_S, ipaddr) == 4, "IP filter record layout");

namespace NETSDK {

// Converter of the address filter. A request carries all eight entries, empty
// ones included.
class CParamIpFilter : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;

    // Characters of an address that a read keeps.
    static constexpr size_t kAddressRead = 48;
};

} // namespace NETSDK
