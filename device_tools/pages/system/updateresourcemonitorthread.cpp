#include "device_tools/pages/system/updateresourcemonitorthread.h"

#include "device_tools/deviceobject.h"
#include "device_tools/pages/system/formparaminformation.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramresourcemonitor.h"

CUpdateResourceMonitorThread::CUpdateResourceMonitorThread()
{
    SetIntervalMs(kIntervalMs);
}

CUpdateResourceMonitorThread::~CUpdateResourceMonitorThread()
{
    Finish();
}

int CUpdateResourceMonitorThread::Start(const QString &mac, FormParamInformation *receiver)
{
    Begin(mac, receiver);
    return 0;
}

int CUpdateResourceMonitorThread::Stop()
{
    if (isRunning())
        Halt(true);
    return 0;
}

CUpdateResourceMonitorThread::State CUpdateResourceMonitorThread::GetState() const
{
    if (!isRunning())
        return State::Idle;
    return IsRunSet() ? State::Polling : State::Stopping;
}

bool CUpdateResourceMonitorThread::Read(DeviceObject &device)
{
    NSD_RESOURCE_MONITOR_S record {};
    if (device.GetParam(NSD_PARAM_RESOURCE_MONITOR, &record, 0, 0) != 0)
        return false;
    m_cpu = record.cpuOccupy;
    m_memory = record.memFree;
    return true;
}

// Called under the poller's lock, so a stop on the GUI thread either comes first and nothing is
// posted, or after the post, which then reaches a page that still exists or is dropped with it.
void CUpdateResourceMonitorThread::Report(QObject *page)
{
    if (auto *info = qobject_cast<FormParamInformation *>(page))
        emit info->UpdateResourceMonitorInfo(m_cpu, m_memory);
}
