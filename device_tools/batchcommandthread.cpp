/*
 * Sends one broadcast command to a sorted list of cameras from a worker thread. SetDevices fills
 * the list and starts the thread; run walks it through SendTo, which sends and posts the row's
 * result. The list has no lock, so SetDevices leaves it untouched while the thread runs.
 */
#include "device_tools/batchcommandthread.h"

#include "device_tools/appstopping.h"
#include "device_tools/broadcastuse.h"
#include "device_tools/devicetoolsapp.h"

namespace {

constexpr int kPauseStepMs = 10;

} // namespace

CBatchCommandThread::CBatchCommandThread(const Operation &operation)
    : m_operation(operation)
{
}

CBatchCommandThread::~CBatchCommandThread()
{
    wait();
}

int CBatchCommandThread::SetDevices(const QStringList &macs)
{
    if (isRunning())
        return 0;
    m_macs = macs;
    m_macs.sort();
    m_macs.removeDuplicates();
    start();
    return 0;
}

void CBatchCommandThread::run()
{
    const RunEnd end(this);
    BroadcastUse sockets;
    int next = 0;
    while (next < m_macs.size() && SendTo(m_macs[next]))
        ++next;
    // The program ends: the cameras not reached are reported as not done.
    for (; next < m_macs.size(); ++next) {
        if (DeviceToolsApp::GetDeviceObject(m_macs[next]))
            DeviceToolsApp::PostFactoryResult(m_macs[next], m_operation.reportType, 0);
    }
}

bool CBatchCommandThread::SendTo(const QString &mac)
{
    if (AppStopping::IsSet())
        return false;
    // The inner block gives the device reference back before the report and the pause, so the
    // batch does not hold a camera while it sleeps.
    int sent = -1;
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (!device)
            return true;
        const std::string macText = mac.toLatin1().toStdString();
        const std::string xml = m_operation.buildXml(macText);
        sent = device->BroadcastCommand(xml.c_str(), m_operation.command, macText.c_str(), 2);
    }
    DeviceToolsApp::PostFactoryResult(mac, m_operation.reportType, sent == 0 ? 1 : 0);
    // Sleeps in short steps to notice a stop early: a pause of 150 ms is 15 steps of 10.
    for (int slept = 0; slept < m_operation.pauseMs && !AppStopping::IsSet(); slept += kPauseStepMs)
        msleep(kPauseStepMs);
    return true;
}
