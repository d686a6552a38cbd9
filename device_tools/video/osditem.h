#pragma once

#include <QVector>

#include <cstdint>

// One OSD box of the video widget, in percent of the picture; the OSD page sees them through the
// move callback.
struct OsdItem
{
    int32_t x = 0; // 0 to 95
    int32_t y = 0; // 0 to 95
    int32_t width = 0; // hit box only
    int32_t height = 0;
    int32_t kind = 0; // 0 date and time, 1 title, 2 custom 1, 3 custom 2, 4 alarm
    char label[64] = {};
    uint32_t color = 0; // colour reference: red in the low byte
};

// Called with (0, the widget's item list, the user value) when a dragged item is released.
using OsdMoveCallback = int (*)(int reserved, QVector<OsdItem> *items, void *user);
