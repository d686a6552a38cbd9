#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// HIK platform access (kind 81), attributes of "root/hik".
struct NSD_HIK_CFG_S
{
    uint8_t on;
    uint8_t authorized;
    uint16_t port;
    uint8_t reserved1[2];
    uint16_t dataport; // passed through
    uint8_t reserved2[128];
};

#pragma pack(pop)

static_assert(sizeof(NSD_HIK_CFG_S) == 136, "HIK record size");
static_assert(offsetof(NSD_HIK_CFG_S, port) == 2, "HIK record layout");
static_assert(offsetof(NSD_HIK_CFG_S, dataport) == 6, "HIK record layout");

namespace NETSDK {

// Converter of the HIK platform.
class CParamHik : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
