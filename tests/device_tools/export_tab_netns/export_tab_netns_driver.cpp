// Runs the program in the tool namespace with the two cameras of FLEET-FILE (a fixed camera and a
// Kestrel dome reporting "Falcon") and checks the Export tab end to end: showing the tab reads the
// first camera; clicking the dome fills its options; "Refresh" empties the tree at once and the
// timed discovery fills it again; "Export" packs the dome's settings with the collected files into a
// ".dev" package. With QVX_SCREENSHOTS=<folder> it saves export-tab.png with the dome selected,
// export-files.png with the files collected and export-done.png with the export's closing message.
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "device_tools/showmessagebox.h"
#include "tests/device_tools/support/devicetreeprobe.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tests/device_tools/support/mp3bytes.h"
#include "tests/device_tools/support/shownmessagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

template<typename W> W *widget(QWidget *tab, const char *name)
{
    return tab->findChild<W *>(QLatin1String(name));
}

// A file of that size; an ".mp3" holds MPEG audio frames.
QString writeFile(const QString &path, int size)
{
    const QByteArray content = path.endsWith(QLatin1String(".mp3")) ? Mp3Bytes(size) : QByteArray(size, 'x');
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Collects two voice prompts and a web-language file through the tab's buttons, the file dialogs
// and the language question answered by hooks.
void collectFiles(FormTabParamExport *tab)
{
    QTemporaryDir sources;
    QStringList answers
        = { writeFile(sources.filePath("welcome.mp3"), 6000), writeFile(sources.filePath("alarm.mp3"), 4000),
            writeFile(sources.filePath("web.xml"), 3000) };
    FileChooser::SetHook([&](QWidget *, const QString &, const QString &, const QString &) {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    int boxes = 0;
    SetMessageBoxHook([&](const QString &, const QString &, int, QWidget *) {
        ++boxes;
        return 0;
    });
    widget<QCheckBox>(tab, "checkBox_customVoice")->setChecked(true);
    widget<QPushButton>(tab, "pushButton_addVoice")->click();
    widget<QPushButton>(tab, "pushButton_addVoice")->click();
    widget<QGroupBox>(tab, "groupBox_cusweblg")->setChecked(true);
    widget<QPushButton>(tab, "pushButton_customlg_add")->click();
    FileChooser::SetHook(nullptr);
    SetMessageBoxHook(nullptr);
    const QString work = DeviceToolsApp::GetUserFolder() + QStringLiteral("/devConfigFile/");
    check(boxes == 1, "only the language question was asked");
    check(QDir(work + "voice").entryList(QDir::Files).size() == 2, "two prompts collected");
    check(QFile::exists(work + "language/240.xml"), "the language file collected");
    check(widget<QLabel>(tab, "label_customerFreeSpace")->text() == QLatin1String("Total: 9.77 kb"),
          "the total shown");
}

// "Export" with the dome's image settings, the collected voice prompts and web language, and the
// system parameters: the package is saved where the save dialog is answered. The closing message
// is read (and, with a folder, photographed with the window behind it) and then accepted.
void exportPackage(FormTabParamExport *tab, QWidget *frame, const QString &screenshots)
{
    QTemporaryDir target;
    const QString package = target.filePath(QStringLiteral("dome.dev"));
    FileChooser::SetHook(
        [&](QWidget *, const QString &, const QString &, const QString &) { return package; });
    widget<QGroupBox>(tab, "groupBox_CustomParam")->setChecked(true);
    widget<QCheckBox>(tab, "checkBox_img")->setChecked(true);
    widget<QGroupBox>(tab, "groupBox_systemParam")->setChecked(true);
    widget<QCheckBox>(tab, "tag_sys_checkBox_english")->setChecked(true);
    auto *language = widget<QComboBox>(tab, "comboBox_language_def");
    language->setCurrentIndex(language->findData(2));
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QUIMessageBoxDialog *box = ShownMessageBox();
        if (!box)
            return;
        poll.stop();
        shown = box->textLabel()->text();
        if (!screenshots.isEmpty()) {
            waitFor([] { return false; }, 300);
            const QString file = screenshots + QStringLiteral("/export-done.png");
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            check(screen.copy(frame->frameGeometry()).save(file), "screenshot " + file);
        }
        box->okButton()->click();
    });
    poll.start(100);
    auto *button = widget<QPushButton>(tab, "pushButton_export");
    button->click();
    // The camera's settings are read off the window's thread, the tab disabled meanwhile.
    check(waitFor([&] { return button->isEnabled(); }, 30000), "the export ended");
    poll.stop();
    FileChooser::SetHook(nullptr);
    check(shown == QLatin1String("Export configuration successfully!"), "the export's message: " + shown);
    QFile dev(package);
    check(dev.open(QIODevice::ReadOnly) && dev.read(4) == "ABUF", "the package was saved");
    const QString work = DeviceToolsApp::GetUserFolder() + QStringLiteral("/devConfigFile/");
    check(QDir(work + "000").entryList(QDir::Files).isEmpty(), "the settings folder was emptied");
}

} // namespace

int main(int argc, char **argv)
{
    if (const int refused = refusalToRun(argc, argv))
        return refused;
    const QString fleet = QString::fromLocal8Bit(argv[1]);
    const QStringList ips = fleetValues(fleet, QStringLiteral("ip"));
    const QStringList passwords = fleetValues(fleet, QStringLiteral("password"));
    if (ips.size() != 2 || passwords.isEmpty() || passwords[0].isEmpty()) {
        std::fprintf(stderr, "%s needs two cameras with ip= and password=\n", argv[1]);
        return 2;
    }
    const QString screenshots = qEnvironmentVariable("QVX_SCREENSHOTS");
    const DriverSettings settings(passwords[0]);

    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    QPointer<MainWindow> window = AppStartup::mainWindow();
    frame->showNormal();
    frame->resize(1400, 900);
    FormTabParamExport *tab = window->exportTab();
    const auto bothReady = [&] {
        if (!DeviceItemAt(tab, ips[0]) || !DeviceItemAt(tab, ips[1]))
            return false;
        for (const QString &mac : tab->macs()) {
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            if (!device || !device->IsLogin())
                return false;
        }
        return true;
    };
    check(waitFor(bothReady, 15000), "both cameras listed and logged in");

    // Showing the tab reads the first camera listed.
    auto *machine = widget<QLineEdit>(tab, "lineEdit_machine");
    window->tabWidget()->setCurrentIndex(2);
    check(!machine->text().isEmpty(), "showing the tab reads the first camera's model");
    check(widget<QPushButton>(tab, "pushButton_export")->isEnabled(), "the options can be used");
    check(DeviceToolsApp::GetCurrentMac().isEmpty(), "the first camera does not become the current one");

    ClickDeviceItem(tab, DeviceItemAt(tab, ips[1]));
    check(machine->text() == QLatin1String("RZK02-D"), "the dome's model: " + machine->text());
    check(widget<QCheckBox>(tab, "checkBox_sysDome")->isChecked(), "the dome box is ticked");
    check(widget<QComboBox>(tab, "comboBox_domeType")->currentText() == QLatin1String("Falcon"),
          "the Kestrel family narrowed to Falcon");
    check(widget<QComboBox>(tab, "comboBox_sensorType")->currentText() == QLatin1String("SC4336P"),
          "the dome's sensor");
    check(widget<QCheckBox>(tab, "checkBox_sysDigitalZoom")->isChecked(), "digital zoom kept for RZK02");
    if (!screenshots.isEmpty()) {
        waitFor([] { return false; }, 300);
        const QString file = screenshots + QStringLiteral("/export-tab.png");
        check(frame->grab().save(file), "screenshot " + file);
    }
    collectFiles(tab);
    if (!screenshots.isEmpty()) {
        waitFor([] { return false; }, 300);
        const QString file = screenshots + QStringLiteral("/export-files.png");
        check(frame->grab().save(file), "screenshot " + file);
    }
    exportPackage(tab, frame.get(), screenshots);

    // Refresh: the tree empties at once; the timed discovery fills it again.
    auto *refresh = widget<QPushButton>(tab, "pushButton_clean");
    refresh->click();
    check(DeviceTreeRoot(tab)->childCount() == 0, "Refresh empties the tree at once");
    check(widget<QComboBox>(tab, "comboBox_domeType")->currentText() == QLatin1String("Falcon"),
          "the options keep the last camera's values");
    check(waitFor(bothReady, 15000), "the discovery lists both cameras again");

    closeThroughTitleBar(frame.get());
    frame.reset();
    return driverResult();
}
