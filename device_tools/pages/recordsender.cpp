/*
 * Sends records to the ticked cameras on a worker thread, one at a time; Finished starts the
 * waiting record or reports Idle.
 */
#include "device_tools/pages/recordsender.h"

#include "device_tools/devicetoolsapp.h"

RecordSender::RecordSender(QObject *parent)
    : QObject(parent)
{
}

RecordSender::~RecordSender()
{
    m_waiting.reset();
    if (m_thread)
        m_thread->wait();
}

void RecordSender::Queue(int kind, const QByteArray &record, int ch, int sub)
{
    Job job { kind, record, ch, sub };
    // With A on its way, queuing B and then C sends A and C; B is overwritten.
    if (m_running)
        m_waiting = std::move(job);
    else
        Start(job);
}

void RecordSender::Drain()
{
    if (m_thread)
        m_thread->wait();
    if (m_running)
        Finished(); // its queued report finds nothing left to do
    if (m_running) { // Finished() started the waiting record: wait for it too
        m_thread->wait();
        Finished();
    }
}

void RecordSender::Start(const Job &job)
{
    m_running = true;
    // The job is captured by value, so the thread has its own record.
    QThread *thread = QThread::create(
        [job] { DeviceToolsApp::SetParamToChecked(job.kind, job.record.constData(), job.ch, job.sub); });
    m_thread = thread;
    connect(thread, &QThread::finished, this, [this, thread] {
        // After Drain has already handled this thread, the late report fails one of these tests
        // and is ignored.
        if (thread == m_thread && m_running)
            Finished();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void RecordSender::Finished()
{
    m_running = false;
    if (m_waiting) {
        const Job next = *m_waiting;
        m_waiting.reset();
        Start(next);
        return;
    }
    emit Idle();
}
