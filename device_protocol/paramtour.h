#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One stop of a tour, attributes of a "point" element.
struct NSD_PTZ_TOUR_POINT_S
{
    uint8_t used; // "used"
    uint8_t presetIndex; // "preset_index"
    uint16_t interval; // "timein_terval": dwell time
    uint8_t reserved[4];
};

// One PTZ tour: a "root/tour" element and its "point" children.
struct NSD_PTZ_TOUR_S
{
    NSD_PTZ_TOUR_POINT_S points[32]; // the stops in order
    uint8_t id; // set by the caller before a write; a read does not fill it
    uint8_t present; // set to 1 by a read of a tour with at least one point
    uint8_t reserved[6];
};

// The camera's tours (kind 127): entry i holds the tour with id i.
struct NSD_PTZ_TOUR_CFG_S
{
    NSD_PTZ_TOUR_S tour[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_PTZ_TOUR_POINT_S) == 8, "tour point size");
static_assert(offsetof(NSD_PTZ_TOUR_POINT_S, interval) == 2, "tour point layout");
static_assert(sizeof(NSD_PTZ_TOUR_S) == 264, "tour record size");
static_assert(offsetof(NSD_PTZ_TOUR_S, id) == 256, "tour record layout");
static_assert(offsetof(NSD_PTZ_TOUR_S, present) == 257, "tour record layout");
static_assert(sizeof(NSD_PTZ_TOUR_CFG_S) == 8 * 264, "tour list size");

namespace NETSDK {

// Converter of the PTZ tours (kind 127). Parse takes the list into an
// NSD_PTZ_TOUR_CFG_S (at most 32 points per tour); Build takes one NSD_PTZ_TOUR_S
// and writes its used points on one line, ending with "</root>" and no line feed.
class CParamTour : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
