/*
 * Polls one camera's access point record: Read fills a record on the poll thread and Report passes
 * it to the page by a posted call.
 */
#include "device_tools/pages/network/apconnectthread.h"

#include "core_base/postedcall.h"
#include "device_tools/deviceobject.h"
#include "device_tools/pages/network/formparamwifiap.h"

#include "device_protocol/paramkindtable.h"

CApConnectThread::CApConnectThread(QObject *parent)
    : PagePoller(parent)
{
    SetIntervalMs(kIntervalMs);
    SetWaitForDevice(true);
}

CApConnectThread::~CApConnectThread()
{
    // Finish has to run here: once this destructor ends, the Read and Report overrides and
    // m_reading are gone.
    Finish();
}

void CApConnectThread::StartPoll(const QString &mac, FormParamWifiAp *page)
{
    Restart(mac, page);
}

void CApConnectThread::PausePoll()
{
    Halt(false);
}

void CApConnectThread::StopPoll()
{
    Finish();
}

bool CApConnectThread::Read(DeviceObject &device)
{
    // A new record each round, since the page may still hold the previous one.
    m_reading = QSharedPointer<NSD_WIFI_AP_MODE_CFG_S>::create();
    *m_reading = NSD_WIFI_AP_MODE_CFG_S {};
    // A failed read hands over the zeroed record: no clients.
    device.GetParam(NSD_PARAM_WIFIAP, m_reading.data(), 0, 0);
    return true;
}

void CApConnectThread::Report(QObject *page)
{
    auto *form = static_cast<FormParamWifiAp *>(page);
    MERZAN::PostCall(form, [form, info = std::move(m_reading)] { form->OnUpdateWifiApInfo(info); });
    m_reading.reset();
}
