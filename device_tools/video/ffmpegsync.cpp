/*
 * Holds a queue that the stream thread fills through append() and this thread empties in run().
 * The time of the first packet is turned into microseconds and compared with a playback clock: the
 * time since init() plus an offset that takes up jumps. When the packet is due, it is decoded on
 * this thread. m_lock covers the queue and the clock values but is not held while a packet is
 * decoded, so the stream thread can go on queueing.
 */
#include "device_tools/video/ffmpegsync.h"

#include "device_tools/video/ffmpegthread.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/time.h>
}

namespace {

constexpr qint64 kJumpAhead_us = 100000;
// The position is reported once the clock has moved more than this since the last report.
constexpr qint64 kShowStep_us = 200000;
// An idle pacer sleeps until it is woken; these bound the sleep for a change nobody announces
// (the owner's pause ends without a call into the pacer).
constexpr auto kPausedLook = std::chrono::milliseconds(20);
constexpr auto kIdleLook = std::chrono::milliseconds(250);

} // namespace

PaceClock PaceClock::system()
{
    return { [] { return qint64(av_gettime()); }, [](int ms) { QThread::msleep(ulong(ms)); } };
}

FFmpegSync::FFmpegSync(QObject *parent)
    : MERZAN::JoinedThread(parent)
{
}

FFmpegSync::~FFmpegSync()
{
    stop();
    quit();
    wait();
    clear();
}

void FFmpegSync::setType(quint8 type)
{
    m_type = type;
}

void FFmpegSync::setThread(FFmpegThread *thread)
{
    m_thread = thread;
}

void FFmpegSync::setClock(const PaceClock &clock)
{
    m_clock = clock;
}

void FFmpegSync::append(const AVPacket *packet)
{
    AVPacket *copy = av_packet_clone(packet);
    if (!copy)
        return;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_packets.append(copy);
    }
    // Notified after the lock is released, so the woken thread does not run straight into it.
    m_wake.notify_one();
}

int FFmpegSync::getPacketCount()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_packets.size();
}

void FFmpegSync::clear()
{
    std::lock_guard<std::mutex> locker(m_lock);
    for (AVPacket *packet : qAsConst(m_packets))
        av_packet_free(&packet);
    m_packets.clear();
}

void FFmpegSync::init()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_showTime_us = 0;
    m_offset_us = 0;
    m_clock_us = -1;
    m_start_us = m_clock.nowUs();
    m_wake.notify_one(); // a resume
}

void FFmpegSync::stop()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_stop = true;
    }
    m_wake.notify_one();
}

void FFmpegSync::waitForWork(bool paused)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (paused) {
        // Queued packets are no reason to wake during a pause: waiting for them would return at
        // once and spin.
        m_wake.wait_for(locker, kPausedLook, [this] { return m_stop.load(); });
        return;
    }
    m_wake.wait_for(locker, kIdleLook, [this] { return m_stop || !m_packets.isEmpty(); });
}

bool FFmpegSync::checkPacketTime()
{
    std::lock_guard<std::mutex> locker(m_lock);
    // A packet without a usable time counts as due.
    if (m_packetTime_us <= 0)
        return true;
    // A packet far ahead of the clock moves the offset. After init() the clock is -1: a first
    // packet at 5000000 gives 5000001 + 100000 = 5100001, so the clock starts 100 ms past the
    // packet, which is due at once.
    if (m_packetTime_us - m_clock_us > kJumpAhead_us)
        m_offset_us = qint64(m_packetTime_us - m_clock_us + kJumpAhead_us);
    // Audio may go out up to 1 ms early, video up to 5 ms.
    const qint64 threshold_us = m_type == 0 ? 1000 : 5000;
    m_clock_us = m_clock.nowUs() - m_start_us + m_offset_us;
    return m_packetTime_us < m_clock_us || m_packetTime_us - m_clock_us <= threshold_us;
}

void FFmpegSync::checkShowTime()
{
    if (m_thread->getIsLive() || m_thread->getIsDevice())
        return;
    // One pacer reports: the video one when the stream has video, otherwise the audio one.
    if ((m_type == 0) == m_thread->hasVideo())
        return;
    qint64 position_ms = -1;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_clock_us - m_showTime_us > kShowStep_us) {
            m_showTime_us = m_clock_us;
            position_ms = m_clock_us / 1000;
        }
    }
    // Emitted outside the lock, so a slot may call back into the pacer.
    if (position_ms >= 0)
        emit filePositionReceive(position_ms);
}

void FFmpegSync::run()
{
    const RunEnd end(this);
    init();
    while (!m_stop) {
        const AVPacket *head = nullptr;
        const bool paused = m_thread->getIsPause();
        if (!paused) {
            std::lock_guard<std::mutex> locker(m_lock);
            if (!m_packets.isEmpty()) {
                head = m_packets.first();
                const qint64 time
                    = head->dts != AV_NOPTS_VALUE ? head->dts : (head->pts != AV_NOPTS_VALUE ? head->pts : 0);
                m_packetTime_us = time * av_q2d(m_thread->streamTimeBase(head->stream_index)) * 1000000;
            }
        }
        if (!head) {
            waitForWork(paused);
            continue;
        }
        // At 25 frames per second this sleeps 1000 / 25 - 5 = 35 ms before each try.
        if (m_thread->getFormatName() == QLatin1String("h264") && m_thread->getVideoFps() > 0)
            m_clock.sleepMs(qMax(0, int(1000 / m_thread->getVideoFps() - 5)));
        if (!checkPacketTime()) {
            m_clock.sleepMs(1);
            continue;
        }
        checkShowTime();
        // Taken out before decoding, so that a seek that empties the queue meanwhile cannot free it.
        AVPacket *packet = nullptr;
        {
            std::lock_guard<std::mutex> locker(m_lock);
            if (!m_packets.isEmpty() && m_packets.first() == head)
                packet = m_packets.takeFirst();
        }
        if (packet) {
            if (m_type == 0)
                m_thread->decodeAudio(packet);
            else
                m_thread->decodeVideo(packet);
            av_packet_free(&packet);
        }
        m_clock.sleepMs(1);
    }
    clear();
    if (m_type == 0)
        m_thread->closeAudioOutput(); // the output belongs to the thread that wrote to it
    // Lowered last, so the pacer can be started again.
    m_stop = false;
}
