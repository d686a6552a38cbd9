#pragma once

#include "device_protocol/eventtypes.h"

#include <QTime>

#include <array>

// The weekly schedule as the schedule editors show it: one start and one end time per weekday,
// Sunday first, read from and written to the record's 28 segments. No widgets here.
namespace ScheduleCodec {

constexpr int kDays = 7;

// One weekday row; an invalid time leaves that field as it was.
struct DaySpan
{
    QTime start;
    QTime end;
};
using Week = std::array<DaySpan, kDays>;

// The record's day number of a row: 7 for Sunday (row 0), 1 to 6 for Monday to Saturday.
int DayOfRow(int row);

// What the rows show once the schedule is shown over them. Every segment in list order, whatever
// its switch, sets the rows of its begin and end day (an end hour of 24 shows as 23:59); one from
// Monday to Sunday then sets every row to its start and 23:59. A time of day that cannot be shown
// (a start hour of 24) leaves its field.
Week Shown(const NSD_WEEK_SCHEDULE_S &schedule, Week rows);

// The rows as seven switched-on one-day segments, Sunday first; the rest of the schedule off.
// Starts are stored as entered; an end at minute 59 is stored as the next full hour (23:59 as
// the end of the day, 24:00).
void Encode(const Week &rows, NSD_WEEK_SCHEDULE_S *schedule);

// A switched-on span that the rows cannot show: one over several days (other than Monday to
// Sunday) or a second one on the same day.
bool HasHiddenSpans(const NSD_WEEK_SCHEDULE_S &schedule);

} // namespace ScheduleCodec
