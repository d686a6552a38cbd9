#include "tools/simcam/discovery/simdiscoverylog.h"

#include <QDeadlineTimer>

SimDiscoveryLog::SimDiscoveryLog(int capacity)
    : m_capacity(qMax(1, capacity))
{
}

void SimDiscoveryLog::append(const SimDiscoveryLogEntry &entry)
{
    QMutexLocker lock(&m_mutex);
    if (m_entries.size() >= m_capacity)
        m_entries.removeFirst();
    m_entries.append(entry);
    m_changed.wakeAll();
}

QList<SimDiscoveryLogEntry> SimDiscoveryLog::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QList<SimDiscoveryLogEntry> SimDiscoveryLog::accepted(quint32 command) const
{
    QMutexLocker lock(&m_mutex);
    QList<SimDiscoveryLogEntry> result;
    for (const auto &entry : m_entries) {
        if (entry.accepted && entry.command == command)
            result.append(entry);
    }
    return result;
}

int SimDiscoveryLog::countAccepted(quint32 command) const
{
    int n = 0;
    for (const auto &entry : m_entries)
        n += (entry.accepted && entry.command == command) ? 1 : 0;
    return n;
}

bool SimDiscoveryLog::waitForAccepted(quint32 command, int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (countAccepted(command) < count) {
        if (!m_changed.wait(&m_mutex, deadline))
            return countAccepted(command) >= count;
    }
    return true;
}

void SimDiscoveryLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
