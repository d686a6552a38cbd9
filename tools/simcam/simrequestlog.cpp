/*
 * Collects what a camera saw in one list that several threads add to and query. add stores an
 * entry under mutex_ and wakes the waiters, which then test their condition on the whole list
 * again. Filters and predicates run with that mutex held, so they must not call methods of the log
 * that lock it.
 */
#include "tools/simcam/simrequestlog.h"

#include <chrono>

qint64 SimRequestLog::nowMs()
{
    using namespace std::chrono;
    // The steady clock does not follow changes of the system time, so differences between entries
    // hold, but the value is no time of day.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SimRequestLog::add(SimLogEntry entry)
{
    if (entry.timeMs == 0)
        entry.timeMs = nowMs();
    // Called before mutex_ is taken, so the listener may query the log, though this entry is not
    // in it yet.
    if (listener_)
        listener_(entry);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.append(std::move(entry));
    }
    changed_.notify_all();
}

void SimRequestLog::setListener(std::function<void(const SimLogEntry &)> listener)
{
    // add reads listener_ without a lock, so it must not be changed while other threads add
    // entries.
    listener_ = std::move(listener);
}

void SimRequestLog::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

QList<SimLogEntry> SimRequestLog::entries() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

QList<SimLogEntry> SimRequestLog::select(const std::function<bool(const SimLogEntry &)> &filter) const
{
    QList<SimLogEntry> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const SimLogEntry &e : entries_) {
        if (filter(e))
            out.append(e);
    }
    return out;
}

QList<SimLogEntry> SimRequestLog::http(const QString &key) const
{
    return select(
        [&](const SimLogEntry &e) { return e.type == SimLogEntry::Http && (key.isEmpty() || e.key == key); });
}

QList<SimLogEntry> SimRequestLog::frames(const QString &service) const
{
    return select([&](const SimLogEntry &e) { return e.type == SimLogEntry::Frame && e.service == service; });
}

QList<SimLogEntry> SimRequestLog::connections(const QString &service) const
{
    return select([&](const SimLogEntry &e) {
        return (e.type == SimLogEntry::Connect || e.type == SimLogEntry::Close) && e.service == service;
    });
}

bool SimRequestLog::waitFor(const std::function<bool(const QList<SimLogEntry> &)> &predicate,
                            int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is tested before the first wait, so entries already present count.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return predicate(entries_); });
}

bool SimRequestLog::waitForCount(const std::function<bool(const SimLogEntry &)> &filter, int count,
                                 int timeoutMs) const
{
    return waitFor(
        [&](const QList<SimLogEntry> &all) {
            // Counted afresh on each wake-up over all entries since the last clear, not just those
            // added during the wait.
            int n = 0;
            for (const SimLogEntry &e : all)
                n += filter(e) ? 1 : 0;
            return n >= count;
        },
        timeoutMs);
}
