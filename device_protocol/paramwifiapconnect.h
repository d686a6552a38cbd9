#pragma once

#include "device_protocol/baseparam.h"

constexpr int NSD_WIFI_AP_CLIENT_MAX = 16;

#pragma pack(push, 1)

// One client of the camera's access point.
struct NSD_WIFI_AP_CLIENT_S
{
    uint32_t ipaddr; // host order
    uint8_t mac[6];
    uint8_t reserved[22];
};

// The clients of the camera's access point (kind 191, read only), one "root/connect"
// element each. count never exceeds the entries held.
struct NSD_WIFI_AP_CONNECT_S
{
    int32_t count;
    uint32_t reserved[2];
    NSD_WIFI_AP_CLIENT_S clients[NSD_WIFI_AP_CLIENT_MAX];
};

#pragma pack(pop)

static_assert(sizeof(NSD_WIFI_AP_CLIENT_S) == 32, "access-point client size");
static_assert(offsetof(NSD_WIFI_AP_CLIENT_S, mac) == 4, "access-point client layout");
static_assert(sizeof(NSD_WIFI_AP_CONNECT_S) == 12 + 16 * 32, "access-point client list size");
static_assert(offsetof(NSD_WIFI_AP_CONNECT_S, clients) == 12, "access-point client list layout");

namespace NETSDK {

// Converter of the access point's client list. Entry i belongs to element i;
// elements past the sixteenth are left out. Build writes nothing.
class CParamWifiApConnect : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
