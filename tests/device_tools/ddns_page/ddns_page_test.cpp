// The "DDNS" page against simulated cameras: the interval in minutes, values outside the lists,
// the input checks in their order, the server port against the current camera's ports, and the
// password at its full width.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamddns.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the page's widgets against simulated cameras and judges the result by the tip, the texts
// left in the edits and the requests the cameras logged. Each test starts its own fleet with a
// canned record, loads the page from camera 0 in most cases, types values and saves. The record is
// read from the current camera, while a save writes to the ticked ones, so several tests look at
// both logs. A load has to come before a save that is meant to succeed.
const char kGet[] = "/cgi/network.cgi?get=ddns";
const char kSet[] = "/cgi/network.cgi?set=ddns";
const char kGetNet[] = "/cgi/network.cgi?get=net";
const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";

// The attributes go into the answer as given, so a test can leave some out or use values the page
// does not list.
QByteArray DdnsBody(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ddns " + attributes + " />\n</root>\n";
}

// 90 seconds is deliberately no whole number of minutes, which lets a test tell a kept value from
// one rebuilt out of the minutes shown.
const QByteArray kDdns = DdnsBody("on=\"1\" type=\"2\" account=\"frontdoor.example.net\" port=\"8245\" "
                                  "name=\"installer\" times=\"90\"");

// Finds the first attribute of that name in a logged request. The blank required before the name
// keeps it from matching the tail of a longer one, and the quotes are single, unlike those in the
// canned answers. A missing attribute gives an empty string, the same as an empty value.
QString Written(const SimLogEntry &entry, const QString &name)
{
    const QRegularExpression re("\\s" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

struct Page : PageUnderTest<FormParamDdns>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Provider() { return Widget<QComboBox>("comboBox_serverType"); }
    // Replaces the text as the user would, within the edit's length limit.
    void Type(const char *name, const QString &text)
    {
        // insert() adds at the cursor, so the old text has to go first.
        Edit(name)->clear();
        Edit(name)->insert(text);
    }
};

// Starts cameras 0 to count - 1, all answering with the same record. The result has to be checked
// by the caller, since the tests index the cameras straight afterwards.
bool StartCameras(PageFleet &fleet, int count, const QByteArray &ddns = kDdns)
{
    QList<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes << i;
    return fleet.Start(indexes, [&](int, SimCameraConfig &config) { config.fixtureBodies[kGet] = ddns; });
}

} // namespace

class DdnsPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Runs before the tests, so whatever is looked up through PUBLIC lands in a temporary
    // directory that goes away with the test object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // 90 seconds show as 1 minute and go back as 90 until the interval is edited; the domain
    // name travels as account, the account as name; both ticked cameras receive the record.
    void intervalAndFieldsGoBack()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, 2));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // 90 / 60 is cut to 1, not rounded up to 2.
        QCOMPARE(p.Edit("lineEdit_checkInterval")->text(), QString("1"));
        QCOMPARE(p.Edit("lineEdit_domainName")->text(), QString("frontdoor.example.net"));
        QCOMPARE(p.Edit("lineEdit_account")->text(), QString("installer"));
        QCOMPARE(p.Provider()->currentText(), QString("NO-IP"));
        QVERIFY(p.Widget<QCheckBox>("checkBox_enableDdns")->isChecked());

        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            // Writing the shown minute back would give 1 * 60 = 60; 90 proves that the loaded
            // seconds are kept while the edit is untouched.
            QCOMPARE(Written(writes.first(), "times"), QString("90"));
            QCOMPARE(Written(writes.first(), "account"), QString("frontdoor.example.net"));
            QCOMPARE(Written(writes.first(), "name"), QString("installer"));
            QCOMPARE(Written(writes.first(), "type"), QString("2"));
            QCOMPARE(Written(writes.first(), "port"), QString("8245"));
        }
        // Gives a late read time to reach the log; the single read counted next is the one from
        // Load().
        QTest::qWait(50);
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1); // no reload after a save

        p.Type("lineEdit_checkInterval", "10");
        p.Type("lineEdit_domainName", "cam.example.org");
        p.Save();
        const SimLogEntry last = fleet.Camera(1).log().http(kSet).last();
        // An edited interval is converted from minutes: 10 * 60 = 600.
        QCOMPARE(Written(last, "times"), QString("600"));
        QCOMPARE(Written(last, "account"), QString("cam.example.org"));
    }

    // A provider code outside the list is an extra item and goes back unchanged.
    void unknownProviderGoesBack()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, 1, DdnsBody("on=\"0\" type=\"7\" port=\"8245\" times=\"600\"")));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Five listed providers plus the extra item for code 7, whose text is the bare number.
        QCOMPARE(p.Provider()->count(), 6);
        QCOMPARE(p.Provider()->currentText(), QString("7"));
        p.Save();
        QCOMPARE(Written(fleet.Camera(0).log().http(kSet).last(), "type"), QString("7"));
    }

    // Refusals in their order; nothing is sent for any of them.
    void inputRefusals_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("portAfter");
        const QString cjk = QString::fromUtf8("\xe4\xb8\xad");
        // Port and interval are both empty, and the port's tip wins. The port edit is refilled
        // with the loaded 8245.
        QTest::newRow("empty port") << ""
                                    << ""
                                    << "d"
                                    << "a"
                                    << "p"
                                    << "The server port in error!"
                                    << "8245";
        QTest::newRow("empty interval") << "8000"
                                        << ""
                                        << "d"
                                        << "a"
                                        << "p"
                                        << "The check interval in error!"
                                        << "8000";
        // The + binds tighter than <<, so the domain is "x" with the character appended, and
        // account and password are that character alone. All three would be refused; the tip shows
        // that the domain is looked at first.
        QTest::newRow("domain first") << "8000"
                                      << "5"
                                      << "x" + cjk << cjk << cjk << "Domain name special characters exist!"
                                      << "8000";
        QTest::newRow("account next") << "8000"
                                      << "5"
                                      << "d"
                                      << "a" + cjk + "b" << cjk << "Account special characters exist!"
                                      << "8000";
        // The domain holds characters outside ASCII and still passes, so the check does not refuse
        // everything beyond ASCII; only the password stops this row.
        QTest::newRow("password last") << "8000"
                                       << "5" << QString::fromUtf8("caf\xc3\xa9\xef\xbc\x81") << "a" << cjk
                                       << "Password special characters exist!"
                                       << "8000";
        // Refused because this camera reports an RTSP service; httpPortAndAbsentServicePass()
        // saves the same number where that service is missing. A port in use stays in the edit,
        // unlike an empty one, which is refilled.
        QTest::newRow("rtsp port") << "554"
                                   << "5"
                                   << "d"
                                   << "a"
                                   << "p"
                                   << "Port in use!"
                                   << "554";
        QTest::newRow("reserved 443") << "443"
                                      << "5"
                                      << "d"
                                      << "a"
                                      << "p"
                                      << "Port in use!"
                                      << "443";
        QTest::newRow("hik port") << "7660"
                                  << "5"
                                  << "d"
                                  << "a"
                                  << "p"
                                  << "Port in use!"
                                  << "7660";
    }
    // Each row gets a new fleet and page, so neither typed texts nor logged writes carry over to
    // the next one.
    void inputRefusals()
    {
        QFETCH(QString, port);
        QFETCH(QString, interval);
        QFETCH(QString, domain);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, tip);
        QFETCH(QString, portAfter);
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, 1));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_serverPort", port);
        p.Type("lineEdit_checkInterval", interval);
        p.Type("lineEdit_domainName", domain);
        p.Type("lineEdit_account", account);
        p.Type("lineEdit_password", password);
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        QCOMPARE(p.Edit("lineEdit_serverPort")->text(), portAfter);
        // The emptied interval is refilled with the loaded value in minutes, 90 seconds shown as
        // 1. The "empty port" row also leaves it empty but stops at the port, so the edit is
        // compared for this tip only.
        if (tip == "The check interval in error!")
            QCOMPARE(p.Edit("lineEdit_checkInterval")->text(), QString("1"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // The camera's HTTP port is not compared; an absent RTSP service adds no port.
    void httpPortAndAbsentServicePass()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = kDdns;
            // The RTSP read finds no such service here. That must count as "no port to compare",
            // not as the failed read that ends the save in failedPortCheckSendsNothing().
            config.missingKinds << kGetRtsp;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        NSD_NET_CFG_S net {};
        // Asks the camera for its HTTP port, so the test does not depend on which port the
        // simulation listens on.
        QCOMPARE(fleet.Device(0)->GetParam(NSD_PARAM_NET, &net, 0, 0), 0);
        for (const QString &port : { QString::number(net.http), QString("554") }) {
            p.Type("lineEdit_serverPort", port);
            p.Save();
            QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
            // The second pass adds another write to the same log, hence last().
            QCOMPARE(Written(fleet.Camera(0).log().http(kSet).last(), "port"), port);
        }
    }

    // A failing port read, or the current camera gone while another is ticked, ends the save
    // with the failure tip before anything is sent.
    void failedPortCheckSendsNothing()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, 2));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Set only after the load, so it is the save's own read of the network ports that fails.
        fleet.Camera(0).setFault(kGetNet, *SimFault::parse("code:1"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        // With the fault cleared, the second failure can come only from the stopped camera.
        fleet.Camera(0).clearFaults();
        fleet.Camera(0).stop();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
        // Camera 1 is still running and ticked, yet gets nothing: the ports of the current camera
        // are checked before the first write to any camera.
        QCOMPARE(fleet.Writes(1, kSet), 0);
    }

    // All 16 bytes of the password travel enciphered and come back whole; a 17th is not typed.
    void fullWidthPassword()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, 1));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_password")->echoMode(), QLineEdit::Password);
        // 17 characters are typed; the edit keeps the first 16 and drops the X.
        p.Type("lineEdit_password", "0123456789abcdefX");
        QCOMPARE(p.Edit("lineEdit_password")->text(), QString("0123456789abcdef"));
        p.Save();
        const QString wire = Written(fleet.Camera(0).log().http(kSet).last(), "pwd");
        // 16 bytes make 32 lower-case hex digits. The pattern checks width and form only; that the
        // text survives is shown by the reload below.
        QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(wire).hasMatch(), qPrintable(wire));
        // Emptied so that the password compared at the end can only have come from the camera.
        p.Edit("lineEdit_password")->clear();
        p.page.SetMac(fleet.Mac(0)); // the loaded mark off, so that Load() waits for the read
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_password")->text(), QString("0123456789abcdef"));
    }

    // Without a load, or with nothing ticked, nothing is sent.
    void saveRefusals()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, 1));
        // Counts over both saves: the single box expected at the end also shows that the save
        // without a load reports through the tip and opens none.
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());
        // Done after the load, so the save gets past the "Failed to get parameters!" refusal and
        // reaches the one for ticked devices.
        DeviceToolsApp::SetAllChecked(false);
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }
};

// The page is made of widgets, so unlike the clock text tests this one needs a full GUI
// application.
QTEST_MAIN(DdnsPageTest)
#include "ddns_page_test.moc"
