/*
 * Measures processor time per thread: the constructor takes hold of the calling thread's clock,
 * and ms() reads it later from any thread. When that reading fails, ms() returns steady wall-clock
 * time instead.
 */
#include "device_tools/skin/threadcpuclock.h"

#include <chrono>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

qint64 steadyMs()
{
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

} // namespace

#ifdef Q_OS_WIN

ThreadCpuClock::ThreadCpuClock()
{
    HANDLE thread = nullptr;
    // GetCurrentThread() names whichever thread calls: another thread needs a real handle.
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread,
                        THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0))
        m_thread = thread;
}

ThreadCpuClock::~ThreadCpuClock()
{
    if (m_thread)
        CloseHandle(m_thread);
}

qint64 ThreadCpuClock::ms() const
{
    FILETIME created, exited, kernel, user;
    // A thread that has ended leaves its handle valid until the destructor closes it, so its times
    // stay readable.
    if (!m_thread || !GetThreadTimes(m_thread, &created, &exited, &kernel, &user))
        return steadyMs();
    const auto ticks
        = [](const FILETIME &time) { return (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
    // Kernel and user time count together: 150000 and 50000 ticks give 20 ms.
    return (ticks(kernel) + ticks(user)) / 10000; // 100 ns ticks
}

#else

ThreadCpuClock::ThreadCpuClock()
{
    clockid_t clock;
    // On failure m_clock keeps CLOCK_MONOTONIC from its initializer.
    if (pthread_getcpuclockid(pthread_self(), &clock) == 0)
        m_clock = clock;
}

ThreadCpuClock::~ThreadCpuClock() = default;

qint64 ThreadCpuClock::ms() const
{
    timespec now = {}; // CLOCK_MONOTONIC where the thread has no clock of its own
    if (clock_gettime(m_clock, &now) != 0)
        return steadyMs();
    // Part milliseconds are dropped: 2 s and 345678901 ns give 2345.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

#endif
