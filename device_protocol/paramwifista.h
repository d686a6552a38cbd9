#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// The camera as a Wi-Fi station (kind 39), attributes of "root/wifista".
// Addresses in host order; pwd is clear text here and enciphered on the wire.
struct NSD_WIFI_STA_MODE_CFG_S
{
    uint8_t on;
    uint8_t authtype;
    uint8_t pairwise;
    uint8_t watchap;
    uint32_t ip;
    uint32_t submask;
    uint32_t gateway;
    uint8_t ipdhcp;
    uint8_t dnsdhcp;
    uint32_t dns1;
    uint32_t dns2;
    char ssid[64];
    char pwd[64];
    uint8_t status; // non-zero: connected; read only
    uint8_t reserved[101];
};

#pragma pack(pop)

static_assert(sizeof(NSD_WIFI_STA_MODE_CFG_S) == 256, "Wi-Fi station record size");
static_assert(offsetof(NSD_WIFI_STA_MODE_CFG_S, ip) == 4, "Wi-Fi station record layout");
static_assert(offsetof(NSD_WIFI_STA_MODE_CFG_S, ipdhcp) == 16, "Wi-Fi station record layout");
static_assert(offsetof(NSD_WIFI_STA_MODE_CFG_S, dns1) == 18, "Wi-Fi station record layout");
static_assert(offsetof(NSD_WIFI_STA_MODE_CFG_S, ssid) == 26, "Wi-Fi station record layout");
static_assert(offsetof(NSD_WIFI_STA_MODE_CFG_S, pwd) == 90, "Wi-Fi station record layout");
static_assert(offsetof(NSD_WIFI_STA_MODE_CFG_S, status) == 154, "Wi-Fi station record layout");

namespace NETSDK {

// Converter of the Wi-Fi station. ssid and pwd are replaced on every read (an
// answer without them empties them); status is read but never sent.
class CParamWifiSTA : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;

    // The network name and password of a Wi-Fi answer element (null: none), both
    // replaced: an empty or missing attribute empties the field. pwd is the
    // field cipher's hex text, deciphered into at most width - 1 characters.
    static void ReadNetwork(const MERZAN::CHXmlElement *element, char *ssid, size_t ssidWidth, char *pwd,
                            size_t pwdWidth);
};

} // namespace NETSDK
