#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Mobile viewing (kind 79), attributes of "root/mobile".
struct NSD_MOBILE_CFG_S
{
    uint8_t on;
    uint8_t sendalarm; // read, never written
    uint8_t reserved1[2];
    char cuid[64]; // the camera's cloud id
    uint8_t reserved2[96];
};

#pragma pack(pop)

static_assert(sizeof(NSD_MOBILE_CFG_S) == 164, "mobile record size");
static_assert(offsetof(NSD_MOBILE_CFG_S, cuid) == 4, "mobile record layout");

namespace NETSDK {

// Converter of mobile viewing: cuid is replaced on every read; a request
// carries on alone.
class CParamMobile : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
