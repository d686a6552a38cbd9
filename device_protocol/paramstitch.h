#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Lens stitching of a dual-lens camera (kind 17).
struct NSD_STITCH_CFG_S
{
    uint8_t mode;
    uint8_t reserved[3];
    uint32_t distance; // millimetres
};

#pragma pack(pop)

static_assert(sizeof(NSD_STITCH_CFG_S) == 8, "stitch record size");
static_assert(offsetof(NSD_STITCH_CFG_S, distance) == 4, "stitch record layout");

namespace NETSDK {

// Converter of the stitching record (kind 17): the first element "stitch",
// with no channel; Build writes the sub argument as its "stream".
class CParamStitch : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
