#pragma once

#include "device_protocol/airulexml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

#pragma pack(push, 1)

// One protected area of the perimeter-intrusion record.
struct NSD_PID_POLYGON_S
{
    uint8_t enable;
    uint8_t percentage;
    uint8_t reserved1[2];
    uint8_t direct; // alarm on 0 entering, 1 leaving, 2 both
    uint8_t sensitivity;
    uint8_t priority;
    uint8_t time_threshold;
    uint32_t detect_type; // target class bits of this area
    NSD_POINT_S point[8]; // drawing order, (-1, -1) for an empty place
    uint8_t reserved2[52];
};

// Perimeter-intrusion detection of one video channel (kinds 105 and the
// defaults 185); its header is laid out as the line-crossing record's.
struct NSD_PERIMETER_INTRUSION_CFG_S
{
    uint8_t on;
    uint8_t drawline_flag;
    uint8_t draw_video_osd; // the camera draws the area borders
    uint8_t leave_interval; // seconds
    float score; // threshold times 100
    NSD_SIZE_S max_motor_vehicle_size; // the camera's target sizes: read, never sent
    NSD_SIZE_S min_motor_vehicle_size;
    NSD_SIZE_S max_nonmotor_vehicle_size;
    NSD_SIZE_S min_nonmotorvehicle_size;
    NSD_SIZE_S max_human_body_size;
    NSD_SIZE_S min_human_body_size;
    uint8_t rect_osd_flicker_mode; // 0 none, 1 area box, 2 video border
    uint8_t reserved1[51];
    NSD_WEEK_SCHEDULE_S schedule;
    NSD_ACTION_LINK_S link;
    NSD_PID_POLYGON_S polygon[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_PID_POLYGON_S) == 128, "protected area size");
static_assert(offsetof(NSD_PID_POLYGON_S, direct) == 4, "protected area layout");
static_assert(offsetof(NSD_PID_POLYGON_S, detect_type) == 8, "protected area layout");
static_assert(offsetof(NSD_PID_POLYGON_S, point) == 12, "protected area layout");
static_assert(sizeof(NSD_PERIMETER_INTRUSION_CFG_S) == 1388, "perimeter-intrusion record size");
static_assert(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, score) == 4, "perimeter-intrusion record layout");
static_assert(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, max_motor_vehicle_size) == 8,
              "perimeter-intrusion record layout");
static_assert(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, rect_osd_flicker_mode) == 56,
              "perimeter-intrusion record layout");
static_assert(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, schedule) == 108, "perimeter-intrusion record layout");
static_assert(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, link) == 332, "perimeter-intrusion record layout");
static_assert(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon) == 364, "perimeter-intrusion record layout");

namespace NETSDK {

// Converter of the perimeter-intrusion record (kinds 105 and the defaults
// 185), element "perimeterintrusion" whose "ch" is the channel. Parse fills up
// to eight areas in document order and returns NSD_CODE_NO_SUCH_OPTION, with
// the record untouched, when the answer's code says the camera lacks the
// detection.
// Build sends areas 0 to 3 only, the camera's sizes never: callers (the area
// editors) offer at most min(rule count, 4) areas, so no area is dropped.
class CParamPerimeterIntrusion : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
