#pragma once

#include "device_tools/pages/pagepoller.h"

#include <atomic>

class FormParamWifi;

// Reads whether the current camera's Wi-Fi station is connected, every 2 s from a complete load of
// the "WIFI" page until a stop, and reports it to the page. A failed read reports "not connected";
// a camera that is gone or logged out is looked for again after the regular pause.
class CWifiOnlineThread : public PagePoller
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 2000;

    explicit CWifiOnlineThread(QObject *parent = nullptr);
    ~CWifiOnlineThread() override;

    // Polls mac for page, the first request at once; a running poll ends first.
    void StartPoll(const QString &mac, FormParamWifi *page);
    // Ends polling after the current request and returns at once.
    void PausePoll();
    // Ends polling and waits for the thread; no report follows.
    void StopPoll();

protected:
    bool Read(DeviceObject &device) override;
    void Report(QObject *page) override;

private:
    std::atomic<int> m_status { 0 }; // the poll thread's last reading
};
