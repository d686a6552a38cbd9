#pragma once

#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

constexpr int NSD_MOTION_COLUMNS = 22;
constexpr int NSD_MOTION_ROWS = 18;

#pragma pack(push, 1)

// The motion grid: cell[22 * row + column] is 1 when that block is watched.
struct NSD_MOTION_BLOCK_S
{
    uint8_t cell[NSD_MOTION_COLUMNS * NSD_MOTION_ROWS];
};

// Motion detection of one video channel (kind 9).
struct NSD_MOTION_CFG_S
{
    uint8_t on;
    uint8_t reserved1;
    uint8_t sensitivity;
    uint8_t threshold;
    uint32_t persistent; // milliseconds
    NSD_MOTION_BLOCK_S block;
    NSD_WEEK_SCHEDULE_S schedule;
    NSD_ACTION_LINK_S link;
    uint8_t reserved2[60];
};

#pragma pack(pop)

static_assert(sizeof(NSD_MOTION_BLOCK_S) == 396, "motion grid size");
static_assert(sizeof(NSD_MOTION_CFG_S) == 720, "motion record size");
static_assert(offsetof(NSD_MOTION_CFG_S, sensitivity) == 2, "motion record layout");
static_assert(offsetof(NSD_MOTION_CFG_S, persistent) == 4, "motion record layout");
static_assert(offsetof(NSD_MOTION_CFG_S, block) == 8, "motion record layout");
static_assert(offsetof(NSD_MOTION_CFG_S, schedule) == 404, "motion record layout");
static_assert(offsetof(NSD_MOTION_CFG_S, link) == 628, "motion record layout");

namespace NETSDK {

// Converter of motion detection (kind 9), element "motion" whose "ch" is the
// channel; the grid travels as hexadecimal text in its child "block".
class CParamMotion : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
