#pragma once

#include "device_tools/skin/threadcpuclock.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Counts the processor time the thread that makes it spends from then on, and samples how far the
// process's resident memory grows past what it was then. Until disarmed, a stop marked
// (AppStopping) once either is past its bound ends the process at once: the stop is not held until
// a costly style-sheet apply on that thread ends. The recordings under way are finished first
// (OpenRecordings, bounded), and the status is the one a second stop signal gives.
class ApplyWatchdog
{
public:
    // beforeEnd runs on the watching thread just before it ends the process, told whether the
    // memory bound was passed.
    ApplyWatchdog(qint64 boundMs, qint64 memoryBoundBytes, std::function<void(bool grew)> beforeEnd = {});
    ~ApplyWatchdog();
    ApplyWatchdog(const ApplyWatchdog &) = delete;
    ApplyWatchdog &operator=(const ApplyWatchdog &) = delete;

    qint64 spentMs() const;
    // The apply watched is over: a stop from here on is an ordinary one. Still counted and sampled.
    void disarm();
    // The resident memory grew past the bound at a sample or now.
    bool grewPastBound();

private:
    void watch();
    bool pastBound();
    [[noreturn]] static void endProcess();

    ThreadCpuClock m_clock;
    const qint64 m_startMs;
    const qint64 m_boundMs;
    const qint64 m_startBytes;
    const qint64 m_memoryBoundBytes;
    const std::function<void(bool grew)> m_beforeEnd;
    std::atomic<bool> m_grew { false };
    std::atomic<bool> m_armed { true };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};
