/*
 * Limits repeated style sheet warnings by standing in front of the previous Qt message handler.
 * Each message passes through handle; sheet warnings are grouped by kind, and those beyond a
 * kind's limit are counted instead of printed. sayDropped prints the counts when the event loop is
 * about to wait, and once more on destruction. Other messages go straight on to the previous
 * handler.
 */
#include "device_tools/sheetwarningbound.h"

#include <QAbstractEventDispatcher>
#include <QVector>

#include <mutex>
#include <utility>

namespace {

// Guards the one object and everything in it: the handler runs on any thread.
std::mutex &lock()
{
    static std::mutex mutex;
    return mutex;
}

SheetWarningBound *s_bound = nullptr;

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// What Qt's style sheet code reports, at every widget it styles.
bool isSheetMessage(const QString &text)
{
    return text.startsWith(QLatin1String("Unknown property "))
        || text.startsWith(QLatin1String("Could not parse "))
        || text.contains(QLatin1String(" does not have a property named "));
}

// The kind of a message: its text with the digits of each "0x" address left out.
QString kindOf(const QString &text)
{
    QString kind = text;
    // "QLabel(0x55d0) does not have..." becomes "QLabel(0x) does not have...", so the same warning
    // from different widgets is one kind. The search resumes after the "0x" that stays.
    for (int at = kind.indexOf(QLatin1String("0x")); at >= 0;
         at = kind.indexOf(QLatin1String("0x"), at + 2)) {
        int end = at + 2;
        while (end < kind.size() && isHexDigit(kind.at(end)))
            ++end;
        kind.remove(at + 2, end - at - 2);
    }
    return kind;
}

} // namespace

SheetWarningBound::SheetWarningBound(QObject *parent)
    : QObject(parent)
{
    {
        // Held across the install, so a message from another thread waits until m_previous is set.
        std::lock_guard<std::mutex> locker(lock());
        s_bound = this;
        m_previous = qInstallMessageHandler(&SheetWarningBound::handle);
    }
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &SheetWarningBound::sayDropped);
}

SheetWarningBound::~SheetWarningBound()
{
    {
        std::lock_guard<std::mutex> locker(lock());
        qInstallMessageHandler(m_previous);
        s_bound = nullptr;
    }
    // Called after the lock is released, because sayDropped takes the same non-recursive mutex.
    sayDropped();
}

void SheetWarningBound::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> locker(lock());
        if (!s_bound)
            return;
        previous = s_bound->m_previous;
        if (isSheetMessage(text) && !s_bound->take(type, text))
            return;
    }
    // Called with the lock free, so slow output does not hold up other threads in take.
    previous(type, context, text);
}

bool SheetWarningBound::take(QtMsgType type, const QString &text)
{
    const QString kind = kindOf(text);
    auto found = m_kinds.find(kind);
    if (found == m_kinds.end()) {
        // A full table lets new kinds through uncounted, which bounds its memory; kinds already in
        // it stay limited.
        if (m_kinds.size() >= kMaxKinds)
            return true;
        found = m_kinds.insert(kind, Kind());
    }
    if (found->shown < kShownOfAKind) {
        ++found->shown;
        return true;
    }
    ++found->dropped;
    found->type = type;
    m_anyDropped = true;
    return false;
}

void SheetWarningBound::sayDropped()
{
    QVector<QPair<QtMsgType, QString>> lines;
    {
        std::lock_guard<std::mutex> locker(lock());
        // Spares a walk through the table each time the loop goes idle with nothing new dropped.
        if (!m_anyDropped)
            return;
        m_anyDropped = false;
        for (auto kind = m_kinds.begin(); kind != m_kinds.end(); ++kind) {
            if (kind->dropped > 0) {
                // exchange zeroes the count, so the next report covers only later drops; shown is
                // kept, so the kind stays over its limit. The message text is filled in last, so a
                // "%1" inside it is left alone.
                lines.append({ kind->type,
                               QStringLiteral("%1 more of this message dropped: %2")
                                   .arg(std::exchange(kind->dropped, 0))
                                   .arg(kind.key()) });
            }
        }
    }
    for (const auto &line : lines)
        m_previous(line.first, QMessageLogContext(), line.second);
}
