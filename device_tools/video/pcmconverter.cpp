/*
 * Wraps a libswresample context that open() builds for one pair of formats and convert() then
 * feeds block by block. inputBytesFor() tells a caller how much input to pass for a given output
 * room. The context doubles as the open flag: without one, both return nothing. It also carries
 * samples over between calls, so the blocks of a stream must come in order.
 */
#include "device_tools/video/pcmconverter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace {

// Maps to the interleaved sample formats only, so a single data pointer serves all channels. A
// combination with no match gives AV_SAMPLE_FMT_NONE, which open() refuses.
AVSampleFormat sampleFormat(const QAudioFormat &format)
{
    if (format.codec() != QLatin1String("audio/pcm") || format.byteOrder() != QAudioFormat::LittleEndian)
        return AV_SAMPLE_FMT_NONE;
    switch (format.sampleType()) {
    case QAudioFormat::UnSignedInt:
        return format.sampleSize() == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_NONE;
    case QAudioFormat::SignedInt:
        return format.sampleSize() == 16 ? AV_SAMPLE_FMT_S16
            : format.sampleSize() == 32  ? AV_SAMPLE_FMT_S32
                                         : AV_SAMPLE_FMT_NONE;
    case QAudioFormat::Float:
        return format.sampleSize() == 32 ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_NONE;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

} // namespace

void PcmConverter::SwrFree::operator()(SwrContext *context) const
{
    swr_free(&context);
}

PcmConverter::PcmConverter() = default;
PcmConverter::~PcmConverter() = default;

bool PcmConverter::sameSamples(const QAudioFormat &a, const QAudioFormat &b)
{
    return a.sampleRate() == b.sampleRate() && a.channelCount() == b.channelCount()
        && a.sampleSize() == b.sampleSize() && a.sampleType() == b.sampleType()
        && a.byteOrder() == b.byteOrder() && a.codec() == b.codec();
}

bool PcmConverter::open(const QAudioFormat &from, const QAudioFormat &to)
{
    // The old context goes first, so a failed open() leaves the converter closed rather than on
    // the earlier formats.
    m_context.reset();
    const AVSampleFormat input = sampleFormat(from);
    const AVSampleFormat output = sampleFormat(to);
    if (input == AV_SAMPLE_FMT_NONE || output != AV_SAMPLE_FMT_S16 || from.channelCount() < 1
        || from.sampleRate() < 1 || to.channelCount() < 1 || to.sampleRate() < 1)
        return false;
    AVChannelLayout inputLayout {};
    AVChannelLayout outputLayout {};
    av_channel_layout_default(&inputLayout, from.channelCount());
    av_channel_layout_default(&outputLayout, to.channelCount());
    SwrContext *context = nullptr;
    const int result = swr_alloc_set_opts2(&context, &outputLayout, output, to.sampleRate(), &inputLayout,
                                           input, from.sampleRate(), 0, nullptr);
    av_channel_layout_uninit(&inputLayout);
    av_channel_layout_uninit(&outputLayout);
    // Ownership is taken before the result is checked, so the failure path frees the context too.
    m_context.reset(context);
    if (result < 0 || !m_context || swr_init(m_context.get()) < 0) {
        m_context.reset();
        return false;
    }
    m_from = from;
    m_to = to;
    return true;
}

int PcmConverter::inputBytesFor(int maxOutputBytes) const
{
    if (!m_context)
        return 0;
    const qint64 outputFrames = maxOutputBytes / m_to.bytesPerFrame();
    // For 320 output bytes of 8000 Hz mono from 48000 Hz 16-bit stereo: 160 output frames need 960
    // input frames, which are 3840 bytes. The minimum of one frame below keeps the input moving
    // when the room is tiny.
    const qint64 inputFrames = outputFrames * m_from.sampleRate() / m_to.sampleRate();
    return int(qMax<qint64>(1, inputFrames) * m_from.bytesPerFrame());
}

QByteArray PcmConverter::convert(const char *data, int bytes, int maxOutputBytes)
{
    if (!m_context)
        return {};
    const int frameBytes = m_to.bytesPerFrame();
    // Rounds down to whole frames: with 4-byte frames, room for 1023 bytes becomes 1020.
    QByteArray out(maxOutputBytes / frameBytes * frameBytes, Qt::Uninitialized);
    auto *output = reinterpret_cast<uint8_t *>(out.data());
    const auto *input = reinterpret_cast<const uint8_t *>(data);
    // Both counts are frames, that is samples per channel, not bytes. A negative result is an
    // error and yields an empty array.
    const int samples = swr_convert(m_context.get(), &output, out.size() / frameBytes, &input,
                                    bytes / m_from.bytesPerFrame());
    out.resize(samples > 0 ? samples * frameBytes : 0);
    return out;
}
