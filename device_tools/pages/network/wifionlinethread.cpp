/*
 * Supplies the two steps of a poll: Read fetches the station record and keeps its status in
 * m_status, and Report passes that value on through the page's own signal.
 */
#include "device_tools/pages/network/wifionlinethread.h"

#include "device_tools/deviceobject.h"
#include "device_tools/pages/network/formparamwifi.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramwifista.h"

CWifiOnlineThread::CWifiOnlineThread(QObject *parent)
    : PagePoller(parent)
{
    SetIntervalMs(kIntervalMs);
    SetWaitForDevice(true);
}

CWifiOnlineThread::~CWifiOnlineThread()
{
    // Ended here and not left to the base class, since the overrides and m_status are gone once
    // this destructor has finished.
    Finish();
}

void CWifiOnlineThread::StartPoll(const QString &mac, FormParamWifi *page)
{
    Restart(mac, page);
}

void CWifiOnlineThread::PausePoll()
{
    Halt(false);
}

void CWifiOnlineThread::StopPoll()
{
    Finish();
}

bool CWifiOnlineThread::Read(DeviceObject &device)
{
    NSD_WIFI_STA_MODE_CFG_S record {};
    // A failed read leaves the record zeroed: the station counts as not connected.
    device.GetParam(NSD_PARAM_WIFISTA, &record, 0, 0);
    m_status = record.status;
    return true;
}

void CWifiOnlineThread::Report(QObject *page)
{
    // The unchecked cast relies on StartPoll, which accepts no other page type.
    emit static_cast<FormParamWifi *>(page)->UpdateWifiOnlineStatus(m_status);
}
