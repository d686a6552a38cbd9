/*
 * Runs one piece of work at a time on its own thread and brings the end back through a queued
 * signal. Begin marks the object busy and launches at once or when the sender reports idle;
 * Deliver then ends the busy state and calls done. Drop and Abandon both raise the run number,
 * which makes a report already queued harmless.
 */
#include "device_tools/pages/pagework.h"

#include "core_base/joinedthread.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/recordsender.h"

#include <QGuiApplication>
#include <QWidget>

#include <atomic>

class PageWork::Thread : public MERZAN::JoinedThread
{
public:
    Thread(std::function<void()> work, std::function<void()> dropped)
        : m_work(std::move(work))
        , m_dropped(std::move(dropped))
    {
    }
    // Waits here, while the members that run() uses still exist.
    ~Thread() override { wait(); }

    // Nobody takes the result: dropped() runs once the work ended.
    void Drop() { m_resultDropped = true; }

protected:
    void run() override
    {
        const RunEnd end(this);
        m_work();
        m_work = nullptr; // what the work held (a device) goes as it ends
        if (m_resultDropped && m_dropped)
            m_dropped();
        m_dropped = nullptr;
    }

private:
    std::function<void()> m_work;
    std::function<void()> m_dropped;
    std::atomic<bool> m_resultDropped { false };
};

PageWork::PageWork(QObject *parent)
    : QObject(parent)
{
}

PageWork::~PageWork()
{
    Abandon();
}

bool PageWork::Begin(QWidget *control, std::function<void()> work, std::function<void()> done,
                     RecordSender *after, std::function<void()> dropped)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_control = control;
    if (control)
        control->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_work = std::move(work);
    m_done = std::move(done);
    m_dropped = std::move(dropped);
    ++m_run;
    if (after && after->Busy())
        m_gate = connect(after, &RecordSender::Idle, this, &PageWork::Launch);
    else
        Launch();
    return true;
}

void PageWork::Launch()
{
    // Makes the gate work once: a later Idle must not launch again.
    disconnect(m_gate);
    if (!m_work)
        return;
    m_thread = std::make_shared<Thread>(std::move(m_work), std::move(m_dropped));
    m_work = nullptr;
    m_dropped = nullptr;
    // Captured by value: if run 5 is dropped while its report is queued, m_run is 6 on arrival and
    // Deliver returns.
    const quint64 run = m_run;
    connect(
        m_thread.get(), &QThread::finished, this, [this, run] { Deliver(run); }, Qt::QueuedConnection);
    m_thread->start();
    DeviceToolsApp::KeepPageWork(m_thread);
}

void PageWork::Deliver(quint64 run)
{
    if (run != m_run || !m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
    // Moved to a local and called last, after the busy state has ended, so done() may itself start
    // the next work.
    const std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    EndBusy();
    done();
}

void PageWork::Drop()
{
    if (m_thread) {
        m_thread->Drop();
        m_thread->wait();
    }
    Forget();
    EndBusy();
}

void PageWork::Abandon()
{
    if (m_thread)
        m_thread->Drop();
    // Cleared first, so that EndBusy finds no control to enable.
    m_control = nullptr;
    Forget();
    EndBusy();
}

void PageWork::Forget()
{
    disconnect(m_gate);
    ++m_run;
    m_thread.reset();
    m_work = nullptr;
    m_done = nullptr;
    m_dropped = nullptr;
}

void PageWork::EndBusy()
{
    // Override cursors stack, so each one set by Begin must be restored exactly once, also when
    // Abandon follows a finished run.
    if (!m_busy)
        return;
    m_busy = false;
    if (m_control)
        m_control->setEnabled(true);
    m_control = nullptr;
    QGuiApplication::restoreOverrideCursor();
}
