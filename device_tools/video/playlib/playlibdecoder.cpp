/*
 * Wraps a libavcodec decoder that takes one packet at a time and passes the resulting pictures to
 * a callback in system memory. open() builds the context, attaches the first hardware device that
 * can be created, and tries again in software if that context won't open. The hardware format
 * recorded on the way steers chooseFormat() and tells decode() which frames must be copied off the
 * device. A failed open() leaves everything released, so isOpen() holds only after a success.
 */
#include "device_tools/video/playlib/playlibdecoder.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace {

// Tried in this order: the first type that the codec supports and a device can be created for is
// used.
const AVHWDeviceType kDeviceTypes[] = {
#ifdef Q_OS_WIN
    AV_HWDEVICE_TYPE_D3D11VA,
    AV_HWDEVICE_TYPE_DXVA2,
#else
    AV_HWDEVICE_TYPE_VAAPI,
#endif
};

// Walks the codec's hardware configurations, a list that ends with null, for one of this device
// type that works through hw_device_ctx, the method useHardware() relies on.
AVPixelFormat hardwareFormat(const AVCodec *codec, AVHWDeviceType type)
{
    for (int i = 0;; ++i) {
        const AVCodecHWConfig *config = avcodec_get_hw_config(codec, i);
        if (!config)
            return AV_PIX_FMT_NONE;
        if ((config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) && config->device_type == type)
            return config->pix_fmt;
    }
}

} // namespace

PlayLibDecoder::~PlayLibDecoder()
{
    close();
}

AVBufferRef *PlayLibDecoder::createDevice(AVHWDeviceType type)
{
    AVBufferRef *device = nullptr;
    return av_hwdevice_ctx_create(&device, type, nullptr, nullptr, 0) == 0 ? device : nullptr;
}

// libavcodec calls this with the formats it can produce for the stream. The hardware format wins
// if offered; otherwise the first format without the HWACCEL flag is taken, so a stream the device
// can't handle is decoded in software by the same context.
AVPixelFormat PlayLibDecoder::chooseFormat(AVCodecContext *context, const AVPixelFormat *formats)
{
    const auto *self = static_cast<const PlayLibDecoder *>(context->opaque);
    for (const AVPixelFormat *format = formats; *format != AV_PIX_FMT_NONE; ++format) {
        if (*format == self->m_hardwareFormat)
            return *format;
    }
    for (const AVPixelFormat *format = formats; *format != AV_PIX_FMT_NONE; ++format) {
        if (!(av_pix_fmt_desc_get(*format)->flags & AV_PIX_FMT_FLAG_HWACCEL))
            return *format;
    }
    return AV_PIX_FMT_NONE;
}

void PlayLibDecoder::useHardware(const AVCodec *codec, PlayLibDeviceFactory factory)
{
    for (AVHWDeviceType type : kDeviceTypes) {
        const AVPixelFormat format = hardwareFormat(codec, type);
        if (format == AV_PIX_FMT_NONE)
            continue;
        AVBufferRef *device = factory ? factory(type) : createDevice(type);
        if (!device)
            continue;
        // The context takes over the device reference, and avcodec_free_context() releases it.
        m_context->hw_device_ctx = device;
        m_context->opaque = this;
        m_context->get_format = &PlayLibDecoder::chooseFormat;
        m_hardwareFormat = format;
        return;
    }
}

bool PlayLibDecoder::open(AVCodecID codecId, const QByteArray &extradata, bool hardware,
                          PlayLibDeviceFactory factory)
{
    close();
    const AVCodec *codec = avcodec_find_decoder(codecId);
    if (!codec)
        return false;
    m_context = avcodec_alloc_context3(codec);
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    m_systemFrame = av_frame_alloc();
    if (!m_context || !m_packet || !m_frame || !m_systemFrame) {
        close();
        return false;
    }
    if (!extradata.isEmpty()) {
        // libavcodec requires zeroed padding behind the extradata. The context owns this buffer,
        // so it must come from the av_malloc family.
        m_context->extradata
            = static_cast<uint8_t *>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (m_context->extradata) {
            memcpy(m_context->extradata, extradata.constData(), extradata.size());
            m_context->extradata_size = extradata.size();
        }
    }
    m_context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    m_context->thread_count = kThreads;
    m_context->thread_type = FF_THREAD_SLICE; // frame threads would hold pictures back
    if (hardware)
        useHardware(codec, factory);
    if (avcodec_open2(m_context, codec, nullptr) < 0) {
        // Read before close(), which clears the hardware format. The retry passes hardware as
        // false, so it can't recurse again.
        const bool triedHardware = isHardware();
        close();
        return triedHardware && open(codecId, extradata, false, nullptr);
    }
    return true;
}

void PlayLibDecoder::close()
{
    // These calls accept null and reset the pointers, so close() may be repeated or follow a
    // partial open().
    avcodec_free_context(&m_context);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    av_frame_free(&m_systemFrame);
    m_hardwareFormat = AV_PIX_FMT_NONE;
}

void PlayLibDecoder::decode(const QByteArray &packet, const std::function<void(const AVFrame *)> &picture)
{
    if (!m_context || packet.isEmpty())
        return;
    // The decoder may read past the end: hand it a padded copy.
    if (av_new_packet(m_packet, packet.size()) < 0)
        return;
    memcpy(m_packet->data, packet.constData(), packet.size());
    const int sent = avcodec_send_packet(m_context, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return;
    while (avcodec_receive_frame(m_context, m_frame) == 0) {
        if (m_frame->format == m_hardwareFormat && m_hardwareFormat != AV_PIX_FMT_NONE) {
            // An empty frame makes the transfer allocate a new buffer, so a picture still
            // referenced by PlayLibPort::keep() is not overwritten.
            av_frame_unref(m_systemFrame);
            if (av_hwframe_transfer_data(m_systemFrame, m_frame, 0) == 0) {
                // The transfer brings only the pixels; timestamps and colour properties are copied
                // here.
                av_frame_copy_props(m_systemFrame, m_frame);
                picture(m_systemFrame);
            }
        } else {
            picture(m_frame);
        }
        // A picture is valid only during the callback; whoever needs it longer takes a reference
        // of their own.
        av_frame_unref(m_frame);
    }
}
