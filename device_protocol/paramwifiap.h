#pragma once

#include "device_protocol/baseparam.h"

#include <QMetaType>
#include <QSharedPointer>

#pragma pack(push, 1)

// The camera's own access point (kind 38), attributes of "root/wifiap".
// pwd is clear text here and enciphered on the wire.
struct NSD_WIFI_AP_MODE_CFG_S
{
    uint8_t on;
    uint8_t channel; // radio channel
    uint8_t connectnum; // clients connected; read only
    uint32_t gateway; // host order
    char ssid[64];
    char pwd[64];
    uint8_t reserved[121];
};

#pragma pack(pop)

static_assert(sizeof(NSD_WIFI_AP_MODE_CFG_S) == 256, "access-point record size");
static_assert(offsetof(NSD_WIFI_AP_MODE_CFG_S, gateway) == 3, "access-point record layout");
static_assert(offsetof(NSD_WIFI_AP_MODE_CFG_S, ssid) == 7, "access-point record layout");
static_assert(offsetof(NSD_WIFI_AP_MODE_CFG_S, pwd) == 71, "access-point record layout");

// Handed between the access-point page and its poller thread.
Q_DECLARE_METATYPE(QSharedPointer<NSD_WIFI_AP_MODE_CFG_S>)

namespace NETSDK {

// Converter of the access point. ssid and pwd are replaced on every read;
// connectnum is read but never sent.
class CParamWifiAP : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;

    // Registers "QSharedPointer<NSD_WIFI_AP_MODE_CFG_S>" for queued signals; the
    // library does it once when it is loaded.
    static int RegisterMetaType();
};

} // namespace NETSDK
