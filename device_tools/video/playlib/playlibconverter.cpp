#include "device_tools/video/playlib/playlibconverter.h"

#include <cstdlib>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

bool isFullRange(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return false;
    }
}

// Converts planes of the size into a new picture. The vectorised conversion writes whole groups
// of 8 pixels and may run past the row: rows are padded to 16 pixels, with a spare row below.
QImage toRgb(const uint8_t *const planes[], const int strides[], AVPixelFormat format, const QSize &size,
             SwsContext **converter)
{
    *converter
        = sws_getCachedContext(*converter, size.width(), size.height(), format, size.width(), size.height(),
                               AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!*converter)
        return {};
    const int stride = ((size.width() + 15) & ~15) * 4;
    auto *buffer = static_cast<uchar *>(std::malloc(size_t(stride) * size_t(size.height() + 1)));
    if (!buffer)
        return {};
    QImage image(
        buffer, size.width(), size.height(), stride, QImage::Format_RGB32,
        [](void *data) { std::free(data); }, buffer);
    uint8_t *out[4] = { buffer, nullptr, nullptr, nullptr };
    int outStrides[4] = { stride, 0, 0, 0 };
    if (sws_scale(*converter, planes, strides, 0, size.height(), out, outStrides) <= 0)
        return {};
    return image;
}

} // namespace

PlayLibConverter::~PlayLibConverter()
{
    reset();
}

void PlayLibConverter::reset()
{
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    sws_freeContext(m_converter);
    m_converter = nullptr;
    av_frame_free(&m_scaled);
}

QImage PlayLibConverter::convert(const AVFrame *frame, const QSize &size)
{
    if (!frame || size.width() <= 0 || size.height() <= 0 || frame->width <= 0 || frame->height <= 0)
        return {};
    const auto format = AVPixelFormat(frame->format);
    if (size == QSize(frame->width, frame->height))
        return toRgb(frame->data, frame->linesize, format, size, &m_converter);
    // The 4:2:0 picture keeps the source's range, so that colours come out as the direct way.
    const AVPixelFormat planar = isFullRange(format) ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    if (!m_scaled || m_scaled->width != size.width() || m_scaled->height != size.height()
        || m_scaled->format != planar) {
        av_frame_free(&m_scaled);
        m_scaled = av_frame_alloc();
        if (!m_scaled)
            return {};
        m_scaled->width = size.width();
        m_scaled->height = size.height();
        m_scaled->format = planar;
        if (av_frame_get_buffer(m_scaled, 0) < 0) {
            av_frame_free(&m_scaled);
            return {};
        }
    }
    const bool shrinking = size.width() <= frame->width && size.height() <= frame->height;
    m_scaler
        = sws_getCachedContext(m_scaler, frame->width, frame->height, format, size.width(), size.height(),
                               planar, shrinking ? SWS_AREA : SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler
        || sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, m_scaled->data,
                     m_scaled->linesize)
            <= 0)
        return {};
    return toRgb(m_scaled->data, m_scaled->linesize, planar, size, &m_converter);
}
