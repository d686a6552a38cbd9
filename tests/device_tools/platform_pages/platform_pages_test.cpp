// The "HIK" and "MEARI" pages against simulated cameras, every case on both pages: values other
// than 1 go back as read, the port check of each page's row, the save to every ticked camera
// after that check, and a save refused without a load.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/platform/formparamhik.h"
#include "device_tools/pages/platform/formparammeari.h"

#include <tinyxml.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Each test drives one of the two pages through its widgets and judges it by the tip label, the
// recorded message boxes and the requests logged by the simulated cameras. The test row's name
// selects both the request strings and the page class, so one test body serves both platforms. A
// test starts its cameras with the needed fixtures first, then builds the page for camera 0, loads
// it, changes fields and saves. Expected writes are looked up in the camera logs under the
// platform's set request.
const char kGetNet[] = "/cgi/network.cgi?get=net";
const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";

// What differs between the two pages for these tests.
struct Platform
{
    // The request strings double as keys: get selects the fixture body and the read fault, set
    // selects the logged writes and the write fault.
    QString get;
    QString set;
    QString element;
    QString otherPort; // the other platform's port in the fixtures
};

Platform PlatformOf(const QString &name)
{
    // A name other than "hik" falls through to the MEARI values, and the Page constructor branches
    // the same way, so a third platform needs a branch in both places.
    if (name == "hik")
        return { "/cgi/network.cgi?get=hik", "/cgi/network.cgi?set=hik", "hik", "8000" };
    return { "/cgi/network.cgi?get=meari", "/cgi/network.cgi?set=meari", "meari", "7660" };
}

// One of the two pages, shown for one camera.
struct Page
{
    // Showing the page does not count as a load: saveRefusals saves right after construction and
    // expects the save to be refused. A test that needs values calls Load itself.
    Page(const QString &name, const QString &mac)
    {
        if (name == "hik")
            page = std::make_unique<FormParamHik>();
        else
            page = std::make_unique<FormParamMeari>();
        page->SetMac(mac);
        page->show();
    }
    template<class W> W *Widget(const char *name) { return PageWidget<W>(page.get(), name); }
    QLabel *Tip() { return Widget<QLabel>("label_tipMessage"); }
    QLineEdit *Port() { return Widget<QLineEdit>("lineEdit_port"); }
    void Save() { Widget<QPushButton>("pushButton_save")->click(); }
    // Raises the page's own request signal and then waits, so a caller can check the result before
    // touching fields that the load fills in.
    bool Load()
    {
        emit page->RequestParam();
        return WaitForLoad(*page);
    }
    void TypePort(const QString &text)
    {
        // insert passes the text through the field's validator, which setText would bypass. With
        // an empty text the field simply stays cleared.
        Port()->clear();
        Port()->insert(text);
    }

    std::unique_ptr<ParamPage> page;
};

void BothPlatforms()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("hik") << "hik";
    QTest::newRow("meari") << "meari";
}

// The camera's HTTPS port, as its ports record gives it.
void SetHttpsPort(SimCamera &camera, const char *port)
{
    // Edits the stored record the camera answers from, so it has to run before the page reads the
    // ports. A record without a port element stays as it is.
    camera.params().editElement(kGetNet, "net", [port](TiXmlElement *net) {
        if (TiXmlElement *ports = net->FirstChildElement("port"))
            ports->SetAttribute("https", port);
    });
}

} // namespace

class PlatformPagesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Runs once before the other slots, so the variable is already set when the first page or
    // camera is created. The directory goes away with the test object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // on and authorized of 2 show off and go back as 2 until the box is ticked; both ticked
    // cameras receive the page's fields, the HIK page's dataport is the current camera's.
    void valuesGoBack_data() { BothPlatforms(); }
    void valuesGoBack()
    {
        QFETCH(QString, name);
        const Platform platform = PlatformOf(name);
        PageFleet fleet;
        // The values differ per camera: camera 0 holds port 7700 and dataport 9100, camera 1 holds
        // 7701 and 9101. A write of 7700 to camera 1 therefore proves that the page's value was
        // sent and not the camera's own.
        QVERIFY(fleet.Start({ 0, 1 }, [&](int position, SimCameraConfig &config) {
            config.fixtureBodies[platform.get] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<"
                + platform.element.toUtf8() + " on=\"2\" authorized=\"2\" port=\""
                + QByteArray::number(7700 + position) + "\" dataport=\"" + QByteArray::number(9100 + position)
                + "\" />\n</root>\n";
        }));
        Page p(name, fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        QVERIFY(!p.Widget<QCheckBox>("checkBox_authorized")->isChecked());
        QCOMPARE(p.Port()->text(), QString("7700"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const SimLogEntry write = fleet.Camera(camera).log().http(platform.set).last();
            QCOMPARE(WrittenAttribute(write, "on"), QString("2"));
            QCOMPARE(WrittenAttribute(write, "authorized"), QString("2"));
            QCOMPARE(WrittenAttribute(write, "port"), QString("7700"));
            // The fixture gives both platforms a dataport, so the MEARI branch shows that the
            // attribute is left out of the write even when the camera reported one.
            if (name == "hik")
                QCOMPARE(WrittenAttribute(write, "dataport"), QString("9100"));
            else
                QVERIFY(!write.data.contains("dataport"));
        }
        // The pause lets the reload get under way, as the wait below could otherwise be satisfied
        // by the load from before the save.
        QTest::qWait(50); // the reload after the save
        QVERIFY(WaitFor([&] { return p.page->IsLoaded(); }));
        // Only this box is touched, so on turns from 2 into 1 while authorized must still go back
        // as 2.
        p.Widget<QCheckBox>("checkBox_enable")->click();
        p.Save();
        const SimLogEntry write = fleet.Camera(1).log().http(platform.set).last();
        QCOMPARE(WrittenAttribute(write, "on"), QString("1"));
        QCOMPARE(WrittenAttribute(write, "authorized"), QString("2"));
    }

    // The port check of each page's row; nothing is sent for a refusal.
    void portRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("https"); // the camera's HTTPS port
        QTest::addColumn<QString>("tip");
        // Six rows for each platform. The first takes the port of the opposite platform: 8000 for
        // "hik", 7660 for "meari".
        for (const char *name : { "hik", "meari" }) {
            const QString other = PlatformOf(name).otherPort;
            QTest::addRow("%s: the other platform's port", name) << name << other << "443"
                                                                 << "Port in use!";
            QTest::addRow("%s: the rtsp port", name) << name << "554"
                                                     << "443"
                                                     << "Port in use!";
            QTest::addRow("%s: the rtsps port", name) << name << "322"
                                                      << "443"
                                                      << "Port in use!";
            QTest::addRow("%s: 8045", name) << name << "8045"
                                            << "443"
                                            << "Port in use!";
            QTest::addRow("%s: 443 as https", name) << name << "443"
                                                    << "443"
                                                    << "Port in use!";
            QTest::addRow("%s: empty", name) << name << ""
                                             << "443"
                                             << "The port in error!";
        }
        // Together with the "443 as https" rows this separates two reasons for a refusal. With
        // HTTPS moved to 8443, HIK still refuses 443, while MEARI accepts it, so MEARI refused it
        // only because the camera used it.
        QTest::newRow("hik: 443, https elsewhere") << "hik"
                                                   << "443"
                                                   << "8443"
                                                   << "Port in use!";
        QTest::newRow("meari: 443, https elsewhere") << "meari"
                                                     << "443"
                                                     << "8443"
                                                     << "Configuration success!";
    }
    void portRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, port);
        QFETCH(QString, https);
        QFETCH(QString, tip);
        const Platform platform = PlatformOf(name);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        SetHttpsPort(fleet.Camera(0), qPrintable(https));
        Page p(name, fleet.Mac(0));
        QVERIFY(p.Load());
        // Kept because an emptied field must show the loaded port again after the refusal.
        const QString loaded = p.Port()->text();
        p.TypePort(port);
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        // The row's tip also fixes the number of writes: one for success, none for either refusal.
        QCOMPARE(fleet.Writes(0, platform.set), tip == "Configuration success!" ? 1 : 0);
        if (port.isEmpty())
            QCOMPARE(p.Port()->text(), loaded);
    }

    // "Please check the device!" only after the check passed; a failed read of the check, a save
    // without a load, and a camera refusing the write each end as the user expects.
    void saveRefusals_data() { BothPlatforms(); }
    void saveRefusals()
    {
        QFETCH(QString, name);
        const Platform platform = PlatformOf(name);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        // Has to exist before the first save, so that the page's message boxes are counted.
        MessageBoxRecorder boxes;
        Page p(name, fleet.Mac(0));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());

        // With no camera ticked, port 22 must still end in the port tip and no box, which shows
        // that the port check comes first. Port 8246 passes that check and so reaches the box.
        DeviceToolsApp::SetAllChecked(false);
        p.TypePort("22");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Port in use!"));
        QCOMPARE(boxes.count(), 0);
        p.TypePort("8246");
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));

        DeviceToolsApp::SetAllChecked(true);
        // The port check reads the RTSP ports from the camera, so an error there has to stop the
        // save before either camera is written. The field still holds 8246, which passed before.
        fleet.Camera(0).setFault(kGetRtsp, *SimFault::parse("code:1"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Writes(0, platform.set) + fleet.Writes(1, platform.set), 0);
        fleet.Camera(0).clearFaults();

        // Camera 0 accepts and camera 1 refuses: the tip reports failure although one write
        // succeeded, and the status message names camera 1 alone.
        fleet.Camera(1).setFault(platform.set, *SimFault::parse("code:1"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Writes(0, platform.set), 1);
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList { "ShowConfigureStatus 1 " + fleet.Mac(1) });

        // A load that fails after an earlier good one must not leave the old values savable, so
        // camera 0 stays at one write.
        fleet.Camera(0).setFault(platform.get, *SimFault::parse("code:1"));
        p.page->SetMac(fleet.Mac(0));
        p.page->Load();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, platform.set), 1);
    }
};

QTEST_MAIN(PlatformPagesTest)
#include "platform_pages_test.moc"
