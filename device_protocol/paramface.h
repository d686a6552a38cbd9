#pragma once

#include "device_protocol/airulexml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

#pragma pack(push, 1)

// One face detection area.
struct NSD_FACE_AREA_S
{
    uint8_t enable;
    uint8_t sensitivity;
    uint8_t reserved1[2];
    uint16_t min_face_pixel;
    uint16_t max_face_pixel;
    NSD_POINT_S point[8]; // drawing order, (-1, -1) for an empty place
    uint8_t reserved2[52];
};

// Face detection of one video channel (kinds 106, 182 and the defaults 186).
struct NSD_FACE_CFG_S
{
    uint8_t on;
    uint8_t drawline_flag; // boxes around detected faces
    uint8_t draw_video_osd; // the camera draws the area borders
    uint8_t leave_interval; // seconds
    uint8_t capture_picture; // 0 face, 1 original, 2 both
    uint8_t draw_face_info; // the camera shows each face's score
    uint8_t rect_osd_flicker_mode; // 0 none, 1 area box, 2 video border
    uint8_t reserved1;
    float score; // threshold times 100
    uint8_t open_snap_mode;
    uint8_t snap_mode; // 0 effect, 1 speed, 2 periodic selection
    uint8_t snap_num;
    uint8_t max_face_num;
    uint32_t periodic_interval; // seconds; the camera speaks milliseconds
    uint32_t speed_duration;
    uint8_t reserved2[256];
    NSD_WEEK_SCHEDULE_S schedule;
    NSD_ACTION_LINK_S link;
    NSD_FACE_AREA_S polygon[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_FACE_AREA_S) == 124, "face area size");
static_assert(offsetof(NSD_FACE_AREA_S, min_face_pixel) == 4, "face area layout");
static_assert(offsetof(NSD_FACE_AREA_S, point) == 8, "face area layout");
static_assert(sizeof(NSD_FACE_CFG_S) == 1528, "face record size");
static_assert(offsetof(NSD_FACE_CFG_S, capture_picture) == 4, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, rect_osd_flicker_mode) == 6, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, score) == 8, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, open_snap_mode) == 12, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, periodic_interval) == 16, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, speed_duration) == 20, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, schedule) == 280, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, link) == 504, "face record layout");
static_assert(offsetof(NSD_FACE_CFG_S, polygon) == 536, "face record layout");

namespace NETSDK {

// Converter of the face detection record (kinds 106, 182 and the defaults 186;
// the request path alone tells them apart), element "face" whose "ch" is the
// channel. Parse fills up to eight areas in document order and returns
// NSD_CODE_NO_SUCH_OPTION, with the record untouched, when the answer's code
// says the camera lacks the option (the login's probe of kind 182 relies on it).
// Build sends areas 0 to 3 only: callers (the area editors) offer at most
// min(rule count, 4) areas, so no area is dropped.
class CParamFace : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
