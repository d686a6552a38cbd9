#pragma once

#include <cstdint>

// Where the Configurations tab left a device: byte 0 the main group, bytes 1..8
// the sub-tab of groups 0..7, bytes 10..12 that of groups 8..10; the rest unused.
struct DeviceTabState
{
    uint8_t bytes[18];
};

static_assert(sizeof(DeviceTabState) == 18, "DeviceTabState size");
