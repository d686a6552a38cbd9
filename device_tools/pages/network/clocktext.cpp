/*
 * Converts between clock texts and date-times, and advances a text by one second.
 */
#include "device_tools/pages/network/clocktext.h"

#include <QRegularExpression>

namespace ClockText {

bool Parse(const QString &text, QDateTime *out)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    // The pattern checks only digit counts; 2023-02-30 matches it and is refused by isValid()
    // below.
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6)); // an absent second reads as 0
    if (!date.isValid() || !time.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return false;
    *out = QDateTime(date, time, Qt::UTC);
    return true;
}

QString Format(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Tick(const QString &text)
{
    // "2024-12-31 23:59:59" becomes "2025-01-01 00:00:00"; a text without seconds, "10:15", gains
    // them as "10:15:01".
    QDateTime time;
    return Parse(text, &time) ? Format(time.addSecs(1)) : text;
}

} // namespace ClockText
