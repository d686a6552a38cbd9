// The "AlarmCenter" page against simulated cameras: what a load shows, the byte-exact write to
// every ticked camera, the checks before a save in their order and the port check's reads.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamalarmcenter.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/sdkcontext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QValidator>
#include <QtTest>

namespace {

const char kGet[] = "/cgi/network.cgi?get=alarm_center";
const char kSet[] = "/cgi/network.cgi?set=alarm_center";
const char kGetNet[] = "/cgi/network.cgi?get=net";
const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";
const char kGetHik[] = "/cgi/network.cgi?get=hik";
const char kGetMeari[] = "/cgi/network.cgi?get=meari";

QByteArray CenterBody(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<alarmcenter " + attributes
        + " />\n</root>\n";
}

struct Page : PageUnderTest<FormParamAlarmCenter>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Port() { return Widget<QLineEdit>("lineEdit_port"); }
    QLineEdit *Server() { return Widget<QLineEdit>("lineEdit_serverAddress"); }
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_enable"); }
};

bool StartWith(PageFleet &fleet, int count, const QByteArray &center = QByteArray())
{
    QList<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes << i;
    return fleet.Start(indexes, [&](int, SimCameraConfig &config) {
        if (!center.isEmpty())
            config.fixtureBodies[kGet] = center;
    });
}

} // namespace

class AlarmCenterPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // The fixture shows as loaded; a changed save reaches both ticked cameras byte for byte.
    void loadAndSaveToTicked()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 2));
        fleet.MakeCurrent(0);
        fleet.Device(1)->SetChecked(true);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Enable()->isChecked());
        QCOMPARE(p.Port()->text(), QString("7200"));
        QCOMPARE(p.Server()->text(), QString("center.example.com"));

        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Enable()->setChecked(true);
        p.Type("lineEdit_port", "7300");
        p.Type("lineEdit_serverAddress", "alarm&co.example.net");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QByteArray expected
            = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<alarmcenter open='1' "
              "port='7300' domain='alarm&amp;co.example.net' />\n</root>";
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            QCOMPARE(writes.first().data, expected);
        }
        // Only the current camera's ports were read, four reads in their order.
        QStringList reads;
        for (const SimLogEntry &entry : fleet.Camera(0).log().http()) {
            if (QStringList { kGetNet, kGetRtsp, kGetHik, kGetMeari }.contains(entry.key))
                reads << entry.key;
        }
        QCOMPARE(reads, (QStringList { kGetNet, kGetRtsp, kGetHik, kGetMeari }));
        QCOMPARE(fleet.Camera(1).log().http(kGetHik).size(), 0);
        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGet).size() == 1; })); // the reload
    }

    // open 2 loads unticked and goes back as 2; a port of 0 shows empty and stays empty when the
    // emptied field is refused; an address of 70 UTF-8 bytes is cut on a character boundary.
    void loadedValuesAndWidths()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1, CenterBody("open=\"2\" port=\"0\" domain=\"c.example.com\"")));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Enable()->isChecked());
        QCOMPARE(p.Port()->text(), QString());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("The port in error!"));
        QCOMPARE(p.Port()->text(), QString());
        QCOMPARE(fleet.Writes(0, kSet), 0);

        // 22 two-byte characters and 26 bytes more: 70 bytes, 48 characters.
        const QString server = QString(22, QChar(0x00e9)) + QString(26, 'a');
        QCOMPARE(server.toUtf8().size(), 70);
        // Typed one key at a time, the field takes the 63 bytes the record holds and no more.
        p.Type("lineEdit_serverAddress", "");
        for (const QChar c : server)
            p.Widget<QLineEdit>("lineEdit_serverAddress")->insert(QString(c));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_serverAddress")->text(), server.left(41));
        p.Type("lineEdit_port", "7300");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenAttribute(write, "open"), QString("2"));
        const QString cut = WrittenAttribute(write, "domain");
        QCOMPARE(cut, server.left(41)); // 22 * 2 + 19 = 63 bytes
        QCOMPARE(cut.toUtf8().size(), 63);
    }

    // The emptied port field gets the loaded value back.
    void emptyPortRestored()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_port", "");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("The port in error!"));
        QCOMPARE(p.Port()->text(), QString("7200"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // Only 1 to 65535 without leading zeros, five digits at most.
    void portField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("01") << "01" << false;
        QTest::newRow("65536") << "65536" << false;
        QTest::newRow("six digits") << "123456" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("65535") << "65535" << true;
    }
    void portField()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        FormParamAlarmCenter page(nullptr);
        auto *port = PageWidget<QLineEdit>(&page, "lineEdit_port");
        port->setFocus();
        QTest::keyClicks(port, text);
        QCOMPARE(port->text() == text, typed);
    }

    // The reserved ports and the camera's six own ports are refused; the camera's HTTPS and
    // multicast ports are not among them.
    void portsInUse()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1));
        NSD_NET_CFG_S net {};
        QCOMPARE(fleet.Device(0)->GetParam(NSD_PARAM_NET, &net, 0, 0), 0);
        const QList<quint16> reserved {
            22,   443,  65500, 3001, 3702, 60001, 60002, 60005, 60006, 9876, 1234,
            2234, 1235, 2235,  1236, 1237, 1238,  2238,  1239,  8200,  3704, 8045
        };
        QList<quint16> used = reserved;
        used << net.http << net.listen << net.update << 554 << 7660 << 8000;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        for (quint16 port : used) {
            p.Type("lineEdit_port", QString::number(port));
            p.Save();
            QVERIFY2(p.Tip()->text() == "Port in use!", qPrintable(QString::number(port)));
        }
        QCOMPARE(fleet.Writes(0, kSet), 0);
        p.Type("lineEdit_port", "5000"); // the multicast port
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
    }

    // A camera without the HIK service refuses nothing on its account; a silent HIK read fails
    // the check and nothing is written.
    void hikReadOutcomes()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) { config.missingKinds << kGetHik; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_port", "7660");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(fleet.Writes(0, kSet), 1);

        fleet.Camera(0).updateConfig([](SimCameraConfig &config) { config.missingKinds.clear(); });
        fleet.Camera(0).setFault(kGetHik, *SimFault::parse("silence"));
        NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(200);
        p.Type("lineEdit_port", "7301");
        p.Save();
        NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(0);
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Writes(0, kSet), 1);
    }

    // The checks in order: CJK text first, then the port; nothing ticked is told after the
    // check's four reads; a save before a successful load sends nothing.
    void refusals()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());

        p.Type("lineEdit_serverAddress", QString::fromUtf8("\xe4\xb8\xad.example.com"));
        p.Type("lineEdit_port", "");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Server address special characters exist!"));
        QCOMPARE(p.Port()->text(), QString()); // the port check did not run

        p.Type("lineEdit_serverAddress", "center.example.com");
        p.Type("lineEdit_port", "7301");
        DeviceToolsApp::SetAllChecked(false);
        fleet.Camera(0).log().clear();
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Camera(0).log().http(kGetMeari).size(), 1);
        QCOMPARE(fleet.Writes(0, kSet), 0);

        // A failed load makes the earlier one void.
        DeviceToolsApp::SetAllChecked(true);
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        emit p.page.RequestParam();
        QVERIFY(WaitFor([&] { return boxes.count() == 2; }));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }
};

QTEST_MAIN(AlarmCenterPageTest)
#include "alarm_center_page_test.moc"
