#include "device_tools/pages/system/updateresourcemonitorthread.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/system/formparaminformation.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramresourcemonitor.h"

#include <QMutexLocker>

CUpdateResourceMonitorThread::~CUpdateResourceMonitorThread()
{
    // The page waits for the thread; this only guards a thread object that outlives it.
    Stop();
    wait();
}

int CUpdateResourceMonitorThread::Start(const QString &mac, FormParamInformation *receiver)
{
    if (isRunning())
        return 0;
    {
        QMutexLocker lock(&m_lock);
        m_mac = mac;
        m_receiver = receiver;
        m_run = true;
    }
    start(InheritPriority);
    return 0;
}

int CUpdateResourceMonitorThread::Stop()
{
    if (!isRunning())
        return 0;
    QMutexLocker lock(&m_lock);
    m_run = false;
    m_receiver = nullptr;
    m_wake.wakeAll();
    return 0;
}

CUpdateResourceMonitorThread::State CUpdateResourceMonitorThread::GetState() const
{
    if (!isRunning())
        return State::Idle;
    return m_run ? State::Polling : State::Stopping;
}

void CUpdateResourceMonitorThread::run()
{
    QString mac;
    {
        QMutexLocker lock(&m_lock);
        mac = m_mac;
    }
    while (m_run) {
        {
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            if (!device || !device->IsLogin())
                return;
            NSD_RESOURCE_MONITOR_S record {};
            if (device->GetParam(NSD_PARAM_RESOURCE_MONITOR, &record, 0, 0) == 0)
                Report(record.cpuOccupy, record.memFree);
        }
        if (!Pause())
            return;
    }
}

bool CUpdateResourceMonitorThread::Pause()
{
    QMutexLocker lock(&m_lock);
    if (m_run)
        m_wake.wait(&m_lock, static_cast<unsigned long>(m_intervalMs.load()));
    return m_run;
}

// Under the lock, so a stop on the GUI thread either comes first and nothing is posted, or after the
// post, which then reaches a page that still exists or is dropped with it.
void CUpdateResourceMonitorThread::Report(float cpu, int memory)
{
    QMutexLocker lock(&m_lock);
    if (m_run && m_receiver)
        emit m_receiver->UpdateResourceMonitorInfo(cpu, memory);
}
