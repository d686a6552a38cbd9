/*
 * Builds the fixed tables behind the combo boxes of the date page, each pairing a text with the
 * number kept in the camera's record. FormParamDate splits a table into names and values, so a row
 * must stay complete in itself. QT_TRANSLATE_NOOP only marks a text for translation; the lookup
 * happens later in the page, under the same context "FormParamDate", and another context here
 * would leave the text untranslated.
 */
#include "device_tools/pages/network/datetimelists.h"

#include <QtGlobal>

namespace DateTimeLists {

QVector<Zone> TimeZones()
{
    // The page looks a zone up by the exact bits of its float, so an entry must equal the camera's
    // value exactly. Whole, half and quarter hours such as 5.75 have exact float values. Hours
    // east of GMT have no leading zero and hours west have one; ZoneText in the page builds its
    // texts in the same style, so a change of style belongs in both places.
    return {
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+13:00)"), 13.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+12:00)"), 12.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+11:00)"), 11.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+10:00)"), 10.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+9:30)"), 9.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+9:00)"), 9.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+8:00)"), 8.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+7:00)"), 7.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+6:30)"), 6.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+6:00)"), 6.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+5:45)"), 5.75f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+5:30)"), 5.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+5:00)"), 5.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+4:30)"), 4.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+4:00)"), 4.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+3:30)"), 3.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+3:00)"), 3.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+2:00)"), 2.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+1:00)"), 1.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT+0:00)"), 0.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-01:00)"), -1.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-02:00)"), -2.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-03:00)"), -3.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-03:30)"), -3.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-04:00)"), -4.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-04:30)"), -4.5f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-05:00)"), -5.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-06:00)"), -6.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-07:00)"), -7.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-08:00)"), -8.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-09:00)"), -9.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-10:00)"), -10.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-11:00)"), -11.0f },
        { QT_TRANSLATE_NOOP("FormParamDate", "(GMT-12:00)"), -12.0f },
    };
}

QVector<Item> Months()
{
    // The page fills both the begin and the end month from this table, and refuses a rule whose
    // two values are equal.
    return {
        { QT_TRANSLATE_NOOP("FormParamDate", "January"), 1 },
        { QT_TRANSLATE_NOOP("FormParamDate", "February"), 2 },
        { QT_TRANSLATE_NOOP("FormParamDate", "March"), 3 },
        { QT_TRANSLATE_NOOP("FormParamDate", "April"), 4 },
        { QT_TRANSLATE_NOOP("FormParamDate", "May"), 5 },
        { QT_TRANSLATE_NOOP("FormParamDate", "June"), 6 },
        { QT_TRANSLATE_NOOP("FormParamDate", "July"), 7 },
        { QT_TRANSLATE_NOOP("FormParamDate", "August"), 8 },
        { QT_TRANSLATE_NOOP("FormParamDate", "September"), 9 },
        { QT_TRANSLATE_NOOP("FormParamDate", "October"), 10 },
        { QT_TRANSLATE_NOOP("FormParamDate", "November"), 11 },
        { QT_TRANSLATE_NOOP("FormParamDate", "December"), 12 },
    };
}

QVector<Item> WeekIndexes()
{
    // Counting starts at 1, so the value is one more than the row's index: "First" is row 0 and
    // value 1.
    return {
        { QT_TRANSLATE_NOOP("FormParamDate", "First"), 1 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Second"), 2 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Third"), 3 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Fourth"), 4 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Fifth"), 5 },
    };
}

QVector<Item> Weekdays()
{
    // Row and value differ here: row 0 is Sunday with 7, row 1 is Monday with 1. The numbers are
    // those of Qt::DayOfWeek, and code must use the item's value, not its index.
    return {
        { QT_TRANSLATE_NOOP("FormParamDate", "Sunday"), 7 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Monday"), 1 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Tuesday"), 2 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Wednesday"), 3 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Thursday"), 4 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Friday"), 5 },
        { QT_TRANSLATE_NOOP("FormParamDate", "Saturday"), 6 },
    };
}

QVector<Item> TimesOfDay()
{
    // The page stores a value as hour = value / 60 and minute = value % 60, so 1410 becomes 23 and
    // 30, and 1440 becomes 24 and 0. A camera that holds 23:59 itself gives 1439, which is not in
    // this table. The texts carry no translation mark; a lookup that finds no translation returns
    // the text itself.
    return {
        { "0:00", 0 },     { "0:30", 30 },    { "1:00", 60 },    { "1:30", 90 },    { "2:00", 120 },
        { "2:30", 150 },   { "3:00", 180 },   { "3:30", 210 },   { "4:00", 240 },   { "4:30", 270 },
        { "5:00", 300 },   { "5:30", 330 },   { "6:00", 360 },   { "6:30", 390 },   { "7:00", 420 },
        { "7:30", 450 },   { "8:00", 480 },   { "8:30", 510 },   { "9:00", 540 },   { "9:30", 570 },
        { "10:00", 600 },  { "10:30", 630 },  { "11:00", 660 },  { "11:30", 690 },  { "12:00", 720 },
        { "12:30", 750 },  { "13:00", 780 },  { "13:30", 810 },  { "14:00", 840 },  { "14:30", 870 },
        { "15:00", 900 },  { "15:30", 930 },  { "16:00", 960 },  { "16:30", 990 },  { "17:00", 1020 },
        { "17:30", 1050 }, { "18:00", 1080 }, { "18:30", 1110 }, { "19:00", 1140 }, { "19:30", 1170 },
        { "20:00", 1200 }, { "20:30", 1230 }, { "21:00", 1260 }, { "21:30", 1290 }, { "22:00", 1320 },
        { "22:30", 1350 }, { "23:00", 1380 }, { "23:30", 1410 }, { "23:59", 1440 }, // the end of the day
    };
}

QVector<Item> DstOffsets()
{
    // Steps of 30 minutes up to four hours. There is no 0 row, as the page switches daylight
    // saving off with a check box of its own.
    return { { "30", 30 },   { "60", 60 },   { "90", 90 },   { "120", 120 },
             { "150", 150 }, { "180", 180 }, { "210", 210 }, { "240", 240 } };
}

QVector<Item> RefreshIntervals()
{
    // The user reads the text but the value is stored, so the two columns must name the same
    // number.
    return { { "5", 5 },     { "10", 10 },   { "30", 30 },  { "60", 60 },
             { "120", 120 }, { "180", 180 }, { "240", 240 } };
}

} // namespace DateTimeLists
