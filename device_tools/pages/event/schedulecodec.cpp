/*
 * Translates between the record's list of weekly segments and seven editor rows. Shown() lays the
 * segments over the rows it is given, Encode() rebuilds the whole list from the rows, and
 * HasHiddenSpans() tells beforehand whether that rebuild would lose something. Fields go through
 * SegmentGet and SegmentSet, and days are compared as the record's numbers, 1 to 7, not as row
 * indexes.
 */
#include "device_tools/pages/event/schedulecodec.h"

#include <cstring>

namespace ScheduleCodec {

namespace {

using NETSDK::SegmentField;
using NETSDK::SegmentGet;
using NETSDK::SegmentSet;

constexpr int kSunday = 7;
constexpr int kMonday = 1;

// An out-of-range time, such as 24:00, becomes an invalid QTime, which Put() then skips.
QTime TimeOf(uint32_t hour, uint32_t minute)
{
    return QTime::isValid(int(hour), int(minute), 0) ? QTime(int(hour), int(minute)) : QTime();
}

void Put(const DaySpan &span, DaySpan *row)
{
    if (span.start.isValid())
        row->start = span.start;
    if (span.end.isValid())
        row->end = span.end;
}

} // namespace

int DayOfRow(int row)
{
    return row == 0 ? kSunday : row;
}

Week Shown(const NSD_WEEK_SCHEDULE_S &schedule, Week rows)
{
    // Later segments overwrite earlier ones, so the list order decides what a row shows.
    for (const NSD_SEGMENT_S &segment : schedule.segment) {
        const uint32_t begin = SegmentGet(segment, SegmentField::BeginDay);
        const uint32_t end = SegmentGet(segment, SegmentField::EndDay);
        const QTime start = TimeOf(SegmentGet(segment, SegmentField::BeginHour),
                                   SegmentGet(segment, SegmentField::BeginMinute));
        const uint32_t endHour = SegmentGet(segment, SegmentField::EndHour);
        const QTime endOfDay(23, 59);
        const QTime stop
            = endHour == 24 ? endOfDay : TimeOf(endHour, SegmentGet(segment, SegmentField::EndMinute));
        for (int row = 0; row < kDays; ++row) {
            const uint32_t day = uint32_t(DayOfRow(row));
            // A segment from day 2 to day 4 sets rows 2 and 4 but leaves row 3 alone.
            if (begin == day || end == day)
                Put({ start, stop }, &rows[size_t(row)]);
        }
        // Runs after the row loop, because that loop has just given rows 0 and 1 the segment's own
        // end time, which 23:59 must replace.
        if (begin == kMonday && end == kSunday) {
            for (DaySpan &row : rows)
                Put({ start, endOfDay }, &row);
        }
    }
    return rows;
}

void Encode(const Week &rows, NSD_WEEK_SCHEDULE_S *schedule)
{
    // Clears the segments after the seventh too, so no old span stays switched on.
    std::memset(schedule, 0, sizeof *schedule);
    for (int row = 0; row < kDays; ++row) {
        const DaySpan &span = rows[size_t(row)];
        NSD_SEGMENT_S *segment = &schedule->segment[row];
        const uint32_t day = uint32_t(DayOfRow(row));
        // An end of 17:59 is stored as 18:00 and reads back as 18:00; 23:59 is stored as 24:00,
        // which Shown() turns back into 23:59.
        const bool endAtNextHour = span.end.minute() == 59;
        SegmentSet(segment, SegmentField::On, 1);
        SegmentSet(segment, SegmentField::BeginDay, day);
        SegmentSet(segment, SegmentField::EndDay, day);
        SegmentSet(segment, SegmentField::BeginHour, uint32_t(span.start.hour()));
        SegmentSet(segment, SegmentField::BeginMinute, uint32_t(span.start.minute()));
        SegmentSet(segment, SegmentField::EndHour, uint32_t(span.end.hour() + (endAtNextHour ? 1 : 0)));
        SegmentSet(segment, SegmentField::EndMinute, endAtNextHour ? 0u : uint32_t(span.end.minute()));
    }
}

bool HasHiddenSpans(const NSD_WEEK_SCHEDULE_S &schedule)
{
    // Indexed by day number, so element 0 stays unused.
    int spans[kSunday + 1] = {};
    for (const NSD_SEGMENT_S &segment : schedule.segment) {
        if (SegmentGet(segment, SegmentField::On) == 0)
            continue;
        const uint32_t begin = SegmentGet(segment, SegmentField::BeginDay);
        const uint32_t end = SegmentGet(segment, SegmentField::EndDay);
        if (begin == kMonday && end == kSunday) {
            // A whole-week span counts once on each day, so one more span on day 3 brings that day
            // to 2 and makes the result true.
            for (int day = kMonday; day <= kSunday; ++day)
                ++spans[day];
        } else if (begin != end) {
            return true;
        } else if (begin >= kMonday && begin <= kSunday) {
            ++spans[begin];
        }
    }
    for (int day = kMonday; day <= kSunday; ++day) {
        if (spans[day] > 1)
            return true;
    }
    return false;
}

} // namespace ScheduleCodec
