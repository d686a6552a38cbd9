/*
 * Keeps a bounded, mutex-guarded record of received datagrams and formats single entries as text
 * lines. append() drops the oldest entry when full and wakes the threads in waitForAccepted(),
 * which then count the matching entries again. Readers get lists of their own, so they can go
 * through them without the lock.
 */
#include "tools/simcam/discovery/simdiscoverylog.h"

#include <QRegularExpression>

#include <chrono>

namespace {

// Values of attributes and elements whose name speaks of a password.
QByteArray masked(QByteArray xml)
{
    // Group 2 is the opening quote, so the value ends at the same kind of quote: UserPwd="abc"
    // becomes UserPwd="***".
    static const QRegularExpression attribute(R"(([\w:-]*(?:pass|pwd)[\w:-]*\s*=\s*)(["'])[^"']*\2)",
                                              QRegularExpression::CaseInsensitiveOption);
    // Takes plain text content only, up to the next '<'; the closing tag must repeat the name.
    static const QRegularExpression element(R"((<([\w:-]*(?:pass|pwd)[\w:-]*)(?:\s[^>]*)?>)[^<]*(</\2>))",
                                            QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(xml);
    text.replace(attribute, QStringLiteral("\\1\\2***\\2"));
    text.replace(element, QStringLiteral("\\1***\\3"));
    return text.toUtf8();
}

QByteArray printable()
{
    QByteArray kept;
    for (char c = 0x20; c < 0x7f; ++c) {
        // Leaving '%' out gets it encoded as %25, so the line can be decoded without ambiguity.
        if (c != '%')
            kept += c;
    }
    return kept;
}

} // namespace

QString SimDiscoveryLogLine(const QString &mac, const SimDiscoveryLogEntry &entry)
{
    static const QByteArray kept = printable();
    // The XML goes in last, because codes in it such as %25 look like place markers to an arg()
    // after it.
    return QString("camera %1: command %2: %3 | mode=%4 received=%5 header=%6 xml=%7")
        .arg(mac)
        .arg(entry.command)
        .arg(entry.note)
        .arg(entry.mode)
        .arg(entry.time.toUTC().toString(Qt::ISODateWithMs))
        .arg(QString::fromLatin1(entry.macTail.toHex()))
        .arg(QString::fromLatin1(masked(entry.xml).toPercentEncoding(kept)));
}

// At least one, since append() with a capacity of 0 would remove from an empty list.
SimDiscoveryLog::SimDiscoveryLog(int capacity)
    : m_capacity(qMax(1, capacity))
{
}

void SimDiscoveryLog::append(const SimDiscoveryLogEntry &entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.size() >= m_capacity)
        m_entries.removeFirst();
    m_entries.append(entry);
    m_changed.notify_all();
}

QList<SimDiscoveryLogEntry> SimDiscoveryLog::entries() const
{
    // A list of its own, never one shared with m_entries: QList checks its share count with a
    // relaxed load, so a shared copy read by the caller and the next append would be unordered.
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<SimDiscoveryLogEntry> copy;
    copy.reserve(m_entries.size());
    for (const auto &entry : m_entries)
        copy.append(entry);
    return copy;
}

QList<SimDiscoveryLogEntry> SimDiscoveryLog::accepted(quint32 command) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<SimDiscoveryLogEntry> result;
    for (const auto &entry : m_entries) {
        if (entry.accepted && entry.command == command)
            result.append(entry);
    }
    return result;
}

// The caller must hold m_mutex; it is not recursive, so it cannot be locked again here.
int SimDiscoveryLog::countAccepted(quint32 command) const
{
    int n = 0;
    for (const auto &entry : m_entries)
        n += (entry.accepted && entry.command == command) ? 1 : 0;
    return n;
}

// Counts only entries still kept, so a count above the capacity is never reached. A timeout of 0
// just tests the present state.
bool SimDiscoveryLog::waitForAccepted(quint32 command, int count, int timeoutMs) const
{
    const auto reached = [&] { return countAccepted(command) >= count; };
    std::unique_lock<std::mutex> lock(m_mutex);
    if (timeoutMs < 0) { // no deadline
        m_changed.wait(lock, reached);
        return true;
    }
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), reached);
}

// Wakes nobody, as removing entries can only lower the count a waiter looks at.
void SimDiscoveryLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}
