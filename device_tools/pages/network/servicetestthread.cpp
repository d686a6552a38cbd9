/*
 * Start launches a thread that reads one status at a time, emits it and pauses, until a verdict is
 * final, time is up, the device is lost or Stop is called. m_running is the flag both threads
 * share: clearing it ends the run, and the condition variable cuts a pause short. The key, the run
 * number and the deadline's start are set only while no thread runs, so run() reads them without a
 * lock.
 */
#include "device_tools/pages/network/servicetestthread.h"

#include "device_tools/pages/parampage.h"

#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramftptest.h"
#include "device_protocol/paramsmtptest.h"

#include <chrono>

// run() hands GetParam the address of a plain quint32; a larger record would be written past it.
static_assert(sizeof(NSD_FTP_TEST_S) == sizeof(quint32) && sizeof(NSD_SMTP_TEST_S) == sizeof(quint32),
              "a test status is one 32-bit value");

CServiceTestThread::CServiceTestThread(int kind, QObject *parent)
    : MERZAN::JoinedThread(parent)
    , m_kind(kind)
{
}

CServiceTestThread::~CServiceTestThread()
{
    Stop();
}

CServiceTestThread::Verdict CServiceTestThread::Judge(int status)
{
    if (status == 0)
        return Verdict::Success;
    if (status == NSD_CODE_EXECUTING || status == NSD_CODE_IDLE)
        return Verdict::Pending;
    return Verdict::Failure;
}

int CServiceTestThread::Start(const QString &mac, QObject *page)
{
    if (isRunning() && m_running)
        return m_run;
    // The old thread may still be in run(), reading the members set below, and start() does
    // nothing on a running thread.
    wait(); // a run that ended by itself may still be leaving
    m_mac = mac;
    m_page = page;
    m_running = true;
    ++m_run;
    m_deadline->start(kDeadlineMs);
    start(QThread::InheritPriority);
    return m_run;
}

void CServiceTestThread::Stop()
{
    if (isRunning()) {
        m_running = false;
        // A read answered after this line finds no page and emits nothing.
        m_page = nullptr;
        {
            // Taken once, so that a poller between its check and its wait still sees the flag.
            std::lock_guard<std::mutex> lock(m_pauseLock);
        }
        m_wake.notify_all();
        wait();
    }
    m_deadline->stop();
}

void CServiceTestThread::SetClock(MERZAN::TimeoutTimer::Clock clock)
{
    if (!isRunning())
        m_deadline = std::make_unique<MERZAN::TimeoutTimer>(std::move(clock));
}

void CServiceTestThread::run()
{
    const RunEnd end(this);
    const int run = m_run;
    while (m_running) {
        // Tested only between reads, so a request begun just before the deadline can still bring a
        // final status.
        if (m_deadline->isTimeout()) {
            EndWithoutResult(run);
            return;
        }
        quint32 status = quint32(NSD_CODE_IDLE); // an answer without a status is no result yet
        int result = 0;
        {
            ParamPage::DeviceState state = ParamPage::DeviceState::Absent;
            const DevicePtr device = ParamPage::FindDevice(m_mac, &state);
            if (state != ParamPage::DeviceState::Ready) {
                EndWithoutResult(run);
                return;
            }
            result = device->GetParam(m_kind, &status, 0, 0);
        } // the device is let go before the pause
        // A failed read is no verdict: it is repeated after the pause for as long as the deadline
        // allows.
        if (result == 0) {
            if (m_page.load())
                emit TestStatus(int(status), run);
            if (Judge(int(status)) != Verdict::Pending) {
                m_running = false;
                return;
            }
        }
        if (!Pause())
            return;
    }
}

bool CServiceTestThread::Pause()
{
    std::unique_lock<std::mutex> lock(m_pauseLock);
    // wait_for returns the predicate, which is true when stopped, hence the negation: a stop 400
    // ms into a 1500 ms pause returns false at once.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs.load()),
                            [this] { return !m_running; });
}

void CServiceTestThread::EndWithoutResult(int run)
{
    // The exchange lets one side end the run: when Stop has cleared the flag first, it yields
    // false and nothing is emitted.
    if (m_running.exchange(false) && m_page.load())
        emit TestEnded(run);
}
