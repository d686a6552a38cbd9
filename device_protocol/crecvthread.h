// Receive thread of one discovery runner: drains the answers and reports the found devices.
#pragma once

#include "core_base/joinedthread.h"
#include "device_protocol/searchdef.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace MERZAN {
class hSocket;
}

namespace NETSDK {

class CRecvThread : public MERZAN::JoinedThread
{
public:
    CRecvThread();
    ~CRecvThread() override;

    // Starts receiving on the socket, which stays owned by the caller. 0, or -1 for a null socket.
    int Start(MERZAN::hSocket *socket);
    // Clears the run flag, waits for the thread, then for the reports of the records already read; 0.
    int Stop();

    // Waits up to 200 ms for an answer, then reads every answer already waiting and queues the
    // found records for the report thread: the number queued, NETSDK_ERR_BAD_PACKET when nothing
    // valid arrived, -1 without a socket.
    int DrainSearchReplies();

    // Most records waiting for their report; later ones are dropped until the queue shrinks.
    static constexpr size_t kMaxQueued = 4096;

protected:
    void run() override;

private:
    void Queue(const DeviceSearchRecord &record);
    // Reports the queued records in their order until stopped with an empty queue.
    void ReportLoop();
    void StopReports();

    std::atomic<bool> m_run { true };
    MERZAN::hSocket *m_socket = nullptr;

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<DeviceSearchRecord> m_found;
    bool m_reportsEnd = false;
    std::thread m_reports;
};

} // namespace NETSDK
