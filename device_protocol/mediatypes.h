#pragma once

#include "device_protocol/recordfields.h"

#include <cstddef>
#include <cstdint>

constexpr int NSD_MEDIA_AREAS = 8;

#pragma pack(push, 1)

// A rectangle in percent of the picture (0 to 100), attributes "x", "y",
// "width" and "height" of an "area" element.
struct NSD_RECT_S
{
    uint16_t x;
    uint16_t y;
    uint16_t width;
    uint16_t height;
};

#pragma pack(pop)

static_assert(sizeof(NSD_RECT_S) == 8, "rectangle size");

namespace NETSDK {

inline const RecordField kRectFields[] = {
    NSD_NUMBER_FIELD(NSD_RECT_S, x),
    NSD_NUMBER_FIELD(NSD_RECT_S, y),
    NSD_NUMBER_FIELD(NSD_RECT_S, width),
    NSD_NUMBER_FIELD(NSD_RECT_S, height),
};

} // namespace NETSDK
