#pragma once

// Turns decoded pictures into QImage::Format_RGB32 (native-endian 0xffRRGGBB) at the size they are
// drawn at, once per picture. One converter per thread: it keeps its scaling state between calls.

#include "device_tools/video/paddedpicture.h"

#include <QImage>
#include <QSize>

#include <memory>

struct AVFrame;
struct SwsContext;

class PlayLibConverter
{
public:
    PlayLibConverter();
    ~PlayLibConverter();
    PlayLibConverter(const PlayLibConverter &) = delete;
    PlayLibConverter &operator=(const PlayLibConverter &) = delete;

    // A picture at its own size takes the direct colour conversion. Another size is first scaled
    // in planar YUV 4:2:0 (area averaging when it shrinks, bilinear otherwise), then converted the
    // same way: about half the cost of scaling straight into RGB, as sharp, and a fraction of it at
    // odd sizes. The images' memory is reused once they are let go. Null on failure.
    QImage convert(const AVFrame *frame, const QSize &size);
    void reset();

private:
    struct Pool;
    QImage toRgb(const uint8_t *const planes[], const int sourceStrides[], int format, const QSize &size,
                 int rows);

    std::shared_ptr<Pool> m_pool;
    SwsContext *m_scaler = nullptr; // the source to planar YUV at the drawn size
    SwsContext *m_converter = nullptr; // planar YUV (or the source) to RGB32 at the same size
    PaddedPicture m_scaled; // the planar YUV picture at the drawn size
};
