/*
 * Opens a media address with libavformat and reads packets from it under a time limit. open() and
 * read() each set a new deadline, and libavformat polls interrupted() during blocking work to
 * learn whether it has passed. Both keep their result in m_error, which errorText() turns into
 * words. The stream queries need an open context and report nothing without one.
 */
#include "ffmpeginput.h"

FFmpegInput::~FFmpegInput()
{
    avformat_close_input(&m_context);
}

int FFmpegInput::interrupted(void *opaque)
{
    return std::chrono::steady_clock::now() > static_cast<FFmpegInput *>(opaque)->m_deadline ? 1 : 0;
}

void FFmpegInput::setDeadline(int timeout_ms)
{
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
}

int FFmpegInput::open(const QString &url, int timeout_ms)
{
    // Drops an earlier input, so one object can be opened again; a null context is accepted.
    avformat_close_input(&m_context);
    m_context = avformat_alloc_context();
    // The callback has to be in place before the open, which is why the context is allocated by
    // hand. It holds a pointer to this object, so the object must not move.
    m_context->interrupt_callback = { &FFmpegInput::interrupted, this };
    setDeadline(timeout_ms);
    AVDictionary *options = nullptr;
    av_dict_set(&options, "probesize", "50000", 0);
    av_dict_set(&options, "analyzeduration", "100000", 0);
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    // On failure this call frees the context and sets m_context to null, after which read()
    // returns EINVAL.
    m_error = avformat_open_input(&m_context, url.toUtf8().constData(), nullptr, &options);
    av_dict_free(&options);
    // Probing shares the deadline set above, so the bound covers both steps together.
    if (m_error == 0)
        m_error = avformat_find_stream_info(m_context, nullptr);
    return m_error < 0 ? m_error : 0;
}

int FFmpegInput::read(int timeout_ms)
{
    if (!m_context)
        return m_error = AVERROR(EINVAL);
    setDeadline(timeout_ms);
    AVPacket *packet = av_packet_alloc();
    m_error = av_read_frame(m_context, packet);
    // The packet's content is dropped; callers learn only whether one arrived. The packet is freed
    // after a failed read too.
    av_packet_free(&packet);
    return m_error;
}

const AVCodecParameters *FFmpegInput::parameters(AVMediaType type) const
{
    if (!m_context)
        return nullptr;
    for (unsigned i = 0; i < m_context->nb_streams; ++i) {
        if (m_context->streams[i]->codecpar->codec_type == type)
            return m_context->streams[i]->codecpar;
    }
    return nullptr;
}

QByteArray FFmpegInput::codecName(AVMediaType type) const
{
    const AVCodecParameters *codec = parameters(type);
    return codec ? QByteArray(avcodec_get_name(codec->codec_id)) : QByteArray();
}

QString FFmpegInput::errorText() const
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(m_error, text, sizeof(text));
    return QString::fromUtf8(text);
}
