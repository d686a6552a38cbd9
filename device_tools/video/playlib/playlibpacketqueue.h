#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>

// The packets between the stream thread and a port's decode thread, bounded in bytes. A packet
// that would exceed the budget is dropped, and so is everything after it up to the next key
// picture, so the decoder never continues a broken reference chain.
class PlayLibPacketQueue
{
public:
    void setBudget(qint64 bytes);
    // Copies the packet; false when it was dropped.
    bool push(const QByteArray &packet, bool key);
    // Waits for a packet; false once stopped.
    bool pop(QByteArray *packet);
    void stop();
    // Empties the queue and lets it run again; the next packet taken is a key picture.
    void reset();

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_packets;
    qint64 m_bytes = 0;
    qint64 m_budget = 1 << 20;
    bool m_stopped = false;
    bool m_waitingForKey = true;
};
