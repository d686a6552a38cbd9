#pragma once

// The order in which a stream's pictures are shown, as FFmpeg's parser reads it from each H.264 or
// H.265 picture's header (its picture order count), apart from any time stamp.

#include <QtGlobal>

#include <limits>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

class PictureOrder
{
public:
    static constexpr qint64 kUnknown = std::numeric_limits<qint64>::min();

    // Parameters of a video stream; other codecs have no order to read.
    explicit PictureOrder(const AVCodecParameters *codec);
    bool readable() const { return m_parser != nullptr; }
    // The order count of one whole picture, or kUnknown.
    qint64 of(const AVPacket *packet);

private:
    struct ParserClose
    {
        void operator()(AVCodecParserContext *parser) const { av_parser_close(parser); }
    };
    struct ContextFree
    {
        void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
    };

    std::unique_ptr<AVCodecContext, ContextFree> m_context;
    std::unique_ptr<AVCodecParserContext, ParserClose> m_parser;
};
