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
        // The pixels follow the block, aligned as the converter wants them.
        static constexpr size_t kHeader = (sizeof(std::shared_ptr<Pool>) + sizeof(size_t) + 31) & ~size_t(31);
        static constexpr size_t allocation(size_t pixels)
        {
            return kHeader + pixels + PaddedPicture::kAlign - 1;
        }
        uchar *data() { return PaddedPicture::aligned(reinterpret_cast<uchar *>(this) + kHeader); }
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
    m_scaled.clear();
}

QImage PlayLibConverter::toRgb(const uint8_t *const planes[], const int sourceStrides[], int format,
                               const QSize &size, int rows)
{
    m_converter = sws_getCachedContext(m_converter, size.width(), rows, AVPixelFormat(format), size.width(),
                                       rows, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_converter)
        return {};
    int strides[4] = {};
    size_t bytes = 0;
    if (!PaddedPicture::layout(AV_PIX_FMT_RGB32, size.width(), rows, strides, &bytes))
        return {};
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
        void *memory = std::malloc(Pool::Block::allocation(bytes));
        if (!memory)
            return {};
        block = new (memory) Pool::Block;
        block->bytes = bytes;
    }
    block->pool = m_pool;
    QImage image(block->data(), size.width(), size.height(), strides[0], QImage::Format_RGB32,
                 &Pool::giveBack, block);
    uint8_t *out[4] = {};
    if (!PaddedPicture::arrange(block->data(), AV_PIX_FMT_RGB32, size.width(), rows, out, strides)
        || sws_scale(m_converter, planes, sourceStrides, 0, rows, out, strides) <= 0)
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
    if (!m_scaled.reset(planar, size.width(), rows))
        return {};
    const bool shrinking = size.width() <= frame->width && size.height() <= frame->height;
    m_scaler
        = sws_getCachedContext(m_scaler, frame->width, frame->height, format, size.width(), size.height(),
                               planar, shrinking ? SWS_AREA : SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler
        || sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, m_scaled.planes(),
                     m_scaled.strides())
            <= 0)
        return {};
    uint8_t *luma = m_scaled.planes()[0];
    const int stride = m_scaled.strides()[0];
    if (rows != size.height()) // the chroma rows already cover it
        std::memcpy(luma + stride * size.height(), luma + stride * (size.height() - 1), size_t(size.width()));
    return toRgb(m_scaled.planes(), m_scaled.strides(), planar, size, rows);
}
