#pragma once

// Releases the packets its stream thread queues to that thread's decoder when their time has come
// on a clock of its own, and reports the playback position of files. One for audio, one for video.

#include "core_base/joinedthread.h"

#include <QList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

struct AVPacket;
class FFmpegThread;

// Time and sleep of a pacer. Tests give their own to pace without waiting.
struct PaceClock
{
    std::function<qint64()> nowUs; // microseconds from any fixed origin
    std::function<void(int ms)> sleepMs;

    static PaceClock system();
};

class FFmpegSync : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    explicit FFmpegSync(QObject *parent = nullptr);
    ~FFmpegSync() override;

    void setType(quint8 type); // 0 audio, 1 video
    void setThread(FFmpegThread *thread);
    void setClock(const PaceClock &clock); // before start

    void append(const AVPacket *packet); // queues a copy
    int getPacketCount();
    void clear();
    void init();
    void stop();
    bool checkPacketTime();
    void checkShowTime();

signals:
    void filePositionReceive(qlonglong position);

protected:
    void run() override;

private:
    // Blocks while there is nothing to release; woken by append, init and stop.
    void waitForWork(bool paused);

    std::atomic<bool> m_stop { false };
    std::mutex m_lock; // the queue
    std::condition_variable m_wake;
    PaceClock m_clock = PaceClock::system();
    quint8 m_type = 0;
    FFmpegThread *m_thread = nullptr;
    QList<AVPacket *> m_packets;
    double m_packetTime_us = 0;
    qint64 m_showTime_us = 0;
    qint64 m_offset_us = 0;
    qint64 m_clock_us = -1;
    qint64 m_start_us = 0;
};
