/*
 * Runs one upload start on a worker thread; the path changes only while no run is in progress.
 */
#include "device_tools/upgradethread.h"

#include "device_tools/devicetoolsapp.h"

CUpgradeThread::~CUpgradeThread()
{
    wait();
}

int CUpgradeThread::Start(const QString &file)
{
    if (isRunning())
        return 0;
    m_file = file;
    start();
    return 0;
}

void CUpgradeThread::run()
{
    const RunEnd end(this);
    DeviceToolsApp::StartUpgradeChecked(m_file);
}
