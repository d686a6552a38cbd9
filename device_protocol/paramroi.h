#pragma once

#include "device_protocol/baseparam.h"
#include "device_protocol/mediatypes.h"

#pragma pack(push, 1)

// Regions of interest of one channel and stream (kind 8).
struct NSD_ROI_CFG_S
{
    uint8_t on;
    uint8_t reserved1[3];
    NSD_RECT_S area[NSD_MEDIA_AREAS];
    uint8_t reserved2[32];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ROI_CFG_S) == 100, "region record size");
static_assert(offsetof(NSD_ROI_CFG_S, area) == 4, "region record layout");

namespace NETSDK {

// Converter of the regions of interest (kind 8), element "roi" whose "ch" is the
// channel and whose "stream" is the sub argument (an element without either
// matches none). Build always writes all eight areas.
class CParamRoi : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
