/*
 * Holds a send thread open until the deadline passes or the run flag is cleared. Start fills the
 * fields before the thread begins, and run then polls flag and deadline.
 */
#include "device_protocol/cmultisocket.h"

#include "device_protocol/netsdk_def.h"

#include <algorithm>
#include <climits>

namespace NETSDK {

namespace {
constexpr unsigned kShortestRunMs = 500;
constexpr int kPollMs = 100;
} // namespace

CMultiSocket::CMultiSocket() = default;

CMultiSocket::~CMultiSocket()
{
    // The thread uses the members, so it must have ended before they are destroyed.
    Stop();
    wait();
}

int CMultiSocket::DeadlineMs(unsigned durationMs)
{
    // For example, 200 is raised to 500, while 0xFFFFFFFF exceeds INT_MAX and gives -1.
    const unsigned ms = std::max(kShortestRunMs, durationMs);
    // Durations beyond the timer's range (about 24 days) run without end, as 0xFFFFFFFF does.
    return ms > unsigned(INT_MAX) ? -1 : int(ms);
}

int CMultiSocket::Start(const QNetworkInterface &iface, const QString &ip, unsigned durationMs)
{
    if (isRunning())
        return NETSDK_ERR_FAILED;
    m_iface = iface;
    m_ip = ip;
    m_run = true;
    m_deadline.start(DeadlineMs(durationMs), false);
    start();
    return 0;
}

void CMultiSocket::Stop()
{
    m_run = false;
}

void CMultiSocket::run()
{
    const RunEnd end(this);
    m_send.Start(m_iface, m_ip);
    while (m_run && !m_deadline.isTimeout())
        QThread::msleep(kPollMs);
    m_send.Stop();
}

} // namespace NETSDK
