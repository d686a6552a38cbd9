#pragma once

#include <QtGlobal>

// The face size bounds of the face record. Cameras with the face extension hold them in pixels
// within the limits they report; the others in ten-thousandths of the main stream's width, within
// a share of that width. The page always shows pixels.
struct FaceSizeUnits
{
    static constexpr double kLowerShare = 0.0104;
    static constexpr double kUpperShare = 0.2604;

    bool pixels = false;
    int width = 0; // the main stream's width
    int lower = 0; // the camera's pixel limits, for pixels only
    int upper = 0;

    int RangeLower() const;
    int RangeUpper() const;
    // A stored bound in pixels, rounded to the nearest pixel.
    int Shown(quint32 stored) const;
    // Pixels as the record holds them, the fraction dropped; 0 without a width.
    quint32 Stored(quint32 pixels) const;

    // Takes the limits an ability answer of the two face size ids holds (a count, then that many
    // values, per id), walked inside ints; a limit whose count is not 1 stays as it was.
    static void ReadLimits(const qint32 *answer, int ints, int *lower, int *upper);
};
