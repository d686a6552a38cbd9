// The clock texts and the choice lists of the "Date and Time" page.
#include "device_tools/pages/network/clocktext.h"
#include "device_tools/pages/network/datetimelists.h"

#include <QtTest>

// Checks the text and list helpers by value alone, with no camera and no widget. The rows of
// parse_data() drive parse(), which sends an accepted text on through Format(), so reading and
// writing are tested as a pair. The other slots pin what Tick() returns and the sizes, order,
// texts and values of the choice lists. No state is shared between the slots, so they can run in
// any order.
class DateTimeTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // empty: refused
        QTest::newRow("full") << "2025-06-01 12:34:56"
                              << "2025-06-01 12:34:56";
        // Blanks and tabs are dropped at the ends only; the "two blanks" row shows that a doubled
        // blank between date and time is refused.
        QTest::newRow("blanks around") << " \t2025-06-01 12:34:56  "
                                       << "2025-06-01 12:34:56";
        QTest::newRow("no seconds") << "2025-06-01 12:00"
                                    << "2025-06-01 12:00:00";
        // With the "1899" and "2156" rows this pins both ends of the year range, 1900 and 2155
        // included.
        QTest::newRow("first year") << "1900-01-01 00:00:00"
                                    << "1900-01-01 00:00:00";
        QTest::newRow("last year") << "2155-12-31 23:59:59"
                                   << "2155-12-31 23:59:59";
        QTest::newRow("leap day") << "2024-02-29 08:00:00"
                                  << "2024-02-29 08:00:00";
        QTest::newRow("two blanks") << "2025-06-01  12:34:56"
                                    << "";
        QTest::newRow("30 February") << "2025-02-30 10:00:00"
                                     << "";
        QTest::newRow("zone suffix") << "2025-06-01 12:34:56Z"
                                     << "";
        QTest::newRow("offset suffix") << "2025-06-01 12:34:56+08:00"
                                       << "";
        QTest::newRow("fraction") << "2025-06-01 12:34:56.5"
                                  << "";
        QTest::newRow("T form") << "2025-06-01T12:34:56"
                                << "";
        QTest::newRow("1899") << "1899-12-31 23:59:59"
                              << "";
        QTest::newRow("2156") << "2156-01-01 00:00:00"
                              << "";
        QTest::newRow("hour 24") << "2025-06-01 24:00:00"
                                 << "";
        QTest::newRow("blanks only") << "   "
                                     << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QDateTime time;
        // An empty expected text stands for a refusal, so the return value has to be false exactly
        // for those rows.
        QCOMPARE(ClockText::Parse(text, &time), !read.isEmpty());
        // After a refusal the time is not looked at. "2025-06-01 12:00" comes back with ":00"
        // added, as Format() writes the seconds too.
        if (!read.isEmpty())
            QCOMPARE(ClockText::Format(time), read);
    }

    void tick()
    {
        // One second more has to carry through minute, hour, day, month and year.
        QCOMPARE(ClockText::Tick("2025-12-31 23:59:59"), QString("2026-01-01 00:00:00"));
        QCOMPARE(ClockText::Tick("2024-02-28 23:59:59"), QString("2024-02-29 00:00:00"));
        // A text that is no time comes back as it was, and an empty one stays empty.
        QCOMPARE(ClockText::Tick("not a time"), QString("not a time"));
        QCOMPARE(ClockText::Tick(""), QString());
    }

    // 34 zones; the half and three-quarter hours exact, in the list's order from east to west.
    void timeZones()
    {
        const QVector<DateTimeLists::Zone> zones = DateTimeLists::TimeZones();
        QCOMPARE(zones.size(), 34);
        QCOMPARE(QString(zones.at(4).text), QString("(GMT+9:30)"));
        // Comparing floats with == works here because quarter hours such as 5.75 have an exact
        // binary form.
        QVERIFY(zones.at(4).hours == 9.5f);
        QCOMPARE(QString(zones.at(10).text), QString("(GMT+5:45)"));
        QVERIFY(zones.at(10).hours == 5.75f);
        QCOMPARE(QString(zones.at(23).text), QString("(GMT-03:30)"));
        QVERIFY(zones.at(23).hours == -3.5f);
        QVERIFY(zones.first().hours == 13.0f && zones.last().hours == -12.0f);
        // Strictly falling offsets also rule out two zones with the same value.
        for (int i = 1; i < zones.size(); ++i)
            QVERIFY(zones.at(i).hours < zones.at(i - 1).hours);
    }

    // Half hours valued in minutes, and "23:59" standing for the end of the day (24:00).
    void timesOfDay()
    {
        const QVector<DateTimeLists::Item> times = DateTimeLists::TimesOfDay();
        QCOMPARE(times.size(), 49);
        for (int i = 0; i < 48; ++i) {
            // For i = 3 the value is 90 and the text "1:30"; hours below ten carry no leading
            // zero.
            QCOMPARE(times.at(i).value, quint32(i * 30));
            QCOMPARE(QString(times.at(i).text), QString("%1:%2").arg(i / 2).arg(i % 2 ? "30" : "00"));
        }
        QCOMPARE(QString(times.last().text), QString("23:59"));
        // The 48 half hours end at 47 * 30 = 1410, "23:30"; the last item is 1440, which splits
        // into hour 24 and minute 0 although its text reads 23:59.
        QCOMPARE(times.last().value / 60, 24u);
        QCOMPARE(times.last().value % 60, 0u);
    }

    void otherLists()
    {
        QCOMPARE(DateTimeLists::Months().size(), 12);
        QCOMPARE(DateTimeLists::Months().last().value, 12u);
        QCOMPARE(DateTimeLists::WeekIndexes().size(), 5);
        const QVector<DateTimeLists::Item> days = DateTimeLists::Weekdays();
        QCOMPARE(days.size(), 7);
        QCOMPARE(QString(days.first().text), QString("Sunday"));
        // Sunday comes first but is valued 7, and the next day is 1, so an item's position must
        // not be used as its value.
        QCOMPARE(days.first().value, 7u);
        QCOMPARE(days.at(1).value, 1u);
        QCOMPARE(DateTimeLists::DstOffsets().size(), 8);
        QCOMPARE(DateTimeLists::RefreshIntervals().size(), 7);
    }
};

// Nothing here needs a widget, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(DateTimeTextsTest)
#include "date_time_texts_test.moc"
