#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// MEARI platform access (kind 82), attributes of "root/meari".
struct NSD_MEARI_CFG_S
{
    uint8_t on;
    uint8_t authorized;
    uint16_t port;
    uint8_t reserved[128];
};

#pragma pack(pop)

static_assert(sizeof(NSD_MEARI_CFG_S) == 132, "MEARI record size");
static_assert(offsetof(NSD_MEARI_CFG_S, port) == 2, "MEARI record layout");

namespace NETSDK {

// Converter of the MEARI platform.
class CParamMeari : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
