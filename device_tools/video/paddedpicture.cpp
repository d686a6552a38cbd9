/*
 * Computes a padded layout and places the picture's planes in one block of memory. reset() ties
 * the steps together: layout() gives the size, aligned() finds the start and arrange() sets the
 * plane pointers. The format and size are recorded last, so they describe only a complete picture.
 */
#include "device_tools/video/paddedpicture.h"

#include <new>

extern "C" {
#include <libavutil/imgutils.h>
}

bool PaddedPicture::layout(AVPixelFormat format, int width, int height, int strides[4], size_t *bytes)
{
    int rows[4] = {};
    if (width <= 0 || height <= 0 || av_image_check_size(unsigned(width), unsigned(height), 0, nullptr) < 0
        || av_image_fill_linesizes(rows, format, width) < 0)
        return false;
    ptrdiff_t padded[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Rounds up to the next multiple of 64: a row of 400 bytes gets a stride of 448, one of
        // 7680 stays.
        strides[i] = (rows[i] + kAlign - 1) / kAlign * kAlign;
        padded[i] = strides[i];
    }
    size_t sizes[4] = {};
    if (av_image_fill_plane_sizes(sizes, format, height, padded) < 0)
        return false;
    *bytes = sizes[0] + sizes[1] + sizes[2] + sizes[3];
    return true;
}

uint8_t *PaddedPicture::aligned(uint8_t *memory)
{
    const auto address = reinterpret_cast<uintptr_t>(memory);
    // An address 16 past a boundary moves on by 48; the outer remainder turns a step of 64 into 0
    // when already aligned.
    return memory + (kAlign - address % kAlign) % kAlign;
}

bool PaddedPicture::arrange(uint8_t *memory, AVPixelFormat format, int width, int height, uint8_t *planes[4],
                            int strides[4])
{
    size_t bytes = 0;
    return memory && layout(format, width, height, strides, &bytes)
        && av_image_fill_pointers(planes, format, height, memory, strides) >= 0;
}

bool PaddedPicture::reset(AVPixelFormat format, int width, int height)
{
    if (m_memory && format == m_format && width == m_width && height == m_height)
        return true;
    clear();
    int strides[4] = {};
    size_t bytes = 0;
    if (!layout(format, width, height, strides, &bytes))
        return false;
    // The extra 63 bytes leave room for the largest shift aligned() can make.
    m_memory.reset(new (std::nothrow) uint8_t[bytes + kAlign - 1]);
    if (!m_memory)
        return false;
    if (!arrange(aligned(m_memory.get()), format, width, height, m_planes, m_strides)) {
        clear();
        return false;
    }
    m_format = format;
    m_width = width;
    m_height = height;
    return true;
}

void PaddedPicture::clear()
{
    m_memory.reset();
    for (int i = 0; i < 4; ++i) {
        m_planes[i] = nullptr;
        m_strides[i] = 0;
    }
    m_format = AV_PIX_FMT_NONE;
    m_width = 0;
    m_height = 0;
}
