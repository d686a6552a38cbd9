#pragma once

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class FormParamInformation;

// Polls the camera's CPU load and free memory (kind 177) for the information popup and reports each
// answer through the page's UpdateResourceMonitorInfo signal, queued to the GUI thread. It runs
// while the popup's "Real-time Resource" box is ticked; a camera that is gone or logged out ends the
// loop. The page waits for the thread before it goes.
class CUpdateResourceMonitorThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1500;

    enum class State {
        Idle, // the thread does not run
        Polling, // run flag set
        Stopping, // run flag cleared, the thread still ends its pass
    };

    CUpdateResourceMonitorThread() = default;
    ~CUpdateResourceMonitorThread() override;

    // Ignored while the thread runs (also while it is stopping); always 0.
    int Start(const QString &mac, FormParamInformation *receiver);
    // Clears the run flag and the receiver and wakes the pause; does not wait. Always 0.
    int Stop();
    State GetState() const;

    // The pause between two reads; tests shorten it.
    void SetIntervalMs(int ms) { m_intervalMs = ms; }

protected:
    void run() override;

private:
    // Waits one interval unless a stop comes first; false when stopped.
    bool Pause();
    void Report(float cpu, int memory);

    QString m_mac;
    std::atomic<bool> m_run { false };
    std::atomic<int> m_intervalMs { kIntervalMs };
    mutable QMutex m_lock; // the receiver and the pause
    QWaitCondition m_wake;
    QPointer<FormParamInformation> m_receiver;
};
