/*
 * Reads search answers on one thread and reports them on another, so a slow event handler does not
 * hold up the socket. Decoded records pass through a bounded queue; m_lock guards that queue, the
 * end flag and the report thread object. Stop ends the receiving side first and the reporting side
 * second, so records already queued are still delivered.
 */
#include "device_protocol/crecvthread.h"

#include "core_base/hsocket.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/searchframe.h"

#include <vector>

namespace NETSDK {

namespace {
constexpr int kReceiveWaitMs = 200;
constexpr int kBatchSlots = 32;
} // namespace

CRecvThread::CRecvThread() = default;

CRecvThread::~CRecvThread()
{
    Stop();
}

int CRecvThread::Start(MERZAN::hSocket *socket)
{
    if (!socket)
        return -1;
    m_socket = socket;
    m_run = true;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A report thread that is still joinable is kept, so a second Start does not create
        // another.
        if (!m_reports.joinable()) {
            m_reportsEnd = false;
            m_reports = std::thread([this] { ReportLoop(); });
        }
    }
    start();
    return 0;
}

int CRecvThread::Stop()
{
    m_run = false;
    wait();
    StopReports();
    return 0;
}

void CRecvThread::StopReports()
{
    // Stop may be called from two threads at once: one of them takes the thread and joins it.
    std::thread reports;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_reportsEnd = true;
        // A report handler that stops the search must not wait for itself.
        if (std::this_thread::get_id() != m_reports.get_id())
            reports = std::move(m_reports);
    }
    m_wake.notify_one();
    if (reports.joinable())
        reports.join();
}

int CRecvThread::DrainSearchReplies()
{
    if (!m_socket)
        return -1;
    const int ready = m_socket->waitReadable(kReceiveWaitMs);
    if (ready != 0) {
        // A failing socket returns at once; wait out the time instead of spinning.
        if (ready != -2)
            QThread::msleep(kReceiveWaitMs);
        return NETSDK_ERR_BAD_PACKET;
    }

    std::vector<char> buffer(size_t(kBatchSlots) * NSD_SEARCH_RECV_SIZE);
    int lengths[kBatchSlots] = {};
    int queued = 0;
    for (;;) {
        const int count = m_socket->recvBatch(buffer.data(), NSD_SEARCH_RECV_SIZE, kBatchSlots, lengths);
        for (int i = 0; i < count; ++i) {
            const auto *packet
                = reinterpret_cast<const uint8_t *>(buffer.data()) + size_t(i) * NSD_SEARCH_RECV_SIZE;
            DeviceSearchRecord record;
            if (lengths[i] > 0 && DecodeSearchReply(packet, lengths[i], &record) == 0) {
                Queue(record);
                ++queued;
            }
        }
        // A full batch may have left answers behind, a short one has not: 40 waiting answers come
        // as 32 and then 8. A negative count also ends the loop.
        if (count < kBatchSlots)
            break;
    }
    return queued > 0 ? queued : NETSDK_ERR_BAD_PACKET;
}

void CRecvThread::Queue(const DeviceSearchRecord &record)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_found.size() >= kMaxQueued)
            return;
        m_found.push_back(record);
    }
    m_wake.notify_one();
}

void CRecvThread::ReportLoop()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_reportsEnd || !m_found.empty(); });
        // Waking with an empty queue means the end flag is set; records queued before the stop
        // therefore go out first.
        if (m_found.empty())
            return;
        std::deque<DeviceSearchRecord> batch;
        batch.swap(m_found);
        // Handlers run without the lock, because Queue needs it meanwhile and a handler that stops
        // the search takes it again in StopReports.
        guard.unlock();
        for (DeviceSearchRecord &record : batch)
            NETSDK_DispatchEvent(NSD_EVENT_DEVICE_FOUND, &record);
        guard.lock();
    }
}

void CRecvThread::run()
{
    const RunEnd end(this);
    while (m_run && m_socket)
        DrainSearchReplies();
}

} // namespace NETSDK
