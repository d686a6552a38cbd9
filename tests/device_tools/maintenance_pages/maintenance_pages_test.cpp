// The reset request every reset button sends, and the "Reboot" and "Reset" pages against three
// ticked simulated cameras: what each camera's log holds, the tips and the result window.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/resetrequest.h"
#include "device_tools/pages/system/formparamreboot.h"
#include "device_tools/pages/system/formparamreset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kReboot[] = "/cgi/devicemanage.cgi?act=reboot";
const char kReset[] = "/cgi/devicemanage.cgi?act=reset";

// The cameras' logged bodies are compared with this text as whole byte arrays, so spacing, single
// quotes, attribute order and the closing newline all count. ResetBody("", "3", 0), for example,
// yields filter='' module='3' reboot='0'.
QByteArray ResetBody(const QByteArray &filter, const QByteArray &module, int reboot)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<reset filter='" + filter + "' module='"
        + module + "' reboot='" + QByteArray::number(reboot) + "' />\n</root>\n";
}

// The bodies of the requests of one key that camera position saw, in order.
QList<QByteArray> Bodies(PageFleet &fleet, int position, const char *key)
{
    QList<QByteArray> bodies;
    for (const SimLogEntry &entry : fleet.Camera(position).log().http(QLatin1String(key)))
        bodies << entry.data;
    return bodies;
}

// Adds up the requests of one key over positions 0 to 2, so the fleet must have been started with
// three cameras. A camera at a later position is not counted.
int Sent(PageFleet &fleet, const char *key)
{
    int count = 0;
    for (int position = 0; position < 3; ++position)
        count += fleet.Camera(position).log().http(QLatin1String(key)).size();
    return count;
}

// Reaches the page's controls by object name, so renaming one in the form breaks these tests at
// run time and not at compile time.
struct ResetPage : PageUnderTest<FormParamReset>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *Module() { return Widget<QComboBox>("comboBox_module"); }
    QCheckBox *Retain(const char *name) { return Widget<QCheckBox>(name); }
    // The tests read the logs and the tip straight after this returns, without waiting, so they
    // rely on the click handler finishing its requests before it gives control back.
    void Reset() { Widget<QPushButton>("pushButton_reset")->click(); }
    // Takes the flags in the same order as the keep lists: IP, account, port, PTZ. All four are
    // plain bools, so a swapped pair would still compile.
    void Tick(bool ip, bool account, bool port, bool ptz)
    {
        Retain("checkBox_retainIP")->setChecked(ip);
        Retain("checkBox_retainAccount")->setChecked(account);
        Retain("checkBox_retainPort")->setChecked(port);
        Retain("checkBox_retainPtz")->setChecked(ptz);
    }
};

struct RebootPage : PageUnderTest<FormParamReboot>
{
    using PageUnderTest::PageUnderTest;
    void Reboot() { Widget<QPushButton>("pushButton_reboot")->click(); }
};

} // namespace

class MaintenancePagesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Set once before the first test, so that anything resolving a path through PUBLIC during the
    // run lands in the temporary directory, which is removed together with the test object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // Module 0 means everything: the kept groups go into the filter, the module text stays empty
    // and reboot is 1. For another module the filter is empty, the module text names its group and
    // reboot is 0.
    void resetRequest_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QList<bool>>("keep"); // ip, account, port, ptz
        QTest::addColumn<QByteArray>("moduleText");
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<int>("reboot");
        const QList<bool> all { true, true, true, true };
        const QList<bool> none { false, false, false, false };
        // The filter joins the groups in the fixed order IP (27,35), account (54,61), port (25),
        // PTZ (125 to 128), which is not numeric order. The rows below leave groups out without
        // changing that order.
        QTest::newRow("all kept") << 0 << all << QByteArray() << QByteArray("27,35,54,61,25,125,126,127,128")
                                  << 1;
        QTest::newRow("port and ptz") << 0 << QList<bool> { false, false, true, true } << QByteArray()
                                      << QByteArray("25,125,126,127,128") << 1;
        QTest::newRow("account") << 0 << QList<bool> { false, true, false, false } << QByteArray()
                                 << QByteArray("54,61") << 1;
        QTest::newRow("none kept") << 0 << none << QByteArray() << QByteArray() << 1;
        // All four keep flags are set here and the filter is still expected empty: the flags
        // matter for module 0 only.
        QTest::newRow("video") << 3 << all << QByteArray("3") << QByteArray() << 0;
        QTest::newRow("audio") << 4 << all << QByteArray("4") << QByteArray() << 0;
        QTest::newRow("port") << 25 << all << QByteArray("25") << QByteArray() << 0;
        // One module number can stand for a group, so 54 has to be sent as "54,61".
        QTest::newRow("account module") << 54 << all << QByteArray("54,61") << QByteArray() << 0;
        QTest::newRow("local network") << 27 << none << QByteArray("27,35") << QByteArray() << 0;
        QTest::newRow("image") << 6 << all << QByteArray("6,11,12,13,14") << QByteArray() << 0;
        QTest::newRow("ptz") << 125 << all << QByteArray("125,126,127,128") << QByteArray() << 0;
        // No entry of the page's module list sends 60 in the test below, so this row is what
        // covers it.
        QTest::newRow("scheduled restart") << 60 << none << QByteArray("60") << QByteArray() << 0;
    }

    void resetRequest()
    {
        QFETCH(int, module);
        QFETCH(QList<bool>, keep);
        QFETCH(QByteArray, moduleText);
        QFETCH(QByteArray, filter);
        QFETCH(int, reboot);
        // ResetKeep is filled by position, so the order of its fields must stay that of the keep
        // column, and each row needs four flags.
        const ResetRequest request
            = ResetRequest::Build(module, ResetKeep { keep[0], keep[1], keep[2], keep[3] });
        QCOMPARE(request.module, moduleText);
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.reboot, reboot);
    }

    // Each row of the module list, with the retain boxes as ticked, reaches all three cameras.
    void resetReachesEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }));
        MessageBoxRecorder boxes;
        ResetPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        struct Case
        {
            int row;
            QList<bool> keep;
            QByteArray body;
            QString tip;
        };
        // The row is the position in the combo box, not the module number: row 4 sends 54,61 and
        // row 5 sends 27,35. Only row 0 asks for a reboot, hence its longer tip. Row 2 ticks just
        // IP to show that a partial selection does not leak into a module reset either.
        const QList<Case> cases {
            { 0,
              { true, true, true, true },
              ResetBody("27,35,54,61,25,125,126,127,128", "", 1),
              "Reset success,ready to reboot!" },
            { 0, { false, false, false, false }, ResetBody("", "", 1), "Reset success,ready to reboot!" },
            { 1, { true, true, true, true }, ResetBody("", "3", 0), "Reset success!" },
            { 2, { true, false, false, false }, ResetBody("", "4", 0), "Reset success!" },
            { 3, { true, true, true, true }, ResetBody("", "25", 0), "Reset success!" },
            { 4, { true, true, true, true }, ResetBody("", "54,61", 0), "Reset success!" },
            { 5, { true, true, true, true }, ResetBody("", "27,35", 0), "Reset success!" },
            { 6, { true, true, true, true }, ResetBody("", "6,11,12,13,14", 0), "Reset success!" },
            { 7, { true, true, true, true }, ResetBody("", "125,126,127,128", 0), "Reset success!" },
        };
        for (const Case &c : cases) {
            // Without clearing, the second case would find two bodies in each log and the
            // comparison with a one-element list would fail.
            for (int position = 0; position < 3; ++position)
                fleet.Camera(position).log().clear();
            p.Module()->setCurrentIndex(c.row);
            p.Tick(c.keep[0], c.keep[1], c.keep[2], c.keep[3]);
            // The retain boxes belong to "Reset All" alone, so their container must disappear for
            // the other rows, although the boxes keep their ticks.
            QCOMPARE(p.Widget<QWidget>("widget_resetAll")->isVisible(), c.row == 0);
            p.Reset();
            QCOMPARE(boxes.last().text, QString("Do you want to reset device?"));
            QCOMPARE(boxes.last().type, 3);
            // Comparing whole lists checks the number of requests as well as the content: one per
            // camera, no repeats.
            for (int position = 0; position < 3; ++position)
                QCOMPARE(Bodies(fleet, position, kReset), QList<QByteArray> { c.body });
            QCOMPARE(p.Tip()->text(), c.tip);
        }
    }

    // Showing the tab again restores "Reset All" with IP, Account and Port kept.
    void showingRestoresTheDefaults()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        ResetPage p(fleet.Mac(0));
        p.Module()->setCurrentIndex(4);
        // These ticks are the exact opposite of the defaults, so a box that Load() failed to
        // restore would fail its check below.
        p.Tick(false, false, false, true);
        QVERIFY(!p.Widget<QWidget>("widget_resetAll")->isVisible());
        QVERIFY(p.Load());
        QCOMPARE(p.Module()->currentText(), QString("Reset All"));
        QCOMPARE(p.Module()->count(), 8);
        QVERIFY(p.Widget<QWidget>("widget_resetAll")->isVisible());
        QVERIFY(p.Retain("checkBox_retainIP")->isChecked());
        QVERIFY(p.Retain("checkBox_retainAccount")->isChecked());
        QVERIFY(p.Retain("checkBox_retainPort")->isChecked());
        QVERIFY(!p.Retain("checkBox_retainPtz")->isChecked());
    }

    // Reboot reaches every ticked camera after Yes.
    void rebootReachesEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }));
        MessageBoxRecorder boxes;
        RebootPage p(fleet.Mac(0));
        p.Reboot();
        // The question is asked once for the whole selection, not once per camera.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Warning"));
        QCOMPARE(boxes.last().text, QString("Do you want to reboot?"));
        for (int position = 0; position < 3; ++position) {
            const auto entries = fleet.Camera(position).log().http(QLatin1String(kReboot));
            QCOMPARE(entries.size(), 1);
            QCOMPARE(entries.first().command, 701);
        }
        QCOMPARE(p.Tip()->text(), QString("Reboot success!"));
    }

    // No sends nothing and shows no tip; a current camera not logged in sends nothing anywhere.
    void noOrNoLoginSendsNothing()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }));
        // The recorder answers 1, which is No, to both questions.
        MessageBoxRecorder boxes(1);
        RebootPage reboot(fleet.Mac(0));
        ResetPage reset(fleet.Mac(0));
        reboot.Reboot();
        reset.Reset();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(reboot.Tip()->text(), QString());
        QCOMPARE(reset.Tip()->text(), QString());

        // From here the answer is Yes, so only the missing login can hold the requests back.
        boxes.defaultAnswer = 0;
        // This camera gets a different password so that it does not log in, while the first three
        // remain reachable.
        const int offline = fleet.Add(3, [](SimCameraConfig &config) { config.password = "other"; });
        // Ticking comes after Add() so that the new camera is included. The three others are
        // ticked too and would receive requests if the page checked each camera instead of the
        // current one.
        DeviceToolsApp::SetAllChecked(true);
        reboot.page.SetMac(fleet.Mac(offline));
        reset.page.SetMac(fleet.Mac(offline));
        reboot.Reboot();
        reset.Reset();
        // Two more boxes: the question still appears when the current camera is not logged in.
        QCOMPARE(boxes.count(), 4);
        QCOMPARE(reboot.Tip()->text(), QString());
        QCOMPARE(reset.Tip()->text(), QString());
        // Gives a request sent late the time to reach a log. Checking for zero at once could pass
        // too early.
        QTest::qWait(100);
        QCOMPARE(Sent(fleet, kReboot) + Sent(fleet, kReset), 0);
    }

    // The first of three cameras refuses: failure tip, and the result window lists it.
    void firstRefusalIsReported_data()
    {
        QTest::addColumn<bool>("reboot");
        QTest::newRow("reboot") << true;
        QTest::newRow("reset") << false;
    }

    void firstRefusalIsReported()
    {
        QFETCH(bool, reboot);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }));
        MessageBoxRecorder boxes;
        const char *key = reboot ? kReboot : kReset;
        fleet.Camera(0).setFault(QLatin1String(key), *SimFault::parse("code:532274"));
        RebootPage rebootPage(fleet.Mac(0));
        ResetPage resetPage(fleet.Mac(0));
        // Both pages exist in either row, but only the one under test is clicked, so the tip must
        // be taken from that one.
        QLabel *tip = reboot ? rebootPage.Tip() : resetPage.Tip();
        if (reboot)
            rebootPage.Reboot();
        else
            resetPage.Reset();
        // One refusal among three cameras is enough for the failure tip.
        QCOMPARE(tip->text(), QString(reboot ? "Reboot failure!" : "Reset failure!"));
        // The report may arrive after the click returns, so this polls. The list must match
        // entirely, so the two cameras that accepted must not be reported.
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList({ "ShowConfigureStatus 1 " + fleet.Mac(0) }));
        // The refused request is logged as well, so 3 means that the refusal neither stopped the
        // other two cameras nor caused a second attempt.
        QCOMPARE(Sent(fleet, key), 3);
    }
};

QTEST_MAIN(MaintenancePagesTest)
#include "maintenance_pages_test.moc"
