// Runs the program in the tool namespace with the two cameras of FLEET-FILE (different capabilities;
// the second refuses a new name) and checks the Configurations tab end to end: showing the tab
// selects the first camera on its Information page; each camera shows its own pages; renaming both
// fails on the second and opens the "ERROR" list with its one row; "Refresh" empties the tree for
// about 100 ms, the timed discovery fills it again and a camera found again starts at "Information".
// With QVX_SCREENSHOTS=<folder> it saves configurations-tab.png with the first camera selected.
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formpopconfigure.h"
#include "device_tools/formtabparam.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "device_tools/pages/system/formparamdeviceinfo.h"
#include "tests/device_tools/support/devicetreeprobe.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Whether the page of that class stands in its group now.
bool shown(FormTabParam *tab, const char *pageClass)
{
    for (QWidget *page : tab->pages()) {
        if (QLatin1String(page->metaObject()->className()) == QLatin1String(pageClass)) {
            auto *group = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            return group && group->indexOf(page) >= 0;
        }
    }
    return false;
}

DevicePtr deviceAt(FormTabParam *tab, const QString &ip)
{
    for (const QString &mac : tab->macs()) {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        if (device && device->GetIp() == ip)
            return device;
    }
    return {};
}

// Widgets of the Information page: other pages use the same object names.
template<typename W> W *infoWidget(FormTabParam *tab, const char *name)
{
    return tab->findChild<FormParamDeviceInfo *>()->findChild<W *>(QLatin1String(name));
}

QLineEdit *nameEdit(FormTabParam *tab)
{
    return infoWidget<QLineEdit>(tab, "lineEdit_deviceName");
}

} // namespace

int main(int argc, char **argv)
{
    if (const int refused = refusalToRun(argc, argv))
        return refused;
    const QString fleet = QString::fromLocal8Bit(argv[1]);
    const QStringList ips = fleetValues(fleet, QStringLiteral("ip"));
    const QStringList names = fleetValues(fleet, QStringLiteral("name"));
    const QStringList passwords = fleetValues(fleet, QStringLiteral("password"));
    if (ips.size() != 2 || names.size() != 2 || passwords.isEmpty() || passwords[0].isEmpty()) {
        std::fprintf(stderr, "%s needs two cameras with ip=, name= and password=\n", argv[1]);
        return 2;
    }
    const QString screenshots = qEnvironmentVariable("QVX_SCREENSHOTS");
    const DriverSettings settings(passwords[0]);

    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    QPointer<MainWindow> window = AppStartup::mainWindow();
    frame->showNormal();
    frame->resize(1200, 750);
    FormTabParam *tab = window->paramTab();
    const auto bothListed = [&] { return DeviceItemAt(tab, ips[0]) && DeviceItemAt(tab, ips[1]); };
    const auto bothLoggedIn = [&] {
        for (const QString &mac : tab->macs()) {
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            if (!device || !device->IsLogin())
                return false;
        }
        return tab->macs().size() == 2;
    };
    check(waitFor([&] { return bothListed() && bothLoggedIn(); }, 15000),
          "both cameras listed and logged in");

    // Showing the tab selects the first camera on its Information page.
    window->tabWidget()->setCurrentIndex(1);
    check(
        waitFor([&] { return nameEdit(tab)->text() == names[0] || nameEdit(tab)->text() == names[1]; }, 5000),
        "showing the tab loads the first camera's name");
    check(DeviceToolsApp::GetCurrentMac().isEmpty(), "the first camera does not become the current one");

    ClickDeviceItem(tab, DeviceItemAt(tab, ips[1]));
    check(waitFor([&] { return nameEdit(tab)->text() == names[1]; }, 5000), "the second camera's name loads");
    check(shown(tab, "FormParamHik") && !shown(tab, "FormParamNas"), "the second camera's pages");
    ClickDeviceItem(tab, DeviceItemAt(tab, ips[0]));
    check(waitFor([&] { return nameEdit(tab)->text() == names[0]; }, 5000), "the first camera's name loads");
    check(!shown(tab, "FormParamHik") && shown(tab, "FormParamNas"), "the first camera's pages");
    if (!screenshots.isEmpty()) {
        waitFor([] { return false; }, 300);
        const QString file = screenshots + QStringLiteral("/configurations-tab.png");
        check(frame->grab().save(file), "screenshot " + file);
    }

    // Renaming both (to the first one's name): the second refuses, the save fails and the list
    // shows it alone.
    for (const QString &ip : ips)
        deviceAt(tab, ip)->SetChecked(true);
    infoWidget<QPushButton>(tab, "pushButton_save")->click();
    check(infoWidget<QLabel>(tab, "label_tipMessage")->text() == QLatin1String("Configuration failure!"),
          "one refusing camera fails the save");
    check(waitFor([&] { return window->configureStatus() != nullptr; }, 3000), "the failure list opens");
    if (FormPopConfigure *list = window->configureStatus()) {
        QAbstractItemModel *rows = list->findChild<QTableView *>()->model();
        const DevicePtr refusing = deviceAt(tab, ips[1]);
        const QStringList row = { rows->index(0, 0).data().toString(), rows->index(0, 1).data().toString(),
                                  rows->index(0, 2).data().toString() };
        check(list->window()->windowTitle() == QLatin1String("ERROR"), "the list is titled ERROR");
        check(
            rows->rowCount() == 1
                && row
                    == QStringList({ "1", ips[1], DeviceToolsApp::GetErrorText(refusing->GetLastResult()) }),
            "its one row: " + row.join(" | "));
        list->window()->close();
    }

    // The first camera remembers another group; after Refresh it starts at Information again.
    ClickDeviceItem(tab, DeviceItemAt(tab, ips[0]));
    auto *groups = tab->findChild<QTabWidget *>(QStringLiteral("tabWidget_param"));
    groups->setCurrentIndex(5);
    auto *refresh = tab->findChild<QPushButton *>(QStringLiteral("pushButton_clean"));
    bool searchStarted = false;
    QObject::connect(window, &MainWindow::StartSearch, window, [&searchStarted] { searchStarted = true; });
    // Seen right after the tabs cleared their lists, before any new answer can arrive.
    QElapsedTimer clock;
    qint64 emptiedAfter = -1;
    int itemsLeft = -1;
    QObject::connect(window, &MainWindow::RemoveAllDevice, window, [&] {
        emptiedAfter = clock.elapsed();
        itemsLeft = DeviceTreeRoot(tab)->childCount();
    });
    clock.start();
    refresh->click();
    check(!refresh->isEnabled() && DeviceTreeRoot(tab)->childCount() == 2,
          "Refresh disables itself and keeps the tree");
    check(waitFor([&] { return refresh->isEnabled(); }, 2000), "Refresh comes back");
    check(itemsLeft == 0, "the tree holds only its root");
    check(emptiedAfter >= 90 && emptiedAfter < 1000,
          QStringLiteral("the registry is emptied about 100 ms later (%1 ms)").arg(emptiedAfter));
    check(searchStarted, "a timed discovery starts");
    check(waitFor([&] { return bothListed() && bothLoggedIn(); }, 15000),
          "the discovery lists both cameras again");
    nameEdit(tab)->clear();
    ClickDeviceItem(tab, DeviceItemAt(tab, ips[0]));
    check(groups->currentIndex() == 0, "the camera found again starts at Information");
    check(waitFor([&] { return nameEdit(tab)->text() == names[0]; }, 5000), "and its name loads");

    closeThroughTitleBar(frame.get());
    frame.reset();
    return driverResult();
}
