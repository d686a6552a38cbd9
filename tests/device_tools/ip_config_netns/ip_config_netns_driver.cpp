// Runs the program in the tool namespace with the cameras of FLEET-FILE and drives the Search tab's
// IP assignment.
//   assign: "Config IP" for both ticked cameras fills the form from the first; "Check" finds the
//           address a camera holds taken and a free one free, as does the add popup's "check";
//           "Save" hides the popup, each camera takes its new address, is registered there and
//           logs in, its row showing the new IP online; the popup closes at the end. Closing the
//           program with the live-view window open closes that window before the core shuts down.
//   shot FOLDER: saves the "IP Config" popup filled from a camera as ip-config.png and the "Add"
//           popup as add-device.png (run under xvfb-run).
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formparamadddevice.h"
#include "device_tools/formparamipconfig.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tests/device_tools/support/searchtabprobe.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>

#include <memory>

namespace {

// Longest wait, in milliseconds, for cameras to appear online in the list, both at the start and
// after each address change.
constexpr int kListMs = 15000;
// Paired by index with m_macs as tickAll() leaves it. Only the first address is typed into the
// form; the second camera is expected to get the next one up.
const QStringList kNewIps = { "10.77.0.6", "10.77.0.7" };

// Notes how many cameras the core still holds when the watched window is closed.
class CloseWatch : public QObject
{
public:
    // Stays -1 until a close event is seen, so a window that never closed differs from one closed
    // after the core was emptied (0).
    int devicesAtClose = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the watched object handles the event, so the count is taken
        // before the window reacts to closing. The event is then passed on unchanged.
        if (event->type() == QEvent::Close)
            devicesAtClose = DeviceToolsApp::GetDeviceCount();
        return QObject::eventFilter(watched, event);
    }
};

// Drives the Search tab by pressing its real buttons and reading back its rows. assign() and
// shot() both start from openIpConfig(), which waits for the cameras and ticks them. assign() also
// leaves a close watcher on the live-view window, whose result checkClosedFirst() reads after the
// event loop has ended, so the driver must outlive app.exec().
class IpConfigDriver
{
public:
    IpConfigDriver(FormTabSearch *tab, QStringList macs)
        : m_tab(tab)
        , m_macs(macs)
    {
    }

    // A camera without a row counts as offline, since SearchTabRow gives a negative number for it.
    bool allOnline() const
    {
        for (const QString &mac : m_macs) {
            const int row = SearchTabRow(m_tab, mac);
            if (row < 0 || !SearchTabOnline(m_tab, row))
                return false;
        }
        return true;
    }
    // The list's order decides which camera gets which address.
    void tickAll()
    {
        m_macs = SearchTabMacs(m_tab);
        for (const QString &mac : m_macs)
            m_tab->model()
                ->item(SearchTabRow(m_tab, mac), FormTabSearch::ColIndex)
                ->setCheckState(Qt::Checked);
    }
    FormParamIPConfig *openIpConfig()
    {
        // The wait must come before tickAll(): until then m_macs still holds the fleet file's
        // cameras, and both have to be listed before the list replaces it.
        check(waitFor([&] { return allOnline(); }, kListMs), "both cameras listed online");
        tickAll();
        m_tab->findChild<QPushButton *>("pushButton_ipConfig")->click();
        return m_tab->ipConfigPopup();
    }
    static QString field(QWidget *popup, const char *name)
    {
        return popup->findChild<QLineEdit *>(name)->text();
    }
    static void setField(QWidget *popup, const char *name, const QString &text)
    {
        popup->findChild<QLineEdit *>(name)->setText(text);
    }
    // Presses the check button for text and returns the tip it ends with.
    static QString checkTip(QWidget *popup, const char *field, const QString &text, const char *button,
                            const char *tipLabel)
    {
        // The old tip is cleared first, or the wait would end at once with the answer to the
        // previous check. If no tip arrives within 5 seconds, the result is empty and matches no
        // expected text.
        QLabel *tip = popup->findChild<QLabel *>(tipLabel);
        tip->clear();
        setField(popup, field, text);
        popup->findChild<QPushButton *>(button)->click();
        waitFor([&] { return !tip->text().isEmpty(); }, 5000);
        return tip->text();
    }

    void assign()
    {
        QPointer<FormParamIPConfig> popup = openIpConfig();
        check(popup != nullptr, "\"Config IP\" opens the popup");
        if (!popup)
            return;
        // List equality includes order, so this also proves that the popup keeps the cameras in
        // row order.
        check(popup->DeviceList() == m_macs, "the popup has both MACs: " + popup->DeviceList().join(' '));
        const DevicePtr first = DeviceToolsApp::GetDeviceObject(m_macs.value(0));
        const QString firstIp = first ? first->GetIp() : QString();
        check(field(popup, "lineEdit_startIP") == firstIp
                  && field(popup, "lineEdit_endIP").startsWith("10.77.0.")
                  && field(popup, "lineEdit_gateway") == "10.77.0.1"
                  && field(popup, "lineEdit_dns2") == "8.8.8.8",
              "the form is filled from the first camera: " + field(popup, "lineEdit_startIP") + " "
                  + field(popup, "lineEdit_endIP") + " " + field(popup, "lineEdit_gateway"));
        check(checkTip(popup, "lineEdit_startIP", "10.77.0.3", "pushButton_checkIP", "label_tipMessage")
                  == "There is an IP conflict, please modify it again!",
              "\"Check\" on an address a camera holds finds a conflict");
        check(checkTip(popup, "lineEdit_startIP", "10.77.0.50", "pushButton_checkIP", "label_tipMessage")
                  == "No IP conflicts found!",
              "\"Check\" on a free address finds none");

        setField(popup, "lineEdit_startIP", kNewIps[0]);
        // The window is captured before the click because it is deleted when the work ends, and
        // the QPointer shows when that happens.
        QPointer<QWidget> window = popup->window();
        popup->findChild<QPushButton *>("pushButton_ipConfig")->click();
        // Hidden but not yet deleted: the popup has to live on while the assignment runs.
        check(window && window->isHidden(), "\"Save\" hides the popup");
        check(waitFor([&] { return !window; }, 10000), "the popup closes when the worker ends");
        check(DeviceToolsApp::BroadcastUsers() == 0, "the broadcast sockets are given back");
        for (int i = 0; i < m_macs.size(); ++i) {
            const QString &mac = m_macs[i];
            check(waitFor(
                      [&] {
                          // The row is looked up again on every poll, as a camera may be missing
                          // from the list or have moved to another row while it changes address.
                          const int row = SearchTabRow(m_tab, mac);
                          return row >= 0 && SearchTabText(m_tab, row, FormTabSearch::ColIp) == kNewIps[i]
                              && SearchTabOnline(m_tab, row);
                      },
                      kListMs),
                  QStringLiteral("%1 shows %2 online").arg(mac, kNewIps[i]));
            // Fetched only after the row shows the new address, so that the device object checked
            // is the one registered there.
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            check(device && device->GetIp() == kNewIps[i] && device->IsLogin(),
                  QStringLiteral("%1 is registered and logged in at %2").arg(mac, kNewIps[i]));
        }
        const QString log = camerasLog();
        for (int i = 0; i < m_macs.size(); ++i)
            check(log.contains(m_macs[i], Qt::CaseInsensitive)
                      && log.contains("network: " + kNewIps[i] + "/"),
                  m_macs[i] + " took the network-settings command");

        // The add popup's reachability check.
        m_tab->findChild<QPushButton *>("pushButton_add")->click();
        FormParamAddDevice *add = m_tab->addDevicePopup();
        // Depends on the assignment above: the first camera must already answer at 10.77.0.6. A
        // null popup fails the check through the short circuit instead of being dereferenced.
        check(add
                  && checkTip(add, "lineEdit_startIP", kNewIps[0], "pushButton", "label_configTip")
                      == "The IP is online!",
              "\"check\" on a camera's address: online");
        check(add
                  && checkTip(add, "lineEdit_startIP", "10.77.0.50", "pushButton", "label_configTip")
                      == "The IP is not online!",
              "\"check\" on a free address: not online");
        if (add)
            add->window()->close();

        // Live view open while the program closes: the window goes before the core.
        std::unique_ptr<QMenu> menu(m_tab->BuildVideoMenu());
        for (QAction *action : menu->actions()) {
            if (action->text() == "2x2")
                action->trigger();
        }
        check(m_tab->videoWindow() != nullptr, "the live-view window is open");
        // The filter only gets installed here; the close event comes later, when main() closes the
        // program in its event loop.
        if (m_tab->videoWindow())
            m_tab->videoWindow()->installEventFilter(&m_closeWatch);
    }

    void checkClosedFirst()
    {
        // Fails both for -1, no close seen, and for 0, the cameras already gone.
        check(m_closeWatch.devicesAtClose > 0,
              QStringLiteral("the live-view window closed while the core still held %1 cameras")
                  .arg(m_closeWatch.devicesAtClose));
    }

    void shot(const QString &folder)
    {
        QPointer<FormParamIPConfig> popup = openIpConfig();
        check(popup != nullptr, "\"Config IP\" opens the popup");
        if (popup) {
            // The condition never holds, so this is simply a half-second pause for the popup to be
            // drawn before it is grabbed.
            waitFor([] { return false; }, 500);
            const QString file = folder + "/ip-config.png";
            check(popup->window()->grab().save(file), "screenshot " + file);
            popup->window()->close();
        }
        m_tab->findChild<QPushButton *>("pushButton_add")->click();
        if (FormParamAddDevice *add = m_tab->addDevicePopup()) {
            waitFor([] { return false; }, 500);
            const QString file = folder + "/add-device.png";
            check(add->window()->grab().save(file), "screenshot " + file);
            add->window()->close();
        }
    }

private:
    static QString camerasLog()
    {
        // If the variable is unset or the file can't be opened, the text is empty and the log
        // checks in assign() fail.
        QFile file(qEnvironmentVariable("QVX_CAMERAS_LOG"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    FormTabSearch *m_tab;
    QStringList m_macs;
    CloseWatch m_closeWatch;
};

} // namespace

int main(int argc, char **argv)
{
    if (RefusedHere())
        return 3;
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // "assign FLEET" makes argc 3 and passes; "shot FLEET" also makes 3 but needs 4, as the folder
    // is read from argv[3].
    if (argc < 3 || (mode != "assign" && (mode != "shot" || argc < 4))) {
        std::fprintf(stderr, "usage: %s assign FLEET-FILE, or %s shot FLEET-FILE FOLDER\n", argv[0], argv[0]);
        return 2;
    }
    const QString fleet = QString::fromLocal8Bit(argv[2]);
    QStringList macs = fleetValues(fleet, QStringLiteral("mac"));
    // Upper case, so that the MACs match the form used to look up rows and devices.
    for (QString &mac : macs)
        mac = mac.toUpper();
    const QStringList passwords = fleetValues(fleet, QStringLiteral("password"));
    // Only the first password is required, because it is the one handed to the settings for both
    // cameras.
    if (macs.size() != 2 || passwords.value(0).isEmpty()) {
        std::fprintf(stderr, "%s needs two cameras with mac= and password=\n", argv[2]);
        return 2;
    }
    DriverSettings settings(passwords[0]);

    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    // QPointer, because the window may be destroyed before this function ends.
    QPointer<MainWindow> window = AppStartup::mainWindow();
    check(window && window->searchTab(), "the main window shows its Search tab");
    std::unique_ptr<IpConfigDriver> driver;
    if (window && window->searchTab()) {
        driver = std::make_unique<IpConfigDriver>(window->searchTab(), macs);
        if (mode == "assign")
            driver->assign();
        else
            driver->shot(QString::fromLocal8Bit(argv[3]));
    }
    if (window) {
        // Queued rather than called directly, so the close happens inside app.exec() and can end
        // that loop.
        QTimer::singleShot(0, window.data(), &QWidget::close);
        // If closing doesn't end the loop within 15 seconds, exit status 99 stops it and fails the
        // check below instead of hanging.
        QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(99); });
        check(app.exec() == 0, "the program closes with status 0");
    }
    if (driver && mode == "assign")
        driver->checkClosedFirst();
    // The frame is destroyed here so that its teardown happens before the result is computed and
    // while app still exists.
    frame.reset();
    return driverResult();
}
