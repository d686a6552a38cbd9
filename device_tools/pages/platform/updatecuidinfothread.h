#pragma once

#include "device_tools/pages/pagepoller.h"

#include "device_protocol/parammobilecuid.h"

#include <QString>

class FormParamMobileView;

// Asks the current camera for its cloud id once a second while the "P2P Mobile View" page waits
// for it, and hands the first one it gets to the page, then ends. It also ends when the camera
// leaves the registry or is no longer logged in.
//
// Each start and each stop begins a new run: a report carries its run, and the page takes it only
// while that run is the poller's current one.
class CUpdateCuidInfoThread : public PagePoller
{
    Q_OBJECT

public:
    explicit CUpdateCuidInfoThread(QObject *parent = nullptr);
    ~CUpdateCuidInfoThread() override;

    // Polls mac for page, the first request at once; does nothing while the thread runs. 0.
    int StartUpdate(const QString &mac, FormParamMobileView *page);
    // Ends polling and waits for the thread (at most for a request in flight). 0.
    int StopUpdate();

    quint64 CurrentRun() const { return m_runNumber; }
    // The camera of the current run; written only while the thread is not running.
    QString Mac() const { return m_mac; }

protected:
    bool Read(DeviceObject &device) override;
    void Report(QObject *page) override;

private:
    NSD_MOBILE_CUID_S m_reading {}; // used on the poll thread only
    quint64 m_runNumber = 0; // GUI thread only
    quint64 m_pollRun = 0; // the run the thread polls for; written only while it is not running
    QString m_mac;
};
