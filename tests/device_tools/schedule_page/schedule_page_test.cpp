// The "Schedule Setup" page: scheme names by table, then the page against simulated cameras: what
// a save sends and what the cameras keep, the scheme editor's popup and the reload after it.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/formparamschedule.h"
#include "device_tools/pages/event/formparamscheduletime.h"
#include "device_tools/uihelper.h"

#include "device_protocol/paramscheme.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace eventfixtures;

namespace {

// Drives the page through its own widgets and checks the outcome at two ends: the request body in
// a camera's log and the record held in that camera's parameter store. Both are XML and pass
// through one parser, so they can be compared as records. The page tests start their own fleet,
// open the page on one camera by its MAC, load, edit and save, in that order, because a save
// before a load is refused. The name conversion is tested first, without any camera.
const char kGet[] = "/cgi/event.cgi?get=scheme";
const char kSet[] = "/cgi/event.cgi?set=scheme";

struct Page : PageUnderTest<FormParamSchedule>
{
    using PageUnderTest::PageUnderTest;
    QTableView *Table() { return Widget<QTableView>("tableView"); }
    // Returns null when the cell holds no widget or one of another type. The tests use column 0
    // for the name field, 2 for the "Edit" button and 3 for the on/off box; column 1 is plain
    // model text.
    template<class W> W *Cell(int row, int column)
    {
        return qobject_cast<W *>(Table()->indexWidget(Table()->model()->index(row, column)));
    }
    QLineEdit *Name(int row) { return Cell<QLineEdit>(row, 0); }
    MessageBoxRecorder boxes;
};

// Takes a stored document as well as a logged request body, so differences in quoting or layout
// between the two do not reach the comparisons.
NSD_SCHEME_CFG_S Schemes(const QByteArray &xml)
{
    NSD_SCHEME_CFG_S record;
    if (!Parsed<NETSDK::CParamScheme>(xml, 0, &record))
        qWarning("unreadable schemes");
    return record;
}

// Reads the simulated camera's store directly instead of sending a request. These reads stay out
// of the HTTP log, which is why a test can still expect a single logged get after calling this
// several times.
NSD_SCHEME_CFG_S Stored(SimCamera &camera)
{
    QByteArray xml;
    camera.params().read(QString::fromLatin1(kGet), &xml);
    return Schemes(xml);
}

} // namespace

class SchedulePageTest : public PageTest
{
    Q_OBJECT

private slots:
    // ---- Rules ----

    void nameField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("ascii") << "night" << QByteArray("night");
        QTest::newRow("accented") << QString::fromUtf8("B\xc3\xbcro") << QByteArray("B\xc3\xbcro");
        QTest::newRow("ideographs") << QString::fromUtf8("\xe4\xbc\x9a\xe8\xae\xae\xe5\xae\xa4")
                                    << QByteArray("\xe4\xbc\x9a\xe8\xae\xae\xe5\xae\xa4");
        // The field has 16 bytes and the last stays zero, so 20 letters keep 15.
        QTest::newRow("cut at 15") << QString(20, QLatin1Char('x')) << QByteArray(15, 'x');
        // The last character takes two bytes in UTF-8: 14 + 2 = 16 is one too many. It is dropped
        // whole, leaving 14 bytes, because keeping its first byte alone would store broken UTF-8.
        QTest::newRow("cut before a character")
            << QString(14, QLatin1Char('x')) + QChar(0xfc) << QByteArray(14, 'x');
    }
    void nameField()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        const QByteArray field = FormParamSchedule::NameField(text);
        QCOMPARE(field.size(), 16);
        QCOMPARE(field.left(stored.size()), stored);
        // The rest of the field must be zeros, not leftovers; "night" is followed by 11 of them.
        QCOMPARE(field.mid(stored.size()), QByteArray(16 - stored.size(), '\0'));

        // What is stored shows as typed, up to the cut.
        char name[16];
        std::memcpy(name, field.constData(), sizeof name);
        QCOMPARE(FormParamSchedule::NameText(name), QString::fromUtf8(stored));
    }

    // ---- The page ----

    // Switching scheme 3 on and renaming scheme 1: eight schemes in order, none with a segment,
    // everything else as loaded; the cameras keep their segments.
    void saveSendsNamesAndSwitches()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        Page p(fleet.Mac(0));
        // Nothing is loaded yet, so this save must only show the tip. The check further down for
        // exactly one write per camera also proves that nothing went out here.
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());
        for (int row = 0; row < 8; ++row) {
            QCOMPARE(p.Table()->model()->index(row, 1).data().toString(), QString::number(row));
            QCOMPARE(p.Name(row)->text(), QString("scheme%1").arg(row));
            QCOMPARE(p.Name(row)->property("id").toInt(), row);
            QCOMPARE(p.Cell<QCheckBox>(row, 3)->isChecked(), row == 0);
        }
        QCOMPARE(p.Table()->model()->headerData(0, Qt::Horizontal).toString(), QString("Schedule Name"));
        // Taken before any edit and used as the baseline for both cameras, which start with the
        // same schemes.
        const NSD_SCHEME_CFG_S before = Stored(fleet.Camera(0));

        p.Cell<QCheckBox>(3, 3)->click();
        p.Name(4)->clear();
        QTest::keyClicks(p.Name(4), QStringLiteral("0123456789abcdef"));
        QCOMPARE(p.Name(4)->text(), QString("0123456789abcde")); // no 16th character
        // Row 4 served only to try the length limit. Its loaded name is put back so that scheme 4
        // still equals the baseline.
        p.Name(4)->setText(QStringLiteral("scheme4"));
        p.Name(1)->clear();
        // Inserted one character at a time, since each insert is accepted or refused as a whole.
        // "B\xc3\xbcro-" takes 6 bytes, the digits 0 to 8 fill it up to 15, and the remaining
        // characters are refused.
        for (const QChar c : QString::fromUtf8("B\xc3\xbcro-0123456789abc"))
            p.Name(1)->insert(QString(c)); // as typed: a character that does not fit is refused
        QCOMPARE(p.Name(1)->text(), QString::fromUtf8("B\xc3\xbcro-012345678")); // 15 bytes
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            const QByteArray data = writes.first().data;
            QVERIFY(!data.contains("<segment"));
            // Each search starts at the previous match, so a scheme that is missing (-1) or out of
            // order fails. Only scheme 0 may sit at the very start of the body.
            int from = 0;
            for (int ch = 0; ch < 8; ++ch) {
                const int at = data.indexOf("<scheme ch='" + QByteArray::number(ch) + "'", from);
                QVERIFY2(at > from || (ch == 0 && at >= 0), qPrintable(QString::number(ch)));
                from = at;
            }
            NSD_SCHEME_CFG_S expected = before;
            expected.scheme[3].on = 1;
            const QByteArray name = FormParamSchedule::NameField(QString::fromUtf8("B\xc3\xbcro-012345678"));
            std::memcpy(expected.scheme[1].name, name.constData(), 16);
            // The request carries no segments, so it parses to an empty schedule. The baseline's
            // weeks must be blanked before whole schemes can be compared byte for byte.
            for (NSD_SCHEME_S &scheme : expected.scheme)
                std::memset(&scheme.schedule, 0, sizeof scheme.schedule);
            const NSD_SCHEME_CFG_S sent = Schemes(data);
            for (int ch = 0; ch < 8; ++ch)
                QVERIFY2(std::memcmp(&sent.scheme[ch], &expected.scheme[ch], sizeof sent.scheme[ch]) == 0,
                         qPrintable(QString::number(ch)));

            // The camera's own state after the write: scheme 0 still has its week although none
            // was sent, and the new switch has arrived.
            const NSD_SCHEME_CFG_S kept = Stored(fleet.Camera(camera));
            QVERIFY(std::memcmp(&kept.scheme[0].schedule, &before.scheme[0].schedule,
                                sizeof before.scheme[0].schedule)
                    == 0);
            QCOMPARE(int(kept.scheme[3].on), 1);
        }
        // Leaves time for a late reload to reach the log; without the wait the count could pass
        // too early.
        QTest::qWait(50);
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1); // no reload after a save
    }

    // Accented and CJK names reach the camera as UTF-8, read back unchanged and survive the scheme
    // editor's save, which sends all eight names again.
    void utf8NamesRoundTrip()
    {
        const QStringList names { QString::fromUtf8("B\xc3\xbcro"), QString::fromUtf8("Caf\xc3\xa9"),
                                  QString::fromUtf8("\xe4\xbc\x9a\xe8\xae\xae\xe5\xae\xa4") };
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Names go to schemes 1 to 3; scheme 0 keeps its loaded name and is the one opened in the
        // editor below.
        for (int i = 0; i < names.size(); ++i) {
            p.Name(i + 1)->clear();
            p.Name(i + 1)->insert(names[i]);
        }
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // Decodes the raw bytes here rather than through NameText, so the check does not depend on
        // the page's own conversion. The length is bounded by 16 in case a name has no zero byte.
        const auto storedNames = [&] {
            const NSD_SCHEME_CFG_S kept = Stored(fleet.Camera(0));
            QStringList texts;
            for (int i = 1; i <= names.size(); ++i)
                texts << QString::fromUtf8(kept.scheme[i].name, int(qstrnlen(kept.scheme[i].name, 16)));
            return texts;
        };
        QCOMPARE(storedNames(), names);
        QVERIFY(p.Load());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(p.Name(i + 1)->text(), names[i]);

        p.Cell<QPushButton>(0, 2)->click();
        const QList<FormParamScheduleTime *> open = OpenPopups<FormParamScheduleTime>();
        QCOMPARE(open.size(), 1);
        FormParamScheduleTime *editor = open.first();
        QVERIFY(WaitFor([editor] { return editor->IsLoaded(); }));
        // Drops the page's own save from the log, so the next set request found there is the
        // editor's.
        fleet.Camera(0).log().clear();
        editor->findChild<QPushButton *>("pushButton_save")->click();
        QTRY_COMPARE(fleet.Camera(0).log().http(kSet).size(), 1);
        const NSD_SCHEME_CFG_S sent = Schemes(fleet.Camera(0).log().http(kSet).first().data);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(FormParamSchedule::NameText(sent.scheme[i + 1].name), names[i]);
        QCOMPARE(storedNames(), names);
        editor->window()->close();
        QTRY_VERIFY(p.page.IsLoaded());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(p.Name(i + 1)->text(), names[i]);
    }

    // "Edit" needs no ticked camera; the editor gets the scheme and the camera; after it closes the
    // page reads the schemes again, so a page save keeps what the editor stored.
    void editorAndReload()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // With no camera ticked, a click that needed one would raise a message box; the count of 0
        // below rules that out.
        DeviceToolsApp::SetAllChecked(false);
        p.Cell<QPushButton>(5, 2)->click();
        QCOMPARE(p.boxes.count(), 0);
        const QList<FormParamScheduleTime *> open = OpenPopups<FormParamScheduleTime>();
        QCOMPARE(open.size(), 1);
        FormParamScheduleTime *editor = open.first();
        QVERIFY(
            WaitFor([editor] { return editor->IsLoaded(); })); // the schemes and actions of the page's camera
        QCOMPARE(editor->GetMac(), fleet.Mac(0));
        QCOMPARE(editor->window()->windowTitle(), QString("Schedule Time"));
        const QRect available = UiHelper::screenRect(true);
        // Half the width and three quarters of the height: an area of 1920 by 1040 gives 960 by
        // 780.
        QCOMPARE(editor->size(), QSize(available.width() / 2, qRound(available.height() * 0.75)));
        p.Cell<QPushButton>(2, 2)->click(); // one editor at a time
        QCOMPARE(OpenPopups<FormParamScheduleTime>().size(), 1);

        // What the editor would have saved for scheme 2.
        QCOMPARE(
            fleet.Camera(0).params().write(kSet,
                                           Document("<scheme ch=\"2\" on=\"0\" name=\"scheme2\" type=\"0\">\n"
                                                    + Links({ 0, -1, -1, -1, -1, -1, -1, -1 })
                                                    + Segment(0, 5, 1, 2) + "</scheme>\n")),
            0);
        // Counted just before closing, so the check is for exactly one further read, whatever came
        // earlier.
        const int reads = fleet.Camera(0).log().http(kGet).size();
        editor->window()->close();
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));

        // A page save goes to the ticked cameras, and they were all unticked above.
        DeviceToolsApp::SetAllChecked(true);
        p.Save();
        const NSD_SCHEME_CFG_S sent = Schemes(fleet.Camera(0).log().http(kSet).last().data);
        // Link entries travel with every page save. Had the page not read the schemes again, it
        // would send the links from its first load over the newer ones.
        QCOMPARE(sent.scheme[2].link.index[0], 0);
        const NSD_SCHEME_CFG_S kept = Stored(fleet.Camera(0));
        // The page sends no segments, so day 5 can only be the week written to the camera above.
        QCOMPARE(NETSDK::SegmentGet(kept.scheme[2].schedule.segment[0], NETSDK::SegmentField::BeginDay), 5u);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it for the
// slots to be found and run.
QTEST_MAIN(SchedulePageTest)
#include "schedule_page_test.moc"
