// The "Export" run against a simulated camera on loopback: the entries it hands to the package
// builder (a recorder here), byte for byte, for each plan; and each stop of the run with its
// message, the camera's requests, and the working folder left without the camera's files.
#include "device_protocol/sdkcontext.h"
#include "device_tools/pages/export/exportworkfolder.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "device_tools/pages/export/pkgbuilder.h"
#include "tests/device_tools/core_support/coresession.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/export_tab/exportfiles.h"
#include "tests/device_tools/export_tab/settingskindboxes.h"
#include "tests/device_tools/export_tab/simcamsysinfo.h"
#include "tests/device_tools/support/devicetreeprobe.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tools/simcam/simcamera.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

const QString kSysinfo = QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo");
const QString kTitle = QStringLiteral("Exporting configuration");
const QString kApp = QStringLiteral("Velmora");
constexpr int kLoopbackIndex = 225;
const char kFirmware[] = "V1.0.4.6-build:20250901000000";

// What the tab handed to the package builder, and the working folder when the list was added.
struct BuilderLog
{
    int creates = 0;
    int adds = 0;
    int closes = 0;
    QString path;
    QByteArray info;
    QByteArray entries;
    QMap<QString, QByteArray> files; // relative path -> bytes
    int closeResult = 0; // what Close answers
};

class RecordingBuilder : public PkgBuilder
{
public:
    explicit RecordingBuilder(std::shared_ptr<BuilderLog> log)
        : m_log(std::move(log))
    {
    }
    int CreateEx(const QString &path, const PkgCreateInfo *info, PkgHandle *handle) override
    {
        ++m_log->creates;
        m_log->path = path;
        m_log->info = QByteArray(reinterpret_cast<const char *>(info), sizeof *info);
        *handle = 7;
        return 0;
    }
    int AddFileList(PkgHandle, const PkgFileEntry *entries, int count) override
    {
        ++m_log->adds;
        m_log->entries = QByteArray(reinterpret_cast<const char *>(entries), count * int(sizeof *entries));
        QDirIterator it(WorkPath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            m_log->files[QDir(WorkPath()).relativeFilePath(it.filePath())] = ReadFile(it.filePath());
        }
        return 0;
    }
    int Close(PkgHandle) override
    {
        ++m_log->closes;
        return m_log->closeResult;
    }

private:
    std::shared_ptr<BuilderLog> m_log;
};

struct Expected
{
    QString local; // relative to the working folder unless absolute
    const char *device;
    bool folder;
    uint16_t kind;
};

QByteArray Entries(const QList<Expected> &expected)
{
    QByteArray bytes;
    for (const Expected &e : expected) {
        PkgFileEntry entry;
        const QString local = QDir::isAbsolutePath(e.local) ? e.local : WorkPath(e.local);
        std::memcpy(entry.localPath, QFile::encodeName(local).constData(),
                    size_t(QFile::encodeName(local).size()));
        std::strcpy(entry.devicePath, e.device);
        entry.entryKind = e.kind;
        entry.isFolder = e.folder ? 1 : 0;
        bytes += QByteArray(reinterpret_cast<const char *>(&entry), sizeof entry);
    }
    return bytes;
}

// The entries readably, for a failure message.
QString Describe(const QByteArray &entries)
{
    QStringList lines;
    for (int at = 0; at + int(sizeof(PkgFileEntry)) <= entries.size(); at += int(sizeof(PkgFileEntry))) {
        PkgFileEntry e;
        std::memcpy(&e, entries.constData() + at, sizeof e);
        lines << QStringLiteral("%1 -> %2 kind %3 folder %4")
                     .arg(QFile::decodeName(e.localPath), QLatin1String(e.devicePath))
                     .arg(e.entryKind)
                     .arg(e.isFolder);
    }
    return lines.join(QStringLiteral("\n"));
}

// The files left in the folders that can hold the camera's settings.
QStringList CameraFilesLeft()
{
    QStringList left;
    for (const char *sub : { "000", "fixed", "2a" }) {
        for (const QString &name : QDir(WorkPath(sub)).entryList(QDir::Files))
            left << QStringLiteral("%1/%2").arg(QLatin1String(sub), name);
    }
    return left;
}

} // namespace

class ExportTabRunTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    QTemporaryDir m_sources;
    WindowProbe m_probe;
    std::unique_ptr<SimCamera> m_camera;
    std::unique_ptr<FormTabParamExport> m_tab;
    DevicePtr m_device;
    std::shared_ptr<BuilderLog> m_log;

    FormTabParamExport &tab() { return *m_tab; }
    QWidget *w() { return m_tab.get(); }
    void tick(const char *name, bool on = true)
    {
        QWidget *widget = Find<QWidget>(w(), name);
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            box->setChecked(on);
        else
            qobject_cast<QGroupBox *>(widget)->setChecked(on);
    }
    void text(const char *edit, const QString &value) { Find<QLineEdit>(w(), edit)->setText(value); }
    QString source(const QString &name, int size) { return SizedFile(m_sources.filePath(name), size); }
    // A camera's requests, the upkeep of its sessions (keep-alives, the logout of a device
    // removed) left out.
    static QStringList requestsOf(SimCamera &camera)
    {
        QStringList keys;
        for (const SimLogEntry &entry : camera.log().http()) {
            if (entry.key != QLatin1String("/cgi/auth.cgi?set=keep_alive")
                && entry.key != QLatin1String("/cgi/auth.cgi?act=auth_logout"))
                keys << entry.key;
        }
        return keys;
    }
    QStringList requests() const { return requestsOf(*m_camera); }
    // Every option of a package off; English default with English ticked; collected files gone.
    void baseline()
    {
        for (const QString &name :
             SettingsKindBoxes() + QStringList { "checkBox_kcmark", "checkBox_allExport" })
            tick(qPrintable(name), false);
        for (const char *name :
             { "groupBox_CustomParam", "checkBox_customVoice", "groupBox_customLogo", "checkBox_loginLogo",
               "checkBox_liveLogo", "groupBox_isp_2a", "checkBox_isp_2a", "groupBox_systemParam",
               "checkBox_sysDome", "groupBox_cusweblg", "checkBox_sysDigitalZoom" })
            tick(name, false);
        for (const char *edit : { "lineEdit_loginLogoPath", "lineEdit_liveLogoPath", "lineEdit_isp_2a_path" })
            text(edit, QString());
        text("lineEdit_password", QStringLiteral("admin-pass1"));
        Box(w(), "tag_sys_checkBox_english")->setChecked(true);
        SelectValue(w(), "comboBox_language_def", 2);
        for (const char *sub : { "voice", "language", "dome", "script" })
            QDir(WorkPath(sub)).removeRecursively();
    }
    // Clicks "Export" with the save dialog answered by save (empty: cancelled), then clicked();
    // returns once the run has ended (the tab waits with the button disabled).
    void run(DialogAnswers &dialogs, const QString &save, const std::function<void()> &clicked = {})
    {
        if (!save.isEmpty())
            dialogs.answers << save;
        m_camera->log().clear();
        auto *button = Find<QPushButton>(w(), "pushButton_export");
        button->click();
        if (clicked)
            clicked();
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    }
    // A tab with the camera selected (which reads the camera).
    std::unique_ptr<FormTabParamExport> openTab(const DevicePtr &device)
    {
        auto tab = std::make_unique<FormTabParamExport>();
        tab->show();
        tab->AddOrUpdateDevice(device->GetMac());
        MessageBoxRecorder boxes;
        ClickDeviceItem(tab.get(), DeviceItemOf(tab.get(), device->GetMac()));
        return tab;
    }
    // A camera of these tests at loopback index `index`.
    static SimCameraConfig cameraConfig(int index)
    {
        SimCameraConfig config = SimCameraConfig::loopback(index);
        config.password = "secret";
        config.firmware = kFirmware;
        config.fixtureBodies[kSysinfo] = SysinfoBody({});
        return config;
    }
    // The camera found as discovery reports it; its device once logged in, else null.
    static DevicePtr findCamera(const SimCamera &camera, int index)
    {
        const DeviceSearchRecord record
            = MakeRecord(uint8_t(2 + index), qPrintable(camera.ip()), camera.httpPort(), kFirmware);
        DeviceToolsApp::OnSearchReply(&record, 0);
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(DeviceToolsApp::FormatMac(record.mac));
        return device && WaitFor([&] { return device->IsLogin(); }) ? device : DevicePtr();
    }

private slots:
    void initTestCase()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        StartCore(&m_probe);
        m_camera = std::make_unique<SimCamera>(cameraConfig(kLoopbackIndex));
        QString error;
        QVERIFY2(m_camera->start(&error), qPrintable(error));
        m_device = findCamera(*m_camera, kLoopbackIndex);
        QVERIFY(m_device);
        m_tab = openTab(m_device);
        QVERIFY(Find<QPushButton>(w(), "pushButton_export")->isEnabled());
    }
    void cleanupTestCase()
    {
        m_tab.reset();
        m_device.reset();
        StopCore();
        m_camera.reset();
    }
    void init()
    {
        m_log = std::make_shared<BuilderLog>();
        tab().SetPkgBuilder(std::make_unique<RecordingBuilder>(m_log));
        baseline();
    }

    void eachPlanGivesItsEntries()
    {
        const QString login = source(QStringLiteral("login.png"), 300);
        const QString live = source(QStringLiteral("live.png"), 200);
        QDir().mkpath(m_sources.filePath(QStringLiteral("isp")));
        source(QStringLiteral("isp/a.bin"), 100);
        const auto voice = [] { SizedFile(WorkPath("voice/hello.mp3"), 6000); };
        const struct
        {
            const char *what;
            std::function<void()> choose;
            QList<Expected> entries;
            std::function<void(const BuilderLog &)> check;
        } cases[] = {
            { "settings without ONVIF, voice, system parameters",
              [&] {
                  tick("groupBox_CustomParam");
                  tick("checkBox_img");
                  tick("checkBox_customVoice");
                  voice();
                  tick("groupBox_systemParam");
              },
              { { "000", "/customer/config/OEM/000", true, 0 },
                { "voice", "/customer/voice", true, 0 },
                { "script/preprocess_script.sh", "/tmp/preprocess_script.sh", false, 3 },
                { "fixed/sysinfo.ini", "/customer/fixed/sysinfo.ini", false, 0 } },
              [](const BuilderLog &log) {
                  QVERIFY(log.files.value("000/sys.def").contains("<sysinfo machinetype='"));
                  QVERIFY(log.files.contains("000/img.def"));
                  QVERIFY(log.files.value("fixed/sysinfo.ini").startsWith("[web]\r\n"));
              } },
            { "ONVIF with system parameters",
              [&] {
                  tick("groupBox_CustomParam");
                  tick("checkBox_onvif");
                  tick("groupBox_systemParam");
              },
              { { "000", "/customer/config/OEM/000", true, 0 }, { "fixed", "/customer/fixed", true, 0 } },
              [](const BuilderLog &log) {
                  const QByteArray ini = log.files.value("fixed/sysinfo.ini");
                  QVERIFY2(ini.startsWith("[onvif]") && ini.indexOf("[web]\r\n") > 0, ini.constData());
              } },
            { "system parameters alone, Kestrel dome, web language, digital zoom",
              [&] {
                  tick("groupBox_systemParam");
                  tick("checkBox_sysDome");
                  SelectValue(w(), "comboBox_domeType", 0x10000);
                  tick("groupBox_cusweblg");
                  SizedFile(WorkPath("language/240.xml"), 3000);
                  tick("checkBox_sysDigitalZoom");
              },
              { { "000/sys.def", "/customer/config/OEM/000/sys.def", false, 0 },
                { "fixed/sysinfo.ini", "/customer/fixed/sysinfo.ini", false, 0 },
                { "dome/ptz_preset.xml", "/customer/fixed/ptz_preset.xml", false, 0 },
                { "language/cuslanguage.tar.gz", "/customer/web/language/cuslanguage.tar.gz", false, 0 },
                { "000/digitptz.def", "/customer/config/OEM/000/digitptz.def", false, 0 } },
              [](const BuilderLog &log) {
                  // No camera sys.def in this export: none to take a name from.
                  QVERIFY(!log.files.value("000/sys.def").contains(" name="));
                  QVERIFY(log.files.value("fixed/sysinfo.ini").contains("cuslanguageid="));
              } },
            { "digital zoom travels in the exported settings",
              [&] {
                  tick("groupBox_CustomParam");
                  tick("checkBox_img");
                  tick("groupBox_systemParam");
                  tick("checkBox_sysDigitalZoom");
              },
              { { "000", "/customer/config/OEM/000", true, 0 },
                { "fixed/sysinfo.ini", "/customer/fixed/sysinfo.ini", false, 0 } },
              [](const BuilderLog &log) { QVERIFY(log.files.contains("000/digitptz.def")); } },
            { "logos and ISP 2A",
              [&] {
                  tick("groupBox_customLogo");
                  tick("checkBox_loginLogo");
                  tick("checkBox_liveLogo");
                  text("lineEdit_loginLogoPath", login);
                  text("lineEdit_liveLogoPath", live);
                  tick("groupBox_isp_2a");
                  tick("checkBox_isp_2a");
                  text("lineEdit_isp_2a_path", m_sources.filePath(QStringLiteral("isp")));
              },
              { { login, "/customer/web/land.png", false, 0 },
                { live, "/customer/web/logo2-g.png", false, 0 },
                { "2a/2A.tar.gz", "/customer/2A.tar.gz", false, 0 } },
              [](const BuilderLog &log) {
                  QVERIFY(log.files.value("2a/2A.tar.gz").startsWith("\x1f\x8b"));
              } },
            { "a dome of another type adds no dome entry",
              [&] {
                  tick("groupBox_systemParam");
                  tick("checkBox_sysDome");
                  SelectValue(w(), "comboBox_domeType", 0x20000);
              },
              { { "000/sys.def", "/customer/config/OEM/000/sys.def", false, 0 },
                { "fixed/sysinfo.ini", "/customer/fixed/sysinfo.ini", false, 0 } },
              {} },
        };
        const QString package = m_sources.filePath(QStringLiteral("out.dev"));
        for (const auto &c : cases) {
            init();
            c.choose();
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            run(dialogs, package);
            QVERIFY2(boxes.count() == 1, c.what);
            QCOMPARE(boxes.last().text, QString("Export configuration successfully!"));
            QCOMPARE(boxes.last().title, kTitle);
            QCOMPARE(dialogs.asked.size(), 1);
            QCOMPARE(dialogs.asked[0].caption, kTitle);
            QCOMPARE(dialogs.asked[0].dir, m_public.path() + QStringLiteral("/Documents"));
            QCOMPARE(dialogs.asked[0].filter, QString("Update Files (*.dev)"));
            QCOMPARE(m_log->path, package);
            QCOMPARE(m_log->info,
                     QByteArray::fromHex("ffffffff0000000001000000") + QByteArray(12, '\0')
                         + QByteArray("\x02\x00", 2) + QByteArray(26, '\0'));
            QVERIFY2(
                m_log->entries == Entries(c.entries),
                qPrintable(QStringLiteral("%1:\n%2").arg(QLatin1String(c.what), Describe(m_log->entries))));
            QCOMPARE(m_log->closes, 1);
            if (c.check)
                c.check(*m_log);
            if (QByteArray(c.what).startsWith("system parameters alone"))
                QVERIFY2(requests().isEmpty(), qPrintable(requests().join(' ')));
            QVERIFY2(CameraFilesLeft().isEmpty(), qPrintable(CameraFilesLeft().join(' ')));
            QVERIFY(QDir(WorkPath("language")).isEmpty());
            // The plan was used up: settings, voice, logos, ISP and ONVIF do not carry over.
            QVERIFY(!tab().plan().configFolder && !tab().plan().customVoice && !tab().plan().loginLogo
                    && !tab().plan().liveLogo && !tab().plan().isp2aGroup && !tab().plan().onvifProfile);
        }
    }

    void eachStopHasItsMessage()
    {
        const QString kept = source(QStringLiteral("kept.png"), 100);
        QString deep = m_sources.path();
        while (QFile::encodeName(deep).size() < 130)
            deep += QStringLiteral("/deeper");
        const QString deepLogo = SizedFile(deep + QStringLiteral("/logo.png"), 100);
        QVERIFY(QFile::encodeName(deepLogo).size() >= 140);
        const QString gone = m_sources.filePath(QStringLiteral("gone"));
        const QString package = m_sources.filePath(QStringLiteral("stop.dev"));
        const auto settingsWith = [&](const char *box) {
            tick("groupBox_CustomParam");
            tick(box);
        };
        const struct
        {
            const char *what;
            std::function<void()> choose;
            QString text; // empty: no message at all
            QString title;
            bool asked; // the save dialog was shown
            bool cameraAsked; // the settings export ran
            QString save;
        } cases[] = {
            { "nothing chosen", [] {}, "No custom modules!", kTitle, false, false, package },
            { "a stale All flag without Custom parameters",
              [&] {
                  tick("groupBox_CustomParam");
                  tick("checkBox_allExport");
                  tick("groupBox_CustomParam", false);
              },
              "No custom modules!", kTitle, false, false, package },
            { "default language not ticked",
              [&] {
                  tick("groupBox_systemParam");
                  Box(w(), "tag_sys_checkBox_chinese")->setChecked(true);
                  Box(w(), "tag_sys_checkBox_english")->setChecked(false);
              },
              "Error default language!", kTitle, false, false, package },
            { "empty password",
              [&] {
                  settingsWith("checkBox_account");
                  text("lineEdit_password", QString());
              },
              "Error default password!", kTitle, false, false, package },
            { "password of 48 bytes",
              [&] {
                  settingsWith("checkBox_account");
                  text("lineEdit_password", QString(16, QChar(0x4e2d)));
              },
              "Error default password!", kTitle, false, false, package },
            { "custom voice with an empty folder",
              [&] {
                  settingsWith("checkBox_customVoice");
                  tick("groupBox_customLogo");
                  tick("checkBox_loginLogo");
                  text("lineEdit_loginLogoPath", gone);
              },
              "The custom sound file could not be found!", kApp, false, false, package },
            { "custom voice of 20481 bytes",
              [&] {
                  settingsWith("checkBox_customVoice");
                  SizedFile(WorkPath("voice/a.mp3"), 20000);
                  SizedFile(WorkPath("voice/b.mp3"), 481);
                  tick("groupBox_customLogo");
                  tick("checkBox_loginLogo");
                  text("lineEdit_loginLogoPath", gone);
              },
              "The total file size of the audio file directory is greater than 20kb!", kApp, false, false,
              package },
            { "a deleted login logo",
              [&] {
                  settingsWith("checkBox_img");
                  tick("groupBox_customLogo");
                  tick("checkBox_loginLogo");
                  text("lineEdit_loginLogoPath", gone);
              },
              "File login logo does not exist!", kTitle, false, true, package },
            { "the ISP folder removed after it was chosen",
              [&] {
                  tick("groupBox_isp_2a");
                  tick("checkBox_isp_2a");
                  text("lineEdit_isp_2a_path", gone);
              },
              "File ISP_2A does not exist!", kApp, false, false, package },
            { "custom web language without a file",
              [&] {
                  tick("groupBox_systemParam");
                  tick("groupBox_cusweblg");
              },
              "Compression custom web language fail!", kApp, false, false, package },
            { "digitptz.def cannot be opened",
              [&] {
                  tick("groupBox_systemParam");
                  tick("checkBox_sysDigitalZoom");
                  QDir().mkpath(WorkPath("000/digitptz.def"));
              },
              "Generate Digital Zoom fail!", kApp, false, false, package },
            { "ISP 2A chosen without a path",
              [&] {
                  tick("groupBox_isp_2a");
                  tick("checkBox_isp_2a");
                  tick("groupBox_customLogo");
                  tick("checkBox_loginLogo");
                  text("lineEdit_loginLogoPath", kept);
              },
              "The isp 2a path is empty!", kTitle, true, false, package },
            { "a login logo path of 140 bytes",
              [&] {
                  tick("groupBox_customLogo");
                  tick("checkBox_loginLogo");
                  text("lineEdit_loginLogoPath", deepLogo);
              },
              "Failed to export parameters!", kTitle, true, false, package },
            { "the save dialog cancelled", [&] { settingsWith("checkBox_img"); }, QString(), QString(), true,
              true, QString() },
        };
        for (const auto &c : cases) {
            init();
            c.choose();
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            run(dialogs, c.save);
            QDir(WorkPath("000/digitptz.def")).removeRecursively();
            QVERIFY2(boxes.count() == (c.text.isEmpty() ? 0 : 1), c.what);
            if (!c.text.isEmpty()) {
                QVERIFY2(boxes.last().text == c.text, qPrintable(c.what + (": " + boxes.last().text)));
                QVERIFY2(boxes.last().title == c.title, c.what);
            }
            QVERIFY2(dialogs.asked.size() == (c.asked ? 1 : 0), c.what);
            QVERIFY2(m_log->creates == 0, c.what);
            QVERIFY2(!QFile::exists(package), c.what);
            QVERIFY2(requests().isEmpty() != c.cameraAsked,
                     qPrintable(c.what + (": " + requests().join(' '))));
            QVERIFY2(CameraFilesLeft().isEmpty(), qPrintable(c.what + (": " + CameraFilesLeft().join(' '))));
        }
    }

    // A sys.def that cannot be written stops the build: the package is closed without entries.
    void anUnwritableSysDefStopsTheBuild()
    {
        tick("groupBox_systemParam");
        QVERIFY(QDir().mkpath(WorkPath("000/sys.def")));
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        run(dialogs, m_sources.filePath(QStringLiteral("sysdef.dev")));
        QDir(WorkPath("000/sys.def")).removeRecursively();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to export parameters!"));
        QCOMPARE(m_log->creates, 1);
        QCOMPARE(m_log->adds, 0);
        QCOMPARE(m_log->closes, 1);
        QVERIFY(CameraFilesLeft().isEmpty());
    }

    // The builder puts the package in place on Close: a failed close is a failed export.
    void aFailedCloseIsNoSuccess()
    {
        tick("groupBox_systemParam");
        m_log->closeResult = -3;
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        run(dialogs, m_sources.filePath(QStringLiteral("close.dev")));
        QCOMPARE(m_log->adds, 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to export parameters!"));
    }

    // The logo deleted while the save dialog is open: the real writer refuses the entries and
    // leaves no file at the chosen path.
    void aRefusedEntryLeavesNoPackage()
    {
        tab().SetPkgBuilder(std::make_unique<PkgBuilder>());
        const QString logo = source(QStringLiteral("short-lived.png"), 100);
        tick("groupBox_customLogo");
        tick("checkBox_loginLogo");
        text("lineEdit_loginLogoPath", logo);
        const QString package = m_sources.filePath(QStringLiteral("refused.dev"));
        FileChooser::SetHook([&](QWidget *, const QString &, const QString &, const QString &) {
            QFile::remove(logo);
            return package;
        });
        MessageBoxRecorder boxes;
        Find<QPushButton>(w(), "pushButton_export")->click();
        FileChooser::SetHook(nullptr);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to export parameters!"));
        QCOMPARE(boxes.last().title, kTitle);
        QVERIFY(!QFile::exists(package));
        QVERIFY(!QFile::exists(package + QStringLiteral(".part")));
    }

    // The tab made current again while the run waits for the camera (as the main window does on a
    // tab change): the package takes the options the run started with, and the tab shows the
    // camera's again once the run has ended.
    void aRunKeepsItsOptionsUntilItEnds()
    {
        tick("groupBox_CustomParam");
        tick("checkBox_img");
        tick("groupBox_systemParam");
        tick("checkBox_sdcard"); // the camera has no card
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        dialogs.answers << m_sources.filePath(QStringLiteral("kept.dev"));
        auto *button = Find<QPushButton>(w(), "pushButton_export");
        button->click();
        tab().SyncCurrentDevice();
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Export configuration successfully!"));
        QVERIFY(m_log->files.value("000/sys.def").contains("disknum='1'"));
        QVERIFY(!Box(w(), "checkBox_sdcard")->isChecked());
    }

    // A click on "Export" while a run waits in its message box starts nothing.
    void aSecondClickStartsNoSecondRun()
    {
        int shown = 0;
        SetMessageBoxHook([&](const QString &, const QString &, int, QWidget *) {
            if (++shown == 1)
                Find<QPushButton>(w(), "pushButton_export")->click();
            return 0;
        });
        Find<QPushButton>(w(), "pushButton_export")->click();
        SetMessageBoxHook(nullptr);
        QCOMPARE(shown, 1);
    }

    // A tab destroyed while its run waits for the camera's settings, and a newer tab's run under way
    // when the camera answers the old one: the old run's end leaves the newer run's files (the
    // kcmark.def written before its own read), and its package holds them all.
    void aRunLetGoOfLeavesANewerRunsFiles()
    {
        const QString videoGet = QStringLiteral("/cgi/media.cgi?get=video");
        std::unique_ptr<FormTabParamExport> newer = openTab(m_device); // selected before the camera is held
        tick("groupBox_CustomParam");
        tick("checkBox_video");
        m_camera->log().clear();
        // The old run's read held; the newer run's waits behind it on the camera's one connection.
        m_camera->queueFaults(videoGet, { *SimFault::parse("delay:3000"), *SimFault::parse("delay:300") });
        Find<QPushButton>(w(), "pushButton_export")->click();
        QVERIFY(
            m_camera->log().waitForCount([&](const SimLogEntry &e) { return e.key == videoGet; }, 1, 5000));
        m_tab = std::move(newer);
        init();
        tick("groupBox_CustomParam");
        tick("checkBox_video");
        tick("checkBox_kcmark");
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        run(dialogs, m_sources.filePath(QStringLiteral("newer.dev")));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Export configuration successfully!"));
        QVERIFY2(m_log->files.contains("000/kcmark.def") && m_log->files.contains("000/video.def"),
                 qPrintable(m_log->files.keys().join(' ')));
    }

    // A run let go of while its camera holds an answer, that answer due while a newer run goes on:
    // the run let go of asks for nothing once the newer run began, and the newer package holds
    // only the newer run's files. Runs are let go of as a language switch does (every camera
    // removed and found again, the tab destroyed), or with the tab alone destroyed.
    void aPackageHoldsOnlyItsOwnRunsAnswers()
    {
        const QString video = QStringLiteral("/cgi/media.cgi?get=video");
        const QString img = QStringLiteral("/cgi/media.cgi?get=img");
        const QStringList imgKeys
            = { img, QStringLiteral("/cgi/media.cgi?get=ae"), QStringLiteral("/cgi/media.cgi?get=awb"),
                QStringLiteral("/cgi/media.cgi?get=isp") };
        const QStringList imgFiles = { "000/ae.def", "000/awb.def", "000/img.def", "000/isp.def" };
        QByteArray answerA;
        QVERIFY(m_camera->params().read(video, &answerA));
        SimCameraConfig configB = cameraConfig(kLoopbackIndex + 1);
        configB.fixtureBodies[video] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<video ch=\"0\" "
                                       "camera=\"B\" />\n</root>\n";
        SimCamera cameraB(configB);
        QString error;
        QVERIFY2(cameraB.start(&error), qPrintable(error));
        DevicePtr deviceB = findCamera(cameraB, kLoopbackIndex + 1);
        QVERIFY(deviceB);
        // The newer run's boxes, its package's files and camera A's requests.
        const QStringList imgBox = { "checkBox_img" }, kcmarkVideo = { "checkBox_video", "checkBox_kcmark" },
                          bothBoxes = { "checkBox_video", "checkBox_img" };
        const QStringList kcmarkFiles = { "000/kcmark.def", "000/video.def" },
                          bothFiles = QStringList(imgFiles) << "000/video.def";
        const QStringList videoKeys = { video }, bothKeys = QStringList(video) << imgKeys;
        const struct
        {
            const char *what;
            bool onB; // the run let go of exports camera B (else A)
            const char *oldBox;
            QString oldHeld; // its read the camera holds 3 s
            bool relogin; // the cameras removed and found again; else the tab alone goes
            QStringList newBoxes; // the newer run exports camera A
            QString newHeld; // held 4 s: the older answer comes while the newer run goes on
            QStringList files;
            QStringList newRequests; // camera A's from the newer run's start; B's: none
        } rows[] = {
            { "one camera", false, "checkBox_video", video, true, imgBox, img, imgFiles, imgKeys },
            { "two cameras", true, "checkBox_video", video, true, imgBox, img, imgFiles, imgKeys },
            { "tab gone, camera kept", false, "checkBox_img", img, false, kcmarkVideo, "", kcmarkFiles,
              videoKeys },
            { "both runs export Video", true, "checkBox_video", video, true, bothBoxes, img, bothFiles,
              bothKeys },
        };
        for (const auto &r : rows) {
            SimCamera &oldCamera = r.onB ? cameraB : *m_camera;
            m_tab = openTab(r.onB ? deviceB : m_device);
            init();
            tick("groupBox_CustomParam");
            tick(r.oldBox);
            // Selected before the camera is held: the tab reads the camera.
            std::unique_ptr<FormTabParamExport> newer = r.relogin ? nullptr : openTab(m_device);
            oldCamera.log().clear();
            oldCamera.queueFaults(r.oldHeld, { *SimFault::parse("delay:3000") });
            Find<QPushButton>(w(), "pushButton_export")->click();
            QVERIFY2(oldCamera.log().waitForCount([&](const SimLogEntry &e) { return e.key == r.oldHeld; }, 1,
                                                  5000),
                     r.what);
            if (r.relogin) {
                m_tab.reset();
                m_device.reset();
                deviceB.reset();
                DeviceToolsApp::RemoveAllDevice();
                m_device = findCamera(*m_camera, kLoopbackIndex);
                deviceB = findCamera(cameraB, kLoopbackIndex + 1);
                QVERIFY2(m_device && deviceB, r.what);
                newer = openTab(m_device);
            }
            m_tab = std::move(newer);
            init();
            tick("groupBox_CustomParam");
            for (const QString &box : r.newBoxes)
                tick(qPrintable(box));
            if (!r.newHeld.isEmpty())
                m_camera->queueFaults(r.newHeld, { *SimFault::parse("delay:4000") });
            cameraB.log().clear();
            MessageBoxRecorder boxes;
            DialogAnswers dialogs;
            run(dialogs, m_sources.filePath(QStringLiteral("own.dev")));
            QVERIFY2(boxes.count() == 1 && boxes.last().text == "Export configuration successfully!", r.what);
            QStringList packed = m_log->files.keys();
            packed.sort();
            QVERIFY2(packed == r.files, qPrintable(r.what + (": " + packed.join(' '))));
            if (r.files.contains("000/video.def"))
                QVERIFY2(m_log->files.value("000/video.def") == answerA, r.what);
            QVERIFY2(requests() == r.newRequests, qPrintable(r.what + (": " + requests().join(' '))));
            QVERIFY2(requestsOf(cameraB).isEmpty(),
                     qPrintable(r.what + (": " + requestsOf(cameraB).join(' '))));
        }
        m_tab.reset();
        m_device.reset();
        deviceB.reset();
        DeviceToolsApp::RemoveAllDevice();
        m_device = findCamera(*m_camera, kLoopbackIndex);
        QVERIFY(m_device);
        m_tab = openTab(m_device);
    }

    // A request of a run let go of still under way as a newer run starts: the newer run waits
    // for it off the window's thread, the click answered at once, and succeeds with only its own
    // answers; a request outliving its bounds (a shortened request time-out) fails the newer run
    // before it asks the camera anything, and the answer that comes late does not stay.
    void aRunBehindAnOlderRequest()
    {
        const QStringList imgFiles = { "000/ae.def", "000/awb.def", "000/img.def", "000/isp.def" };
        const QStringList imgKeys = { "/cgi/media.cgi?get=img", "/cgi/media.cgi?get=ae",
                                      "/cgi/media.cgi?get=awb", "/cgi/media.cgi?get=isp" };
        const struct
        {
            const char *what;
            int requestTimeout_ms; // 0: the program's own
            int held_ms; // the older request's time, unless released once the newer run ended
            QString message;
            QStringList packed;
            QStringList requests;
        } rows[] = {
            { "6 s older request", 0, 6000, "Export configuration successfully!", imgFiles, imgKeys },
            { "outliving its bounds", 100, 60000, "Failed to get configuration!", {}, {} },
        };
        for (const auto &r : rows) {
            init();
            tick("groupBox_CustomParam");
            tick("checkBox_img");
            struct Timeout
            {
                explicit Timeout(int ms) { NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(ms); }
                ~Timeout() { NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(0); }
            };
            // The older request ends (released, if still held) and is joined however the block ends.
            struct Older
            {
                std::promise<void> release;
                std::thread thread;
                ~Older()
                {
                    release.set_value();
                    if (thread.joinable())
                        thread.join();
                }
            };
            std::atomic<bool> ended { false };
            bool endedAtClick = true;
            MessageBoxRecorder boxes;
            {
                Older older;
                const std::shared_future<void> released = older.release.get_future().share();
                const quint64 old = ExportWorkFolder::BeginRun(&FormTabParamExport::PrepareWorkFolders);
                older.thread = std::thread([&ended, old, released, held_ms = r.held_ms] {
                    ExportWorkFolder::RequestFor(old, [&] {
                        released.wait_for(std::chrono::milliseconds(held_ms));
                        WriteFile(WorkPath("000/video.def"), "late");
                    });
                    ended = true;
                });
                QVERIFY2(WaitFor([] { return ExportWorkFolder::RequestsUnderWay(); }), r.what);
                const Timeout timeout(r.requestTimeout_ms);
                DialogAnswers dialogs;
                run(dialogs, m_sources.filePath(QStringLiteral("late.dev")), [&] { endedAtClick = ended; });
            }
            QVERIFY2(!endedAtClick, r.what);
            QVERIFY2(boxes.count() == 1 && boxes.last().text == r.message,
                     qPrintable(r.what + (": " + (boxes.count() ? boxes.last().text : QString()))));
            QStringList packed = m_log->files.keys();
            packed.sort();
            QVERIFY2(packed == r.packed, qPrintable(r.what + (": " + packed.join(' '))));
            QVERIFY2(requests() == r.requests, qPrintable(r.what + (": " + requests().join(' '))));
            // The answer that came last is gone with the last user of the folder.
            QVERIFY2(CameraFilesLeft().isEmpty(), qPrintable(r.what + (": " + CameraFilesLeft().join(' '))));
        }
    }

    // The tab destroyed (as a language switch does) while its run waits for the camera's settings:
    // it goes without waiting, asks for nothing more, and what the camera answers afterwards
    // leaves no file and no box.
    // The last test: it takes the tab.
    void aTabGoneDuringTheRunLeavesNothing()
    {
        const char kImgGet[] = "/cgi/media.cgi?get=img";
        tick("groupBox_CustomParam");
        tick("checkBox_img");
        MessageBoxRecorder boxes;
        DialogAnswers dialogs;
        dialogs.answers << m_sources.filePath(QStringLiteral("gone.dev"));
        m_camera->log().clear();
        m_camera->queueFaults(kImgGet, { *SimFault::parse("delay:3000") });
        Find<QPushButton>(w(), "pushButton_export")->click();
        QVERIFY(
            m_camera->log().waitForCount([&](const SimLogEntry &e) { return e.key == kImgGet; }, 1, 5000));
        QElapsedTimer clock;
        clock.start();
        m_tab.reset();
        QVERIFY2(clock.elapsed() < 1500, "the tab waited for the camera");
        QVERIFY(!QGuiApplication::overrideCursor());
        // The answer is written where the settings go, and cleared as the work ends; the kinds
        // after it are not asked for.
        QTest::qWait(4000);
        QVERIFY2(CameraFilesLeft().isEmpty(), qPrintable(CameraFilesLeft().join(' ')));
        QCOMPARE(requests(), QStringList { kImgGet });
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(m_log->creates, 0);
    }
};

QTEST_MAIN(ExportTabRunTest)
#include "export_tab_run_test.moc"
