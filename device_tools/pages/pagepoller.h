#pragma once

#include "core_base/joinedthread.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>

class DeviceObject;

// A thread that reads one device again and again while a page shows what it reads, and hands
// each reading to the page through one of the page's signals, which the page receives queued.
//
// Each cycle looks the device up, holds it for one request and lets it go; the thread ends by
// itself once the device is gone or logged out, unless the poller waits for its device (then such
// a cycle only pauses). The pause between cycles ends at once when the run is stopped. A reading
// reaches the page only while a page is set; a page that goes away must stop the poller and wait
// for it first.
class PagePoller : public MERZAN::JoinedThread
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 1000;

    explicit PagePoller(QObject *parent = nullptr);
    // Stops the run and waits for the thread; a subclass calls Finish() in its own destructor,
    // before its Read and Report go away.
    ~PagePoller() override;

    // The pause between two requests (tests shorten it).
    void SetIntervalMs(int ms) { m_intervalMs = ms; }
    int IntervalMs() const { return m_intervalMs; }

protected:
    // Whether the run flag is set (a halted thread may still end its cycle).
    bool IsRunSet() const { return m_run; }
    // A cycle that finds the device gone or logged out pauses and looks again; set before a start.
    void SetWaitForDevice(bool wait) { m_waitForDevice = wait; }
    // Starts a run for mac reporting to page; false, changing nothing, while the thread runs.
    bool Begin(const QString &mac, QObject *page);
    // Ends a running poll and waits for it (one request at most), then begins a run for mac.
    void Restart(const QString &mac, QObject *page);
    // Clears the run flag (and with dropPage the page) and ends the pause; the thread ends after
    // its current cycle.
    void Halt(bool dropPage);
    // Halts, dropping the page, and waits until the thread has ended.
    void Finish();
    // From Read or Report on the poll thread: this cycle is the run's last, and the page is let go
    // when it ends.
    void EndRun() { m_run = false; }

    // One request on the poll thread; false when it failed. Keeps the reading for Report.
    virtual bool Read(DeviceObject &device) = 0;
    // Emits the last reading on page, which is alive for the call.
    virtual void Report(QObject *page) = 0;

private:
    void run() override;
    // The pause; false when the run was stopped.
    bool Pause();

    std::atomic<bool> m_run { false };
    std::atomic<int> m_intervalMs { kIntervalMs };
    std::atomic<bool> m_waitForDevice { false };
    QString m_mac; // written only while the thread is not running
    std::mutex m_lock; // guards m_page and the pause
    std::condition_variable m_wake;
    QPointer<QObject> m_page;
};
