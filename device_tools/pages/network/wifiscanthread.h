#pragma once

#include "core_base/joinedthread.h"
#include "device_protocol/paramwifiscan.h"

#include <QSharedPointer>
#include <QString>

#include <atomic>

class FormParamWifiScan;

// One site survey of one camera for the "WIFI Scan" popup: up to three reads, one report, then the
// thread ends and the object deletes itself on the GUI thread. Its parent is the application, so
// a survey still running at shut-down is waited for (one request at most).
class CWifiScanThread : public MERZAN::JoinedThread
{
    Q_OBJECT

public:
    static constexpr int kAttempts = 3;

    CWifiScanThread();
    // Waits for the thread, after dropping its report.
    ~CWifiScanThread() override;

    // Surveys mac and reports to popup, which receives the result and the end queued; the report
    // is on from here until Abandon().
    void StartScan(const QString &mac, FormParamWifiScan *popup);
    // No report from now on, no further attempt; the request under way ends on its own.
    void Abandon() { m_report = false; }

signals:
    void Scanned(QSharedPointer<NSD_WIFI_SCAN_AP> result);
    void finishedThread();

protected:
    void run() override;

private:
    std::atomic<bool> m_report { false };
    QString m_mac; // written before the thread starts
};
