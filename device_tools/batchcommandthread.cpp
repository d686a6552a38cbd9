#include "device_tools/batchcommandthread.h"

#include "device_tools/broadcastuse.h"
#include "device_tools/devicetoolsapp.h"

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
    for (const QString &mac : qAsConst(m_macs))
        SendTo(mac);
}

void CBatchCommandThread::SendTo(const QString &mac)
{
    int sent = -1;
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (!device)
            return;
        const std::string macText = mac.toLatin1().toStdString();
        const std::string xml = m_operation.buildXml(macText);
        sent = device->BroadcastCommand(xml.c_str(), m_operation.command, macText.c_str(), 2);
    }
    DeviceToolsApp::PostFactoryResult(mac, m_operation.reportType, sent == 0 ? 1 : 0);
    msleep(unsigned(m_operation.pauseMs));
}
