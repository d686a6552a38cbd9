#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <ctime>
#endif

// The processor time the thread that made this object has used, readable from any thread while
// that thread runs: a thread held back by others' load does not advance it.
class ThreadCpuClock
{
public:
    ThreadCpuClock();
    ~ThreadCpuClock();
    ThreadCpuClock(const ThreadCpuClock &) = delete;
    ThreadCpuClock &operator=(const ThreadCpuClock &) = delete;

    // Milliseconds; where the system gives no thread time, a steady clock's.
    qint64 ms() const;

private:
#ifdef Q_OS_WIN
    void *m_thread = nullptr; // a handle of its own to the thread
#else
    clockid_t m_clock = CLOCK_MONOTONIC;
#endif
};
