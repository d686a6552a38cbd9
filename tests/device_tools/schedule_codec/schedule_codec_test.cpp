// The weekly schedule codec by tables: which rows a stored schedule fills and with what, the seven
// segments a save stores, and which schedules hold spans the rows cannot show.
#include "device_tools/pages/event/schedulecodec.h"

#include <QtTest>

#include <cstring>

using namespace ScheduleCodec;
using NETSDK::SegmentField;
using NETSDK::SegmentGet;
using NETSDK::SegmentSet;

namespace {

// The tables fill this by position, so the field order is fixed: { 1, 2, 4, 9, 15, 17, 45 } is a
// span that is on, from day 2 to day 4, 09:15 to 17:45.
struct Span
{
    int on, beginDay, endDay, beginHour, beginMinute, endHour, endMinute;
};

// Starts from a zeroed segment and sets the seven fields of the span, so whatever else the two
// words hold stays 0.
NSD_SEGMENT_S Segment(const Span &s)
{
    NSD_SEGMENT_S segment {};
    SegmentSet(&segment, SegmentField::On, uint32_t(s.on));
    SegmentSet(&segment, SegmentField::BeginDay, uint32_t(s.beginDay));
    SegmentSet(&segment, SegmentField::EndDay, uint32_t(s.endDay));
    SegmentSet(&segment, SegmentField::BeginHour, uint32_t(s.beginHour));
    SegmentSet(&segment, SegmentField::BeginMinute, uint32_t(s.beginMinute));
    SegmentSet(&segment, SegmentField::EndHour, uint32_t(s.endHour));
    SegmentSet(&segment, SegmentField::EndMinute, uint32_t(s.endMinute));
    return segment;
}

// Span i becomes segment i. The cases with two spans depend on this order, and the list must not
// be longer than the segment array.
NSD_WEEK_SCHEDULE_S Schedule(const QList<Span> &spans)
{
    NSD_WEEK_SCHEDULE_S schedule {};
    for (int i = 0; i < spans.size(); ++i)
        schedule.segment[i] = Segment(spans[i]);
    return schedule;
}

// Rows as "hh:mm-hh:mm", Sunday first.
QStringList Text(const Week &rows)
{
    QStringList text;
    for (const DaySpan &row : rows)
        text << row.start.toString("hh:mm") + "-" + row.end.toString("hh:mm");
    return text;
}

Week Filled(const QTime &start, const QTime &end)
{
    Week rows;
    rows.fill({ start, end });
    return rows;
}

// The same text for each of the seven rows.
QStringList EveryDay(const QString &text)
{
    QStringList rows;
    for (int row = 0; row < 7; ++row)
        rows << text;
    return rows;
}

// Rows before the show: every row 01:01-02:02, so a row left alone is seen.
const Week kBefore = Filled(QTime(1, 1), QTime(2, 2));
// Must stay the text of kBefore; the tables use it for rows that the schedule does not reach.
const QString kKept = QStringLiteral("01:01-02:02");

} // namespace

// QFETCH needs the metatype, and the macro specialises a Qt template, so it stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<Span>)

class ScheduleCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void shows_data()
    {
        QTest::addColumn<QList<Span>>("spans");
        QTest::addColumn<QStringList>("rows"); // Sunday first
        const QString k = kKept;
        // QTime has no hour 24, so an end of 24:00 shows as 23:59.
        QTest::newRow("Monday to 24:00")
            << QList<Span> { { 1, 1, 1, 8, 0, 24, 0 } } << QStringList { k, "08:00-23:59", k, k, k, k, k };
        // With end hour 24 the minute no longer counts: 24:30 shows as 23:59 too.
        QTest::newRow("Monday to 24:30")
            << QList<Span> { { 1, 1, 1, 8, 0, 24, 30 } } << QStringList { k, "08:00-23:59", k, k, k, k, k };
        // A span over several days fills the rows of its first and last day; Wednesday, in
        // between, keeps its old text.
        QTest::newRow("Tuesday to Thursday") << QList<Span> { { 1, 2, 4, 9, 15, 17, 45 } }
                                             << QStringList { k, k, "09:15-17:45", k, "09:15-17:45", k, k };
        // Days 1 to 7 fill all seven rows, and their end shows as 23:59 whatever the stored one
        // is, here 20:00.
        QTest::newRow("Monday to Sunday")
            << QList<Span> { { 1, 1, 7, 6, 0, 20, 0 } } << EveryDay("06:00-23:59");
        // The second span is switched off and still overwrites the first: showing goes by segment
        // order and does not look at the on field.
        QTest::newRow("the later Friday decides")
            << QList<Span> { { 1, 5, 5, 8, 0, 12, 0 }, { 0, 5, 5, 13, 0, 18, 0 } }
            << QStringList { k, k, k, k, k, "13:00-18:00", k };
        QTest::newRow("days 0 touch nothing") << QList<Span> { { 1, 0, 0, 8, 0, 12, 0 } } << EveryDay(k);
        // Start and end are taken separately: 24:00 is no valid start, so 01:01 stays, while the
        // end still becomes 23:59.
        QTest::newRow("start hour 24 keeps the start")
            << QList<Span> { { 1, 6, 6, 24, 0, 24, 0 } } << QStringList { k, k, k, k, k, k, "01:01-23:59" };
        // Day 7 is row 0. The week in the next segment then overwrites that row along with the
        // others.
        QTest::newRow("Sunday and a later week")
            << QList<Span> { { 1, 7, 7, 1, 0, 2, 0 }, { 1, 1, 7, 3, 0, 4, 0 } } << EveryDay("03:00-23:59");
    }
    void shows()
    {
        QFETCH(QList<Span>, spans);
        QFETCH(QStringList, rows);
        QCOMPARE(Text(Shown(Schedule(spans), kBefore)), rows);
    }

    // Sunday 00:00 to 23:59 is the end of the day: the words of the record's own example.
    void encodesTheRecordWords()
    {
        NSD_WEEK_SCHEDULE_S schedule;
        // Filled with junk first, so a bit that Encode fails to write cannot pass for a zero.
        std::memset(&schedule, 0xAB, sizeof schedule);
        Encode(Filled(QTime(0, 0), QTime(23, 59)), &schedule);
        // On 1, day 7 and end 24:00 give 1 + 7 * 2 = 0xF and 7 + 24 * 32 = 0x307.
        QCOMPARE(schedule.segment[0].word[0], 0xFu);
        QCOMPARE(schedule.segment[0].word[1], 0x307u);
        // Starts at row 1 because Sunday is stored as day 7, not 0; the other rows have their own
        // number as day.
        for (int row = 1; row < kDays; ++row) {
            QCOMPARE(int(SegmentGet(schedule.segment[row], SegmentField::BeginDay)), row);
            QCOMPARE(int(SegmentGet(schedule.segment[row], SegmentField::EndDay)), row);
        }
        for (int i = kDays; i < NSD_SEGMENT_COUNT; ++i)
            QVERIFY(schedule.segment[i].word[0] == 0 && schedule.segment[i].word[1] == 0);
    }

    void encodes_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<QString>("stored"); // begin hh:mm - end hh:mm
        QTest::addColumn<QString>("shownAgain");
        // An end minute of 59 is stored as the next full hour, 17:59 as 18:00, and shows that way
        // afterwards. The start minute is not rounded.
        QTest::newRow("end minute 59") << QTime(8, 59) << QTime(17, 59) << "08:59-18:00"
                                       << "08:59-18:00";
        QTest::newRow("whole day") << QTime(0, 0) << QTime(23, 59) << "00:00-24:00"
                                   << "00:00-23:59";
        QTest::newRow("start 23:59 stays") << QTime(23, 59) << QTime(23, 59) << "23:59-24:00"
                                           << "23:59-23:59";
        QTest::newRow("nothing") << QTime(0, 0) << QTime(0, 0) << "00:00-00:00"
                                 << "00:00-00:00";
        // A start after the end is stored as it is, neither swapped nor refused.
        QTest::newRow("start after end") << QTime(20, 0) << QTime(6, 30) << "20:00-06:30"
                                         << "20:00-06:30";
    }
    void encodes()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(QString, stored);
        QFETCH(QString, shownAgain);
        NSD_WEEK_SCHEDULE_S schedule {};
        Encode(Filled(start, end), &schedule);
        for (int row = 0; row < kDays; ++row) {
            const NSD_SEGMENT_S &s = schedule.segment[row];
            // The segment is on for the 00:00-00:00 row as well; an empty span does not switch it
            // off.
            QCOMPARE(int(SegmentGet(s, SegmentField::On)), 1);
            QCOMPARE(int(SegmentGet(s, SegmentField::BeginDay)), DayOfRow(row));
            QCOMPARE(int(SegmentGet(s, SegmentField::EndDay)), DayOfRow(row));
            QCOMPARE(QString::asprintf("%02u:%02u-%02u:%02u", SegmentGet(s, SegmentField::BeginHour),
                                       SegmentGet(s, SegmentField::BeginMinute),
                                       SegmentGet(s, SegmentField::EndHour),
                                       SegmentGet(s, SegmentField::EndMinute)),
                     stored);
            QCOMPARE(s.word[0] >> 17, 0u); // seconds and milliseconds 0
            QCOMPARE(s.word[1] >> 16, 0u); // and the type
        }
        // Starting from kBefore, a row that the stored week failed to fill would read 01:01-02:02.
        QCOMPARE(Text(Shown(schedule, kBefore)), EveryDay(shownAgain));
        QVERIFY(!HasHiddenSpans(schedule));
    }

    void hiddenSpans_data()
    {
        QTest::addColumn<QList<Span>>("spans");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("empty") << QList<Span> {} << false;
        QTest::newRow("one span a day")
            << QList<Span> { { 1, 7, 7, 0, 0, 24, 0 }, { 1, 1, 1, 8, 0, 18, 0 } } << false;
        // The full week is the one span over several days that does not count as hidden, since it
        // fills every row.
        QTest::newRow("Monday to Sunday") << QList<Span> { { 1, 1, 7, 6, 0, 20, 0 } } << false;
        QTest::newRow("several days") << QList<Span> { { 1, 2, 4, 6, 0, 20, 0 } } << true;
        QTest::newRow("two Fridays") << QList<Span> { { 1, 5, 5, 6, 0, 9, 0 }, { 1, 5, 5, 17, 0, 20, 0 } }
                                     << true;
        // Either span alone could be shown; together they both claim Monday.
        QTest::newRow("a week and a Monday")
            << QList<Span> { { 1, 1, 7, 6, 0, 20, 0 }, { 1, 1, 1, 21, 0, 22, 0 } } << true;
        // Spans that are off do not count here, so the last Friday span stands alone.
        QTest::newRow("switched off")
            << QList<Span> { { 0, 2, 4, 6, 0, 20, 0 }, { 0, 5, 5, 1, 0, 2, 0 }, { 1, 5, 5, 6, 0, 9, 0 } }
            << false;
    }
    void hiddenSpans()
    {
        QFETCH(QList<Span>, spans);
        QFETCH(bool, hidden);
        QCOMPARE(HasHiddenSpans(Schedule(spans)), hidden);
    }
};

QTEST_APPLESS_MAIN(ScheduleCodecTest)
#include "schedule_codec_test.moc"
