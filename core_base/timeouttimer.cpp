/*
 * Tells a polling caller whether a set time has passed; nothing fires by itself. start records the
 * time, interval and forced flag, isTimeout checks them against the clock, and refresh moves the
 * start forward for the next round. One mutex covers these fields, so one thread may force or stop
 * a timer that another is polling.
 */
#include "core_base/timeouttimer.h"

#include <QDateTime>
#include <mutex>

#include <utility>

namespace MERZAN {

TimeoutTimer::TimeoutTimer()
    : TimeoutTimer(Clock())
{
}

TimeoutTimer::TimeoutTimer(Clock clock)
    : m_clock(std::move(clock))
    , m_interval(0)
    , m_start(0)
    , m_forced(false)
    , m_active(false)
{
}

TimeoutTimer::~TimeoutTimer() = default;

// Called with m_lock held, so a supplied clock must not call back into the same timer: the mutex
// is not recursive.
qint64 TimeoutTimer::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

void TimeoutTimer::start(int intervalMs, bool forced)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_active = true;
    m_interval = intervalMs;
    m_forced = forced;
    m_start = now();
}

void TimeoutTimer::stop()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_forced = false;
    m_interval = -1;
    m_start = 0;
    m_active = false;
}

bool TimeoutTimer::isActive() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_active;
}

void TimeoutTimer::refresh()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_start = now();
}

void TimeoutTimer::force()
{
    std::lock_guard<std::mutex> locker(m_lock);
    // Has no effect on a stopped timer: isTimeout tests m_active first, and start overwrites the
    // flag.
    m_forced = true;
}

bool TimeoutTimer::isTimeout()
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (!m_active)
        return false;
    if (m_forced) {
        // Used up here, so the next check goes by the interval again.
        m_forced = false;
        return true;
    }
    if (m_interval == -1)
        return false;
    if (m_interval == 0)
        return true;
    // A clock set back gives a negative span: not due.
    return now() - m_start > static_cast<qint64>(m_interval);
}

qint64 TimeoutTimer::remainingMs() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (!m_active)
        return -1;
    if (m_forced || m_interval == 0)
        return 0;
    if (m_interval == -1)
        return -1;
    const qint64 elapsed = now() - m_start;
    // Due once more than the interval has passed; a clock set back waits one interval at most.
    if (elapsed < 0)
        return m_interval;
    // The + 1 matches the strict test in isTimeout: with interval 1000 and 1000 ms elapsed the
    // timer is not yet due, and 1 is returned.
    return elapsed > m_interval ? 0 : m_interval - elapsed + 1;
}

} // namespace MERZAN
