#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Device information (kind 1), attributes of "root/deviceinfo". Every field but
// the MAC is rewritten by each read; only the name is written back.
struct NSD_DEVICE_INFO_CFG_S
{
    char name[32];
    uint8_t reserved1[2];
    uint8_t mac[6];
    uint32_t ip; // host order
    uint32_t submask; // host order
    uint32_t gateway; // host order
    uint16_t listen_port;
    uint16_t http_port;
    uint8_t reserved2[2];
    uint16_t update_port;
    char id[16];
    char version[48];
    uint8_t reserved3[24];
    char serial[24];
    uint8_t reserved4[120];
};

#pragma pack(pop)

static_assert(sizeof(NSD_DEVICE_INFO_CFG_S) == 292, "device information size");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, mac) == 34, "device information layout");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, ip) == 40, "device information layout");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, listen_port) == 52, "device information layout");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, update_port) == 58, "device information layout");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, id) == 60, "device information layout");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, version) == 76, "device information layout");
static_assert(offsetof(NSD_DEVICE_INFO_CFG_S, serial) == 148, "device information layout");

namespace NETSDK {

// Converter of the device information (kind 1).
class CParamDeviceInfo : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
