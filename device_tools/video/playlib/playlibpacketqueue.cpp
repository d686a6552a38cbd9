/*
 * Hands packets from one thread to another under a single mutex, with pop() sleeping until push()
 * or stop() wakes it. After stop() the queue refuses work until reset().
 */
#include "device_tools/video/playlib/playlibpacketqueue.h"

void PlayLibPacketQueue::setBudget(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_budget = bytes;
}

bool PlayLibPacketQueue::push(const QByteArray &packet, bool key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_stopped || packet.isEmpty())
        return false;
    if (m_waitingForKey && !key)
        return false;
    // With 1000000 bytes queued and a budget of 1048576, a packet of 60000 is dropped. A key
    // packet that doesn't fit is dropped too, and the wait goes on.
    if (m_bytes + packet.size() > m_budget) {
        m_waitingForKey = true;
        return false;
    }
    m_waitingForKey = false;
    m_packets.push_back(packet);
    m_bytes += packet.size();
    m_wake.notify_one();
    return true;
}

bool PlayLibPacketQueue::pop(QByteArray *packet)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return m_stopped || !m_packets.empty(); });
    // Stopping wins over packets still queued, so the reader ends without draining them.
    if (m_stopped)
        return false;
    *packet = std::move(m_packets.front());
    m_packets.pop_front();
    m_bytes -= packet->size();
    return true;
}

void PlayLibPacketQueue::stop()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopped = true;
    m_wake.notify_all();
}

void PlayLibPacketQueue::reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_packets.clear();
    m_bytes = 0;
    m_stopped = false;
    m_waitingForKey = true;
}
