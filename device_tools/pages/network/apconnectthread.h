#pragma once

#include "device_tools/pages/pagepoller.h"

#include "device_protocol/paramwifiap.h"

#include <QSharedPointer>

class FormParamWifiAp;

// Reads the current camera's access point every 2 s from a complete load of the "WIFIAP" page
// until a stop, and hands each reading to the page. Each reading is a record of its own, made on
// the poll thread; a failed read hands over the zeroed record. A camera that is gone or logged out
// is looked for again after the regular pause.
class CApConnectThread : public PagePoller
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 2000;

    explicit CApConnectThread(QObject *parent = nullptr);
    ~CApConnectThread() override;

    // Polls mac for page, the first request at once; a running poll ends first.
    void StartPoll(const QString &mac, FormParamWifiAp *page);
    // Ends polling after the current request and returns at once.
    void PausePoll();
    // Ends polling and waits for the thread; no report follows.
    void StopPoll();

protected:
    bool Read(DeviceObject &device) override;
    void Report(QObject *page) override;

private:
    QSharedPointer<NSD_WIFI_AP_MODE_CFG_S> m_reading; // used on the poll thread only
};
