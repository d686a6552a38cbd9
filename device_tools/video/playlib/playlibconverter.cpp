#include "device_tools/video/playlib/playlibconverter.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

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

} // namespace

// Picture memory handed out under images and taken back when the last image over it goes, on
// whichever thread that is, so that a stream of pictures of one size allocates nothing.
struct PlayLibConverter::Pool
{
    struct Block
    {
        std::shared_ptr<Pool> pool; // set while an image is out: the pool outlives its images
        size_t bytes = 0;
        // The pixels follow the block, as aligned as the allocation (16 bytes on 64-bit systems).
        static constexpr size_t kHeader = (sizeof(std::shared_ptr<Pool>) + sizeof(size_t) + 31) & ~size_t(31);
        uchar *data() { return reinterpret_cast<uchar *>(this) + kHeader; }
    };

    static constexpr size_t kKept = 4; // a picture drawn, one waiting, one being made, one spare

    ~Pool()
    {
        for (Block *block : free)
            destroy(block);
    }

    static void destroy(Block *block)
    {
        block->~Block();
        std::free(block);
    }

    static void giveBack(void *info)
    {
        auto *block = static_cast<Block *>(info);
        const std::shared_ptr<Pool> pool = std::move(block->pool);
        {
            std::lock_guard<std::mutex> locker(pool->lock);
            if (pool->free.size() < kKept) {
                pool->free.push_back(block);
                return;
            }
        }
        destroy(block);
    }

    std::mutex lock;
    std::vector<Block *> free;
};

PlayLibConverter::PlayLibConverter()
    : m_pool(std::make_shared<Pool>())
{
}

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

QImage PlayLibConverter::toRgb(const uint8_t *const planes[], const int strides[], int format,
                               const QSize &size, int rows)
{
    m_converter = sws_getCachedContext(m_converter, size.width(), rows, AVPixelFormat(format), size.width(),
                                       rows, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_converter)
        return {};
    // The vectorised conversion writes whole groups of 8 pixels: rows are padded to 16.
    const int stride = ((size.width() + 15) & ~15) * 4;
    const size_t bytes = size_t(stride) * size_t(rows);
    Pool::Block *block = nullptr;
    {
        std::lock_guard<std::mutex> locker(m_pool->lock);
        while (!m_pool->free.empty() && !block) {
            block = m_pool->free.back();
            m_pool->free.pop_back();
            if (block->bytes != bytes) { // from another size
                Pool::destroy(block);
                block = nullptr;
            }
        }
    }
    if (!block) {
        static_assert(sizeof(Pool::Block) <= Pool::Block::kHeader, "the pixels follow the block");
        void *memory = std::malloc(Pool::Block::kHeader + bytes);
        if (!memory)
            return {};
        block = new (memory) Pool::Block;
        block->bytes = bytes;
    }
    block->pool = m_pool;
    QImage image(block->data(), size.width(), size.height(), stride, QImage::Format_RGB32, &Pool::giveBack,
                 block);
    uint8_t *out[4] = { block->data(), nullptr, nullptr, nullptr };
    int outStrides[4] = { stride, 0, 0, 0 };
    if (sws_scale(m_converter, planes, strides, 0, rows, out, outStrides) <= 0)
        return {};
    return image;
}

QImage PlayLibConverter::convert(const AVFrame *frame, const QSize &size)
{
    if (!frame || size.width() <= 0 || size.height() <= 0 || frame->width <= 0 || frame->height <= 0)
        return {};
    const auto format = AVPixelFormat(frame->format);
    if (size == QSize(frame->width, frame->height))
        return toRgb(frame->data, frame->linesize, format, size, size.height());
    // The 4:2:0 picture keeps the source's range, so that colours come out as the direct way. Its
    // height is even: the fast colour conversion takes only even heights, so an odd picture gets
    // a copy of its last row below it, converted and not shown.
    const AVPixelFormat planar = isFullRange(format) ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    const int rows = (size.height() + 1) & ~1;
    if (!m_scaled || m_scaled->width != size.width() || m_scaled->height != rows
        || m_scaled->format != planar) {
        av_frame_free(&m_scaled);
        m_scaled = av_frame_alloc();
        if (!m_scaled)
            return {};
        m_scaled->width = size.width();
        m_scaled->height = rows;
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
    if (rows != size.height()) // the chroma rows already cover it
        std::memcpy(m_scaled->data[0] + m_scaled->linesize[0] * size.height(),
                    m_scaled->data[0] + m_scaled->linesize[0] * (size.height() - 1), size_t(size.width()));
    return toRgb(m_scaled->data, m_scaled->linesize, planar, size, rows);
}
