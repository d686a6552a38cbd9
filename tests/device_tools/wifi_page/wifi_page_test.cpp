// The "WIFI" page: its input and address checks, what a network chosen in the survey fills in,
// where a save goes, and the connection status polled from a load until a stop.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamwifi.h"

#include "core_base/iputil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// The same string keys the camera's stored parameters, its request log and the injected faults, so
// a fixture read, a counted poll and a forced failure in these tests all concern one request.
const char kGet[] = "/cgi/network.cgi?get=wifista";
const char kSet[] = "/cgi/network.cgi?set=wifista";
// Short enough for several polls to pass within a test's waits. The silence after a stop is judged
// over 10 * 40 = 400 ms, in which a running poller would have read several times.
constexpr int kFastMs = 40;

// An attribute of the station element of a written request.
QString Written(const SimLogEntry &entry, const QString &name)
{
    // Values of a written request stand in single quotes. The whitespace demanded before the name
    // keeps it from matching the tail of a longer attribute name, and an absent attribute gives an
    // empty string.
    const QRegularExpression re("<wifista\\b[^>]*\\s" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

// An attribute of the station element of the camera's fixture.
QString Fixture(SimCamera &camera, const QString &name)
{
    QByteArray body;
    camera.params().read(QLatin1String(kGet), &body);
    // The fixture quotes its values with double quotes, unlike the requests the page writes, so
    // the two helpers can't share one pattern.
    const QRegularExpression re("<wifista\\b[^>]*\\s" + name + "=\"([^\"]*)\"");
    return re.match(QString::fromUtf8(body)).captured(1);
}

// Changes the camera's side without the page taking part: the status goes in under the set key,
// and the poller's next read under the get key brings it back.
void SetStatus(SimCamera &camera, int status)
{
    camera.params().write(QLatin1String(kSet),
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<wifista status=\""
                              + QByteArray::number(status) + "\" />\n</root>\n");
}

// Counts loads and polls alike, since both send the same request. Tests therefore compare with an
// earlier count, or allow one read for the load.
int Reads(PageFleet &fleet, int position)
{
    return fleet.Camera(position).log().http(QLatin1String(kGet)).size();
}

// Gives each test its page together with a poll interval. Tests that never load pass an empty MAC
// and need no camera; the others take the MAC from a PageFleet, which they declare first so that
// the page is destroyed before the cameras.
struct Page : PageUnderTest<FormParamWifi>
{
    explicit Page(const QString &mac, int intervalMs = kFastMs)
        : PageUnderTest(mac)
    {
        // Set in the constructor, before any load can start the poller, so the first poll already
        // keeps the test's interval.
        page.OnlineThread().SetIntervalMs(intervalMs);
    }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Combo(const char *name) { return Widget<QComboBox>(name); }
    QRadioButton *Radio(const char *name) { return Widget<QRadioButton>(name); }
    QString Status() { return Widget<QLabel>("label_status")->text(); }
    // On a combo box that can't be edited, setCurrentText picks the entry with exactly this text
    // and leaves the selection alone when there is none, so the texts in the tests must match the
    // list to the letter.
    void SelectAuth(const QString &text) { Combo("comboBox_authType")->setCurrentText(text); }
    // Valid texts in every address field.
    void FillAddresses()
    {
        Edit("lineEdit_ipv4Adderss")->setText("192.168.1.10");
        Edit("lineEdit_ipv4Mask")->setText("255.255.255.0");
        Edit("lineEdit_ipv4Gateway")->setText("192.168.1.1");
        Edit("lineEdit_firstDNS")->setText("8.8.8.8");
        Edit("lineEdit_secondDNS")->setText("8.8.4.4");
    }
};

NSD_WIFI_SCAN_ITEM_S ScanItem(const char *ssid, int wpatype, int cipher)
{
    // The item starts zeroed and at most size - 1 bytes are copied, so the last byte stays a
    // terminator. strncpy alone would leave a name that fills the array without one.
    NSD_WIFI_SCAN_ITEM_S item {};
    std::strncpy(item.ssid, ssid, sizeof item.ssid - 1);
    item.wpatype = uint8_t(wpatype);
    item.cipher = uint8_t(cipher);
    return item;
}

} // namespace

class WifiPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // QtTest runs this before the first test, so PUBLIC already names the temporary directory when
    // the first page is built. The directory goes away with the test object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void checkInput_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tip"); // empty: passes
        const QString wpa = "WPA-PSK WPA2-PSK";
        const QString pwdRule
            = "Password must be 8 to 16 characters long, including numbers, letters, or normal characters!";
        // The longest name that passes; the next row adds one character and is refused.
        QTest::newRow("ssid 63") << QString(63, 's') << wpa << "12345678"
                                 << "";
        QTest::newRow("ssid 64") << QString(64, 's') << wpa << "12345678"
                                 << "ssid error!";
        QTest::newRow("ssid empty") << "" << wpa << "12345678"
                                    << "ssid error!";
        // The limit counts UTF-8 bytes, not characters: U+00E9 takes two bytes, so these 32
        // characters make 64 bytes, one more than the 63 allowed.
        QTest::newRow("ssid over 63 bytes") << QString(32, QChar(0xe9)) << wpa << "12345678"
                                            << "ssid error!";
        // Both ends of the length rule are tried from the inside and the outside: 8 and 16
        // characters pass, 7 and 17 don't.
        QTest::newRow("password 16") << "n" << wpa << QString(16, 'p') << "";
        QTest::newRow("password 7") << "n" << wpa << QString(7, 'p') << pwdRule;
        QTest::newRow("password 17") << "n" << wpa << QString(17, 'p') << pwdRule;
        // Nine characters, so the length is fine and the # alone causes the refusal.
        QTest::newRow("password with #") << "n" << wpa << "abcd#efgh" << pwdRule;
        // The length fits here too, so the quote is what fails. Using SHARED shows that the
        // password rule isn't tied to the WPA entry.
        QTest::newRow("password with quote") << "n"
                                             << "SHARED"
                                             << "abcd'efgh" << pwdRule;
        // An open network uses no password, so this row and the next pass with texts that the rule
        // would refuse for being too short, and in the next row also for the #.
        QTest::newRow("open, empty password") << "n"
                                              << "OPEN"
                                              << ""
                                              << "";
        QTest::newRow("open, password #") << "n"
                                          << "OPEN"
                                          << "#"
                                          << "";
    }
    void checkInput()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, auth);
        QFETCH(QString, password);
        QFETCH(QString, tip);
        Page p(QString(), CWifiOnlineThread::kIntervalMs);
        // CheckInput looks at the address fields too. Without valid texts there, the rows that
        // should pass would fail over an address.
        p.FillAddresses();
        p.SelectAuth(auth);
        p.Edit("lineEdit_ssid")->setText(ssid);
        p.Edit("lineEdit_password")->setText(password);
        // The return value and the tip must agree: an accepted input returns true and leaves the
        // tip empty, a refused one returns false and names the reason.
        QCOMPARE(p.page.CheckInput(), tip.isEmpty());
        QCOMPARE(p.Tip()->text(), tip);
    }

    // Each address field's text is checked in turn with its own message.
    void checkInputAddresses()
    {
        Page p(QString(), CWifiOnlineThread::kIntervalMs);
        // With an open network and a short name, the name and password checks pass, so what is
        // left to fail is the address under test.
        p.SelectAuth("OPEN");
        p.Edit("lineEdit_ssid")->setText("n");
        const QList<QPair<const char *, QString>> fields {
            { "lineEdit_ipv4Adderss", "IPv4 address error!" },
            { "lineEdit_ipv4Mask", "IPv4 subnet mask error!" },
            { "lineEdit_ipv4Gateway", "IPv4 gatway error!" },
            { "lineEdit_firstDNS", "DNS1 error!" },
            { "lineEdit_secondDNS", "DNS2 error!" },
        };
        for (const auto &field : fields) {
            p.FillAddresses();
            // Well formed except for the first number, which is over the 255 that one part of an
            // IPv4 address can hold.
            p.Edit(field.first)->setText("256.1.1.1");
            QVERIFY(!p.page.CheckInput());
            QCOMPARE(p.Tip()->text(), field.second);
        }
    }

    void checkRecord_data()
    {
        QTest::addColumn<int>("ipdhcp");
        QTest::addColumn<int>("dnsdhcp");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("tip");
        // Automatic DNS is set on purpose beside a static address: the record passes, and
        // checkRecord then expects dnsdhcp to have been turned to 0.
        QTest::newRow("static") << 0 << 1 << "192.168.1.10"
                                << "255.255.255.0"
                                << "192.168.1.1"
                                << "";
        QTest::newRow("host part zero") << 0 << 0 << "192.168.1.0"
                                        << "255.255.255.0"
                                        << "192.168.1.1"
                                        << "Invalid IP";
        QTest::newRow("host part all ones") << 0 << 0 << "192.168.1.255"
                                            << "255.255.255.0"
                                            << "192.168.1.1"
                                            << "Invalid IP";
        // The one bits of a subnet mask must be contiguous from the top; here a zero byte lies
        // between two full ones.
        QTest::newRow("mask") << 0 << 0 << "192.168.1.10"
                              << "255.0.255.0"
                              << "192.168.1.1"
                              << "Invalid SubMask";
        QTest::newRow("gateway elsewhere") << 0 << 0 << "192.168.1.10"
                                           << "255.255.255.0"
                                           << "192.168.2.1"
                                           << "IP and gateway not in the same subnet";
        // All-zero addresses would not do for a static setup. They pass because the camera gets
        // its addresses by DHCP, and dnsdhcp keeps its 1.
        QTest::newRow("dhcp, nothing looked at") << 1 << 1 << "0.0.0.0"
                                                 << "0.0.0.0"
                                                 << "0.0.0.0"
                                                 << "";
    }
    void checkRecord()
    {
        QFETCH(int, ipdhcp);
        QFETCH(int, dnsdhcp);
        QFETCH(QString, ip);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, tip);
        Page p(QString(), CWifiOnlineThread::kIntervalMs);
        NSD_WIFI_STA_MODE_CFG_S record {};
        record.ipdhcp = uint8_t(ipdhcp);
        record.dnsdhcp = uint8_t(dnsdhcp);
        record.ip = MERZAN::IpToHostOrder(ip.toStdString());
        record.submask = MERZAN::IpToHostOrder(mask.toStdString());
        record.gateway = MERZAN::IpToHostOrder(gateway.toStdString());
        QCOMPARE(p.page.CheckRecord(&record), tip.isEmpty());
        QCOMPARE(p.Tip()->text(), tip);
        // CheckRecord may change the record it is given, not just judge it, so a caller must write
        // the record as it stands after the call. The change is looked at for accepted records
        // alone.
        if (tip.isEmpty())
            QCOMPARE(int(record.dnsdhcp), ipdhcp == 0 ? 0 : dnsdhcp); // static goes with static DNS
    }

    void applyScanItem_data()
    {
        QTest::addColumn<int>("wpatype");
        QTest::addColumn<int>("cipher");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("encryption");
        // Of the cipher numbers tried with WPA, 2 selects TKIP, while 0, 1 and 3 all end at CCMP.
        QTest::newRow("WPA, TKIP") << 1 << 2 << "WPA-PSK WPA2-PSK"
                                   << "TKIP";
        QTest::newRow("WPA, no cipher") << 1 << 0 << "WPA-PSK WPA2-PSK"
                                        << "CCMP";
        QTest::newRow("WPA, cipher 3") << 1 << 3 << "WPA-PSK WPA2-PSK"
                                       << "CCMP";
        QTest::newRow("WPA, WEP") << 1 << 1 << "WPA-PSK WPA2-PSK"
                                  << "CCMP";
        QTest::newRow("open") << 0 << 0 << "OPEN"
                              << "CCMP"; // the list of the earlier WPA refill, first item
    }
    void applyScanItem()
    {
        QFETCH(int, wpatype);
        QFETCH(int, cipher);
        Page p(QString(), CWifiOnlineThread::kIntervalMs);
        // Choosing WPA first fills the encryption list and shows its widgets, so the open row has
        // something to hide and a list whose first item can be checked.
        p.SelectAuth("WPA-PSK WPA2-PSK");
        p.Edit("lineEdit_password")->setText("old secret");
        const NSD_WIFI_SCAN_ITEM_S item = ScanItem("Office & Lab", wpatype, cipher);
        // The survey hands its choice over through a plain callback: the item as char *, the page
        // as the user pointer, 0 as the result. The casts serve that signature.
        QCOMPARE(FormParamWifi::ScanItemCallback(
                     reinterpret_cast<char *>(const_cast<NSD_WIFI_SCAN_ITEM_S *>(&item)), &p.page),
                 0);
        QCOMPARE(p.Edit("lineEdit_ssid")->text(), QString("Office & Lab"));
        QTEST(p.Combo("comboBox_authType")->currentText(), "auth");
        QTEST(p.Combo("comboBox_encryptMethod")->currentText(), "encryption");
        // The old password belonged to another network, so taking over a survey item must empty
        // the field.
        QVERIFY(p.Edit("lineEdit_password")->text().isEmpty());
        // isVisibleTo tells whether the widget would show if the page did, so the answer doesn't
        // depend on the page being on screen.
        QCOMPARE(p.Widget<QWidget>("widget_encrypt")->isVisibleTo(&p.page), wpatype != 0);

        // An item without a name changes nothing.
        const NSD_WIFI_SCAN_ITEM_S unnamed = ScanItem("", 1, 2);
        // The WPA type and cipher of this item are valid, which leaves the empty name as the
        // reason to ignore it.
        p.page.ApplyScanItem(&unnamed);
        QCOMPARE(p.Edit("lineEdit_ssid")->text(), QString("Office & Lab"));
    }

    // A load shows the record and the status at once; polling then reads every interval, and the
    // status line follows the camera; a stop ends the reads; a failed poll shows "not online".
    void pollerFollowsTheCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_ssid")->text(), QString("HomeNet"));
        QCOMPARE(p.Combo("comboBox_authType")->currentText(), QString("WPA-PSK WPA2-PSK"));
        QCOMPARE(p.Combo("comboBox_encryptMethod")->currentText(), QString("CCMP"));
        QVERIFY(p.Radio("radioButton_dhcp")->isChecked());
        QVERIFY(p.Radio("radioButton_autoDns")->isChecked());
        QCOMPARE(p.Status(), QString("Device is online!"));
        QCOMPARE(p.Widget<QLabel>("label_status")->styleSheet(),
                 QString("#label_status{color:rgb(0,170,255);}"));
        // One read is the load, so four mean at least three polls. The second camera must stay at
        // zero: polling concerns the page's own camera, not each ticked one.
        QTRY_VERIFY(Reads(fleet, 0) >= 4);
        QCOMPARE(Reads(fleet, 1), 0);

        SetStatus(fleet.Camera(0), 0);
        QTRY_COMPARE(p.Status(), QString("The device is not online!"));
        SetStatus(fleet.Camera(0), 1);
        QTRY_COMPARE(p.Status(), QString("Device is online!"));

        // The camera's status is still 1 here, but the connection closes before an answer, so the
        // offline text comes from the failed read. Once the fault is gone the poller recovers
        // without a new load.
        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        QTRY_COMPARE(p.Status(), QString("The device is not online!"));
        fleet.Camera(0).clearFaults();
        QTRY_COMPARE(p.Status(), QString("Device is online!"));

        emit p.page.StopWifiStaThread();
        // The count is taken after the thread has ended. Taken earlier, a read still under way
        // could raise it and look like a poll after the stop.
        QTRY_VERIFY(!p.page.OnlineThread().isRunning());
        const int stopped = Reads(fleet, 0);
        QTest::qWait(10 * kFastMs);
        QCOMPARE(Reads(fleet, 0), stopped);

        // The next load polls again.
        QVERIFY(p.Load());
        // The load accounts for one of the three new reads, so at least two come from the
        // restarted poller.
        QTRY_VERIFY(Reads(fleet, 0) >= stopped + 3);
    }

    // The regular interval: about every 2 s.
    void pollsEveryTwoSeconds()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0), CWifiOnlineThread::kIntervalMs);
        QVERIFY(p.Load());
        // With reads at about 0, 2 and 4 s the third arrives well within 6 s; a much slower poller
        // would run out of time.
        QTRY_COMPARE_WITH_TIMEOUT(Reads(fleet, 0), 3, 6000); // the load and two polls
        QTest::qWait(1000);
        // The next read is due about 2 s after the third, so one extra second normally adds none
        // and one is tolerated. A poller running every 400 ms would add two, reach 5 and fail.
        QVERIFY(Reads(fleet, 0) <= 4);
    }

    // A camera that logs out is looked for again after the pause: no spinning, no report.
    void loggedOutCameraIsNotPolled()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0), 100);
        QVERIFY(p.Load());
        QTRY_VERIFY(Reads(fleet, 0) >= 2);
        // The event drops the login on the program's side while the simulated camera would still
        // answer, so a quiet log shows that the poller holds back by itself.
        fleet.Device(0)->OnNetEvent(nullptr, fleet.Camera(0).httpPort(), 0);
        QTRY_VERIFY(!fleet.Device(0)->IsLogin());
        const int reads = Reads(fleet, 0);
        QTest::qWait(500);
        // One more read is allowed for a poll already under way at the logout. At 100 ms, the wait
        // of 500 ms would otherwise show about five.
        QVERIFY(Reads(fleet, 0) <= reads + 1);
        QVERIFY(p.page.OnlineThread().isRunning());
        // Without a login there is no poll result, so the last status stays, unlike after a failed
        // read, which shows the offline text.
        QCOMPARE(p.Status(), QString("Device is online!"));
    }

    // A static address goes to the current camera alone, after the warning, with static DNS; a
    // DHCP record goes to both.
    void saveTargets()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Radio("radioButton_staticIp")->click();
        p.FillAddresses();
        // Nine characters pass the password rule, and the text is distinctive enough to search for
        // in the request below.
        p.Edit("lineEdit_password")->setText("newpass12");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("The static address is written to the current device only."));
        QCOMPARE(boxes.last().type, 1);
        QCOMPARE(fleet.Writes(1, kSet), 0);
        const QList<SimLogEntry> written = fleet.Camera(0).log().http(QLatin1String(kSet));
        QCOMPARE(written.size(), 1);
        QCOMPARE(Written(written.first(), "ipdhcp"), QString("0"));
        // Automatic DNS came with the load and was not touched by the test, so this 0 is the work
        // of the save itself.
        QCOMPARE(Written(written.first(), "dnsdhcp"), QString("0"));
        QCOMPARE(Written(written.first(), "ip"), QString("192.168.1.10"));
        QCOMPARE(Written(written.first(), "ssid"), QString("HomeNet"));
        // The status is the camera's own report and must not be written back. The next check makes
        // sure that the typed password doesn't appear in the request as plain text.
        QVERIFY(!written.first().data.contains("status="));
        QVERIFY(!written.first().data.contains("newpass12"));
        QTRY_VERIFY(p.Radio("radioButton_staticIp")->isChecked()); // reloaded

        // A successful save reloads the page. Clicking before the reload ends could have the
        // choices overwritten by the loaded record.
        QTRY_VERIFY(p.page.IsLoaded());
        p.Radio("radioButton_dhcp")->click();
        p.Radio("radioButton_autoDns")->click();
        p.Save();
        // Still the one box from the static save: a DHCP record raises no warning. Camera 0 now
        // has two writes, camera 1 just this one.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(fleet.Writes(0, kSet), 2);
        QCOMPARE(fleet.Writes(1, kSet), 1);
        const SimLogEntry dhcp = fleet.Camera(1).log().http(QLatin1String(kSet)).first();
        QCOMPARE(Written(dhcp, "ipdhcp"), QString("1"));
        QCOMPARE(Written(dhcp, "dnsdhcp"), QString("1"));
        QCOMPARE(dhcp.data, fleet.Camera(0).log().http(QLatin1String(kSet)).last().data);
    }

    // An open network saves the password and cipher it loaded, whatever the hidden field holds.
    void openSaveKeepsLoadedPassword()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Read before the save, in the form the camera stores, because that is the form the
        // request must carry back.
        const QString loadedPwd = Fixture(fleet.Camera(0), "pwd");
        p.SelectAuth("OPEN");
        QVERIFY(!p.Widget<QWidget>("widget_encrypt")->isVisible());
        p.Edit("lineEdit_password")->clear();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry written = fleet.Camera(0).log().http(QLatin1String(kSet)).first();
        QCOMPARE(Written(written, "authtype"), QString("0"));
        QCOMPARE(Written(written, "pwd"), loadedPwd);
        QCOMPARE(Written(written, "pairwise"), QString("2"));
    }

    // The password is readable only while "view" is held.
    void passwordView()
    {
        Page p(QString(), CWifiOnlineThread::kIntervalMs);
        QLineEdit *password = p.Edit("lineEdit_password");
        auto *view = p.Widget<QPushButton>("pushButton_passwordView");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Press and release are sent apart, since a full click would be over before the visible
        // state could be checked.
        QTest::mousePress(view, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QTest::mouseRelease(view, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    // A save after a load that found the camera offline, or with nothing ticked, sends nothing.
    void refusedSaves()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        p.page.Load();
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        // A failed load must not start polling, and the save after it is refused with a tip
        // instead of a second message box.
        QVERIFY(!p.page.OnlineThread().isRunning());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));

        fleet.Camera(0).clearFaults();
        QVERIFY(p.Load());
        // The page is loaded by now, so the missing tick is the one thing that can stop this save.
        DeviceToolsApp::SetAllChecked(false);
        p.Save();
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        // Leaves time for a write that was sent by mistake to reach the log. The zero below covers
        // both refused saves.
        QTest::qWait(50);
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // The page goes away while its poller reads.
    void destroyedWhilePolling()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        // At 1 ms the poller is reading nearly all the time, so the deletion is likely to fall
        // into a read. The page is on the heap to be deleted while the cameras still run.
        auto *p = new Page(fleet.Mac(0), 1);
        QVERIFY(p->Load());
        QTRY_VERIFY(Reads(fleet, 0) >= 3);
        delete p;
        // Counted right after the delete: the destructor has to end the poller before it returns,
        // or later reads would show up during the wait.
        const int reads = Reads(fleet, 0);
        QTest::qWait(100);
        QCOMPARE(Reads(fleet, 0), reads);
    }
};

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(WifiPageTest)
#include "wifi_page_test.moc"
