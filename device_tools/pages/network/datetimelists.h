#pragma once

#include <QVector>
#include <QtGlobal>

// The choices of the "Date and Time" page, in the order the page offers them. Names are source
// texts of the page's context "FormParamDate"; the numbers show as they are.
namespace DateTimeLists {

struct Item
{
    const char *text;
    quint32 value;
};

struct Zone
{
    const char *text;
    float hours; // east of GMT
};

// 34 zones from GMT+13 to GMT-12.
QVector<Zone> TimeZones();
// January 1 ... December 12.
QVector<Item> Months();
// First 1 ... Fifth 5: which week of the month.
QVector<Item> WeekIndexes();
// Sunday 7, then Monday 1 ... Saturday 6.
QVector<Item> Weekdays();
// Minutes since midnight: "0:00" 0 ... "23:30" 1410 every half hour, then "23:59" 1440 (24:00).
QVector<Item> TimesOfDay();
// Daylight-saving advance in minutes.
QVector<Item> DstOffsets();
// NTP refresh interval in minutes.
QVector<Item> RefreshIntervals();

} // namespace DateTimeLists
