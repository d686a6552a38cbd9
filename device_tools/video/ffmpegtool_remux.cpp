// The in-process remux: raw H.264 (and ADTS AAC) into MP4 with the FFmpeg libraries.
#include "device_tools/video/ffmpegtool.h"

#include <QDebug>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <deque>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace {

void debugLine(const QString &text)
{
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss zzz")) << text;
}

struct InputClose
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct OutputFree
{
    void operator()(AVFormatContext *context) const
    {
        if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct BsfFree
{
    void operator()(AVBSFContext *context) const { av_bsf_free(&context); }
};
struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct CodecFree
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputClose>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputFree>;
using BsfPtr = std::unique_ptr<AVBSFContext, BsfFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// Packets held until the decoder has told where each one's picture is shown.
constexpr size_t kMostHeld = 64;

// One input file, its chosen stream, the output stream it feeds and its filter.
struct Track
{
    InputPtr input;
    int index = -1; // chosen input stream
    AVStream *out = nullptr;
    BsfPtr filter;
    int64_t current = 0; // last presentation time read, in the input stream's time base
    // A raw stream is stamped in decoding order. With B-frames its pictures are shown in another
    // order, which a decoder tells: each picture comes out with the stamp of its packet.
    CodecPtr order;
    FramePtr frame;
    std::deque<PacketPtr> held; // in decoding order; pts = dts until the picture came out
    std::deque<bool> placed;
    int64_t shown = 0; // pictures the decoder has put out

    AVStream *stream() const { return input->streams[index]; }
};

class Remux
{
public:
    // False after a failed step (its debug line written).
    bool run(const QString &h264, const QString &aac, const QString &mp4);

private:
    bool open(Track *track, const QString &fileName, const char *name);
    bool addStream(Track *track, AVMediaType type, const char *name);
    bool openFilter(Track *track, const char *filterName);
    static void openOrder(Track *track);
    bool hold(Track *track, PacketPtr packet);
    bool release(Track *track, bool all);
    bool filterAndWrite(Track *track, AVPacket *packet);
    // False when the loop must end with an error; *end at the end of an input.
    bool step(bool *end);
    bool write(Track *track, AVPacket *packet);

    Track m_video;
    Track m_audio;
    OutputPtr m_output;
    int m_counter = 0;
};

bool fail(const QString &text)
{
    debugLine(text);
    return false;
}

QString named(const char *pattern, const char *name)
{
    return QString::fromLatin1(pattern).arg(QLatin1String(name));
}

bool Remux::open(Track *track, const QString &fileName, const char *name)
{
    AVFormatContext *context = nullptr;
    if (avformat_open_input(&context, fileName.toUtf8().constData(), nullptr, nullptr) < 0)
        return fail(named("avformat_open_input %1 error", name));
    track->input.reset(context);
    if (avformat_find_stream_info(context, nullptr) < 0)
        return fail(named("avformat_find_stream_info %1 error", name));
    return true;
}

bool Remux::addStream(Track *track, AVMediaType type, const char *name)
{
    AVFormatContext *input = track->input.get();
    for (unsigned i = 0; i < input->nb_streams && track->index < 0; ++i)
        if (input->streams[i]->codecpar->codec_type == type)
            track->index = int(i);
    if (track->index < 0)
        return type == AVMEDIA_TYPE_AUDIO; // audio is optional: the video goes alone
    const AVCodecParameters *parameters = track->stream()->codecpar;
    track->out = avformat_new_stream(m_output.get(), avcodec_find_decoder(parameters->codec_id));
    if (!track->out)
        return fail(named("avformat_new_stream %1 error", name));
    if (avcodec_parameters_copy(track->out->codecpar, parameters) < 0)
        return fail(named("avcodec_copy_context %1 error", name));
    track->out->codecpar->codec_tag = 0;
    track->out->time_base = track->stream()->time_base;
    return true;
}

bool Remux::openFilter(Track *track, const char *filterName)
{
    if (!track->out)
        return true;
    const AVBitStreamFilter *filter = av_bsf_get_by_name(filterName);
    AVBSFContext *context = nullptr;
    if (!filter || av_bsf_alloc(filter, &context) < 0)
        return false;
    track->filter.reset(context);
    if (avcodec_parameters_copy(context->par_in, track->stream()->codecpar) < 0)
        return false;
    context->time_base_in = track->stream()->time_base;
    return av_bsf_init(context) >= 0;
}

bool Remux::run(const QString &h264, const QString &aac, const QString &mp4)
{
    if (!open(&m_video, h264, "h264"))
        return false;
    if (!aac.isEmpty() && QFileInfo::exists(aac) && !open(&m_audio, aac, "aac"))
        return false;
    AVFormatContext *output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, nullptr, mp4.toUtf8().constData()) < 0 || !output)
        return fail(QStringLiteral("avformat_alloc_output_context2 mp4 error"));
    m_output.reset(output);
    if (!addStream(&m_video, AVMEDIA_TYPE_VIDEO, "h264"))
        return false;
    if (m_video.index < 0)
        return false; // no video stream: nothing to write
    if (m_audio.input && !addStream(&m_audio, AVMEDIA_TYPE_AUDIO, "aac"))
        return false;
    if (!(output->oformat->flags & AVFMT_NOFILE)
        && avio_open(&output->pb, mp4.toUtf8().constData(), AVIO_FLAG_WRITE) < 0)
        return fail(QStringLiteral("avio_open mp4 error"));
    if (avformat_write_header(output, nullptr) < 0)
        return fail(QStringLiteral("avformat_write_header mp4 error"));
    if (!openFilter(&m_video, "h264_mp4toannexb") || !openFilter(&m_audio, "aac_adtstoasc"))
        return false;

    openOrder(&m_video);

    bool ok = true;
    bool end = false;
    while (ok && !end)
        ok = step(&end);
    if (ok && m_video.order && avcodec_send_packet(m_video.order.get(), nullptr) >= 0)
        ok = hold(&m_video, nullptr);
    if (ok)
        ok = release(&m_video, true);
    av_write_trailer(output);
    return ok;
}

bool Remux::step(bool *end)
{
    const bool video = !m_audio.out
        || av_compare_ts(m_video.current, m_video.stream()->time_base, m_audio.current,
                         m_audio.stream()->time_base)
            <= 0;
    Track *track = video ? &m_video : &m_audio;
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return false;
    for (;;) {
        if (av_read_frame(track->input.get(), packet.get()) < 0) {
            *end = true;
            return true;
        }
        if (packet->stream_index == track->index)
            break;
        av_packet_unref(packet.get());
    }
    AVStream *in = track->stream();
    if (!FFmpegTool::stampPacket(packet.get(), in->r_frame_rate, in->time_base, &m_counter))
        return false; // no frame rate to make times from
    track->current = packet->pts;
    if (track->order)
        return hold(track, std::move(packet));
    return filterAndWrite(track, packet.get());
}

void Remux::openOrder(Track *track)
{
    const AVCodecParameters *parameters = track->stream()->codecpar;
    if (parameters->video_delay <= 0)
        return;
    const AVCodec *codec = avcodec_find_decoder(parameters->codec_id);
    CodecPtr context(avcodec_alloc_context3(codec));
    FramePtr frame(av_frame_alloc());
    if (!codec || !context || !frame || avcodec_parameters_to_context(context.get(), parameters) < 0)
        return;
    // Only the order counts: one thread puts each picture out as soon as it can be shown.
    context->thread_count = 1;
    context->skip_loop_filter = AVDISCARD_ALL;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return;
    track->order = std::move(context);
    track->frame = std::move(frame);
}

// Holds packet (null: the decoder is being drained) and gives each picture the decoder puts out
// the next presentation time, one delay ahead of the decoding times.
bool Remux::hold(Track *track, PacketPtr packet)
{
    if (packet) {
        // A packet the decoder refuses keeps its decoding time as its presentation time.
        const bool sent = avcodec_send_packet(track->order.get(), packet.get()) >= 0;
        track->held.push_back(std::move(packet));
        track->placed.push_back(!sent);
    }
    const int64_t delay = track->stream()->codecpar->video_delay;
    while (avcodec_receive_frame(track->order.get(), track->frame.get()) >= 0) {
        for (size_t i = 0; i < track->held.size(); ++i) {
            AVPacket *held = track->held[i].get();
            if (track->placed[i] || held->dts != track->frame->pts)
                continue;
            held->pts = std::max(held->dts, (track->shown + delay) * held->duration);
            track->placed[i] = true;
            break;
        }
        ++track->shown;
        av_frame_unref(track->frame.get());
    }
    return release(track, false);
}

// Writes the held packets whose presentation time is known, in decoding order; all of them at the
// end, or when a picture the decoder never put out holds up too many.
bool Remux::release(Track *track, bool all)
{
    while (!track->held.empty() && (all || track->placed.front() || track->held.size() > kMostHeld)) {
        PacketPtr packet = std::move(track->held.front());
        track->held.pop_front();
        track->placed.pop_front();
        if (!filterAndWrite(track, packet.get()))
            return false;
    }
    return true;
}

bool Remux::filterAndWrite(Track *track, AVPacket *packet)
{
    if (av_bsf_send_packet(track->filter.get(), packet) < 0)
        return true; // refused by the filter: not written
    while (av_bsf_receive_packet(track->filter.get(), packet) == 0) {
        if (!write(track, packet))
            return false;
    }
    return true;
}

bool Remux::write(Track *track, AVPacket *packet)
{
    const AVRational from = track->stream()->time_base;
    const AVRational to = track->out->time_base;
    const auto rounding = AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX);
    packet->pts = av_rescale_q_rnd(packet->pts, from, to, rounding);
    packet->dts = av_rescale_q_rnd(packet->dts, from, to, rounding);
    packet->duration = av_rescale_q(packet->duration, from, to);
    packet->pos = -1;
    packet->stream_index = track->out->index;
    debugLine(QStringLiteral("正在写入包 size: %1  pts: %2").arg(packet->size).arg(packet->pts));
    if (av_interleaved_write_frame(m_output.get(), packet) < 0)
        return fail(QStringLiteral("写入包数据出错"));
    return true;
}

} // namespace

bool FFmpegTool::stampPacket(AVPacket *packet, AVRational frameRate, AVRational timeBase, int *counter)
{
    if (packet->pts != AV_NOPTS_VALUE)
        return true;
    if (frameRate.num <= 0 || frameRate.den <= 0 || timeBase.num <= 0 || timeBase.den <= 0)
        return false;
    const double frameUs = 1000000.0 / (double(frameRate.num) / frameRate.den);
    const double tickUs = double(timeBase.num) / timeBase.den * 1000000.0;
    packet->pts = int64_t(*counter * frameUs / tickUs);
    packet->dts = packet->pts;
    packet->duration = int64_t(frameUs / tickUs);
    ++*counter;
    return true;
}

void FFmpegTool::h264ToMp4ByCode(const QString &h264, const QString &aac, const QString &mp4)
{
    if (!QFileInfo::exists(h264) || mp4.isEmpty())
        return;
    Remux remux;
    if (!remux.run(h264, aac, mp4))
        debugLine(QStringLiteral("error"));
}
