#pragma once

#include <cstddef>
#include <cstdint>

// The PTZ device commands; all four take an NSD_PTZ_CTRL_S.
constexpr int NSD_CMD_PTZ_CTRL = 705; // "ptz_ctrl": cmd, data1, data2
constexpr int NSD_CMD_PRESET_DEL = 740; // "preset": id from data2
constexpr int NSD_CMD_TOUR_DEL = 741; // "tour": id from data1
constexpr int NSD_CMD_TRACK_DEL = 742; // "track": id from data1

#pragma pack(push, 1)

// Argument of the PTZ commands: a control code and its two one-byte arguments.
struct NSD_PTZ_CTRL_S
{
    uint8_t reserved[3];
    uint8_t cmd; // control code
    uint8_t data1; // speed, or a tour or track number
    uint8_t data2; // speed, or a preset number
    uint8_t reserved2[18];
};

#pragma pack(pop)

static_assert(sizeof(NSD_PTZ_CTRL_S) == 24, "PTZ control record size");
static_assert(offsetof(NSD_PTZ_CTRL_S, cmd) == 3, "PTZ control record layout");
static_assert(offsetof(NSD_PTZ_CTRL_S, data1) == 4, "PTZ control record layout");
static_assert(offsetof(NSD_PTZ_CTRL_S, data2) == 5, "PTZ control record layout");
