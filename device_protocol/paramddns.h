#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Dynamic DNS client (kind 26), attributes of "root/ddns". pwd is clear text
// here (all 16 bytes may hold it) and enciphered on the wire.
struct NSD_DDNS_CFG_S
{
    uint8_t on;
    uint8_t type; // provider: 0 DynDNS, 1 3322, 2 NO-IP, 3 ChangeIP, 4 Oray
    uint8_t reserved[2];
    char account[64]; // domain name
    char name[32]; // account at the provider
    char pwd[16];
    uint16_t port; // provider server port
    uint32_t times; // check interval
};

#pragma pack(pop)

static_assert(sizeof(NSD_DDNS_CFG_S) == 122, "DDNS record size");
static_assert(offsetof(NSD_DDNS_CFG_S, account) == 4, "DDNS record layout");
static_assert(offsetof(NSD_DDNS_CFG_S, pwd) == 100, "DDNS record layout");
static_assert(offsetof(NSD_DDNS_CFG_S, port) == 116, "DDNS record layout");
static_assert(offsetof(NSD_DDNS_CFG_S, times) == 118, "DDNS record layout");

namespace NETSDK {

// Converter of the DDNS client. Every field changes only when the answer carries it.
class CParamDdns : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
