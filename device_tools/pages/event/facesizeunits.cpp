/*
 * Converts face size bounds between pixels and the record's unit, and reads the pixel limits from
 * a camera's answer.
 */
#include "device_tools/pages/event/facesizeunits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPerWidth = 10000.0;
constexpr quint32 kFieldMax = 0xFFFF;

} // namespace

int FaceSizeUnits::RangeLower() const
{
    // At width 1920 the shares give a range of 20 to 500 pixels.
    return pixels ? lower : qRound(width * kLowerShare);
}

int FaceSizeUnits::RangeUpper() const
{
    return pixels ? upper : qRound(width * kUpperShare);
}

int FaceSizeUnits::Shown(quint32 stored) const
{
    if (pixels)
        return int(std::min<quint32>(stored, kFieldMax));
    return qRound(double(stored) / kPerWidth * width);
}

quint32 FaceSizeUnits::Stored(quint32 value) const
{
    if (pixels)
        return std::min(value, kFieldMax);
    if (width <= 0)
        return 0;
    // At width 1920, 100 pixels give 520.83, stored as 520, which Shown turns back into 100.
    const double stored = std::trunc(double(value) / width * kPerWidth);
    return quint32(std::min(stored, double(kFieldMax)));
}

void FaceSizeUnits::ReadLimits(const qint32 *answer, int ints, int *lower, int *upper)
{
    int at = 0;
    // The answer 1, 30, 1, 500 sets 30 and 500; with 2, 30, 40, 1, 500 the lower limit keeps its
    // value and the upper becomes 500.
    for (int *limit : { lower, upper }) {
        if (at >= ints)
            return;
        const qint32 count = answer[at++];
        // Comparing with the ints left, not adding count to at, keeps a huge count from
        // overflowing.
        if (count < 0 || count > ints - at)
            return;
        if (count == 1)
            *limit = answer[at];
        at += count;
    }
}
