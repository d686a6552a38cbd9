#pragma once

#include <QByteArray>

#include <functional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

// Creates a hardware device of the type, or returns null; the seam through which tests make
// device creation fail.
using PlayLibDeviceFactory = AVBufferRef *(*)(AVHWDeviceType type);

// One port's video decoder: software, or hardware where a device can be created (VAAPI on Linux,
// D3D11VA and then DXVA2 on Windows), with every picture handed out in system memory.
class PlayLibDecoder
{
public:
    PlayLibDecoder() = default;
    ~PlayLibDecoder();
    PlayLibDecoder(const PlayLibDecoder &) = delete;
    PlayLibDecoder &operator=(const PlayLibDecoder &) = delete;

    // Two threads per decoder: the live view runs 25 of them at once.
    static constexpr int kThreads = 2;

    // A hardware attempt that fails leaves a software decoder, without a word.
    bool open(AVCodecID codec, const QByteArray &extradata, bool hardware, PlayLibDeviceFactory factory);
    void close();
    bool isOpen() const { return m_context != nullptr; }
    bool isHardware() const { return m_hardwareFormat != AV_PIX_FMT_NONE; }

    // Decodes one packet; picture is called for every frame it gives, in system memory.
    void decode(const QByteArray &packet, const std::function<void(const AVFrame *)> &picture);

    static AVBufferRef *createDevice(AVHWDeviceType type);

private:
    static AVPixelFormat chooseFormat(AVCodecContext *context, const AVPixelFormat *formats);
    void useHardware(const AVCodec *codec, PlayLibDeviceFactory factory);

    AVCodecContext *m_context = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    AVFrame *m_systemFrame = nullptr;
    AVPixelFormat m_hardwareFormat = AV_PIX_FMT_NONE;
};
