// The "RTSP" page against simulated cameras: the stream and snapshot addresses, the RTSPS port
// of 0, the input checks and the port check, the save to the current camera alone, identifiers
// sent back byte for byte.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/platform/formparamrtsp.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/searchdef.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Each string is the key for a camera's canned body, its log and its faults. The last three name
// the reads that the port check makes before a save.
const char kGet[] = "/cgi/network.cgi?get=rtsp";
const char kSet[] = "/cgi/network.cgi?set=rtsp";
const char kGetNet[] = "/cgi/network.cgi?get=net";
const char kGetHik[] = "/cgi/network.cgi?get=hik";
const char kGetMeari[] = "/cgi/network.cgi?get=meari";

QByteArray RtspBody(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtsp " + attributes + " />\n</root>\n";
}

struct Page : PageUnderTest<FormParamRtsp>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    // Hides the Type of the base. Clearing and then inserting runs the text through the field's
    // validator and length limit, whereas setText would skip the validator.
    void Type(const char *name, const QString &text)
    {
        Edit(name)->clear();
        Edit(name)->insert(text);
    }
    // The lines of a help label as the user reads them.
    QStringList Lines(const char *label)
    {
        const QString text = Widget<QLabel>(label)->text();
        // The 12 below is the length of these three breaks. A label that does not start with them
        // gives an empty list, which then fails the comparison.
        if (!text.startsWith("<br><br><br>"))
            return {};
        QStringList lines = text.mid(12).split("<br>");
        // The split comes before the unescaping, so an escaped break inside an address does not
        // start a new line. The ampersand is replaced last: "&amp;lt;" then ends as "&lt;", as the
        // user sees it, and not as "<".
        for (QString &line : lines)
            line.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        return lines;
    }
};

// Asks the device object and not the page, which gives the tests an independent value to compare
// with. The struct starts zeroed, so a read that fills in nothing yields 0.
quint16 HttpPort(PageFleet &fleet, int position)
{
    NSD_NET_CFG_S net {};
    fleet.Device(position)->GetParam(NSD_PARAM_NET, &net, 0, 0);
    return net.http;
}

// Keeps the order of the log and its repeats, since the tests compare sequences. Writes and other
// reads are dropped.
QStringList ReadKeys(PageFleet &fleet, int position)
{
    QStringList keys;
    for (const SimLogEntry &entry : fleet.Camera(position).log().http()) {
        if (QStringList({ kGet, kGetNet, kGetHik, kGetMeari }).contains(entry.key))
            keys << entry.key;
    }
    return keys;
}

} // namespace

class RtspPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // The default addresses before a load; a loaded RTSPS port of 0 shows 0, stands for 322 in
    // the addresses and goes back as 0.
    void addressesAndRtspsZero()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            // Port 5540 differs from the default 554, so the addresses after the load cannot pass
            // by still showing the defaults.
            config.fixtureBodies[kGet]
                = RtspBody("port=\"5540\" rtspsport=\"0\" authorized=\"1\" mtu=\"1400\"");
        }));
        Page p(fleet.Mac(0));
        // No camera has been read at this point, so the address and the ports 554 and 80 are the
        // page's own defaults.
        QCOMPARE(p.Lines("label_right_pathTips").first(), QString("rtsp://192.168.0.103:554/media/live/1/1"));
        QCOMPARE(p.Lines("label_right_pathTips").last(),
                 QString("http://192.168.0.103:80/cgi/special.cgi?act=snapshot&stream=1"));
        QCOMPARE(p.Lines("label_left_pathTips").first(), QString("1.RTSP main stream path:"));
        // One caption for each of the six addresses on the right; the two labels are read side by
        // side.
        QCOMPARE(p.Lines("label_left_pathTips").size(), 6);

        QVERIFY(p.Load());
        const QString ip = fleet.Camera(0).ip();
        const QString http = QString::number(HttpPort(fleet, 0));
        QCOMPARE(p.Edit("lineEdit_rtsps_port")->text(), QString("0"));
        // The field shows 0 while lines three and four use 322. The media paths count streams from
        // 1 and the snapshot addresses from 0.
        QCOMPARE(
            p.Lines("label_right_pathTips"),
            QStringList({ "rtsp://" + ip + ":5540/media/live/1/1", "rtsp://" + ip + ":5540/media/live/1/2",
                          "rtsps://" + ip + ":322/media/live/1/1", "rtsps://" + ip + ":322/media/live/1/2",
                          "http://" + ip + ":" + http + "/cgi/special.cgi?act=snapshot&stream=0",
                          "http://" + ip + ":" + http + "/cgi/special.cgi?act=snapshot&stream=1" }));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // The 322 is a matter of display; writing it back would change a setting the user did not
        // touch.
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "rtspsport"), QString("0"));
    }

    // The new ports show at once after a save; the snapshot lines keep the loaded HTTP port.
    void addressesAfterSave()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Taken before the save, as the value the snapshot lines have to keep.
        const QString http = QString::number(HttpPort(fleet, 0));
        p.Type("lineEdit_port", "5541");
        p.Type("lineEdit_rtsps_port", "3221");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QStringList lines = p.Lines("label_right_pathTips");
        QVERIFY2(lines.at(0).contains(":5541/") && lines.at(1).contains(":5541/"),
                 qPrintable(lines.join(' ')));
        QVERIFY(lines.at(2).contains(":3221/") && lines.at(3).contains(":3221/"));
        QVERIFY(lines.at(4).contains(":" + http + "/") && lines.at(5).contains(":" + http + "/"));
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenAttribute(write, "port"), QString("5541"));
        QCOMPARE(WrittenAttribute(write, "rtspsport"), QString("3221"));
    }

    // After a save the device reads its RTSP port back: previews and live view open the new one
    // at once. The other ticked camera gets nothing and keeps its port.
    void portReadBack()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Fixes the starting value, so that the 8554 below can be put down to the save.
        QCOMPARE(fleet.Device(0)->GetRtspPort(), 554);
        // Without the clearing, the RTSP read of the load would still be in the log and blur the
        // order checked below.
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Type("lineEdit_port", "8554");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(fleet.Device(0)->GetRtspPort(), 8554);
        const QStringList keys = ReadKeys(fleet, 0);
        // The port check begins with the net read, and the read-back has to come later. Taking the
        // last RTSP read finds the read-back; if there were none, the index of -1 would fail the
        // test.
        QVERIFY2(keys.lastIndexOf(kGet) > keys.indexOf(kGetNet), qPrintable(keys.join(' ')));
        QCOMPARE(fleet.Writes(0, kSet), 1);
        QCOMPARE(fleet.Writes(1, kSet), 0);
        QCOMPARE(fleet.Device(1)->GetRtspPort(), 554);
    }

    // The camera's address text is shown as text, never as markup.
    void addressShownAsText()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        DeviceSearchRecord search {};
        fleet.Device(0)->GetSearchInfo(&search);
        // Stands in for a camera that reports markup as its address. It is put into the search
        // record before the page is built, so the load picks it up.
        std::strcpy(search.ip, "<a href=x>y");
        fleet.Device(0)->UpdateSearchInfo(&search, search.port);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Looks at the raw label text, because Lines undoes the escaping and would make escaped
        // and plain markup look alike. The address has to appear as "&lt;a href=x&gt;y", followed
        // by the port.
        const QString text = p.Widget<QLabel>("label_right_pathTips")->text();
        QVERIFY2(!text.contains("<a") && text.contains("rtsp://&lt;a href=x&gt;y:554/"), qPrintable(text));
    }

    // A failed ports read after a good RTSP read empties and disables the inputs (nothing half
    // read stays in view), says why and makes the save refuse.
    void failedNetReadBlanksWidgets()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const QStringList lines = p.Lines("label_right_pathTips");
        // Leaves unsaved edits in the page, so the test also shows that a failed load drops them
        // instead of keeping 6000 in view.
        p.Type("lineEdit_port", "6000");
        p.Widget<QCheckBox>("checkBox_authorized")->setChecked(false);
        // The RTSP read still works and the ports read fails, so the page holds half of its data
        // when it has to give up. The single RTSP request counted below confirms that it got that
        // far.
        fleet.Camera(0).setFault(kGetNet, *SimFault::parse("code:1"));
        fleet.Camera(0).log().clear();
        p.page.Load();
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(p.Edit("lineEdit_port")->text(), QString());
        QVERIFY(!p.Edit("lineEdit_port")->isEnabled());
        QVERIFY(!p.Widget<QCheckBox>("checkBox_authorized")->isEnabled());
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // The help lines are not blanked with the inputs; they stay as the last good load left
        // them.
        QCOMPARE(p.Lines("label_right_pathTips"), lines);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // Refusals in their order; the emptied field shows its loaded value again; nothing is sent.
    void inputRefusals_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("mtu");
        QTest::addColumn<QString>("rtsps");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("refilled"); // the field shown again, "name=text"
        // All three fields are empty, so the tip and the refilled field show that the RTSP port is
        // checked first. The next row fills it in and reaches the MTU, and the one after that
        // reaches the RTSPS port.
        QTest::newRow("empty port") << ""
                                    << ""
                                    << ""
                                    << "The port in error!"
                                    << "lineEdit_port=554";
        QTest::newRow("empty mtu") << "5541"
                                   << ""
                                   << ""
                                   << "The mtu in error!"
                                   << "lineEdit_mtu=1400";
        // The tip is the same as for the RTSP port, so the refilled field is what tells the two
        // apart.
        QTest::newRow("empty rtsps") << "5541"
                                     << "1500"
                                     << ""
                                     << "The port in error!"
                                     << "lineEdit_rtsps_port=322";
        // This clash is between two typed values, not with a port the camera reports. Nothing is
        // refilled here, and the empty last column skips that check.
        QTest::newRow("rtsps as the rtsp port") << "5541"
                                                << "1500"
                                                << "5541"
                                                << "Port in use!"
                                                << "";
        // "http" is a marker and not a value: the camera's HTTP port is known once the fleet runs,
        // so the test body puts in the number.
        QTest::newRow("rtsps as the http port") << "5541"
                                                << "1500"
                                                << "http"
                                                << "Port in use!"
                                                << "";
        QTest::newRow("rtsp as the http port") << "http"
                                               << "1500"
                                               << "322"
                                               << "Port in use!"
                                               << "";
        QTest::newRow("rtsp as the hik port") << "7660"
                                              << "1500"
                                              << "322"
                                              << "Port in use!"
                                              << "";
        QTest::newRow("reserved 8045") << "8045"
                                       << "1500"
                                       << "322"
                                       << "Port in use!"
                                       << "";
        // The RTSP port is free here, so the refusal shows that the RTSPS port goes through the
        // reserved list as well.
        QTest::newRow("rtsps reserved 22") << "5541"
                                           << "1500"
                                           << "22"
                                           << "Port in use!"
                                           << "";
    }
    void inputRefusals()
    {
        QFETCH(QString, port);
        QFETCH(QString, mtu);
        QFETCH(QString, rtsps);
        QFETCH(QString, tip);
        QFETCH(QString, refilled);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const QString http = QString::number(HttpPort(fleet, 0));
        p.Type("lineEdit_port", port == "http" ? http : port);
        p.Type("lineEdit_mtu", mtu);
        p.Type("lineEdit_rtsps_port", rtsps == "http" ? http : rtsps);
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        // Splits "lineEdit_port=554" into the field's name and the text it must show again.
        if (!refilled.isEmpty())
            QCOMPARE(p.Edit(qPrintable(refilled.section('=', 0, 0)))->text(), refilled.section('=', 1));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // The save reaches the current camera only, and needs a ticked camera after the port check.
    void currentCameraOnly()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The RTSP port stays at its loaded value and the save still succeeds, so the camera's own
        // port does not count as taken.
        p.Type("lineEdit_mtu", "1300");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(fleet.Writes(0, kSet), 1);
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "mtu"), QString("1300"));
        QCOMPARE(fleet.Writes(1, kSet), 0);

        QTest::qWait(50); // the reload after the save
        // The reload must be over before the log is cleared, or its reads would mix with those of
        // the second save.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        // A static call that changes the ticks of the whole application, so it unticks the current
        // camera along with the other.
        DeviceToolsApp::SetAllChecked(false);
        fleet.Camera(0).log().clear();
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        // The three reads show that the port check ran before the missing tick was noticed. The
        // RTSP record is not read, as the page holds those ports itself.
        QCOMPARE(ReadKeys(fleet, 0), QStringList({ kGetNet, kGetHik, kGetMeari }));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // Identifiers show as UTF-8 and an untouched one goes back byte for byte; a typed one is
    // sent as typed, an emptied one empty.
    void identifiers()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            // The bytes c3 a9 are one accented letter in UTF-8. The value 2 for authorized is
            // neither of the plain check box states and has to survive the save.
            config.fixtureBodies[kGet]
                = RtspBody("port=\"554\" rtspsport=\"322\" authorized=\"2\" mtu=\"1400\" "
                           "videoflag=\"caf\xc3\xa9\" audioflag=\"audio1\" "
                           "audiobackflag=\"back\"");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_videoFlag")->text(), QString::fromUtf8("caf\xc3\xa9"));
        // The limit counts characters and not bytes: the loaded text takes four of them and five
        // bytes.
        QCOMPARE(p.Edit("lineEdit_videoFlag")->maxLength(), 31);
        QVERIFY(!p.Widget<QCheckBox>("checkBox_authorized")->isChecked());
        p.Type("lineEdit_audioFlag", "track2");
        p.Edit("lineEdit_audioBackFlag")->clear();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        // Compares the raw bytes of the request, since a decoded string could hide a change of
        // encoding. The request quotes its attributes with single quotes, unlike the body above.
        QVERIFY2(write.data.contains("videoflag='caf\xc3\xa9'"), write.data.constData());
        QCOMPARE(WrittenAttribute(write, "audioflag"), QString("track2"));
        QCOMPARE(WrittenAttribute(write, "audiobackflag"), QString());
        // The box was shown unticked and left alone, so the loaded 2 goes back and not a 0 taken
        // from the box.
        QCOMPARE(WrittenAttribute(write, "authorized"), QString("2"));
    }
};

QTEST_MAIN(RtspPageTest)
#include "rtsp_page_test.moc"
