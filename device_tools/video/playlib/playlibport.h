#pragma once

#include "device_tools/video/playlib/playlibconverter.h"
#include "device_tools/video/playlib/playlibdecoder.h"
#include "device_tools/video/playlib/playlibpacketqueue.h"
#include "device_tools/video/playlib/playlibrendertarget.h"

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>

// What a port has seen, for tests and packet counts.
struct PlayLibCounters
{
    qint64 packetsGiven = 0;
    qint64 packetsAccepted = 0;
    qint64 picturesDecoded = 0;
    qint64 callbacksMade = 0;
    qint64 hardwarePictures = 0;
    // CPU time of the decode thread spent converting pictures and in the draw callback.
    qint64 convertCpuNs = 0;
    qint64 drawCpuNs = 0;
};

// One playback port: its packet queue, decoder and decode thread. The thread starts with the
// first packet after play(), so a port that is never fed costs no thread.
class PlayLibPort
{
public:
    explicit PlayLibPort(int number);
    ~PlayLibPort();
    PlayLibPort(const PlayLibPort &) = delete;
    PlayLibPort &operator=(const PlayLibPort &) = delete;

    void openStream(qint64 budget_bytes);
    void setHardware(bool hardware);
    void setCodecParameters(const AVCodecParameters *parameters);
    void setDrawCallback(PlayLibDrawCallback callback, void *user);
    bool play(PlayLibRenderTarget *target);
    bool inputData(const uchar *data, qint64 size);
    bool jpeg(uchar *buffer, qint64 size, qint64 *written, int quality) const;
    // Returns once the decode thread has ended: no callback runs after it.
    void stop();
    void closeStream();
    PlayLibCounters counters() const;

    static void setDeviceFactory(PlayLibDeviceFactory factory);

private:
    void run();
    void ensureDecoder(const QByteArray &packet);
    void render(const AVFrame *frame);
    void keep(const AVFrame *frame);

    const int m_number;
    mutable std::mutex m_lock; // guards the settings below and the thread's start and join
    bool m_opened = false;
    bool m_playing = false;
    bool m_hardware = false;
    AVCodecID m_codec = AV_CODEC_ID_NONE;
    QByteArray m_extradata;
    int m_lengthSize = 0;
    PlayLibDrawCallback m_callback = nullptr;
    void *m_user = nullptr;
    PlayLibRenderTarget *m_target = nullptr;
    std::thread m_thread;

    PlayLibPacketQueue m_queue;
    // Decode thread only.
    PlayLibDecoder m_decoder;
    PlayLibConverter m_converter;

    mutable std::mutex m_lastLock;
    AVFrame *m_last = nullptr;

    std::atomic<qint64> m_given { 0 };
    std::atomic<qint64> m_accepted { 0 };
    std::atomic<qint64> m_decoded { 0 };
    std::atomic<qint64> m_callbacks { 0 };
    std::atomic<qint64> m_hardwarePictures { 0 };
    std::atomic<qint64> m_convertCpuNs { 0 };
    std::atomic<qint64> m_drawCpuNs { 0 };

    static std::atomic<PlayLibDeviceFactory> s_deviceFactory;
};
