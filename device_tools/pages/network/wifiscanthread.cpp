#include "device_tools/pages/network/wifiscanthread.h"

#include "core_base/postedcall.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamwifiscan.h"

#include "device_protocol/paramkindtable.h"

#include <QCoreApplication>

CWifiScanThread::CWifiScanThread()
    : MERZAN::JoinedThread(QCoreApplication::instance())
{
}

CWifiScanThread::~CWifiScanThread()
{
    m_report = false;
    wait();
}

void CWifiScanThread::StartScan(const QString &mac, FormParamWifiScan *popup)
{
    m_mac = mac;
    // The popup is the receiver: a popup that is gone receives nothing.
    connect(this, &CWifiScanThread::Scanned, popup, &FormParamWifiScan::OnUpdateWifiScanInfo,
            Qt::DirectConnection);
    connect(this, &CWifiScanThread::finishedThread, popup, &FormParamWifiScan::OnThreadFinished,
            Qt::QueuedConnection);
    // Deleted only once run() has returned and the thread has ended.
    connect(this, &QThread::finished, this, [this] {
        wait();
        deleteLater();
    });
    m_report = true;
    start(QThread::InheritPriority);
}

void CWifiScanThread::run()
{
    const RunEnd end(this);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(m_mac);
        if (!device || !device->IsLogin())
            break;
        auto result = QSharedPointer<NSD_WIFI_SCAN_AP>::create();
        *result = NSD_WIFI_SCAN_AP {};
        const int read = device->GetParam(NSD_PARAM_WIFI_SCAN, result.data(), 0, 0);
        if (!m_report)
            break;
        if (read != 0 && attempt < kAttempts)
            continue;
        // After the last failed attempt the zeroed result lists nothing.
        // Emitted from the window's thread, where the popup receives it at once.
        MERZAN::PostCall(this, [this, result] { emit Scanned(result); });
        break;
    }
    emit finishedThread();
}
