#pragma once

#include "device_protocol/airulexml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

#pragma pack(push, 1)

// One detection area: corners in drawing order, (-1, -1) for an empty place.
// An area whose first point is empty, or with fewer than three used points, is
// no area.
struct NSD_POLYGON_S
{
    NSD_POINT_S point[8];
};

// Human and vehicle detection of one video channel (kinds 100, 101, 183).
struct NSD_PERIMETER_CFG_S
{
    uint8_t on;
    uint8_t drawline_flag; // boxes around detected targets
    uint8_t sensitivity;
    uint8_t leave_interval; // seconds
    uint32_t detect_type; // 0x02 human, 0x04 vehicle, 0x08 motorcycle, 0x10 bicycle, 0x20 pet
    float score; // threshold times 100
    uint8_t rect_osd_flicker_mode; // 0 none, 1 area box, 2 video border
    uint8_t draw_video_osd; // the camera draws the area borders
    uint8_t reserved1[50];
    NSD_WEEK_SCHEDULE_S schedule;
    NSD_ACTION_LINK_S link;
    NSD_POLYGON_S polygon[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_POLYGON_S) == 64, "polygon size");
static_assert(sizeof(NSD_PERIMETER_CFG_S) == 832, "perimeter record size");
static_assert(offsetof(NSD_PERIMETER_CFG_S, detect_type) == 4, "perimeter record layout");
static_assert(offsetof(NSD_PERIMETER_CFG_S, score) == 8, "perimeter record layout");
static_assert(offsetof(NSD_PERIMETER_CFG_S, schedule) == 64, "perimeter record layout");
static_assert(offsetof(NSD_PERIMETER_CFG_S, link) == 288, "perimeter record layout");
static_assert(offsetof(NSD_PERIMETER_CFG_S, polygon) == 320, "perimeter record layout");

namespace NETSDK {

// Converter of the human and vehicle detection record (kinds 100, 101 and the
// defaults 183), element "perimeter" whose "ch" is the channel. "ch" and "on"
// are read as plain decimal numbers (so "0x1" is 0), the other numbers with
// base 0. Parse returns NSD_CODE_NO_SUCH_OPTION, with the record untouched,
// when the answer's code says the camera lacks the detection.
// Build sends all eight areas with all eight points each, empty points as -1.
class CParamPerimeter : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
