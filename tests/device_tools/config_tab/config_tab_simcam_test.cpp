// The Configurations tab and its Information page against simulated cameras on loopback, through
// the real protocol layer. No discovery runs: cameras are registered as a discovery answer would.
#include "configtabfixture.h"

#include "device_tools/pages/system/formparamdeviceinfo.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tools/simcam/simcamera.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The camera's log is searched by path and query together, so reads and writes of the same page
// are counted apart.
const QString kGet = QStringLiteral("/cgi/devicemanage.cgi?get=deviceinfo");
const QString kSet = QStringLiteral("/cgi/devicemanage.cgi?set=deviceinfo");

// The exact bytes a save has to send, down to quotes and line ends. The caller passes the name
// already escaped; as it stands between single quotes, an apostrophe in it must be escaped too.
QByteArray expectedBody(const QByteArray &escapedName)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<deviceinfo name='" + escapedName
        + "'>\n</deviceinfo>\n</root>\n";
}

} // namespace

class ConfigTabSimcamTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object; the directory and its contents are removed with it.
    QTemporaryDir m_public;
    WindowProbe m_probe;
    // Owned through pointers, so a camera keeps its address when the vector grows and references
    // from camera() stay valid while more cameras start.
    std::vector<std::unique_ptr<SimCamera>> m_cameras;

    // A logged-in camera at 127.0.0.(2 + index).
    DevicePtr start(int index, const std::function<void(SimCameraConfig &)> &change = {})
    {
        SimCameraConfig config = SimCameraConfig::loopback(index);
        config.password = "secret";
        config.name = "IPCamera";
        // Runs after the defaults are set, so a test can replace any of them, such as the name or
        // the firmware.
        if (change)
            change(config);
        auto camera = std::make_unique<SimCamera>(config);
        QString error;
        // A camera that cannot start, or whose login does not come in time, gives a null pointer,
        // which the tests check before they go on.
        if (!camera->start(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        const DeviceSearchRecord record
            = MakeRecord(uint8_t(camera->ip().section('.', 3).toInt()), qPrintable(camera->ip()),
                         camera->httpPort(), qPrintable(config.firmware));
        DeviceToolsApp::OnSearchReply(&record, 0);
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(DeviceToolsApp::FormatMac(record.mac));
        // Stored before the wait, so a camera whose login fails is still owned here and goes with
        // the others in cleanup. The local pointer is empty from this line on.
        m_cameras.push_back(std::move(camera));
        // The login goes over the network and ends some time after the reply was handed in, so it
        // has to be waited for.
        if (!device || !WaitFor([&] { return device->IsLogin(); }))
            return {};
        return device;
    }
    // Counts in the order of starting, which matches the index given to start() as long as a test
    // starts its cameras as 0, 1, 2.
    SimCamera &camera(int n) { return *m_cameras[size_t(n)]; }

    static QLineEdit *edit(FormParamDeviceInfo &page, const char *name)
    {
        return page.findChild<QLineEdit *>(name);
    }
    static QLabel *tip(FormParamDeviceInfo &page) { return page.findChild<QLabel *>("label_tipMessage"); }
    // The click runs the page's save before it returns, so the tests can read the tip and the
    // camera's log on the next line without waiting.
    static void save(FormParamDeviceInfo &page) { page.findChild<QPushButton *>("pushButton_save")->click(); }
    // Loads the page for the device and waits for its name to show.
    static bool load(FormParamDeviceInfo &page, const DevicePtr &device, const QString &name)
    {
        // This only tells the page its device; the signal after it starts the load. The wait ends
        // as soon as the field shows the name, so it proves a load only if the field did not show
        // that name before.
        page.SetMac(device->GetMac());
        emit page.RequestParam();
        return WaitFor([&] { return edit(page, "lineEdit_deviceName")->text() == name; }, 5000);
    }
    static int count(SimCamera &camera, const QString &key) { return camera.log().http(key).size(); }

private slots:
    void initTestCase()
    {
        // Has to come before Init, so that paths taken from this variable from then on lead into
        // the temporary directory.
        qputenv("PUBLIC", m_public.path().toUtf8());
        DeviceToolsApp::Init();
        DeviceToolsApp::SetMainWindow(&m_probe);
        DeviceToolsApp::SetAccount("admin", "secret");
    }
    void cleanup()
    {
        // Devices go first, while their cameras still exist to answer them; the cameras are
        // destroyed after that.
        QVERIFY(ConfigTabFixture::Clear());
        m_cameras.clear();
        m_probe.Take();
    }
    void cleanupTestCase()
    {
        DeviceToolsApp::Shutdown();
        // The probe is a member of this object, so the application must not keep a pointer to it
        // once the tests are over.
        DeviceToolsApp::SetMainWindow(nullptr);
    }

    // Two cameras whose capability and system answers differ each get their own pages.
    void eachCameraShowsItsOwnPages()
    {
        const DevicePtr a = start(0);
        const DevicePtr b = start(1, [](SimCameraConfig &c) {
            c.model = "RZN-71";
            // The flags are text, as in the camera's answer. The two set to 1 bring pages that the
            // first camera lacks, and the two set to 0 take away pages that it has.
            c.capabilities["sys_cap_hik"] = "1";
            c.capabilities["sys_cap_smtp"] = "0";
            c.capabilities["sys_cap_digitptz"] = "1";
            c.capabilities["sys_cap_mobile"] = "0";
            // Replaces the whole system answer: rs485 at 0 takes the RS485 page away. The NAS page
            // goes twice over, since the RZN model and platform 29 each hide it.
            c.fixtureBodies["/cgi/devicemanage.cgi?get=sysinfo"]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo machinetype=\"RZN-71\" "
                  "channelnum=\"1\" streamnum=\"3\" rs485=\"0\" externaltype=\"0\" hwplatform=\"29\" "
                  "/>\n</root>\n";
        });
        QVERIFY(a && b);
        FormTabParam frame;
        frame.show();
        frame.AddOrUpdateDevice(a->GetMac());
        frame.AddOrUpdateDevice(b->GetMac());
        // A QTabWidget keeps its pages in an inner stack, so the tab widget is the page's
        // grandparent. A page taken out of the tabs is not deleted and gives index -1 here.
        const auto present = [&frame](const char *page) {
            QWidget *p = ConfigTabFixture::Page(frame, page);
            return p && qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget())->indexOf(p) >= 0;
        };
        const char *const onlyA[]
            = { "FormParamUart", "FormParamSmtp", "FormParamNas", "FormParamMobileView" };
        const char *const onlyB[] = { "FormParamHik", "FormParamDigitalZoom" };
        // The second round proves that pages removed for one camera are put back for the other, in
        // both directions.
        for (int round = 0; round < 2; ++round) {
            ConfigTabFixture::Click(frame, a);
            for (const char *page : onlyA)
                QVERIFY2(present(page), page);
            for (const char *page : onlyB)
                QVERIFY2(!present(page), page);
            QVERIFY(present("FormParamMeari") == false); // the default answer lacks MEARI

            ConfigTabFixture::Click(frame, b);
            for (const char *page : onlyA)
                QVERIFY2(!present(page), page);
            for (const char *page : onlyB)
                QVERIFY2(present(page), page);
        }
    }

    // A load fills the four fields and shows a long version from its start.
    void loadFillsTheFields()
    {
        const QString version = QStringLiteral("V1.0.4.5-build:20250901000000-rc-long-suffix-47");
        const DevicePtr a = start(0, [&](SimCameraConfig &c) {
            c.name = "Lobby";
            c.deviceId = "IPC0000042";
            c.serial = "SN0000000042";
            c.firmware = version;
        });
        QVERIFY(a);
        FormParamDeviceInfo page(nullptr);
        // Keeps the page narrow, so that the long version does not fit its field and the cursor
        // position decides which part shows.
        page.resize(300, 200);
        page.show();
        QVERIFY(load(page, a, "Lobby"));
        QCOMPARE(edit(page, "lineEdit_deviceID")->text(), QString("IPC0000042"));
        QCOMPARE(edit(page, "lineEdit_version")->text(), version);
        QCOMPARE(edit(page, "lineEdit_sn")->text(), QString("SN0000000042"));
        // Setting the text of a QLineEdit leaves the cursor at the end, which would show the tail
        // of the version. Position 0 shows that it was moved back.
        QCOMPARE(edit(page, "lineEdit_version")->cursorPosition(), 0);
        QVERIFY(edit(page, "lineEdit_deviceID")->isReadOnly());
        // This limit counts characters and not bytes, so it cannot stop every name that is too
        // long for the camera.
        QCOMPARE(edit(page, "lineEdit_deviceName")->maxLength(), 32);
    }

    // What a name becomes on the wire: sent whole up to 32 bytes, refused beyond, escaped.
    void namesOnTheWire()
    {
        const DevicePtr a = start(0);
        QVERIFY(a);
        // A save goes to the ticked devices, so without this it would end in a message box and
        // send nothing.
        a->SetChecked(true);
        FormParamDeviceInfo page(nullptr);
        QVERIFY(load(page, a, "IPCamera"));
        struct Case
        {
            QString name;
            bool sent;
            QByteArray wire;
            QString readBack; // the read keeps at most 31 bytes of the 32-byte field
        };
        // Passes the field's limit of 32 characters but exceeds 32 bytes by one, so only the check
        // on bytes can refuse it.
        const QString cjk = QString::fromUtf8("摄像机摄像机摄像机前门"); // 11 characters, 33 bytes
        // The first row is the longest name allowed, the second is one byte over. An empty name is
        // valid and is sent like any other.
        const QList<Case> cases = {
            { QString(32, 'N'), true, QByteArray(32, 'N'), QString(31, 'N') },
            { cjk, false, {}, {} },
            { QString(), true, QByteArray(), QString() },
            { QStringLiteral("O'Brien & <Gate>"), true, "O&apos;Brien &amp; &lt;Gate&gt;",
              "O'Brien & <Gate>" },
        };
        for (const Case &c : cases) {
            MessageBoxRecorder boxes;
            // Starts each case from an empty log, so the load before it and the reload of an
            // earlier case do not count.
            camera(0).log().clear();
            edit(page, "lineEdit_deviceName")->setText(c.name);
            save(page);
            const QList<SimLogEntry> writes = camera(0).log().http(kSet);
            QCOMPARE(writes.size(), c.sent ? 1 : 0);
            if (c.sent) {
                QCOMPARE(writes[0].data, expectedBody(c.wire));
                QCOMPARE(tip(page)->text(), QString("Configuration success!"));
                // The reload shows what the camera now holds: the name unchanged.
                QVERIFY(WaitFor([&] { return count(camera(0), kGet) == 1; }, 5000));
                // The request is logged by the camera before the page has dealt with the answer,
                // so the field needs a wait of its own.
                QTRY_COMPARE(edit(page, "lineEdit_deviceName")->text(), c.readBack);
            } else {
                QCOMPARE(tip(page)->text(), QString("Device name is too long!"));
                QVERIFY(tip(page)->styleSheet().contains("rgb(255,0,0)"));
            }
            // Success and refusal are both told in the tip on the page; neither may open a box.
            QCOMPARE(boxes.count(), 0);
        }
    }

    // Three ticked cameras get the same name and body; only the current one is read again.
    void saveGoesToEveryTickedCamera()
    {
        // A braced list is evaluated from left to right, so devices[n] belongs to camera(n).
        const DevicePtr devices[] = { start(0), start(1), start(2) };
        for (const DevicePtr &device : devices) {
            QVERIFY(device);
            device->SetChecked(true);
        }
        FormParamDeviceInfo page(nullptr);
        QVERIFY(load(page, devices[0], "IPCamera"));
        for (int n = 0; n < 3; ++n)
            camera(n).log().clear();
        edit(page, "lineEdit_deviceName")->setText("Yard");
        save(page);
        QCOMPARE(tip(page)->text(), QString("Configuration success!"));
        QVERIFY(tip(page)->styleSheet().contains("rgb(0,170,255)"));
        for (int n = 0; n < 3; ++n) {
            const QList<SimLogEntry> writes = camera(n).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            QCOMPARE(writes[0].data, expectedBody("Yard"));
        }
        QVERIFY(WaitFor([&] { return count(camera(0), kGet) == 1; }, 5000));
        // That something does not happen cannot be waited for, so the other two cameras get
        // another 100 ms in which a wrong read would show.
        QTest::qWait(100);
        QCOMPARE(count(camera(1), kGet), 0);
        QCOMPARE(count(camera(2), kGet), 0);
        // QTRY_COMPARE keeps trying for five seconds by default, which leaves room for the two
        // seconds the tip stays.
        QTRY_COMPARE(tip(page)->text(), QString()); // the tip goes after two seconds
    }

    // Refusals: nothing ticked, no load for the current camera; nothing is sent.
    void savesThatSendNothing()
    {
        const DevicePtr a = start(0);
        const DevicePtr b = start(1);
        QVERIFY(a && b);
        FormParamDeviceInfo page(nullptr);
        QVERIFY(load(page, a, "IPCamera"));

        MessageBoxRecorder boxes;
        // The page is loaded at this point, so it is the lack of a ticked device alone that
        // refuses the save.
        save(page);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));

        // Another camera given but not loaded yet: refused as not loaded.
        b->SetChecked(true);
        // Only names the new device and requests nothing, so the earlier load of a must no longer
        // count as loaded parameters.
        page.SetMac(b->GetMac());
        save(page);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));

        // A failed load leaves the page refusing too.
        camera(1).stop();
        emit page.RequestParam();
        // The load fails only when the protocol layer gives up on the stopped camera, hence the
        // longer limit.
        QVERIFY(WaitFor([&] { return boxes.count() == 3; }, 8000));
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        save(page);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        // The third box reported the failed load, this fourth one the save refused after it.
        QCOMPARE(boxes.count(), 4);
        // Neither log was cleared in this test, so the zero covers all three attempts to save.
        QCOMPARE(count(camera(0), kSet) + count(camera(1), kSet), 0);
    }

    // One refusing camera of three: the save fails and the failure report lists it alone.
    void oneRefusingCameraFailsTheSave()
    {
        const DevicePtr devices[] = { start(0), start(1), start(2) };
        for (const DevicePtr &device : devices) {
            QVERIFY(device);
            device->SetChecked(true);
        }
        // The fault sits on the write alone, so reading from this camera is not affected. Its code
        // must come back below as the device's last result.
        camera(1).setFault(kSet, *SimFault::parse("code:532225"));
        FormParamDeviceInfo page(nullptr);
        QVERIFY(load(page, devices[0], "IPCamera"));
        // Drops the reports from login and load, so the match below sees only what this save
        // caused.
        m_probe.Take();
        edit(page, "lineEdit_deviceName")->setText("Yard");
        save(page);
        // Two of the three cameras accept the name, yet a single refusal makes the whole save
        // count as failed.
        QCOMPARE(tip(page)->text(), QString("Configuration failure!"));
        // The report may reach the main window after the save has returned, so it is waited for.
        QTRY_COMPARE(m_probe.Matching("ShowConfigureStatus"),
                     QStringList({ "ShowConfigureStatus 1 " + devices[1]->GetMac() }));
        QCOMPARE(devices[1]->GetLastResult(), 532225);
        // The refusal stops neither the camera before it nor the one after it: both were written
        // exactly once.
        QCOMPARE(count(camera(0), kSet), 1);
        QCOMPARE(count(camera(2), kSet), 1);
    }
};

QTEST_MAIN(ConfigTabSimcamTest)
#include "config_tab_simcam_test.moc"
