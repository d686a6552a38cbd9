#pragma once

#include "core_base/joinedthread.h"
#include "core_base/timeouttimer.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Follows a camera's own test of a stored service (FTP, e-mail): after the test command it reads
// the current camera's test status every 1500 ms until a final status, a stop, the five-minute
// deadline or the camera's loss. Each start that starts the thread is a new run; every report
// carries the number of its run, so that the page can leave reports of ended runs alone.
class CServiceTestThread : public MERZAN::JoinedThread
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 1500;
    static constexpr int kDeadlineMs = 300000;

    enum class Verdict {
        Pending, // still running or no result yet: keep polling
        Success,
        Failure,
    };
    // What one test status means.
    static Verdict Judge(int status);

    ~CServiceTestThread() override;

    // Starts a run for the camera under mac, reporting while page is known; while a run is going
    // on, nothing changes. The number of the run that polls.
    int Start(const QString &mac, QObject *page);
    // Ends the run and waits for the thread: no report of it follows.
    void Stop();

    // For tests: the pause between reads and the deadline's clock; set them while stopped.
    void SetInterval(int ms) { m_intervalMs = ms; }
    void SetClock(MERZAN::TimeoutTimer::Clock clock);

signals:
    // A status read in run (emitted on the poller's thread).
    void TestStatus(int status, int run);
    // Run ended without a final status: the camera is gone or logged out, or the deadline passed.
    void TestEnded(int run);

protected:
    // kind: the parameter kind of the test status.
    CServiceTestThread(int kind, QObject *parent);
    void run() override;

private:
    // The stop flag cleared, or interval passed; false when stopped.
    bool Pause();
    // Ends the run by itself with TestEnded, unless it was stopped.
    void EndWithoutResult(int run);

    const int m_kind;
    QString m_mac; // written only while the thread is not running
    int m_run = 0; // likewise
    std::atomic<bool> m_running { false };
    std::atomic<QObject *> m_page { nullptr };
    std::atomic<int> m_intervalMs { kIntervalMs };
    std::unique_ptr<MERZAN::TimeoutTimer> m_deadline = std::make_unique<MERZAN::TimeoutTimer>();
    std::mutex m_pauseLock;
    std::condition_variable m_wake;
};
