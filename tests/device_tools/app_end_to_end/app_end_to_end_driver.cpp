// Runs the program's own start-up in the tool namespace with the cameras of FLEET-FILE, then checks:
// the window shows and lists every camera's MAC in the three tabs, each logged in with the account
// the program reads from its settings (the fleet's password written there as the default);
// a language switch rebuilds the tabs, whose lists the new timed search fills again and whose
// cameras log in again; the title bar's close button ends the event loop with status 0 and
// config.ini holds the twelve groups in order.
// With QVX_SCREENSHOTS=<folder> it also saves the main window in the Default, Black and Gray skins.
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/widgets/deviceicons.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>

namespace {

bool listsAll(MainWindow *window, const QStringList &macs)
{
    if (!window->searchTab() || !window->paramTab() || !window->exportTab())
        return false;
    QList<QStringList> lists { SearchTabMacs(window->searchTab()), window->paramTab()->macs(),
                               window->exportTab()->macs() };
    for (QStringList &listed : lists) {
        listed.sort();
        if (listed != macs)
            return false;
    }
    return true;
}

// Every row of the three tabs shows the logged-in state.
bool allOnline(MainWindow *window, const QStringList &macs)
{
    if (!listsAll(window, macs))
        return false;
    for (int row = 0; row < macs.size(); ++row) {
        if (!SearchTabOnline(window->searchTab(), row))
            return false;
    }
    const QImage online = DeviceIcons::netState(1).pixmap(16).toImage();
    for (QWidget *tab :
         { static_cast<QWidget *>(window->paramTab()), static_cast<QWidget *>(window->exportTab()) }) {
        const QTreeWidgetItem *root
            = tab->findChild<QTreeWidget *>(QStringLiteral("treeWidget_device"))->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->icon(0).pixmap(16).toImage() != online)
                return false;
        }
    }
    return true;
}

QStringList iniGroups(const QString &path)
{
    QStringList groups;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
            if (line.startsWith('[') && line.trimmed().endsWith(']'))
                groups << line.trimmed().mid(1, line.trimmed().size() - 2);
        }
    }
    return groups;
}

void saveScreenshots(FramelessWindow *frame, const QString &folder)
{
    const struct
    {
        int skin;
        const char *name;
    } skins[] = { { SkinLoader::Default, "default" },
                  { SkinLoader::Black, "black" },
                  { SkinLoader::Gray, "gray" } };
    const bool wasMaximized = frame->isMaximized();
    frame->showNormal();
    frame->resize(1200, 750);
    for (const auto &s : skins) {
        SkinLoader::apply(s.skin);
        waitFor([] { return false; }, 300);
        const QString file = QStringLiteral("%1/main-window-%2.png").arg(folder, s.name);
        check(frame->grab().save(file), "screenshot " + file);
    }
    SkinLoader::apply(AppSettings::SkinType);
    if (wasMaximized)
        frame->showMaximized();
}

} // namespace

int main(int argc, char **argv)
{
    if (const int refused = refusalToRun(argc, argv))
        return refused;
    const QString fleet = QString::fromLocal8Bit(argv[1]);
    QStringList macs = fleetValues(fleet, QStringLiteral("mac"));
    for (QString &mac : macs)
        mac = mac.toUpper(); // as the program lists them
    QStringList passwords = fleetValues(fleet, QStringLiteral("password"));
    macs.sort();
    passwords.removeDuplicates();
    if (macs.isEmpty() || macs.contains(QString()) || passwords.size() != 1 || passwords[0].isEmpty()) {
        std::fprintf(stderr, "every camera of %s needs a mac= and the same password= setting\n", argv[1]);
        return 2;
    }
    const QString screenshots = qEnvironmentVariable("QVX_SCREENSHOTS");
    // The program's account: the cameras' password as its default password setting.
    const DriverSettings settings(passwords[0]);

    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    QPointer<MainWindow> window = AppStartup::mainWindow();
    check(window && frame->isVisible(), "the main window shows");
    check(frame->findChild<MainWindow *>() == window.data(), "the main window is the frame's content");

    check(waitFor([&] { return listsAll(window, macs); }, 12000), "the three tabs list " + macs.join(' '));
    check(waitFor([&] { return allOnline(window, macs); }, 12000), "every camera logs in and shows Online");
    if (!screenshots.isEmpty())
        saveScreenshots(frame.get(), screenshots);

    // The login reports (kind 7, result 1) of the cameras found after the switch.
    std::set<QString> loggedIn;
    QObject::connect(window, &MainWindow::FactoryResult, window,
                     [&loggedIn](const QString &mac, int type, int result, const QString &) {
                         if (type == 7 && result == 1)
                             loggedIn.insert(mac);
                     });

    // A language switch rebuilds the tabs; the timed search it starts fills them again.
    QPointer<FormTabSearch> oldSearch = window->searchTab();
    DeviceToolsApp::SetLanguage(DeviceToolsApp::kChinese);
    // The new tab's search may already list answers: the tab handles pending events while it
    // starts its search, and on a slow run the cameras have answered by then.
    check(oldSearch.isNull() && window->searchTab(), "after the switch the tabs are new");
    check(window->tabWidget()->tabText(0) == QString::fromUtf8("搜索"), "the rebuilt tabs speak Chinese");
    check(waitFor([&] { return listsAll(window, macs); }, 12000), "the new search lists the cameras again");
    check(waitFor([&] { return allOnline(window, macs) && loggedIn.size() == size_t(macs.size()); }, 12000),
          "the cameras log in again and each reports its login");
    check(std::set<QString>(macs.cbegin(), macs.cend()) == loggedIn,
          "the login reports name the fleet's cameras");

    closeThroughTitleBar(frame.get());
    check(iniGroups(AppSettings::ConfigFile) == AppSettings::GroupOrder(),
          "config.ini holds the twelve groups in order: " + iniGroups(AppSettings::ConfigFile).join(','));
    check(DeviceToolsApp::GetDeviceCount() == 0, "the registry is empty after the close");

    frame.reset();
    return driverResult();
}
