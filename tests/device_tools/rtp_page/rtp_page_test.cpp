// The "RTP" page: the stream list and a stored stream outside it, the checks in their order, the
// MTU of 0, the save of one record to the ticked cameras.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/platform/formparamrtp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// These strings are the full path and query, and they serve as the key for a camera's canned body,
// its request log and its faults, so they must match the request text exactly.
const char kGet[] = "/cgi/network.cgi?get=rtp";
const char kSet[] = "/cgi/network.cgi?set=rtp";
const char kGetSys[] = "/cgi/devicemanage.cgi?get=sysinfo";

// The attributes go into the tag as they stand, so the caller writes the quotes and leaves an
// attribute out to get a camera that does not report it.
QByteArray RtpBody(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtp " + attributes + " />\n</root>\n";
}

// The returned change captures both arguments by value, so it stays valid after this call. It
// ignores the camera's position and gives the same two bodies to whichever camera it is applied
// to. The stream count goes into the system information and not into the RTP body, because the
// page builds its stream list from there.
PageFleet::Change Camera(int streamnum, const QByteArray &rtp)
{
    return [streamnum, rtp](int, SimCameraConfig &config) {
        config.fixtureBodies[kGetSys] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo "
                                        "channelnum=\"1\" streamnum=\""
            + QByteArray::number(streamnum) + "\" externaltype=\"0\" />\n</root>\n";
        config.fixtureBodies[kGet] = rtp;
    };
}

struct Page : PageUnderTest<FormParamRtp>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Streams() { return Widget<QComboBox>("comboBox_streamId"); }
};

} // namespace

class RtpPageTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the directory that PUBLIC points to exists for all the
    // tests and goes away afterwards.
    QTemporaryDir m_public;

private slots:
    // Qt Test runs this slot ahead of the other tests, so the variable is set before the first
    // page is built.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void addressRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("multicast") << "239.255.0.1" << true;
        // Zeros in front do not make a part octal or invalid; three digits are fine as long as the
        // value stays within 255.
        QTest::newRow("leading zeros") << "010.001.000.255" << true;
        QTest::newRow("three parts") << "239.255.0" << false;
        QTest::newRow("256") << "256.1.1.1" << false;
        QTest::newRow("empty") << "" << false;
        // The text is judged as it stands, without trimming.
        QTest::newRow("trailing blank") << "1.2.3.4 " << false;
    }
    void addressRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, good);
        QCOMPARE(PageChecks::IsIpv4Text(text), good);
    }

    // The stream list from the stream count; a stored stream outside it is one extra item, kept by
    // an untouched save; picking another item sends its number.
    void streams_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<QByteArray>("streamid");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        // Items are written as "text=number". A count of 3 lists streams 1 and 2, so the list ends
        // one below the count.
        QTest::newRow("stream 1") << 3 << QByteArray("1") << QStringList({ "Stream1=1", "Stream2=2" })
                                  << "Stream1";
        // The extra item goes after the listed ones, so Stream2 keeps index 1 here too, which the
        // second half of the test relies on.
        QTest::newRow("stream 0 not listed")
            << 3 << QByteArray("0") << QStringList({ "Stream1=1", "Stream2=2", "Stream0=0" }) << "Stream0";
        // A count of 1 lists nothing, which leaves the stored stream as the single item and skips
        // the second half of the test.
        QTest::newRow("empty list") << 1 << QByteArray("2") << QStringList({ "Stream2=2" }) << "Stream2";
    }
    void streams()
    {
        QFETCH(int, streamnum);
        QFETCH(QByteArray, streamid);
        QFETCH(QStringList, items);
        QFETCH(QString, current);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 },
                            Camera(streamnum,
                                   RtpBody("enable=\"2\" streamid=\"" + streamid
                                           + "\" rtpport=\"5004\" url=\"239.0.0.1\" mtu=\"1400\""))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_streamId"), items);
        QCOMPARE(p.Streams()->currentText(), current);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenAttribute(write, "streamid"), QString(streamid));
        // The page shows this field as a check box, yet the loaded 2 has to come back as 2 and not
        // be flattened to 1.
        QCOMPARE(WrittenAttribute(write, "enable"), QString("2"));
        if (items.size() > 1) {
            QTest::qWait(200); // the reload after the save
            // Index 1 is Stream2 in both rows that get here, hence the fixed "2" expected below.
            p.Streams()->setCurrentIndex(1);
            p.Save();
            QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "streamid"), QString("2"));
        }
    }

    // The checks in their order; an emptied port shows the loaded one again; nothing is sent.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("tip");
        // Both fields are wrong, so the tip shows which check comes first: the address, then the
        // port.
        QTest::newRow("bad address and empty port") << "239.255.0"
                                                    << ""
                                                    << "IP address error!";
        QTest::newRow("empty port") << "239.255.0.1"
                                    << ""
                                    << "The port in error!";
        // The port is well formed and collides with the RTSP port of the default camera, so this
        // row gets as far as asking the camera for its ports.
        QTest::newRow("port in use") << "239.255.0.1"
                                     << "554"
                                     << "Port in use!";
    }
    void inputChecks()
    {
        QFETCH(QString, url);
        QFETCH(QString, port);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Taken before anything is typed, as the value the emptied field has to return to.
        const QString loadedPort = p.Edit("lineEdit_port")->text();
        p.Type("lineEdit_url", url);
        p.Type("lineEdit_port", port);
        // Drops the requests of the load, so that the reads compared below belong to the save
        // alone.
        fleet.Camera(0).log().clear();
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        QCOMPARE(fleet.Writes(0, kSet), 0);
        if (tip == "The port in error!")
            QCOMPARE(p.Edit("lineEdit_port")->text(), loadedPort);
        if (tip == "Port in use!") {
            QStringList reads;
            for (const SimLogEntry &entry : fleet.Camera(0).log().http()) {
                if (entry.key.startsWith("/cgi/network.cgi?get="))
                    reads << entry.key;
            }
            // The port check reads these four in this order. The comparison is exact, so an
            // additional read, such as a reload of the RTP record after the refusal, would fail
            // it.
            QCOMPARE(reads,
                     QStringList({ "/cgi/network.cgi?get=net", "/cgi/network.cgi?get=meari",
                                   "/cgi/network.cgi?get=hik", "/cgi/network.cgi?get=rtsp" }));
        }
    }

    // A camera without an MTU (0, or none) saves and gets 0 back.
    void mtuZero_data()
    {
        QTest::addColumn<QByteArray>("mtu");
        // The leading blank separates this attribute from the url in front of it; the other row
        // adds nothing at all.
        QTest::newRow("zero") << QByteArray(" mtu=\"0\"");
        QTest::newRow("absent") << QByteArray();
    }
    void mtuZero()
    {
        QFETCH(QByteArray, mtu);
        PageFleet fleet;
        QVERIFY(fleet.Start(
            { 0 },
            Camera(3, RtpBody("enable=\"1\" streamid=\"1\" rtpport=\"5004\" url=\"239.0.0.1\"" + mtu))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_mtu")->text(), QString("0"));
        QVERIFY(p.Edit("lineEdit_mtu")->isReadOnly());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "mtu"), QString("0"));
    }

    // Three ticked cameras get one record with the fields typed and the current camera's MTU.
    void savedToTicked()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }, [](int position, SimCameraConfig &config) {
            // Builds a change for this one camera and applies it on the spot, which gives the
            // cameras MTUs of 1400, 1401 and 1402.
            Camera(3,
                   RtpBody("enable=\"0\" streamid=\"1\" rtpport=\"5004\" url=\"239.0.0.1\" mtu=\""
                           + QByteArray::number(1400 + position) + "\""))(position, config);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_url", "239.255.0.9");
        p.Type("lineEdit_port", "6000");
        // The cameras were loaded with enable 0, so one click turns it to the 1 expected below.
        p.Widget<QCheckBox>("checkBox_enable")->click();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1, 2 }) {
            const SimLogEntry write = fleet.Camera(camera).log().http(kSet).last();
            QCOMPARE(WrittenAttribute(write, "url"), QString("239.255.0.9"));
            QCOMPARE(WrittenAttribute(write, "rtpport"), QString("6000"));
            QCOMPARE(WrittenAttribute(write, "enable"), QString("1"));
            // Cameras 1 and 2 held 1401 and 1402; getting 1400 shows that the current camera's
            // record is sent whole instead of being merged into each camera's own.
            QCOMPARE(WrittenAttribute(write, "mtu"), QString("1400"));
        }
    }

    // One camera refusing makes the batch fail and lists it.
    void oneCameraRefuses()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        // The fault sits on the write alone, so the load still succeeds and the refusal first
        // shows up in the save.
        fleet.Camera(1).setFault(kSet, *SimFault::parse("code:1"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        // The camera that accepts still gets its write, although the batch as a whole is reported
        // as failed.
        QCOMPARE(fleet.Writes(0, kSet), 1);
        // Polls, since the status may arrive after Save returns. The entry carries the address of
        // the refusing camera and not that of the current one.
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList { "ShowConfigureStatus 1 " + fleet.Mac(1) });
    }

    // A save without a load of the current camera is refused.
    void saveAfterFailedLoad()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        // Set before the first load, so the page has no earlier record to fall back on.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        // Has to exist before the load, because the message box opens during it.
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        p.page.Load();
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }
};

QTEST_MAIN(RtpPageTest)
#include "rtp_page_test.moc"
