// The "WIFIAP" page: its save checks, the channel it shows and writes back, what reaches each
// ticked camera, and the client count polled from a load until a stop or the clients list.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamwifiap.h"
#include "device_tools/pages/network/formparamwifiapconnect.h"
#include "device_tools/uihelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const char kGet[] = "/cgi/network.cgi?get=wifiap";
const char kSet[] = "/cgi/network.cgi?set=wifiap";
const char kClients[] = "/cgi/network.cgi?get=wifi_apconnect";
// The page's poll interval unless a test passes another; a wait of 10 * kFastMs, 400 ms, spans
// about ten of them.
constexpr int kFastMs = 40;

QByteArray ApBody(int channel)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<wifiap on=\"1\" channel=\""
        + QByteArray::number(channel)
        + "\" connectnum=\"2\" gateway=\"192.168.10.1\" ssid=\"IPC-AP\" pwd=\"2cf328924f10911da27346d5\" />\n"
          "</root>\n";
}

// Puts the count straight into the simulated camera's parameters under the key of a write; later
// reads then return it.
void SetCount(SimCamera &camera, int count)
{
    camera.params().write(QLatin1String(kSet),
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<wifiap connectnum=\""
                              + QByteArray::number(count) + "\" />\n</root>\n");
}

// The attribute names and values of the access point element of a written request.
QMap<QString, QString> Attributes(const SimLogEntry &entry)
{
    QMap<QString, QString> attributes;
    // The word boundary keeps longer element names out, and only the first match is used. The
    // pairs must be in single quotes: on='1' channel='13' gives channel 13 and on 1, sorted by
    // name as QMap does.
    const QRegularExpression element("<wifiap\\b([^>]*)>");
    const QString inner = element.match(QString::fromUtf8(entry.data)).captured(1);
    QRegularExpressionMatchIterator it = QRegularExpression("(\\w+)='([^']*)'").globalMatch(inner);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        attributes.insert(m.captured(1), m.captured(2));
    }
    return attributes;
}

int Reads(PageFleet &fleet, const char *key = kGet)
{
    return fleet.Camera(0).log().http(QLatin1String(key)).size();
}

// The page under test with a poll interval of the test's choice and short ways to its widgets,
// found by object name.
struct Page : PageUnderTest<FormParamWifiAp>
{
    explicit Page(const QString &mac, int intervalMs = kFastMs)
        : PageUnderTest(mac)
    {
        // Set before any load, since a load is what starts the poller.
        page.ApThread().SetIntervalMs(intervalMs);
    }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Channel() { return Widget<QComboBox>("comboBox_channel"); }
    QString Count() { return Edit("lineEdit_connectionCount")->text(); }
    void Details() { Widget<QPushButton>("pushButton_search")->click(); }
};

} // namespace

// Each test builds its own page. Where it has cameras too, the fleet is declared before the page
// and so destroyed after it, which keeps the cameras there for as long as the poller may ask.
class WifiApPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void checkParam_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("tip"); // empty: passes
        const QString rule
            = "Password must be 8 to 16 characters long, including numbers, letters, or normal characters!";
        // 62 letters and a digit make 63, the longest SSID that passes; one more character is
        // refused.
        const QString ssid63 = QString(62, 'a') + '9';
        QTest::newRow("ssid 63") << ssid63 << "12345678"
                                 << "192.168.10.1"
                                 << "";
        QTest::newRow("ssid 64") << ssid63 + 'b' << "12345678"
                                 << "192.168.10.1"
                                 << "ssid error!";
        QTest::newRow("ssid empty") << ""
                                    << "12345678"
                                    << "192.168.10.1"
                                    << "ssid error!";
        QTest::newRow("password 16") << "ap" << QString(16, 'p') << "192.168.10.1"
                                     << "";
        // Lengths 8 to 16 pass: 12345678 above has 8, and this row and the next lie one outside.
        QTest::newRow("password 7") << "ap" << QString(7, 'p') << "192.168.10.1" << rule;
        QTest::newRow("password 17") << "ap" << QString(17, 'p') << "192.168.10.1" << rule;
        QTest::newRow("password with #") << "ap"
                                         << "abc#defgh"
                                         << "192.168.10.1" << rule;
        QTest::newRow("gateway of three parts") << "ap"
                                                << "12345678"
                                                << "192.168.1"
                                                << "Invalid default gateway!";
        QTest::newRow("gateway part 256") << "ap"
                                          << "12345678"
                                          << "256.1.1.1"
                                          << "Invalid default gateway!";
        // Four parts from 0 to 255 are enough, even when all are 0.
        QTest::newRow("gateway 0.0.0.0") << "ap"
                                         << "12345678"
                                         << "0.0.0.0"
                                         << "";
    }
    void checkParam()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, password);
        QFETCH(QString, gateway);
        QFETCH(QString, tip);
        // The check works without a camera, so the MAC stays empty.
        Page p { QString() };
        p.Edit("lineEdit_ssid")->setText(ssid);
        p.Edit("lineEdit_password")->setText(password);
        p.Edit("lineEdit_gateway")->setText(gateway);
        // The result and the tip go together: true with no tip, false with the message.
        QCOMPARE(p.page.CheckParam(), tip.isEmpty());
        QCOMPARE(p.Tip()->text(), tip);
    }

    // The SSID field takes ASCII letters and digits only.
    void ssidValidator()
    {
        Page p { QString() };
        QLineEdit *ssid = p.Edit("lineEdit_ssid");
        // Typed, because a validator does not stop setText(). Blank, hyphen, underscore and
        // exclamation mark drop out.
        QTest::keyClicks(ssid, "Ab 1-_!z");
        // An accented e, sent as a raw key event. Unicode counts it as a letter, so it tells ASCII
        // letters from letters in general.
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xe9)));
        QApplication::sendEvent(ssid, &accented);
        QCOMPARE(ssid->text(), QString("Ab1z"));
    }

    void channel_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("items");
        // Auto and 1 to 13 make 14 items. Channel 14 is not among them until a camera reports it,
        // which makes 15.
        QTest::newRow("automatic") << 0 << "Auto" << 14;
        QTest::newRow("channel 13") << 13 << "13" << 14;
        QTest::newRow("channel 14") << 14 << "14" << 15;
    }
    // The loaded channel is shown and goes back unchanged; each camera receives one element with
    // the record's fields and no client count.
    void channel()
    {
        QFETCH(int, loaded);
        PageFleet fleet;
        // Only the first camera is loaded, but the save has to reach both.
        QVERIFY(
            fleet.StartPair([&](SimCameraConfig &config) { config.fixtureBodies[kGet] = ApBody(loaded); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(p.Channel()->currentText(), "shown");
        QTEST(p.Channel()->count(), "items");
        QCOMPARE(p.Count(), QString("2"));
        p.Edit("lineEdit_password")->setText("newpass12");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int position = 0; position < 2; ++position) {
            const QList<SimLogEntry> written = fleet.Camera(position).log().http(QLatin1String(kSet));
            QCOMPARE(written.size(), 1);
            const QMap<QString, QString> attributes = Attributes(written.first());
            // QMap returns its keys sorted, hence this order. connectnum, which the camera
            // reports, must not be sent back.
            QCOMPARE(attributes.keys(), QStringList({ "channel", "gateway", "on", "pwd", "ssid" }));
            QCOMPARE(attributes.value("channel"), QString::number(loaded));
            QCOMPARE(attributes.value("gateway"), QString("192.168.10.1"));
            QCOMPARE(attributes.value("ssid"), QString("IPC-AP"));
            // The password goes out as lower case hex digits, and the typed text must not appear
            // anywhere in the request body.
            QVERIFY(QRegularExpression("^[0-9a-f]+$").match(attributes.value("pwd")).hasMatch());
            QVERIFY(!written.first().data.contains("newpass12"));
        }

        // A channel the user picks replaces the loaded one; "Auto" writes 0.
        QTRY_VERIFY(p.page.IsLoaded());
        p.Channel()->setCurrentIndex(0);
        p.Save();
        QCOMPARE(Attributes(fleet.Camera(1).log().http(QLatin1String(kSet)).last()).value("channel"),
                 QString("0"));
    }

    // The count follows the camera; a failed poll shows 0; a logged-out camera keeps the last
    // value.
    void countFollowsTheCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Count(), QString("2"));
        SetCount(fleet.Camera(0), 3);
        QTRY_COMPARE(p.Count(), QString("3"));
        QCOMPARE(fleet.Camera(1).log().http(QLatin1String(kGet)).size(), 0);

        // The count in the camera stays 3 during the fault, so 3 returns with the first good poll.
        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        QTRY_COMPARE(p.Count(), QString("0"));
        fleet.Camera(0).clearFaults();
        QTRY_COMPARE(p.Count(), QString("3"));

        // Reports the camera as disconnected, which ends its login.
        fleet.Device(0)->OnNetEvent(nullptr, fleet.Camera(0).httpPort(), 0);
        QTRY_VERIFY(!fleet.Device(0)->IsLogin());
        QTest::qWait(3 * kFastMs); // a poll under way when the camera went offline ends first
        QCOMPARE(p.Count(), QString("3"));
        // If polling went on against the logged-out camera, the 5 would show within these ten
        // intervals.
        SetCount(fleet.Camera(0), 5);
        QTest::qWait(10 * kFastMs);
        QCOMPARE(p.Count(), QString("3"));
    }

    // The regular interval: about every 2 s.
    void pollsEveryTwoSeconds()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0), CApConnectThread::kIntervalMs);
        QVERIFY(p.Load());
        QTRY_COMPARE_WITH_TIMEOUT(Reads(fleet), 3, 6000); // the load and two polls
        QTest::qWait(1000);
        // One more poll may fall into the extra second; an interval of a quarter second would add
        // about four.
        QVERIFY(Reads(fleet) <= 4);
    }

    // A stop pauses polling; the next load resumes it.
    void stopAndResume()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTRY_VERIFY(Reads(fleet) >= 3);
        emit p.page.StopWifiApThread();
        // Wait for the thread to end, or a poll under way could still add a read after the count
        // is taken.
        QTRY_VERIFY(!p.page.ApThread().isRunning());
        const int stopped = Reads(fleet);
        QTest::qWait(10 * kFastMs);
        QCOMPARE(Reads(fleet), stopped);
        QVERIFY(p.Load());
        // The load accounts for one of the three, so at least two polls followed it.
        QTRY_VERIFY(Reads(fleet) >= stopped + 3);
    }

    // "Details": one list of the screen's share, no polling while it is open, polling again for
    // the page's camera after it closed.
    void detailsPausesPolling()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Details();
        const QList<FormParamWifiApConnect *> open = OpenPopups<FormParamWifiApConnect>();
        QCOMPARE(open.size(), 1);
        FormParamWifiApConnect *list = open.first();
        const QRect available = UiHelper::screenRect(true);
        // Half the width, cut to a whole number, and 0.6 of the height, rounded: 1366 by 728 gives
        // 683 by 437, as 436.8 rounds up.
        QCOMPARE(list->size(), QSize(available.width() / 2, int(std::lround(available.height() * 0.6))));
        QCOMPARE(list->window()->windowTitle(), QString("WIFI Connections"));
        p.Details();
        QCOMPARE(OpenPopups<FormParamWifiApConnect>().size(), 1);
        QTRY_COMPARE(Reads(fleet, kClients), 1);
        // The poller stops some time after the click, so the reads are counted once it has ended.
        QTRY_VERIFY(!p.page.ApThread().isRunning());
        const int reads = Reads(fleet);
        QTest::qWait(10 * kFastMs);
        QCOMPARE(Reads(fleet), reads);

        // Changed while nothing polls, so the page can show 4 only if polling started again after
        // the close.
        SetCount(fleet.Camera(0), 4);
        list->window()->close();
        QTRY_VERIFY(OpenPopups<FormParamWifiApConnect>().isEmpty());
        QTRY_COMPARE(p.Count(), QString("4"));
        QCOMPARE(boxes.count(), 0);

        DeviceToolsApp::SetAllChecked(false);
        p.Details();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QVERIFY(OpenPopups<FormParamWifiApConnect>().isEmpty());
    }

    // A save after a load that failed, or with nothing ticked, sends nothing.
    void refusedSaves()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        // The box is compared at once, so the load has to be finished, failure included, when
        // Load() returns.
        p.page.Load();
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.page.ApThread().isRunning());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        fleet.Camera(0).clearFaults();
        QVERIFY(p.Load());
        DeviceToolsApp::SetAllChecked(false);
        // A password that passes the check leaves the missing ticks as the only reason to refuse.
        p.Edit("lineEdit_password")->setText("newpass12");
        p.Save();
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        // The short wait catches a write sent late; the sum covers both refused saves and both
        // cameras.
        QTest::qWait(50);
        QCOMPARE(fleet.Writes(0, kSet) + fleet.Writes(1, kSet), 0);
    }

    // The password is readable only while "View" is held.
    void passwordView()
    {
        Page p { QString() };
        QLineEdit *password = p.Edit("lineEdit_password");
        auto *view = p.Widget<QPushButton>("pushButton_passwordView");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Press and release are sent apart, since a click would be over before the visible state
        // could be checked.
        QTest::mousePress(view, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QTest::mouseRelease(view, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
    }

    // The page goes away while its poller reads, with the clients list open.
    void destroyedWhilePolling()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        // Polls of 1 ms make it likely that the delete falls into a read. On the heap, the page
        // can go while the cameras stay.
        auto *p = new Page(fleet.Mac(0), 1);
        QVERIFY(p->Load());
        QTRY_VERIFY(Reads(fleet) >= 3);
        delete p;
        // Taken right after the delete: the destructor must have waited for the poller, or a late
        // read would change the number.
        const int reads = Reads(fleet);
        QTest::qWait(100);
        QCOMPARE(Reads(fleet), reads);
    }
};

QTEST_MAIN(WifiApPageTest)
#include "wifi_ap_page_test.moc"
