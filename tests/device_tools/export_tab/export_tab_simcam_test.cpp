// Selecting simulated cameras on loopback in the Export tab: what each firmware is asked, in which
// order, and what the options then show. No discovery runs: cameras are registered as a
// discovery answer would register them.
#include "device_protocol/paramkindtable.h"
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "tests/device_tools/core_support/coresession.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/export_tab/settingskindboxes.h"
#include "tests/device_tools/export_tab/simcamsysinfo.h"
#include "tests/device_tools/support/devicetreeprobe.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tools/simcam/simcamera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Request keys are the path with the first query parameter, the form in which the simulated camera
// logs a request, so they compare directly with the log entries.
const QString kPtzType = QStringLiteral("/cgi/ptz.cgi?get=ptz_type");
const QString kNet = QStringLiteral("/cgi/network.cgi?get=net");
const QString kFile = QStringLiteral("/cgi/event.cgi?act=download_file");
const QString kOnvifEx = QStringLiteral("/cgi/network.cgi?get=onvifex");
const QString kSysinfo = QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo");

// The same text as the newest firmware in the selection table; selecting such a camera does not
// download its sysinfo.ini, so an export's requests are not confused with that download.
const char kExportFirmware[] = "V1.0.4.6-build:20250901000000";

// The request key a camera logs for a kind's export.
QString ExportKey(int kind)
{
    // Cuts the export path at the first '&', so "/cgi/x.cgi?get=a&b=1" would give
    // "/cgi/x.cgi?get=a". The lookup result is dereferenced at once, so kind has to be one the
    // table knows.
    return QString::fromLatin1(NETSDK::FindParamKind(kind)->ExportPath()).section('&', 0, 0);
}

// Asks for the user folder on each call instead of keeping it, so the path follows whatever folder
// the application currently uses.
QString WorkFile(const QString &relative)
{
    return DeviceToolsApp::GetUserFolder() + QStringLiteral("/devConfigFile/") + relative;
}

// The files in the three export folders.
QStringList ExportedFiles()
{
    QStringList files;
    // The result follows this folder order, with QDir's default sort by name inside each folder.
    // Expected lists must be written the same way: "000/..." before "fixed/..." before "2a/...". A
    // folder that does not exist adds nothing.
    for (const char *sub : { "000", "fixed", "2a" }) {
        for (const QString &name : QDir(WorkFile(sub)).entryList(QDir::Files))
            files << QStringLiteral("%1/%2").arg(QLatin1String(sub), name);
    }
    return files;
}

// Every key has a non-zero value, so an option set from this file can be told from one left at
// zero. The denoise count is 3 rather than 1 so that a count read as a mere flag would be noticed.
const QByteArray kSysinfoIni
    = "[ai_cap]\nface_pid_hide=1\n[sys_cap]\nshutterlist_extend=1\ndenoise_level_num=3\n"
      "video_pal_ntsc=1\ndigit_ptz=1\n[video]\nsensor_flip=1\n";

} // namespace

// Runs the Export tab against simulated cameras with a real login over loopback. Each test builds
// its own tab, and start() brings up a camera, feeds its search record to the application, waits
// for the login and hands the device to the tab. select() then clicks the device and returns the
// requests this caused, and exported() runs an export to its end. The core, the cameras and the
// index counter are shared by all tests, and Qt Test runs the slots in declaration order, which
// the last one depends on.
class ExportTabSimcamTest : public QObject
{
    Q_OBJECT

private:
    // Stands in for the PUBLIC folder while the test object lives; its contents are deleted with
    // it.
    QTemporaryDir m_public;
    WindowProbe m_probe;
    // Cameras keep running after the test that started them, until cleanupTestCase. Holding them
    // by pointer keeps a SimCamera at its address when the vector grows, so references to one stay
    // valid.
    std::vector<std::unique_ptr<SimCamera>> m_cameras;
    // Not reset between tests, so each camera gets its own loopback configuration, model name and
    // record number, and cannot be taken for one from an earlier test.
    int m_next = 0;

    // A logged-in camera with its own sysinfo answer; the search record carries its firmware
    // and machine text.
    DevicePtr start(FormTabParamExport &tab, const QString &firmware, const Sys &sys = {},
                    const std::function<void(SimCameraConfig &)> &change = {}, bool loginOnSecondPort = false)
    {
        // The index is used up even when the start fails. It also goes into the record as
        // uint8_t(2 + index), so index 0 gives 2 and the numbers stay distinct up to index 253;
        // 254 would wrap to 0.
        const int index = m_next++;
        SimCameraConfig config = SimCameraConfig::loopback(index);
        config.password = "secret";
        config.firmware = firmware;
        config.model = QStringLiteral("IPC-%1").arg(index);
        config.fixtureBodies[kSysinfo] = SysinfoBody(sys);
        // Runs after the defaults, so a test can override them, and before the camera is built
        // from the configuration. A changed machineInfo also reaches the search record below, but
        // a changed firmware would not, since the record takes the firmware parameter.
        if (change)
            change(config);
        auto camera = std::make_unique<SimCamera>(config);
        QString error;
        // On failure the camera is dropped and an empty pointer returned, so last() would still
        // mean the previous camera. Callers therefore check the device before they use last().
        if (!camera->start(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        // This port goes into the search record and is thus the one used for the login; the second
        // port lets a test tell it apart from the camera's main HTTP port.
        const quint16 loginPort = loginOnSecondPort ? camera->altHttpPort() : camera->httpPort();
        DeviceSearchRecord record
            = MakeRecord(uint8_t(2 + index), qPrintable(camera->ip()), loginPort, qPrintable(firmware));
        const QByteArray machine = config.machineInfo.toLatin1();
        // Copies at most one byte less than the field holds and fills the rest with zeros. The
        // field's last byte stays as MakeRecord left it, and a longer machine text is cut.
        std::strncpy(record.machineInfo, machine.constData(), sizeof record.machineInfo - 1);
        // Passes the record in directly, as a discovery answer would. The lookup on the next line
        // does not wait, so the device has to be registered when this call returns.
        DeviceToolsApp::OnSearchReply(&record, 0);
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(DeviceToolsApp::FormatMac(record.mac));
        // Stored before the login wait, so the camera goes on running even if the login times out,
        // as the application already knows the device. The local pointer is empty from here on.
        m_cameras.push_back(std::move(camera));
        if (!device || !WaitFor([&] { return device->IsLogin(); }))
            return {};
        // Reached only after a login, so the tab is never given a device from here that is still
        // connecting.
        tab.AddOrUpdateDevice(device->GetMac());
        return device;
    }
    // The camera stored most recently; at least one must have been started.
    SimCamera &last() { return *m_cameras.back(); }

    // Runs the tab's settings export to its end (the camera's requests run off the window's
    // thread); its outcome.
    static bool exported(FormTabParamExport &tab)
    {
        // The callback holds its own share of the result, so it can still write to it if it is
        // called after the wait gave up. An empty value means not finished yet, and a timeout
        // therefore counts as a failed export.
        const auto outcome = std::make_shared<std::optional<bool>>();
        tab.ExportDeviceConfig([outcome](bool done) { *outcome = done; });
        WaitFor([&] { return outcome->has_value(); }, 20000);
        return outcome->value_or(false);
    }

    // Clicks the camera's item; the camera's requests that the selection made, in order.
    QStringList select(FormTabParamExport &tab, const DevicePtr &device, SimCamera &camera)
    {
        // Drops the login's and earlier requests, so the returned list holds just what this click
        // caused. The log is read right after the click without waiting, so the selection must
        // have finished its requests when ClickDeviceItem returns.
        camera.log().clear();
        ClickDeviceItem(&tab, DeviceItemOf(&tab, device->GetMac()));
        QStringList keys;
        for (const SimLogEntry &entry : camera.log().http()) {
            // Keep-alive requests are not part of the selection and could turn up anywhere in the
            // list, which would break comparisons that depend on order.
            if (entry.key != QLatin1String("/cgi/auth.cgi?set=keep_alive"))
                keys << entry.key;
        }
        return keys;
    }
    // Gives null for an unknown name, and callers dereference the result directly, so names must
    // match the form's object names exactly.
    static QCheckBox *box(QWidget &tab, const char *name) { return tab.findChild<QCheckBox *>(name); }
    static QComboBox *combo(QWidget &tab, const char *name) { return tab.findChild<QComboBox *>(name); }
    // Only these settings boxes ticked.
    static void tickOnly(QWidget &tab, const QStringList &names)
    {
        // Goes through all boxes, not just the named ones, so ticks set by a selection or an
        // earlier case are cleared. The KcMark box is added by hand to the shared list. A name
        // outside the combined list is ignored without a message.
        for (const QString &name : SettingsKindBoxes() + QStringList { "checkBox_kcmark" })
            box(tab, qPrintable(name))->setChecked(names.contains(name));
    }
    // The export requests the camera logged, in order.
    static QStringList exportRequests(SimCamera &camera)
    {
        // Returns everything since the log was last cleared and does not clear it itself, so the
        // caller must do that after select() and before the export.
        QStringList keys;
        for (const SimLogEntry &entry : camera.log().http()) {
            if (entry.key != QLatin1String("/cgi/auth.cgi?set=keep_alive"))
                keys << entry.key;
        }
        return keys;
    }
    static bool shown(QWidget &tab, const char *name)
    {
        // Asks about visibility relative to the tab, so the answer does not depend on whether the
        // window itself is on screen.
        return tab.findChild<QWidget *>(name)->isVisibleTo(&tab);
    }

private slots:
    void initTestCase()
    {
        // Set before the core starts; the last test restarts the core for the same reason when it
        // changes the variable.
        qputenv("PUBLIC", m_public.path().toUtf8());
        StartCore(&m_probe);
    }
    void cleanupTestCase()
    {
        // The core is stopped first, so that the cameras outlive the core that is logged in to
        // them.
        StopCore();
        m_cameras.clear();
    }

    // Each row starts a new camera but all rows share one tab, so this also checks that options
    // set by one firmware do not linger when the next camera is selected.
    void eachFirmwareIsAskedWhatItSupports()
    {
        FormTabParamExport tab;
        tab.show();
        // The second value, facetype 1, has its lowest bit set, which makes the dome checks below
        // run for the rows that use this record.
        const Sys kestrel { 27, 1, 0x10000, 1, 3 };
        const struct
        {
            const char *firmware;
            Sys sys;
            const char *ptzName;
            QStringList requests;
            QString dome;
            bool denoise;
            bool modules;
        } cases[] = {
            { "V1.0.3.11-build:20240911154401", {}, "", { kOnvifEx }, "Kestrel", false, false },
            { "V1.0.3.17-build:20241205154401", {}, "", { kOnvifEx }, "Kestrel", false, false },
            { "V1.0.3.23-build:20250401000000", {}, "", { kNet, kFile, kOnvifEx }, "Kestrel", true, false },
            { "V1.0.3.24-build:20250422080009",
              kestrel,
              "Falcon",
              { kNet, kFile, kOnvifEx },
              "Kestrel",
              true,
              false },
            { "V1.0.4.3-build:20250707000000",
              kestrel,
              "Falcon",
              { kPtzType, kNet, kFile, kOnvifEx },
              "Falcon",
              false,
              false },
            { "V1.0.4.4-build:20250728000000",
              kestrel,
              "Osprey",
              { kPtzType, kNet, kFile, kOnvifEx },
              "Lapwing",
              false,
              false },
            { "V1.0.4.5-build:20250806000000",
              kestrel,
              "Kestrel",
              { kPtzType, kOnvifEx },
              "Kestrel",
              false,
              true },
            { "V1.0.4.6-build:20250901000000",
              { 27, 1, 0x20000, 1, 3 },
              "Harrier",
              { kPtzType, kOnvifEx },
              "Harrier",
              false,
              true },
        };
        for (const auto &c : cases) {
            const DevicePtr device = start(tab, c.firmware, c.sys, [&](SimCameraConfig &config) {
                config.ptzTypeName = c.ptzName;
                // Every camera holds this file, including those that must not be asked for it, so
                // unticked boxes in those rows show that the values were not taken from it.
                config.files["/customer/fixed/sysinfo.ini"] = kSysinfoIni;
                // Off in the capability record and on in the camera's file, so the box tells which was read.
                config.capabilities["sys_cap_shutterlist_extend"] = "0";
            });
            QVERIFY2(device, c.firmware);
            // Puts the box on a fixed entry before each selection, so a row does not start from
            // the dome the previous one left.
            combo(tab, "comboBox_domeType")->setCurrentIndex(1);
            const QStringList requests = select(tab, device, last());
            QVERIFY2(requests == c.requests,
                     qPrintable(QStringLiteral("%1: %2").arg(c.firmware, requests.join(' '))));
            QVERIFY2(tab.findChild<QPushButton *>("pushButton_export")->isEnabled(), c.firmware);
            QCOMPARE(tab.findChild<QLineEdit *>("lineEdit_machine")->text(), last().config().model);
            if (c.sys.facetype & 1) {
                QVERIFY(box(tab, "checkBox_sysDome")->isChecked());
                QCOMPARE(combo(tab, "comboBox_domeType")->currentText(), c.dome);
            }
            // Newer than V1.0.3.17 and not newer than V1.0.4.4: the camera's own file.
            const bool file = c.requests.contains(kFile);
            QCOMPARE(box(tab, "checkBox_sysDisableFacePid")->isChecked(), file);
            QCOMPARE(box(tab, "checkBox_sysShutterEx")->isChecked(), file);
            // Also ticked for the two newest firmwares, which do not request the file, so their
            // value has to come from another answer of the camera.
            QCOMPARE(box(tab, "checkBox_sysSensorFlip")->isChecked(), file || c.modules);
            QCOMPARE(shown(tab, "widget_sysDenoiseLevel"), c.denoise);
            QCOMPARE(shown(tab, "widget_sysPalNtsc"), c.denoise);
            QCOMPARE(box(tab, "checkBox_sysDenoiseLevel")->isChecked(), c.denoise);
            // The module row and the plug-in group from V1.0.4.4 on (capability fixture values).
            QCOMPARE(tab.findChild<QWidget *>("widget_sysModule")->isEnabledTo(&tab), c.modules);
            QCOMPARE(box(tab, "checkBox_sysMobile")->isChecked(), c.modules);
            QCOMPARE(box(tab, "checkBox_sysH265ex")->isChecked(), c.modules);
            QCOMPARE(tab.findChild<QGroupBox *>("groupBox_cuswebpluginurl")->isEnabledTo(&tab),
                     QByteArray(c.firmware) == "V1.0.4.6-build:20250901000000");
        }
    }

    void theCameraRecordsPresetTheOptions()
    {
        FormTabParamExport tab;
        tab.show();
        const char *firmware = "V1.0.4.6-build:20250901000000";
        const struct
        {
            const char *what;
            // The first value is the sensor (54 gives SC4336P, 27 gives IMX335), the second the
            // facetype and the fourth the platform.
            Sys sys;
            QString sensor;
            // Follows two bits of the facetype: 2 gives infrared, 4 gives white, both together
            // smart and neither none. So 7 (4+2+1) is smart brightness, and its lowest bit ticks
            // the dome box besides.
            QString light;
            bool dome;
            bool faceEnabled;
            // Ticked where the record's last value is 4 and not where it is 3, except on platforms
            // 25 and 29, where the box is both unticked and disabled despite the 4.
            bool thirdTicked;
            bool thirdEnabled;
        } cases[] = {
            { "sensor 54", { 54, 0, 0, 1, 3 }, "SC4336P", "None", false, true, false, true },
            { "facetype 7", { 27, 7, 0, 1, 4 }, "IMX335", "Smart brightness", true, true, true, true },
            { "facetype 2", { 27, 2, 0, 23, 4 }, "IMX335", "Infrared brightness", false, false, true, true },
            { "platform 25", { 27, 4, 0, 25, 4 }, "IMX335", "White brightness", false, true, false, false },
            { "platform 29", { 27, 0, 0, 29, 4 }, "IMX335", "None", false, true, false, false },
        };
        for (const auto &c : cases) {
            const DevicePtr device = start(tab, firmware, c.sys);
            QVERIFY2(device, c.what);
            select(tab, device, last());
            QVERIFY2(combo(tab, "comboBox_sensorType")->currentText() == c.sensor, c.what);
            QVERIFY2(combo(tab, "comboBox_light")->currentText() == c.light, c.what);
            QVERIFY2(box(tab, "checkBox_sysDome")->isChecked() == c.dome, c.what);
            QVERIFY2(box(tab, "checkBox_sysDisableFacePid")->isEnabled() == c.faceEnabled, c.what);
            QVERIFY2(box(tab, "checkBox_thirdStream")->isChecked() == c.thirdTicked, c.what);
            QVERIFY2(box(tab, "checkBox_thirdStream")->isEnabled() == c.thirdEnabled, c.what);
            QVERIFY2(tab.findChild<QLabel *>("label_sensorTypeTip")->text().isEmpty(), c.what);
            QCOMPARE(combo(tab, "comboBox_language_def")->currentText(), QString("Russian"));
        }

        // An unknown sensor: the red notice, nothing to export, the other values still shown.
        const DevicePtr unknown = start(tab, firmware, { 19, 6, 0, 1, 3 });
        // Sensor 19 with facetype 6, which is 4+2, so the light must still come out as smart
        // brightness although the sensor blocks the export.
        QVERIFY(unknown);
        select(tab, unknown, last());
        auto *tip = tab.findChild<QLabel *>("label_sensorTypeTip");
        QCOMPARE(tip->text(), QString("Unknown sensor type, please contact the administrator!(19)"));
        QVERIFY(tip->styleSheet().contains("red"));
        QVERIFY(!tab.findChild<QPushButton *>("pushButton_export")->isEnabled());
        for (const char *group : { "groupBox_CustomParam", "groupBox_customLogo", "groupBox_systemParam" })
            QVERIFY2(!tab.findChild<QGroupBox *>(group)->isEnabled(), group);
        QCOMPARE(combo(tab, "comboBox_light")->currentText(), QString("Smart brightness"));
    }

    // All three cameras report the digital zoom capability as 1, yet RZK04 must end with the
    // option off and disabled, so the capability alone does not decide; the machine text counts
    // too.
    void digitalZoomOnlyForItsModels()
    {
        FormTabParamExport tab;
        tab.show();
        for (const char *model : { "RZK02-A", "XRZK03", "RZK04" }) {
            const bool kept = QByteArray(model) != "RZK04";
            const DevicePtr device
                = start(tab, "V1.0.4.6-build:20250901000000", {}, [&](SimCameraConfig &config) {
                      config.machineInfo = model;
                      config.capabilities["sys_cap_digitptz"] = "1";
                  });
            QVERIFY(device);
            select(tab, device, last());
            QVERIFY2(box(tab, "checkBox_sysDigitalZoom")->isEnabled() == kept, model);
            QVERIFY2(box(tab, "checkBox_sysDigitalZoom")->isChecked() == kept, model);
            QVERIFY2(combo(tab, "comboBox_sysDigitalZoom")->isEnabled() == kept, model);
        }
    }

    void sysinfoIniKeysAndLimits()
    {
        FormTabParamExport tab;
        tab.show();
        const char *firmware = "V1.0.4.4-build:20250728000000";
        const struct
        {
            const char *what;
            QByteArray file;
            // Values stand in the order of the struct's fields. The last two keep a missing flip
            // key apart from one set to 0: "flip off" gives 1, 0 (present, value 0) and "no flip"
            // gives 0, 0. A value that is not a number, such as x, counts as 0.
            FormTabParamExport::CameraSysinfo expected;
        } cases[] = {
            { "all keys", kSysinfoIni, { 1, 1, 3, 1, 1, 1, 1 } },
            { "no flip",
              "[ai_cap]\nface_pid_hide=0\n[sys_cap]\nshutterlist_extend=x\n",
              { 0, 0, 0, 0, 0, 0, 0 } },
            { "flip off", "[video]\nsensor_flip=0\n", { 0, 0, 0, 0, 0, 1, 0 } },
            { "zero byte",
              QByteArray("[ai_cap]\nface_pid_hide=1\n\0[sys_cap]\nshutterlist_extend=1\n", 52),
              { 1, 0, 0, 0, 0, 0, 0 } },
            // Larger than the 512 KiB buffer: nothing read.
            { "oversized", QByteArray(kSysinfoIni) + QByteArray(0x80000, '#'), {} },
        };
        for (const auto &c : cases) {
            const DevicePtr device = start(tab, firmware, {}, [&](SimCameraConfig &config) {
                config.files["/customer/fixed/sysinfo.ini"] = c.file;
            });
            QVERIFY2(device, c.what);
            select(tab, device, last());
            // A copy of what the selection parsed, checked field by field before the widgets, so a
            // failure shows whether the parsing or the display went wrong.
            const FormTabParamExport::CameraSysinfo got = tab.cameraSysinfo();
            QVERIFY2(got.facePidHide == c.expected.facePidHide, c.what);
            QVERIFY2(got.shutterExtend == c.expected.shutterExtend, c.what);
            QVERIFY2(got.denoiseLevels == c.expected.denoiseLevels, c.what);
            QVERIFY2(got.palNtsc == c.expected.palNtsc, c.what);
            QVERIFY2(got.digitalZoom == c.expected.digitalZoom, c.what);
            QVERIFY2(got.sensorFlipPresent == c.expected.sensorFlipPresent, c.what);
            QVERIFY2(got.sensorFlip == c.expected.sensorFlip, c.what);
            QVERIFY2(box(tab, "checkBox_sysDisableFacePid")->isChecked() == (c.expected.facePidHide != 0),
                     c.what);
            QVERIFY2(box(tab, "checkBox_sysSensorFlip")->isChecked() == (c.expected.sensorFlipPresent != 0),
                     c.what);
            // The flip value serves as the index of the entry, 0 or 1; a missing key leaves the
            // box at entry 0.
            QVERIFY2(combo(tab, "comboBox_sysSensorFlip")->currentIndex() == c.expected.sensorFlip, c.what);
        }
        // The request names the file, escaped like every request text.
        const QList<SimLogEntry> files = last().log().http(kFile);
        QVERIFY(!files.isEmpty());
        QCOMPARE(files.last().data,
                 QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file "
                            "filename='/customer/fixed/sysinfo.ini' />\n</root>\n"));
    }

    // The file comes from the HTTP port the camera reports, not from the port it was logged in on.
    void theFileComesFromTheReportedHttpPort()
    {
        FormTabParamExport tab;
        tab.show();
        const DevicePtr device = start(
            tab, "V1.0.4.4-build:20250728000000", {},
            [](SimCameraConfig &config) { config.files["/customer/fixed/sysinfo.ini"] = kSysinfoIni; }, true);
        QVERIFY(device);
        select(tab, device, last());
        QCOMPARE(tab.cameraSysinfo().facePidHide, 1);
        const QList<SimLogEntry> files = last().log().http(kFile);
        // Must come before the index access below: a failed comparison leaves the test, so
        // files[0] is reached only when the entry exists.
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].localPort, last().httpPort());
        // The ONVIF request stays on the login port, so only the file download switches to the
        // reported one.
        QCOMPARE(last().log().http(kOnvifEx).last().localPort, last().altHttpPort());
    }

    void aModelTheCameraDoesNotAnswerKeepsThePreviousOne()
    {
        FormTabParamExport tab;
        tab.show();
        const DevicePtr good = start(tab, "V1.0.4.6-build:20250901000000");
        const DevicePtr bad = start(tab, "V1.0.4.6-build:20250901000000", {}, [](SimCameraConfig &config) {
            // A fault is written as the request key, an equals sign and the kind of fault. Here
            // only the ONVIF request fails, so the login still works.
            config.set("fault", kOnvifEx + "=code:532225");
        });
        QVERIFY(good && bad);
        MessageBoxRecorder boxes;
        // The good camera was started just before the bad one, so it is the second from the end.
        select(tab, good, *m_cameras[m_cameras.size() - 2]);
        const QString model = tab.findChild<QLineEdit *>("lineEdit_machine")->text();
        QVERIFY(!model.isEmpty());
        QCOMPARE(boxes.count(), 0);
        select(tab, bad, last());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(boxes.last().type, 0);
        // The two cameras have different model names because their indexes differ, so an equal
        // text proves that the good camera's model was kept.
        QCOMPARE(tab.findChild<QLineEdit *>("lineEdit_machine")->text(), model);
    }

    void exportsTheTickedKinds()
    {
        FormTabParamExport tab;
        tab.show();
        const DevicePtr plain = start(tab, kExportFirmware);
        // Answering this request is what makes the device report SupportsFaceEx; the check below
        // confirms that the two cameras differ before the face rows rely on it.
        const DevicePtr faceEx = start(tab, kExportFirmware, {}, [](SimCameraConfig &config) {
            config.fixtureBodies[QStringLiteral("/cgi/ai.cgi?get=faceex")]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<face ch=\"0\" on=\"1\" />\n</root>\n";
        });
        QVERIFY(plain && faceEx);
        QVERIFY(faceEx->SupportsFaceEx() && !plain->SupportsFaceEx());
        SimCamera &plainCamera = *m_cameras[m_cameras.size() - 2];
        const struct
        {
            const char *what;
            bool onFaceEx;
            QStringList boxes;
            // In the order the camera must be asked, which is neither numeric nor that of the
            // files. Kinds 106 and 182 both end in face.def, so only the request tells them apart.
            // KcMark adds a file but no request.
            QList<int> kinds;
            QStringList files;
        } cases[] = {
            { "Image",
              false,
              { "checkBox_img" },
              { 6, 12, 11, 14 },
              { "000/ae.def", "000/awb.def", "000/img.def", "000/isp.def" } },
            { "ONVIF", false, { "checkBox_onvif" }, { 75, 172 }, { "000/onvif.def", "fixed/sysinfo.ini" } },
            { "Face, no 182", false, { "checkBox_face" }, { 106 }, { "000/face.def" } },
            { "Face with 182", true, { "checkBox_face" }, { 182 }, { "000/face.def" } },
            { "Account and KcMark",
              false,
              { "checkBox_account", "checkBox_kcmark" },
              { 54 },
              { "000/kcmark.def", "000/user.def" } },
            { "nothing", false, {}, {}, {} },
        };
        for (const auto &c : cases) {
            // Must be the camera behind the device selected on the next line, since the requests
            // are read from its log.
            SimCamera &camera = c.onFaceEx ? last() : plainCamera;
            select(tab, c.onFaceEx ? faceEx : plain, camera);
            tickOnly(tab, c.boxes);
            // Left over from before: the export starts from empty folders.
            QVERIFY(QDir().mkpath(WorkFile("2a")));
            // Lies in a folder that ExportedFiles lists, so it would show up in the result if it
            // survived. The "nothing" row thereby checks that the folders are emptied even when no
            // box is ticked.
            QFile stale(WorkFile("2a/old.tar.gz"));
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.close();
            // select() leaves its own requests in the log, and they would otherwise be counted as
            // export requests.
            camera.log().clear();
            MessageBoxRecorder boxes;
            QVERIFY2(exported(tab), c.what);
            QCOMPARE(boxes.count(), 0);
            QStringList expected;
            for (const int kind : c.kinds)
                expected << ExportKey(kind);
            QVERIFY2(exportRequests(camera) == expected, qPrintable(exportRequests(camera).join(' ')));
            QVERIFY2(ExportedFiles() == c.files, qPrintable(ExportedFiles().join(' ')));
            // An export with nothing ticked still succeeds, but the plan must then not include the
            // configuration folder.
            QCOMPARE(tab.plan().configFolder, !c.files.isEmpty());
            QCOMPARE(tab.plan().onvifProfile, c.boxes.contains("checkBox_onvif"));
        }
        // The camera's profile and the tab's own account file.
        select(tab, plain, plainCamera);
        tickOnly(tab, { "checkBox_onvif", "checkBox_account" });
        QVERIFY(exported(tab));
        QFile ini(WorkFile("fixed/sysinfo.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().startsWith("[onvif]\n"));
        QFile user(WorkFile("000/user.def"));
        QVERIFY(user.open(QIODevice::ReadOnly));
        // Exactly one account entry is expected in the file.
        QCOMPARE(user.readAll().count("<user "), 1);
    }

    void aFailedKindFailsTheExport()
    {
        FormTabParamExport tab;
        tab.show();
        const struct
        {
            const char *what;
            QString fault; // on the awb export
        } cases[] = {
            { "connection closed", QStringLiteral("close") },
            { "no file written", QStringLiteral("nonxml") },
        };
        for (const auto &c : cases) {
            const DevicePtr device = start(tab, kExportFirmware, {}, [&](SimCameraConfig &config) {
                // Kind 11 is third of the four Image kinds (6, 12, 11, 14), so others are asked
                // before the fault strikes. QVERIFY in here leaves just the lambda; the failure is
                // recorded, but the test goes on.
                QVERIFY(config.set(QStringLiteral("fault"), ExportKey(11) + QLatin1Char('=') + c.fault));
            });
            QVERIFY2(device, c.what);
            select(tab, device, last());
            tickOnly(tab, { "checkBox_img", "checkBox_onvif", "checkBox_kcmark" });
            MessageBoxRecorder boxes;
            QVERIFY2(!exported(tab), c.what);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QString("Exporting configuration"));
            QCOMPARE(boxes.last().text, QString("Failed to get configuration!\nImage"));
            QCOMPARE(boxes.last().type, 0);
            // Neither the Image files fetched before the fault nor those of the other ticked kinds
            // may remain, and the message names only the group that failed.
            QVERIFY2(ExportedFiles().isEmpty(), qPrintable(ExportedFiles().join(' ')));
            QVERIFY(!tab.plan().configFolder);
        }

        // No ticked camera.
        DeviceToolsApp::SetAllChecked(false);
        // A recorder of its own, so the count starts again at 0 after the boxes of the loop.
        MessageBoxRecorder boxes;
        QVERIFY(!exported(tab));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(boxes.last().title, QString("Exporting configuration"));
    }

    // Last: it restarts the core without PUBLIC. The protocol's export and the tab still meet in
    // the application's per-user folder.
    void oneWorkingFolderWithoutPublic()
    {
        QTemporaryDir home;
        // The core is down while the environment changes and is started again afterwards, so that
        // it comes up with the new folders.
        StopCore();
        const QByteArray savedHome = qgetenv("HOME");
        qunsetenv("PUBLIC");
        // On Linux, Qt's configuration location prefers this variable to HOME, so with it set the
        // temporary home could be bypassed.
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        StartCore(&m_probe);
        FormTabParamExport tab;
        tab.show();
        const DevicePtr device = start(tab, kExportFirmware);
        QVERIFY(device);
        select(tab, device, last());
        tickOnly(tab, { "checkBox_img" });
        MessageBoxRecorder boxes;
        // Result and folder are kept in locals and checked only after the environment is restored,
        // because a failing QVERIFY would return before that.
        const bool done = exported(tab);
        // Must be asked before the core restarts with PUBLIC set, or it would no longer be the
        // folder this export used.
        const QString folder = DeviceToolsApp::GetUserFolder();
        StopCore();
        qputenv("HOME", savedHome);
        qputenv("PUBLIC", m_public.path().toUtf8());
        // Leaves a running core with the usual folder for cleanupTestCase to stop.
        StartCore(&m_probe);
        QVERIFY(done);
        QVERIFY2(folder.startsWith(home.path()), qPrintable(folder));
        // The file the camera's export wrote has to lie under the folder the application reports,
        // which shows that both sides use the same one.
        QVERIFY(QFile::exists(folder + QStringLiteral("/devConfigFile/000/img.def")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ExportTabSimcamTest)
#include "export_tab_simcam_test.moc"
