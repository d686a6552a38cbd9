#pragma once

#include "device_tools/pages/pagepoller.h"

#include <QString>

class FormParamInformation;

// Polls the camera's CPU load and free memory (kind 177) for the information popup and reports each
// answer through the page's UpdateResourceMonitorInfo signal, queued to the GUI thread. It runs
// while the popup's "Real-time Resource" box is ticked; a camera that is gone or logged out ends the
// loop. The page waits for the thread before it goes.
class CUpdateResourceMonitorThread : public PagePoller
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1500;

    enum class State {
        Idle, // the thread does not run
        Polling, // run flag set
        Stopping, // run flag cleared, the thread still ends its pass
    };

    CUpdateResourceMonitorThread();
    ~CUpdateResourceMonitorThread() override;

    // Ignored while the thread runs (also while it is stopping); always 0.
    int Start(const QString &mac, FormParamInformation *receiver);
    // Clears the run flag and the receiver and wakes the pause; does not wait. Always 0.
    int Stop();
    State GetState() const;

protected:
    bool Read(DeviceObject &device) override;
    void Report(QObject *page) override;

private:
    float m_cpu = 0;
    int m_memory = 0;
};
