/*
 * Runs each packet through FFmpeg's parser just to read the picture's order number, without
 * decoding it. The constructor sets the parser last, so any failure or other codec leaves it null
 * and of() answers kUnknown.
 */
#include "device_tools/video/pictureorder.h"

PictureOrder::PictureOrder(const AVCodecParameters *codec)
{
    if (!codec || (codec->codec_id != AV_CODEC_ID_H264 && codec->codec_id != AV_CODEC_ID_HEVC))
        return;
    m_context.reset(avcodec_alloc_context3(nullptr));
    if (!m_context || avcodec_parameters_to_context(m_context.get(), codec) < 0)
        return;
    m_parser.reset(av_parser_init(codec->codec_id));
    // Each packet is taken as one whole picture; otherwise the parser would hold data back to look
    // for the next picture's start.
    if (m_parser)
        m_parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
}

qint64 PictureOrder::of(const AVPacket *packet)
{
    if (!m_parser || !packet->data || packet->size <= 0)
        return kUnknown;
    // The parser leaves the number as it was when it finds no picture header.
    constexpr int kUnset = std::numeric_limits<int>::min();
    m_parser->output_picture_number = kUnset;
    uint8_t *out = nullptr;
    int outSize = 0;
    av_parser_parse2(m_parser.get(), m_context.get(), &out, &outSize, packet->data, packet->size,
                     AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    return m_parser->output_picture_number == kUnset ? kUnknown : m_parser->output_picture_number;
}
