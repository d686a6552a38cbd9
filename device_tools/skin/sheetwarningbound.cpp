#include "device_tools/skin/sheetwarningbound.h"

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

// What Qt's style-sheet code reports, at every widget it styles (a size past the largest a widget
// takes among them), and what loading an image the sheet names reports, at every look Qt builds
// with it.
bool isBounded(const QMessageLogContext &context, const QString &text)
{
    static const char *const starts[] = { "Unknown property ",
                                          "Could not parse ",
                                          "Could not create pixmap",
                                          "libpng ",
                                          "QPixmap",
                                          "QImage",
                                          "QIcon",
                                          "Corrupt JPEG",
                                          "Premature end of JPEG",
                                          "QWidget::setMaximumSize: ",
                                          "QWidget::setMinimumSize: " };
    for (const char *start : starts) {
        if (text.startsWith(QLatin1String(start)))
            return true;
    }
    const QLatin1String category(context.category ? context.category : "");
    return category.startsWith(QLatin1String("qt.svg"))
        || category.startsWith(QLatin1String("qt.gui.imageio"))
        || text.contains(QLatin1String(" does not have a property named "))
        || text.contains(QLatin1String(" cannot design property named "));
}

// Where the object name QDebug writes after an address (`, name="..."`, quotes escaped) ends.
int nameEnd(const QString &text, int at)
{
    int i = at;
    if (text.midRef(i, 6) != QLatin1String(", name"))
        return at;
    i += 6;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (text.midRef(i, 1) != QLatin1String("="))
        return at;
    ++i;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (text.midRef(i, 1) != QLatin1String("\""))
        return at;
    for (++i; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == QLatin1Char('"'))
            return i + 1;
    }
    return text.size();
}

// The kind of a message: its text with the digits of each "0x" address, and the object name
// after it, left out, and the "(name/Class)" a size message names its widget by; at most
// kKindChars of it.
QString kindOf(const QString &text)
{
    QString kind = text.left(SheetWarningBound::kKindChars);
    static const QLatin1String sizeStarts[]
        = { QLatin1String("QWidget::setMaximumSize: ("), QLatin1String("QWidget::setMinimumSize: (") };
    for (const QLatin1String &start : sizeStarts) {
        const int close = kind.startsWith(start) ? kind.indexOf(QLatin1String(") "), start.size()) : -1;
        if (close >= 0)
            kind.remove(start.size(), close - start.size());
    }
    for (int at = kind.indexOf(QLatin1String("0x")); at >= 0;
         at = kind.indexOf(QLatin1String("0x"), at + 2)) {
        int end = at + 2;
        while (end < kind.size() && isHexDigit(kind.at(end)))
            ++end;
        kind.remove(at + 2, nameEnd(kind, end) - at - 2);
    }
    return kind;
}

} // namespace

SheetWarningBound::SheetWarningBound(QObject *parent)
    : QObject(parent)
{
    {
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
        if (isBounded(context, text) && !s_bound->take(type, text))
            return;
    }
    previous(type, context, text);
}

bool SheetWarningBound::take(QtMsgType type, const QString &text)
{
    const QString kind = kindOf(text);
    auto found = m_kinds.find(kind);
    // Once the table is full, the kinds not in it are bounded as one.
    Kind *counted = &m_otherKinds;
    if (found != m_kinds.end())
        counted = &found.value();
    else if (m_kinds.size() < kMaxKinds)
        counted = &m_kinds.insert(kind, Kind()).value();
    if (counted->shown < kShownOfAKind) {
        ++counted->shown;
        return true;
    }
    ++counted->dropped;
    counted->type = type;
    m_anyDropped = true;
    return false;
}

void SheetWarningBound::sayDropped()
{
    QVector<QPair<QtMsgType, QString>> lines;
    {
        std::lock_guard<std::mutex> locker(lock());
        if (!m_anyDropped)
            return;
        m_anyDropped = false;
        for (auto kind = m_kinds.begin(); kind != m_kinds.end(); ++kind) {
            if (kind->dropped > 0) {
                lines.append({ kind->type,
                               QStringLiteral("%1 more of this message dropped: %2")
                                   .arg(std::exchange(kind->dropped, 0))
                                   .arg(kind.key()) });
            }
        }
        if (m_otherKinds.dropped > 0) {
            lines.append({ m_otherKinds.type,
                           QStringLiteral("%1 more messages of other kinds dropped")
                               .arg(std::exchange(m_otherKinds.dropped, 0)) });
        }
    }
    for (const auto &line : lines)
        m_previous(line.first, QMessageLogContext(), line.second);
}
