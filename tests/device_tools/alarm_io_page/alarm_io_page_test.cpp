// The "Digital I/O Alarm" page against simulated cameras: the input and output selectors, the
// contact types, the output read and write that follow the input's, the schedule popup and Reset.
#include "tests/device_tools/page_support/eventchecks.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/event/formparamio.h"
#include "device_tools/pages/event/formparamiotime.h"

#include "device_protocol/paramio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using namespace eventfixtures;

namespace {

// These strings serve as fixture keys, as fault targets and as the keys for looking up logged
// requests.
const char kInGet[] = "/cgi/event.cgi?get=alarm_io";
const char kInSet[] = "/cgi/event.cgi?set=alarm_io";
const char kOutGet[] = "/cgi/event.cgi?get=alarm_do";
const char kOutSet[] = "/cgi/event.cgi?set=alarm_do";

// Builds one input record. The hold time is in milliseconds while the page shows seconds, so 15000
// appears as "15". Links and schedule are the same for every input, which leaves port, type,
// switch and time to tell records apart.
QByteArray Input(int ch, int type, int on, int persistentMs)
{
    return "<di ch=\"" + QByteArray::number(ch) + "\" type=\"" + QByteArray::number(type) + "\" on=\""
        + QByteArray::number(on) + "\" persistent=\"" + QByteArray::number(persistentMs) + "\">\n"
        + Links({ 0, -1, -1, -1, -1, -1, -1, -1 }) + Segment(0, 2, 6, 20) + "</di>\n";
}

QByteArray Output(int ch, int type)
{
    return "<docfg ch=\"" + QByteArray::number(ch) + "\" type=\"" + QByteArray::number(type)
        + "\">\n</docfg>\n";
}

// Records message boxes for as long as the page lives, so each test counts from zero.
struct Page : PageUnderTest<FormParamIO>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *Combo(const char *name) { return Widget<QComboBox>(name); }
    QStringList Items(const char *name)
    {
        QStringList items;
        for (int i = 0; i < Combo(name)->count(); ++i)
            items << Combo(name)->itemText(i);
        return items;
    }
    QLineEdit *Duration() { return Widget<QLineEdit>("lineEdit_actionTime"); }
    MessageBoxRecorder boxes;
};

// Cameras with these port counts and records.
bool StartFleet(PageFleet &fleet, const QList<int> &indexes, int inputs, int outputs, const QByteArray &in,
                const QByteArray &out)
{
    // The camera index is ignored, so all cameras of the fleet get the same port counts, records
    // and two actions.
    return fleet.Start(indexes, [&](int, SimCameraConfig &config) {
        config.alarmInCount = inputs;
        config.alarmOutCount = outputs;
        config.fixtureBodies[kInGet] = Document(in);
        config.fixtureBodies[kOutGet] = Document(out);
        config.fixtureBodies[kActionGet] = Actions({ { 0, 1, "snap" }, { 1, 3, "ptz" } });
    });
}

// Reads one attribute from a logged write. It expects single quotes, as the page writes them,
// while the fixtures here use double quotes. The space after the element name keeps "di" from
// matching a longer name, and a missing attribute gives an empty string.
QString Attr(const SimLogEntry &entry, const char *element, const char *name)
{
    const QRegularExpression re(QStringLiteral("<%1 [^>]*\\b%2='([^']*)'").arg(element, name));
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

} // namespace

// Each test starts its fleet before it creates the page, so the page is destroyed first, while its
// cameras still exist.
class AlarmIoPageTest : public PageTest
{
    Q_OBJECT

private slots:
    // One input and no output: both selectors hidden, port 0 read and written.
    void singlePorts()
    {
        PageFleet fleet;
        // The camera reports one input but serves two records; reading the wrong one would show 5
        // seconds instead of 15.
        QVERIFY(StartFleet(fleet, { 0 }, 1, 0, Input(0, 1, 1, 15000) + Input(1, 0, 0, 5000), Output(0, 1)));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QWidget>("widget_alarmInChn")->isVisible());
        QVERIFY(!p.Widget<QWidget>("widget_alarmOutChn")->isVisible());
        // A single port gets the unnumbered items "0" and "Channel0"; with two ports the items
        // count from 1.
        QCOMPARE(p.Items("comboBox_alarmInChn"), QStringList({ "0" }));
        QCOMPARE(p.Items("comboBox_alarmOutChn"), QStringList({ "Channel0" }));
        QCOMPARE(p.Duration()->text(), QString("15"));
        QVERIFY(p.Widget<QCheckBox>("checkBox_open")->isChecked());
        // Every valid action has a row here, the PTZ action too.
        QCOMPARE(p.Widget<QTableView>("tableView")->model()->rowCount(), 2);

        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QList<SimLogEntry> in = fleet.Camera(0).log().http(kInSet);
        const QList<SimLogEntry> out = fleet.Camera(0).log().http(kOutSet);
        QCOMPARE(in.size(), 1);
        QCOMPARE(out.size(), 1);
        QCOMPARE(Attr(in.first(), "di", "ch"), QString("0"));
        QCOMPARE(Attr(in.first(), "di", "persistent"), QString("15000"));
        QCOMPARE(Attr(out.first(), "docfg", "ch"), QString("0"));
        QCOMPARE(Attr(out.first(), "docfg", "type"), QString("1"));
        // Both documents are parsed and compared as records, so quoting and spacing do not matter,
        // while the links and the schedule, which Attr() does not look at here, are covered too.
        NSD_ALARM_IN_CFG_S served;
        NSD_ALARM_IN_CFG_S sent;
        QVERIFY(Parsed<NETSDK::CParamIO>(Document(Input(0, 1, 1, 15000)), 0, &served));
        QVERIFY(Parsed<NETSDK::CParamIO>(in.first().data, 0, &sent));
        QVERIFY(std::memcmp(&served, &sent, sizeof sent) == 0);
    }

    // Two of each: numbered items; choosing the second output reads output 1 and the input again.
    void secondOutput()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0, 1 }, 2, 2, Input(0, 0, 0, 10000) + Input(1, 1, 1, 30000),
                           Output(0, 0) + Output(1, 1)));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Widget<QWidget>("widget_alarmInChn")->isVisible());
        QCOMPARE(p.Items("comboBox_alarmInChn"), QStringList({ "1", "2" }));
        QCOMPARE(p.Items("comboBox_alarmOutChn"), QStringList({ "Channel 1", "Channel 2" }));
        QCOMPARE(p.Combo("comboBox_alarmOutIoStatus")->currentText(), QString("Normally Open"));

        // Counted before the switch, so the one extra read can be put down to choosing the output.
        const int inputReads = fleet.Camera(0).log().http(kInGet).size();
        p.Combo("comboBox_alarmOutChn")->setCurrentIndex(1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(fleet.Camera(0).log().http(kInGet).size(), inputReads + 1);
        QCOMPARE(p.page.OutputChannel(), 1);
        QCOMPARE(p.Combo("comboBox_alarmOutIoStatus")->currentText(), QString("Normally Closed"));
        // Still input 0 with its 10000 ms: changing the output leaves the input selection alone.
        QCOMPARE(p.Duration()->text(), QString("10"));

        p.Combo("comboBox_alarmInChn")->setCurrentIndex(1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.Duration()->text(), QString("30"));
        p.Save();
        // The second item of each selector goes out as port 1, counted from zero, and both cameras
        // get it although the page shows camera 0.
        for (int camera : { 0, 1 }) {
            QCOMPARE(Attr(fleet.Camera(camera).log().http(kInSet).last(), "di", "ch"), QString("1"));
            QCOMPARE(Attr(fleet.Camera(camera).log().http(kOutSet).last(), "docfg", "ch"), QString("1"));
        }

        p.Widget<QPushButton>("pushButton_time")->click();
        const QList<FormParamIOTime *> open = OpenPopups<FormParamIOTime>();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->window()->windowTitle(), QString("Time"));
        // The popup must finish loading before the reads are counted below; otherwise a read of
        // its own could pass for the one the page makes when the popup closes.
        QVERIFY(WaitFor([&] { return open.first()->IsLoaded(); }));
        QCOMPARE(open.first()->GetMac(), fleet.Mac(0));
        QCOMPARE(open.first()->Channel(), 1);
        const int reads = fleet.Camera(0).log().http(kInGet).size();
        open.first()->window()->close();
        // The reload after closing arrives through the event loop, so the count is polled.
        QTRY_COMPARE(fleet.Camera(0).log().http(kInGet).size(), reads + 1);
    }

    // Contact types: 1 closed, 0 open; any other value an extra item that goes back unchanged.
    void contactTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("closed") << 1 << "Normally Closed";
        QTest::newRow("open") << 0 << "Normally Open";
        QTest::newRow("unknown") << 2 << "2";
    }
    void contactTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, shown);
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }, 1, 1, Input(0, type, 1, 10000), Output(0, type)));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Combo("comboBox_activeLevel")->currentText(), shown);
        QCOMPARE(p.Combo("comboBox_alarmOutIoStatus")->currentText(), shown);
        // Saved untouched first: type 2 has no name of its own and must go back as 2, not as one
        // of the two known types.
        p.Save();
        QCOMPARE(Attr(fleet.Camera(0).log().http(kInSet).last(), "di", "type"), QString::number(type));
        QCOMPARE(Attr(fleet.Camera(0).log().http(kOutSet).last(), "docfg", "type"), QString::number(type));

        // The item order is the reverse of the values: index 0 is closed and writes 1, index 1 is
        // open and writes 0. This holds in the row with the extra item too.
        p.Combo("comboBox_activeLevel")->setCurrentIndex(1);
        p.Combo("comboBox_alarmOutIoStatus")->setCurrentIndex(0);
        p.Save();
        QCOMPARE(Attr(fleet.Camera(0).log().http(kInSet).last(), "di", "type"), QString("0"));
        QCOMPARE(Attr(fleet.Camera(0).log().http(kOutSet).last(), "docfg", "type"), QString("1"));
    }

    // An output read failing: the load-failure box, the inputs emptied (nothing half read stays
    // in view); Save refused.
    void outputReadFails()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }, 1, 1, Input(0, 1, 1, 42000), Output(0, 1)));
        // Only the output read fails. The input read before it can deliver 42 seconds, yet the
        // duration field must end up empty and disabled.
        fleet.Camera(0).setFault(kOutGet, *SimFault::parse("close"));
        Page p(fleet.Mac(0));
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(p.Duration()->text(), QString());
        QVERIFY(!p.Duration()->isEnabled());
        // The action list does not depend on the failed read, so its two rows stay.
        QCOMPARE(p.Widget<QTableView>("tableView")->model()->rowCount(), 2);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // Neither count can be negative, so a sum of 0 means that neither record was written.
        QCOMPARE(fleet.Writes(0, kInSet) + fleet.Writes(0, kOutSet), 0);
    }

    // An input write refused: no output write, the failure tip.
    void inputWriteRefused()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }, 1, 1, Input(0, 1, 1, 10000), Output(0, 1)));
        // The input is written first and the output follows only on success, so an error reply
        // here must keep the output request from being sent.
        fleet.Camera(0).setFault(kInSet, *SimFault::parse("code:1"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Camera(0).log().http(kOutSet).size(), 0);
    }

    // Reset: "52,59" in one request per ticked camera; both records back at their defaults.
    void resetBothPorts()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Moves both records off their defaults, to 77 seconds and normally closed, and loads them
        // back, so that the values seen after the reset can come only from the reset.
        p.Duration()->setText("77");
        p.Combo("comboBox_alarmOutIoStatus")->setCurrentIndex(0);
        p.Save();
        QVERIFY(p.Load());
        QCOMPARE(p.Duration()->text(), QString("77"));

        p.Widget<QPushButton>("pushButton_reset")->click();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        CheckResets(fleet, "52,59");
        // A failed check inside a helper leaves just that helper, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        // Reset makes the page load again; the fields show the defaults once that load is done.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.Duration()->text(), QString("10"));
        QCOMPARE(p.Combo("comboBox_alarmOutIoStatus")->currentText(), QString("Normally Open"));
        // Success is told by the tip alone, without a message box.
        QCOMPARE(p.boxes.count(), 0);
    }
};

// Supplies main() with the application object the widgets need; the generated moc code is included
// after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AlarmIoPageTest)
#include "alarm_io_page_test.moc"
