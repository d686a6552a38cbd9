// End to end on loopback: the Export tab exports camera A's settings with files of every kind into
// a ".dev" package (the real package writer and archiver); real tools read the package; the Search
// tab's "Upgrade Firmware" installs it on camera B, which then serves the tab's device profile.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "../core_support/coresession.h"
#include "../core_support/simfleet.h"
#include "../core_support/windowprobe.h"
#include "../export_tab/exportfiles.h"
#include "../export_tab/simcamsysinfo.h"
#include "../support/devicetreeprobe.h"
#include "../support/fieldrc4.h"
#include "../support/messageboxrecorder.h"
#include "../support/searchtabprobe.h"
#include "../support/searchtabroute.h"
#include "../support/settingsfolder.h"
#include "../support/shelltool.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/pages/camerafile.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "tools/simcam/simcamera.h"
#include "gtestrun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// AddCamera gives this one version string to each camera it starts, so camera A and camera B begin
// alike.
const char *kFirmware = "V1.0.4.6-build:20250901000000";
// Added to the index passed to AddCamera. The first test uses 0 and 1, giving 231 and 232, and the
// second uses 2, giving 233, so the two tests never start a camera with the same index.
constexpr int kFirstIndex = 231;
// The request whose answer AddCamera replaces with SysinfoBody, so what the tabs learn from it is
// set by the test.
const QString kSysinfoKey = QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo");
// Typed into the Export tab as the account password. The first test deciphers it back out of the
// packed user.def, so the same constant serves as input and as expected result.
const QString kPassword = QStringLiteral("Typed#pass1");

// Holds both tabs and the simulated cameras of one test. A test adds its cameras first, then
// drives the exporter through Tick and Text, and finally reads the package with Shell based
// helpers.
class ExportInstallSimcamTest : public ::testing::Test
{
protected:
    // The core is started before the tabs are built, and the probe is routed to the Search tab
    // before a test adds its first camera, so no camera is registered ahead of that route.
    void SetUp() override
    {
        StartCore(&probe);
        search = std::make_unique<FormTabSearch>();
        RouteToSearchTab(&probe, search.get());
        exporter = std::make_unique<FormTabParamExport>();
        exporter->show();
    }
    // Both tabs are destroyed while the core still runs, and only then is it ended. The cameras
    // are still alive at this point, as they go with the fixture's members.
    void TearDown() override
    {
        exporter.reset();
        search.reset();
        EndCore();
    }

    // Starts a camera, waits until its device object has logged in and only then shows it to both
    // tabs. A camera that fails to start, has no device object or does not log in gives a null
    // pointer, which the tests assert on before using it.
    DevicePtr AddCamera(int index)
    {
        QString mac;
        auto camera = StartRegisteredCamera(
            kFirstIndex + index, kFirmware,
            [](SimCameraConfig &c) {
                c.progressPauseMs = 0;
                c.fixtureBodies[kSysinfoKey] = SysinfoBody({});
            },
            &mac);
        if (!camera)
            return {};
        // Kept before the login wait, since the simulated camera has to stay alive to answer it.
        cameras.push_back(std::move(camera));
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (!device || !WaitFor([&] { return device->IsLogin(); }))
            return {};
        search->AddOrUpdateDevice(mac);
        exporter->AddOrUpdateDevice(mac);
        return device;
    }
    // The tab mixes plain check boxes with checkable group boxes. The name must belong to one of
    // these two kinds, because anything that is not a check box is taken as a group box.
    void Tick(const char *name, bool on = true)
    {
        QWidget *widget = Find<QWidget>(exporter.get(), name);
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            box->setChecked(on);
        else
            qobject_cast<QGroupBox *>(widget)->setChecked(on);
    }
    void Text(const char *edit, const QString &value)
    {
        Find<QLineEdit>(exporter.get(), edit)->setText(value);
    }
    // Makes a file of that many bytes below the temporary folder and returns its path, ready to be
    // typed into a path field.
    QString Source(const QString &name, int size) { return SizedFile(folder.filePath(name), size); }

    // One member of the payload tar.
    QByteArray Member(const QString &payload, const QString &name)
    {
        // With -O bsdtar writes the member to standard output instead of to disk, so the bytes
        // come back in the shell result and no extracted files are left behind.
        return Shell(QStringLiteral("bsdtar -xOf %1 %2").arg(Quoted(payload), Quoted(name))).out;
    }
    // The member names of a tar.gz member of the payload, as tar lists them.
    QStringList Archived(const QString &payload, const QString &name)
    {
        // The same scratch file is overwritten on each call, so a result must not be read from it
        // after the next call. The names are sorted so that a comparison does not depend on the
        // order in which the archiver stored them.
        const QString archive = folder.filePath(QStringLiteral("member.tar.gz"));
        WriteBytes(archive, Member(payload, name));
        QStringList names = Lines(Shell(QStringLiteral("tar -tzf %1").arg(Quoted(archive))).out);
        names.sort();
        return names;
    }

    // Members are destroyed in reverse order, so the cameras go first and this folder last.
    SettingsFolder folder;
    WindowProbe probe;
    std::unique_ptr<FormTabSearch> search;
    std::unique_ptr<FormTabParamExport> exporter;
    // In the order of the AddCamera calls: in the first test cameras[0] is camera A, and back() is
    // the latest one.
    std::vector<std::unique_ptr<SimCamera>> cameras;
};

TEST_F(ExportInstallSimcamTest, ExportedFromOneCameraInstallsOnAnother)
{
    const DevicePtr a = AddCamera(0);
    const DevicePtr b = AddCamera(1);
    ASSERT_TRUE(a && b);

    // Camera A in the Export tab, with settings, files of every kind and system parameters.
    {
        MessageBoxRecorder boxes;
        ClickDeviceItem(exporter.get(), DeviceItemOf(exporter.get(), a->GetMac()));
    }
    // The rest of the test relies on this: clicking a disabled button does nothing, and the export
    // would never start.
    ASSERT_TRUE(Find<QPushButton>(exporter.get(), "pushButton_export")->isEnabled());
    Tick("groupBox_CustomParam");
    for (const char *box : { "checkBox_img", "checkBox_onvif", "checkBox_account" })
        Tick(box);
    Text("lineEdit_password", kPassword);
    Tick("checkBox_customVoice");
    // Put straight into the working folder, without the add button and its checks. The tab is
    // expected to pack whatever prompt lies there.
    SizedFile(WorkPath("voice/hello.mp3"), 6000);
    Tick("groupBox_customLogo");
    Tick("checkBox_loginLogo");
    Text("lineEdit_loginLogoPath", Source(QStringLiteral("login.png"), 700));
    QDir().mkpath(folder.filePath(QStringLiteral("isp")));
    Source(QStringLiteral("isp/ae.bin"), 300);
    Source(QStringLiteral("isp/awb.bin"), 200);
    Tick("groupBox_isp_2a");
    Tick("checkBox_isp_2a");
    // The field is filled directly, so the browse button's folder check is not run here. The
    // folder holds 300 + 200 = 500 bytes in two .bin files.
    Text("lineEdit_isp_2a_path", folder.filePath(QStringLiteral("isp")));
    Tick("groupBox_systemParam");
    Box(exporter.get(), "tag_sys_checkBox_english")->setChecked(true);
    SelectValue(exporter.get(), "comboBox_language_def", 2);
    Tick("checkBox_sysDome");
    // No dome file is collected in this test, yet the package must hold
    // customer/fixed/ptz_preset.xml. This dome type is one of those the tab has a wiper preset
    // for.
    SelectValue(exporter.get(), "comboBox_domeType", 0x10000);
    Tick("groupBox_cusweblg");
    SizedFile(WorkPath("language/240.xml"), 3000);

    const QString package = folder.filePath(QStringLiteral("custom.dev"));
    {
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        // The answer has to be queued before the click, because the save dialog is asked during
        // the export.
        dialogs.answers << package;
        auto *button = Find<QPushButton>(exporter.get(), "pushButton_export");
        button->click();
        // The settings are read off the window's thread, the tab disabled meanwhile.
        ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }, 20000));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text.toStdString(), "Export configuration successfully!");
    }

    // The package, read with real tools.
    const QByteArray dev = ReadBytes(package);
    // Makes sure the two header fields at 32 and 36, which end at byte 40, can be read without
    // running past the data.
    ASSERT_GT(dev.size(), 100);
    ASSERT_TRUE(dev.startsWith("ABUF"));
    const quint32 payloadAt = qFromLittleEndian<quint32>(dev.constData() + 32);
    const quint32 payloadLength = qFromLittleEndian<quint32>(dev.constData() + 36);
    // The payload must reach exactly to the end of the file. With an offset of 200 and a length of
    // 800, say, the package has to be 1000 bytes, which is why mid() below needs no length.
    ASSERT_EQ(payloadAt + payloadLength, quint32(dev.size()));
    const QString payload = folder.filePath(QStringLiteral("payload.tar"));
    ASSERT_TRUE(WriteBytes(payload, dev.mid(int(payloadAt))));
    const ShellResult listed = Shell(QStringLiteral("bsdtar -tvf %1").arg(Quoted(payload)));
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    QStringList names;
    // A line of the long listing has eight columns before the name: mode, links, owner, group,
    // size, month, day and time. These are sections 0 to 7, so taking everything from section 8 on
    // gives the name.
    for (const QString &line : Lines(listed.out))
        names << line.section(QRegularExpression(QStringLiteral("\\s+")), 8);
    // A folder may be listed with a trailing slash, so both spellings count. The login logo picked
    // as login.png is looked for under its name in the package, land.png.
    for (const char *expected :
         { "customer/config/OEM/000", "customer/config/OEM/000/img.def", "customer/config/OEM/000/onvif.def",
           "customer/config/OEM/000/user.def", "customer/config/OEM/000/sys.def", "customer/voice",
           "customer/voice/hello.mp3", "tmp/preprocess_script.sh", "customer/web/land.png",
           "customer/2A.tar.gz", "customer/fixed", "customer/fixed/sysinfo.ini",
           "customer/fixed/ptz_preset.xml", "customer/web/language/cuslanguage.tar.gz" })
        EXPECT_TRUE(names.contains(QLatin1String(expected)) || names.contains(QLatin1String(expected) + '/'))
            << expected << " in\n"
            << listed.out.toStdString();
    // Exact equality also proves that the archive holds bare names, without the "isp" folder they
    // came from.
    EXPECT_EQ(Archived(payload, QStringLiteral("customer/2A.tar.gz")), QStringList({ "ae.bin", "awb.bin" }));
    EXPECT_EQ(Archived(payload, QStringLiteral("customer/web/language/cuslanguage.tar.gz")),
              QStringList({ "240.xml" }));
    const QByteArray users = Member(payload, QStringLiteral("customer/config/OEM/000/user.def"));
    EXPECT_EQ(users.count("<user "), 1) << users.toStdString();
    // The password is stored as lower-case hex in single quotes. Deciphering the captured digits
    // must give the typed text again.
    const QRegularExpressionMatch pwd
        = QRegularExpression(QStringLiteral("pwd='([0-9a-f]+)'")).match(QString::fromUtf8(users));
    ASSERT_TRUE(pwd.hasMatch()) << users.toStdString();
    EXPECT_EQ(DecipherFieldHex(pwd.captured(1).toLatin1()), kPassword.toUtf8());

    // Camera B alone ticked in the Search tab; "Upgrade Firmware" with the package.
    DeviceToolsApp::SetAllChecked(false);
    const int row = SearchTabRow(search.get(), b->GetMac());
    search->model()->item(row, FormTabSearch::ColIndex)->setCheckState(Qt::Checked);
    search->findChild<QLineEdit *>("lineEdit_update_file")->setText(package);
    search->findChild<QPushButton *>("pushButton_firmwareUpgrade")->click();
    const auto status = [&] { return SearchTabText(search.get(), row, FormTabSearch::ColStatus); };
    // Waits for either outcome, so a failed upgrade ends the wait at once and its text is shown by
    // the check that follows, instead of running into the timeout.
    ASSERT_TRUE(WaitFor(
        [&] { return status() == "Upgrade success" || status().startsWith("Upgrade failure"); }, 30000))
        << status().toStdString();
    EXPECT_EQ(status().toStdString(), "Upgrade success");
    EXPECT_TRUE(cameras[0]->log().connections("upload").isEmpty()) << "camera A was not ticked";

    // B's device profile, downloaded as the Customization popup reads it, once B is logged in
    // again after the upgrade.
    QByteArray ini;
    // Read again and again until something comes back, since a read can give nothing while the
    // camera is not ready. The last read stays in ini for the checks below.
    ASSERT_TRUE(WaitFor(
        [&] {
            ini = b->IsLogin() ? CameraFile::Read(*b, QStringLiteral("/customer/fixed/sysinfo.ini"))
                               : QByteArray();
            return !ini.isEmpty();
        },
        20000));
    EXPECT_TRUE(ini.startsWith("[onvif]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[web]\r\nlanguage_list=0x")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("cuslanguageid=")) << ini.toStdString();
}

// Refusals are never packed: a kind the camera lacks (532229) is left out and named in the success
// box; any other refusal fails the export, names its box and writes no package.
TEST_F(ExportInstallSimcamTest, RefusedKindsAreNeverPacked)
{
    const DevicePtr a = AddCamera(2);
    ASSERT_TRUE(a);
    {
        MessageBoxRecorder boxes;
        ClickDeviceItem(exporter.get(), DeviceItemOf(exporter.get(), a->GetMac()));
    }
    Tick("groupBox_CustomParam");
    for (const char *box : { "checkBox_video", "checkBox_audio", "checkBox_img" })
        Tick(box);
    Text("lineEdit_password", kPassword);
    // Set after the device was clicked, so the tab was filled without the fault and the export's
    // own read meets it.
    cameras.back()->setFault(QStringLiteral("/cgi/media.cgi?get=video"), *SimFault::parse("code:532229"));

    // Export with the package saved to path; the one box's text.
    const auto exported = [&](const QString &path) {
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        dialogs.answers << path;
        auto *button = Find<QPushButton>(exporter.get(), "pushButton_export");
        button->click();
        WaitFor([&] { return button->isEnabled(); }, 20000);
        return boxes.count() == 1 ? boxes.last().text.toStdString()
                                  : std::string("(boxes: ") + std::to_string(boxes.count()) + ")";
    };
    const QString package = folder.filePath(QStringLiteral("left-out.dev"));
    EXPECT_EQ(exported(package),
              "Export configuration successfully!\nNot supported by the camera, left out: Video");
    const QByteArray dev = ReadBytes(package);
    ASSERT_GT(dev.size(), 100);
    const quint32 payloadAt = qFromLittleEndian<quint32>(dev.constData() + 32);
    const QString payload = folder.filePath(QStringLiteral("left-out.tar"));
    ASSERT_TRUE(WriteBytes(payload, dev.mid(int(payloadAt))));
    const QStringList names = Lines(Shell(QStringLiteral("bsdtar -tf %1").arg(Quoted(payload))).out);
    // No box named awb is ticked, but awb.def is expected along with the files of the ticked
    // kinds.
    for (const char *member : { "customer/config/OEM/000/audio.def", "customer/config/OEM/000/img.def",
                                "customer/config/OEM/000/awb.def" })
        EXPECT_TRUE(names.contains(QLatin1String(member))) << member << " in\n"
                                                           << names.join('\n').toStdString();
    // Compares the end of the name, so a video.def would be found in whatever folder it was
    // packed.
    for (const QString &name : names)
        EXPECT_FALSE(name.endsWith(QLatin1String("/video.def"))) << name.toStdString();

    // A refused audio read: the export fails, naming it, and no package is written.
    cameras.back()->setFault(QStringLiteral("/cgi/media.cgi?get=audio"), *SimFault::parse("code:532225"));
    const QString refused = folder.filePath(QStringLiteral("refused.dev"));
    EXPECT_EQ(exported(refused), "Failed to get configuration!\nAudio");
    EXPECT_FALSE(QFileInfo::exists(refused));
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication is built, because the platform plugin is chosen there. A value
    // already in the environment is kept, so the test can still be run on a visible display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The fixture creates widgets, so the application object must exist before the tests run and
    // outlive them.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return QuorvexTest::runAllTests();
}
