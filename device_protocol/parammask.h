#pragma once

#include "device_protocol/baseparam.h"
#include "device_protocol/mediatypes.h"

#pragma pack(push, 1)

// Privacy masks of one channel (kind 7); entry i of each array is area i.
struct NSD_MASK_CFG_S
{
    uint8_t on;
    uint8_t reserved1[3];
    NSD_RECT_S area[NSD_MEDIA_AREAS];
    uint16_t pan[NSD_MEDIA_AREAS];
    uint16_t tilt[NSD_MEDIA_AREAS];
    uint16_t zoom[NSD_MEDIA_AREAS];
    uint8_t areaflag[NSD_MEDIA_AREAS];
    uint8_t reserved2[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_MASK_CFG_S) == 132, "mask record size");
static_assert(offsetof(NSD_MASK_CFG_S, area) == 4, "mask record layout");
static_assert(offsetof(NSD_MASK_CFG_S, pan) == 68, "mask record layout");
static_assert(offsetof(NSD_MASK_CFG_S, tilt) == 84, "mask record layout");
static_assert(offsetof(NSD_MASK_CFG_S, zoom) == 100, "mask record layout");
static_assert(offsetof(NSD_MASK_CFG_S, areaflag) == 116, "mask record layout");

namespace NETSDK {

// Converter of the privacy masks (kind 7), element "mask" whose "ch" is the
// channel (an element without "ch" matches none); area i is the i-th "area"
// child. Build always writes all eight areas.
class CParamMask : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
