#include "device_tools/pages/pagework.h"

#include "core_base/joinedthread.h"
#include "device_tools/pages/recordsender.h"

#include <QGuiApplication>
#include <QWidget>

class PageWork::Thread : public MERZAN::JoinedThread
{
public:
    explicit Thread(std::function<void()> work)
        : m_work(std::move(work))
    {
    }
    ~Thread() override { wait(); }

protected:
    void run() override
    {
        const RunEnd end(this);
        m_work();
    }

private:
    std::function<void()> m_work;
};

PageWork::PageWork(QObject *parent)
    : QObject(parent)
{
}

PageWork::~PageWork()
{
    Drop();
}

bool PageWork::Begin(QWidget *control, std::function<void()> work, std::function<void()> done,
                     RecordSender *after)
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
    ++m_run;
    if (after && after->Busy())
        m_gate = connect(after, &RecordSender::Idle, this, &PageWork::Launch);
    else
        Launch();
    return true;
}

void PageWork::Launch()
{
    disconnect(m_gate);
    if (!m_work)
        return;
    m_thread = std::make_unique<Thread>(std::move(m_work));
    m_work = nullptr;
    const quint64 run = m_run;
    connect(
        m_thread.get(), &QThread::finished, this, [this, run] { Deliver(run); }, Qt::QueuedConnection);
    m_thread->start();
}

void PageWork::Deliver(quint64 run)
{
    if (run != m_run || !m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
    const std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    EndBusy();
    done();
}

void PageWork::Drop()
{
    disconnect(m_gate);
    ++m_run;
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
    m_work = nullptr;
    m_done = nullptr;
    EndBusy();
}

void PageWork::EndBusy()
{
    if (!m_busy)
        return;
    m_busy = false;
    if (m_control)
        m_control->setEnabled(true);
    m_control = nullptr;
    QGuiApplication::restoreOverrideCursor();
}
