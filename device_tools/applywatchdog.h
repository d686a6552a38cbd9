#pragma once

#include "device_tools/threadcpuclock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Counts the processor time the thread that makes it spends from then on. While it lives, a stop
// marked (AppStopping) once that time is past `boundMs` ends the process at once with status 0:
// the stop is not held until a costly style-sheet apply on that thread ends.
class ApplyWatchdog
{
public:
    explicit ApplyWatchdog(qint64 boundMs);
    ~ApplyWatchdog();
    ApplyWatchdog(const ApplyWatchdog &) = delete;
    ApplyWatchdog &operator=(const ApplyWatchdog &) = delete;

    qint64 spentMs() const;

private:
    void watch();

    ThreadCpuClock m_clock;
    const qint64 m_startMs;
    const qint64 m_boundMs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};
