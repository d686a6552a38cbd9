#pragma once

#include "device_protocol/airulexml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

#pragma pack(push, 1)

// One crossing line; all four coordinates -1 is no line.
struct NSD_LINE_S
{
    uint8_t enable;
    uint8_t percentage;
    uint8_t reserved1[2];
    uint8_t double_direct; // 0 A->B, 1 B->A, 2 both ways
    uint8_t sensitivity;
    uint8_t priority;
    uint8_t time_threshold;
    int32_t forbidden_direct; // arrow code 1 to 4, 0 for an empty line
    uint32_t detect_type; // target class bits of this line
    NSD_POINT_S start_point;
    NSD_POINT_S end_point;
    uint8_t reserved2[56];
};

// Line-crossing detection of one video channel (kinds 102 and the defaults 184).
struct NSD_LINE_CROSSING_CFG_S
{
    uint8_t on;
    uint8_t drawline_flag;
    uint8_t draw_video_osd; // the camera draws the rule lines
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
    NSD_LINE_S line[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_LINE_S) == 88, "line size");
static_assert(offsetof(NSD_LINE_S, double_direct) == 4, "line layout");
static_assert(offsetof(NSD_LINE_S, forbidden_direct) == 8, "line layout");
static_assert(offsetof(NSD_LINE_S, detect_type) == 12, "line layout");
static_assert(offsetof(NSD_LINE_S, start_point) == 16, "line layout");
static_assert(offsetof(NSD_LINE_S, end_point) == 24, "line layout");
static_assert(sizeof(NSD_LINE_CROSSING_CFG_S) == 1068, "line-crossing record size");
static_assert(offsetof(NSD_LINE_CROSSING_CFG_S, score) == 4, "line-crossing record layout");
static_assert(offsetof(NSD_LINE_CROSSING_CFG_S, max_motor_vehicle_size) == 8, "line-crossing record layout");
static_assert(offsetof(NSD_LINE_CROSSING_CFG_S, rect_osd_flicker_mode) == 56, "line-crossing record layout");
static_assert(offsetof(NSD_LINE_CROSSING_CFG_S, schedule) == 108, "line-crossing record layout");
static_assert(offsetof(NSD_LINE_CROSSING_CFG_S, link) == 332, "line-crossing record layout");
static_assert(offsetof(NSD_LINE_CROSSING_CFG_S, line) == 364, "line-crossing record layout");

namespace NETSDK {

// Converter of the line-crossing record (kinds 102 and the defaults 184),
// element "linecrossing" whose "ch" is the channel. Parse fills up to eight
// lines in document order (the "id" places nothing) and returns
// NSD_CODE_NO_SUCH_OPTION, with the record untouched, when the answer's code
// says the camera lacks the detection.
// Build sends lines 0 to 3 only, the camera's sizes never: callers (the line
// editors) offer at most min(rule count, 4) lines, so no line is dropped.
class CParamLineCrossing : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
