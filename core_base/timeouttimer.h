#pragma once

#include <QtGlobal>
#include <mutex>

#include <functional>

namespace MERZAN {

// Lock-guarded interval check on the wall clock. Interval -1 is never due,
// 0 always due; a forced timer is due once. A due check does not restart
// the interval: periodic users call refresh() after acting on it.
class TimeoutTimer
{
public:
    // Milliseconds since the epoch; the wall clock unless a test gives one.
    using Clock = std::function<qint64()>;

    TimeoutTimer();
    explicit TimeoutTimer(Clock clock);
    ~TimeoutTimer();

    TimeoutTimer(const TimeoutTimer &) = delete;
    TimeoutTimer &operator=(const TimeoutTimer &) = delete;

    void start(int intervalMs, bool forced = false);
    void stop();
    bool isActive() const;
    void refresh();
    void force();
    bool isTimeout();
    // Milliseconds until the timer is due without changing it: 0 when due or
    // forced, -1 when it never will be (stopped, or interval -1).
    qint64 remainingMs() const;

private:
    qint64 now() const;

    mutable std::mutex m_lock;
    Clock m_clock;
    int m_interval;
    qint64 m_start;
    bool m_forced;
    bool m_active;
};

} // namespace MERZAN
