#pragma once

#include "device_protocol/baseparam.h"

#include <QMetaType>
#include <QSharedPointer>

constexpr int NSD_WIFI_SCAN_MAX = 128;

#pragma pack(push, 1)

// One access point the camera sees, attributes of a "root/ap" element.
struct NSD_WIFI_SCAN_ITEM_S
{
    char ssid[64];
    uint8_t mac[6];
    uint8_t wpatype;
    uint8_t cipher;
    uint32_t channel;
    int32_t strength; // dBm
    uint8_t reserved[48];
};

// The access points the camera's station sees (kind 192, read only). count never
// exceeds the items held.
struct NSD_WIFI_SCAN_AP
{
    int32_t count;
    uint32_t reserved[2];
    NSD_WIFI_SCAN_ITEM_S items[NSD_WIFI_SCAN_MAX];
};

#pragma pack(pop)

static_assert(sizeof(NSD_WIFI_SCAN_ITEM_S) == 128, "scan item size");
static_assert(offsetof(NSD_WIFI_SCAN_ITEM_S, mac) == 64, "scan item layout");
static_assert(offsetof(NSD_WIFI_SCAN_ITEM_S, channel) == 72, "scan item layout");
static_assert(offsetof(NSD_WIFI_SCAN_ITEM_S, strength) == 76, "scan item layout");
static_assert(sizeof(NSD_WIFI_SCAN_AP) == 12 + 128 * 128, "scan result size");

// Handed from the scan thread to the site-survey popup.
Q_DECLARE_METATYPE(QSharedPointer<NSD_WIFI_SCAN_AP>)

namespace NETSDK {

// Converter of the site survey. Item i belongs to element i; elements past the
// 128th are left out. Build writes nothing.
class CParamWifiScan : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;

    // Registers "QSharedPointer<NSD_WIFI_SCAN_AP>" for queued signals; the library
    // does it once when it is loaded.
    static int RegisterMetaType();
};

} // namespace NETSDK
