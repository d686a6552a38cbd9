#pragma once

// Memory for a picture that libswscale writes into. Its vector code stores whole groups of up to
// 64 bytes and so may run past the end of a row: every row is padded to a multiple of 64 bytes and
// every plane starts 64-byte aligned, so that no conversion writes outside the block.

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/pixfmt.h>
}

class PaddedPicture
{
public:
    static constexpr int kAlign = 64;

    // Row strides and size in bytes of such a picture; false for a format or size it cannot hold.
    static bool layout(AVPixelFormat format, int width, int height, int strides[4], size_t *bytes);
    // The first kAlign-aligned address at or after memory; a block allocated kAlign - 1 bytes
    // larger than needed holds the aligned picture.
    static uint8_t *aligned(uint8_t *memory);
    // Points planes into memory laid out as layout() says; memory is kAlign-aligned.
    static bool arrange(uint8_t *memory, AVPixelFormat format, int width, int height, uint8_t *planes[4],
                        int strides[4]);

    // Memory for a picture of the format and size, allocated again only when they change; false
    // (and nothing held) when it cannot be had.
    bool reset(AVPixelFormat format, int width, int height);
    void clear();
    bool isNull() const { return !m_memory; }
    uint8_t *const *planes() const { return m_planes; }
    const int *strides() const { return m_strides; }
    AVPixelFormat format() const { return m_format; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    std::unique_ptr<uint8_t[]> m_memory;
    uint8_t *m_planes[4] = {};
    int m_strides[4] = {};
    AVPixelFormat m_format = AV_PIX_FMT_NONE;
    int m_width = 0;
    int m_height = 0;
};
