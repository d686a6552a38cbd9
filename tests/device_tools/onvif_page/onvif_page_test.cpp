// The "ONVIF" page: what a load shows, switches and identification that go back as read, the
// save of the switches and of the identification (with the reboot) to every ticked camera, each
// keeping its own host name and WLAN address, and saves refused without the reads they need.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/platform/formparamonvif.h"

#include <tinyxml.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kGet[] = "/cgi/network.cgi?get=onvif";
const char kSet[] = "/cgi/network.cgi?set=onvif";
const char kGetEx[] = "/cgi/network.cgi?get=onvifex";
const char kSetEx[] = "/cgi/network.cgi?set=onvifex";
const char kReboot[] = "/cgi/devicemanage.cgi?act=reboot";
const char *const kBoxes[] = { "checkBox_enable",    "checkBox_talk",       "checkBox_syncTime",
                               "checkBox_syncParam", "checkBox_authorized", "checkBox_compatibleMode" };
const char *const kSwitches[]
    = { "on", "enabletalk", "synctime", "syncparam", "authorized", "compatiblemode" };

// The ONVIF answer of camera position: its own host name, WLAN address, company and metadata
// switch; the switches given as six values in the order of kSwitches.
QByteArray OnvifBody(int position, const QList<int> &switches, const QByteArray &location = "Lobby")
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<onvif";
    for (int i = 0; i < 6; ++i)
        body += QByteArray(" ") + kSwitches[i] + "=\"" + QByteArray::number(switches.value(i)) + "\"";
    const QByteArray n = QByteArray::number(position);
    body += " enablemeta=\"" + QByteArray::number(position % 2) + "\" companyname=\"Company" + n
        + "\" hostname=\"host" + n + "\" location=\"" + location + "\" wlanip=\"10.0.0." + n
        + "\" />\n</root>\n";
    return body;
}

QByteArray OnvifExBody(const QByteArray &manufacturer, const QByteArray &model, const QByteArray &hardware)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<onvif manufacturer=\"" + manufacturer
        + "\" hardware_name=\"" + model + "\" hardware_id=\"" + hardware + "\" firmware=\"V1\" />\n</root>\n";
}

SimFault Refused()
{
    SimFault fault;
    fault.code = 532226;
    return fault;
}

PageFleet::Change Cameras(const QList<int> &switches)
{
    return [switches](int position, SimCameraConfig &config) {
        config.fixtureBodies[kGet] = OnvifBody(position, switches);
        config.fixtureBodies[kGetEx] = OnvifExBody("Acme", "M-1", "HW-1");
    };
}

// The value of an attribute of the logged write's element, as the camera's XML parser reads it.
QString Parsed(const SimLogEntry &write, const char *name)
{
    TiXmlDocument doc;
    doc.Parse(write.data.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *onvif = doc.RootElement() ? doc.RootElement()->FirstChildElement("onvif") : nullptr;
    const char *value = onvif ? onvif->Attribute(name) : nullptr;
    return value ? QString::fromUtf8(value) : QStringLiteral("<none>");
}

// The page's writes and reboots one camera saw, in order.
QStringList Changes(SimCamera &camera)
{
    QStringList keys;
    for (const SimLogEntry &entry : camera.log().http()) {
        if (entry.key == kSet || entry.key == kSetEx || entry.key == kReboot)
            keys << entry.key;
    }
    return keys;
}

struct Page : PageUnderTest<FormParamOnvif>
{
    using PageUnderTest::PageUnderTest;
    QCheckBox *Box(const char *name) { return Widget<QCheckBox>(name); }
    QLabel *CustomTip() { return Widget<QLabel>("label_tipMessageCustom"); }
    void SaveIdentity() { Widget<QPushButton>("pushButton_customSave")->click(); }
    QString Fields()
    {
        QStringList texts;
        for (const char *name : { "lineEdit_customLocation", "lineEdit_customManufacturer",
                                  "lineEdit_customModel", "lineEdit_customHardware" })
            texts << Widget<QLineEdit>(name)->text();
        return texts.join('|');
    }
};

} // namespace

class OnvifPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // Six boxes from kind 75 (a 2 shows clear), four fields from 75 and 172; an untouched switch
    // goes back as read, a ticked one as 1; the intercom row stays hidden.
    void loadShowsAndUntouchedSwitchesGoBack()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Cameras({ 2, 1, 1, 0, 1, 1 })));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QList<bool> shown;
        for (const char *box : kBoxes)
            shown << p.Box(box)->isChecked();
        QCOMPARE(shown, QList<bool>({ false, true, true, false, true, true }));
        QVERIFY(p.Widget<QWidget>("widget_talk")->isHidden());
        QCOMPARE(p.Fields(), QString("Lobby|Acme|M-1|HW-1"));
        // The English translation mends the source text's spelling.
        QCOMPARE(p.page.findChild<QLabel *>("label_customerTip")->text(),
                 QString("Tip: ONVIF identification parameter customization!"));

        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(Parsed(fleet.Camera(0).log().http(kSet).last(), "on"), QString("2"));
        p.Box("checkBox_enable")->click();
        p.Box("checkBox_syncTime")->click();
        p.Save();
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        QStringList sent;
        for (const char *name : kSwitches)
            sent << Parsed(write, name);
        QCOMPARE(sent, QStringList({ "1", "1", "0", "0", "1", "1" }));
        QCOMPARE(Changes(fleet.Camera(0)), QStringList({ kSet, kSet })); // no reload, no reboot
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        QTest::qWait(ParamPage::kTipResetMs + 200); // longer than most pages keep a tip
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
    }

    // A refused kind-172 read: the box once, the four fields as they were; the switch save still
    // goes out, the identification save is refused with nothing sent.
    void refusedIdentityReadBlocksOnlyTheIdentitySave()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Cameras({ 1, 0, 1, 1, 1, 0 })));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Fields(), QString("Lobby|Acme|M-1|HW-1"));

        fleet.Camera(0).setFault(kGetEx, Refused());
        fleet.Camera(0).params().editElement(kGet, "onvif", [](TiXmlElement *onvif) {
            onvif->SetAttribute("location", "Hall");
            onvif->SetAttribute("synctime", "0");
        });
        MessageBoxRecorder boxes;
        p.page.Load();
        QVERIFY(p.page.IsLoaded()); // for the switches
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QVERIFY(!p.Box("checkBox_syncTime")->isChecked()); // the switches are the new read
        QCOMPARE(p.Fields(), QString("Lobby|Acme|M-1|HW-1"));

        fleet.Camera(0).log().clear();
        p.SaveIdentity();
        QCOMPARE(p.CustomTip()->text(), QString("Failed to get parameters!"));
        QVERIFY(Changes(fleet.Camera(0)).isEmpty());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(Changes(fleet.Camera(0)), QStringList({ kSet }));
        QCOMPARE(Parsed(fleet.Camera(0).log().http(kSet).last(), "location"), QString("Hall"));
    }

    // Without a load of the current camera neither save sends anything.
    void savesRefusedWithoutLoad()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Cameras({ 1, 0, 1, 1, 1, 0 })));
        fleet.Camera(0).setFault(kGet, Refused());
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        emit p.page.RequestParam();
        QTRY_COMPARE(boxes.count(), 1);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        p.SaveIdentity();
        QCOMPARE(p.CustomTip()->text(), QString("Failed to get parameters!"));
        QVERIFY(Changes(fleet.Camera(0)).isEmpty());
    }

    // Three ticked cameras: each keeps its own host name and WLAN address, all receive the
    // current camera's company and metadata switch, the switches and the location last loaded; a
    // camera whose read is refused is not written, is listed, and the tip is red.
    void switchSaveKeepsEachCamerasOwn()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }, Cameras({ 1, 0, 1, 1, 1, 0 })));
        fleet.Camera(2).setFault(kGet, Refused());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_customLocation", "Edited");
        p.Box("checkBox_syncParam")->click();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        for (int camera : { 0, 1 }) {
            const SimLogEntry write = fleet.Camera(camera).log().http(kSet).last();
            QCOMPARE(Parsed(write, "hostname"), QString("host%1").arg(camera));
            QCOMPARE(Parsed(write, "wlanip"), QString("10.0.0.%1").arg(camera));
            QCOMPARE(Parsed(write, "companyname"), QString("Company0"));
            QCOMPARE(Parsed(write, "enablemeta"), QString("0"));
            QCOMPARE(Parsed(write, "syncparam"), QString("0"));
            QCOMPARE(Parsed(write, "location"), QString("Lobby"));
        }
        QCOMPARE(fleet.Writes(2, kSet), 0);
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList({ "ShowConfigureStatus 1 " + fleet.Mac(2) }));
    }

    // Each camera's log: kind 75 (new location, old switches), kind 172 without an emptied
    // field, then the reboot. A camera that refuses 172 gets no reboot and is listed; the tip
    // ends red.
    void identitySaveWritesBothThenReboots()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }, Cameras({ 1, 0, 1, 1, 1, 0 })));
        fleet.Camera(1).setFault(kSetEx, Refused());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        for (int camera : { 0, 1, 2 })
            fleet.Camera(camera).log().clear();
        p.Box("checkBox_enable")->click(); // not saved: kind 75 keeps on 1
        p.Type("lineEdit_customLocation", "Gate");
        p.Type("lineEdit_customManufacturer", "");
        p.Type("lineEdit_customModel", "M-2");
        p.SaveIdentity();
        QCOMPARE(p.CustomTip()->text(), QString("Configuration failure!"));
        QCOMPARE(Changes(fleet.Camera(0)), QStringList({ kSet, kSetEx, kReboot }));
        QCOMPARE(Changes(fleet.Camera(1)), QStringList({ kSet, kSetEx }));
        QCOMPARE(Changes(fleet.Camera(2)), QStringList({ kSet, kSetEx, kReboot }));
        for (int camera : { 0, 2 }) {
            const SimLogEntry onvif = fleet.Camera(camera).log().http(kSet).last();
            QCOMPARE(Parsed(onvif, "location"), QString("Gate"));
            QCOMPARE(Parsed(onvif, "on"), QString("1"));
            QCOMPARE(Parsed(onvif, "hostname"), QString("host%1").arg(camera));
            const SimLogEntry ex = fleet.Camera(camera).log().http(kSetEx).last();
            QCOMPARE(Parsed(ex, "manufacturer"), QString("<none>"));
            QCOMPARE(Parsed(ex, "hardware_name"), QString("M-2"));
            QCOMPARE(Parsed(ex, "hardware_id"), QString("HW-1"));
            QCOMPARE(Parsed(ex, "firmware"), QString("<none>"));
        }
        QTRY_VERIFY(
            fleet.probe.Matching("ShowConfigureStatus").contains("ShowConfigureStatus 1 " + fleet.Mac(1)));

        // All three accept: the tip ends blue with the reboot.
        fleet.Camera(1).clearFaults();
        p.SaveIdentity();
        QCOMPARE(p.CustomTip()->text(), QString("Configuration success! The device will reboot"));
    }

    // Typing stops at the field's bytes less the terminating zero, on a character boundary;
    // the texts are escaped in the request.
    void identityTextsCutAndEscaped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("60 ASCII") << QString(60, 'x') << QString(47, 'x');
        QTest::newRow("3-byte characters") << QString(20, QChar(0x4E2D)) << QString(15, QChar(0x4E2D));
        QTest::newRow("quote and ampersand") << "Tom's & Co"
                                             << "Tom's & Co";
    }
    void identityTextsCutAndEscaped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Cameras({ 1, 0, 1, 1, 1, 0 })));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const std::pair<const char *, QString> fields[]
            = { { "lineEdit_customLocation", typed }, { "lineEdit_customManufacturer", typed.left(40) } };
        for (const auto &field : fields) {
            auto *edit = p.Widget<QLineEdit>(field.first);
            edit->clear();
            for (const QChar c : field.second) // one key at a time
                edit->insert(QString(c));
        }
        p.SaveIdentity();
        const SimLogEntry onvif = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(Parsed(onvif, "location"), sent);
        QVERIFY(Parsed(onvif, "location").toUtf8().size() <= 47);
        const QString manufacturer = Parsed(fleet.Camera(0).log().http(kSetEx).last(), "manufacturer");
        QVERIFY(manufacturer.toUtf8().size() <= 31);
        QVERIFY(typed.startsWith(manufacturer));
        if (typed.contains('&'))
            QVERIFY(onvif.data.contains("location='Tom&apos;s &amp; Co'"));
    }
};

QTEST_MAIN(OnvifPageTest)
#include "onvif_page_test.moc"
