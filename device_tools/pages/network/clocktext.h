#pragma once

#include <QDateTime>
#include <QString>

// The clock texts of the "Date and Time" page: a camera's local time without a zone, kept as a
// UTC date-time so that adding seconds never meets the PC's own daylight-saving rules.
namespace ClockText {

constexpr int kFirstYear = 1900; // what the camera's time record can hold
constexpr int kLastYear = 2155;

// "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm" (second 0), blanks around allowed; an existing date
// and time of the years above. False, out untouched, for anything else.
bool Parse(const QString &text, QDateTime *out);
// "yyyy-MM-dd HH:mm:ss".
QString Format(const QDateTime &time);
// The text one second later; a text that does not parse comes back as it is.
QString Tick(const QString &text);

} // namespace ClockText
