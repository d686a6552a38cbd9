// Runs the program in the tool namespace with the cameras of FLEET-FILE and drives its Search tab.
//   search: "Stop Search" keeps the rows; "Start Search" inside the start-up search empties the
//           list, lists every camera, each online, and keeps searching after the start-up search's
//           end came due; "Clean" while searching stops discovery and empties the list.
//   cards:  the card list holds "All NetCards" and one item per address of the two cards; a
//           search on one card lists only the camera behind it, and that card stays selected.
//   batch MAC...: reboot, reset and all-subnet mode on and off over the ticked cameras (the MACs
//           given): the cameras' output (QVX_CAMERAS_LOG) shows one command per ticked camera in
//           MAC order, its mode by firmware, header bytes 13 to 15 and XML as sent, at least
//           100 ms apart (150 ms for the all-subnet mode); two batches at once; "Clean" and a
//           language change during a batch.
//           With QVX_SCREENSHOTS=FOLDER it also saves search-batch.png during a reboot and an
//           upgrade (run under xvfb-run).
//   shot FOLDER: once every camera shows its login outcome, saves the window as search-tab.png
//           (run under xvfb-run; the account is the first camera's password).
#include "device_protocol/bcastcommandxml.h"
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tests/device_tools/support/firmwarepackage.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// A discovery round is 2000 ms; a camera answers within a few.
constexpr int kListMs = 12000;
// Long enough for two rounds to bring an answer that should not come.
constexpr int kQuietMs = 5000;

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// One command by MAC as a camera logged it.
struct Received
{
    QString camera; // upper case
    int command = 0;
    int mode = 0;
    QDateTime at;
    QByteArray header;
    QByteArray xml;
};

// The cameras' output lines that report a command, in file order.
QList<Received> camerasReceived()
{
    static const QRegularExpression line(QStringLiteral(
        "camera (\\S+): command (\\d+): .* \\| mode=(\\d+) received=(\\S+) header=([0-9a-f]*) xml=(.*)$"));
    QList<Received> received;
    QFile file(qEnvironmentVariable("QVX_CAMERAS_LOG"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return received;
    for (const QString &text : QString::fromUtf8(file.readAll()).split('\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        received.append({ m.captured(1).toUpper(), m.captured(2).toInt(), m.captured(3).toInt(),
                          QDateTime::fromString(m.captured(4), Qt::ISODateWithMs),
                          QByteArray::fromHex(m.captured(5).toLatin1()),
                          QByteArray::fromPercentEncoding(m.captured(6).toLatin1()) });
    }
    return received;
}

// The batch operations as the user starts them.
struct Operation
{
    const char *name;
    const char *handler;
    int command;
    int gapMs;
    const char *sent; // the row's Status once its command went out
    std::string (*xml)(const std::string &mac);
};

std::string openXml(const std::string &mac)
{
    return NETSDK::BuildAllSubnetCommandXml(mac, true);
}
std::string closeXml(const std::string &mac)
{
    return NETSDK::BuildAllSubnetCommandXml(mac, false);
}

const Operation kReboot { "reboot",       "on_pushButton_batchReboot_clicked", 26, 100,
                          "Rebooting...", NETSDK::BuildRebootCommandXml };
const Operation kReset { "reset", "on_pushButton_batchReset_clicked", 27,
                         100,     "Reset successful,ready to reboot", NETSDK::BuildResetCommandXml };
const Operation kOpen { "all-subnet on", "slot_openAllSbunet", 32, 150, "Open all subnet!", openXml };
const Operation kClose { "all-subnet off", "slot_closeAllSbunet", 32, 150, "Close all subnet!", closeXml };

// Counts Qt's complaint about a thread object destroyed while its thread runs.
std::atomic<int> g_destroyedRunning { 0 };
QtMessageHandler g_previousHandler = nullptr;
void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("Destroyed while thread is still running")))
        ++g_destroyedRunning;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

class SearchTabDriver
{
public:
    SearchTabDriver(FormTabSearch *tab, QStringList macs)
        : m_tab(tab)
        , m_macs(sorted(macs))
    {
    }

    QPushButton *button(const char *name) const { return m_tab->findChild<QPushButton *>(name); }
    QString searchText() const { return button("pushButton_search")->text(); }
    QString label(const char *name) const { return m_tab->findChild<QLabel *>(name)->text(); }
    QStringList listed() const { return sorted(SearchTabMacs(m_tab)); }
    bool listsAll() const { return listed() == m_macs; }
    bool allOnline() const
    {
        if (!listsAll())
            return false;
        for (int row = 0; row < m_macs.size(); ++row) {
            if (!SearchTabOnline(m_tab, row))
                return false;
        }
        return true;
    }
    // Clicks the search button once it reads text.
    void clickSearch(const QString &text)
    {
        check(waitFor([&] { return searchText() == text && button("pushButton_search")->isEnabled(); },
                      kListMs),
              "the search button reads " + text);
        button("pushButton_search")->click();
    }

    void search(const QElapsedTimer &sinceStart)
    {
        check(waitFor([&] { return listsAll(); }, kListMs), "the start-up search lists " + m_macs.join(' '));
        clickSearch("Stop Search");
        check(waitFor(
                  [&] { return searchText() == "Start Search" && button("pushButton_search")->isEnabled(); },
                  1000),
              "\"Stop Search\" turns the button to an enabled \"Start Search\" shortly");
        check(listsAll(), "\"Stop Search\" keeps the rows");

        // Still inside the start-up search's 8000 ms guard: its stop is ignored, its end cancelled.
        check(sinceStart.elapsed() < DeviceToolsApp::kSearchGuardMs - 1000,
              "still inside the start-up search");
        int emptied = 0;
        const QMetaObject::Connection counting = QObject::connect(
            AppStartup::mainWindow(), &MainWindow::RemoveAllDevice, [&emptied] { ++emptied; });
        clickSearch("Start Search");
        QObject::disconnect(counting);
        check(emptied == 1, "\"Start Search\" empties the list first");
        check(searchText() == "Stop Search", "the button reads \"Stop Search\"");
        check(waitFor([&] { return allOnline(); }, kListMs),
              "the new search lists every camera, each online");

        waitFor([&] { return sinceStart.elapsed() > DeviceToolsApp::kTimedSearchMs + 1000; },
                DeviceToolsApp::kTimedSearchMs + 2000);
        check(searchText() == "Stop Search",
              "after the start-up search's end came due the button still says so");
        DeviceToolsApp::RemoveAllDevice();
        check(waitFor([&] { return listsAll(); }, kListMs), "answers after that end are still listed");

        clickSearch("Stop Search");
        clickSearch("Start Search");
        check(waitFor([&] { return listsAll(); }, kListMs), "a second search lists the cameras");
        button("pushButton_clean")->click();
        check(waitFor([&] { return label("label_totalCount") == "0"; }, 1000), "\"Clean\" empties the list");
        check(label("label_selectedCount") == "0", "both counters read 0");
        check(searchText() == "Start Search", "after \"Clean\" the button reads \"Start Search\"");
        waitFor([] { return false; }, kQuietMs);
        check(listed().isEmpty() && DeviceToolsApp::GetDeviceCount() == 0, "\"Clean\" stopped discovery");
    }

    QString status(const QString &mac) const
    {
        return SearchTabText(m_tab, SearchTabRow(m_tab, mac), FormTabSearch::ColStatus);
    }
    void tick(const QStringList &macs)
    {
        for (int row = 0; row < m_tab->model()->rowCount(); ++row) {
            const bool on = macs.contains(SearchTabText(m_tab, row, FormTabSearch::ColMac));
            m_tab->model()
                ->item(row, FormTabSearch::ColIndex)
                ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    void press(const Operation &op)
    {
        check(QMetaObject::invokeMethod(m_tab, op.handler), QStringLiteral("%1 starts").arg(op.name));
    }
    static bool batchesIdle() { return DeviceToolsApp::BroadcastUsers() == 0; }

    // What the cameras received of op since `from` (an index into camerasReceived()): one command
    // per ticked camera in ascending MAC order, as the firmware asks, at least the pause apart;
    // every ticked row ends on the batch's text.
    void checkBatch(const Operation &op, int from, const QStringList &ticked, const QStringList &newFirmware)
    {
        const QString what = QString::fromLatin1(op.name);
        check(waitFor(
                  [&] {
                      for (const QString &mac : ticked) {
                          if (status(mac) != op.sent)
                              return false;
                      }
                      return camerasReceived().size() - from >= ticked.size();
                  },
                  5000),
              what + ": every ticked row reads " + op.sent);
        waitFor([] { return false; }, 300); // a stray command would show by now
        QList<Received> got;
        for (const Received &r : camerasReceived().mid(from)) {
            if (r.command == op.command)
                got << r;
        }
        QStringList order;
        for (const Received &r : got)
            order << r.camera;
        check(order == sorted(ticked),
              what + ": one command per ticked camera, in MAC order: " + order.join(' '));
        for (int i = 0; i < got.size(); ++i) {
            const Received &r = got[i];
            const QByteArray tail = QByteArray::fromHex(r.camera.right(8).remove(':').toLatin1());
            check(r.header == tail, what + ": header bytes 13 to 15 of " + r.camera);
            check(r.xml == QByteArray::fromStdString(op.xml(r.camera.toStdString())),
                  what + ": the XML as built for " + r.camera + ": " + QString::fromUtf8(r.xml));
            const int mode = newFirmware.contains(r.camera) ? 3 : 2;
            check(r.mode == mode,
                  QStringLiteral("%1: %2 gets the %3 form")
                      .arg(what, r.camera, mode == 3 ? "enciphered" : "clear"));
            if (i > 0) {
                const qint64 gap = got[i - 1].at.msecsTo(r.at);
                check(gap >= op.gapMs,
                      QStringLiteral("%1: %2 ms after the previous command (at least %3)")
                          .arg(what)
                          .arg(gap)
                          .arg(op.gapMs));
            }
        }
    }

    void batch(const QStringList &ticked, const QStringList &newFirmware, const QString &screenshots,
               QWidget *frame)
    {
        check(waitFor([&] { return allOnline(); }, kListMs), "every camera listed and online");
        // Sorted by address, as a click on the header does: the ticked rows stand against MAC order.
        m_tab->findChild<QTreeView *>("treeView")->sortByColumn(FormTabSearch::ColIp, Qt::AscendingOrder);
        QStringList rows = SearchTabMacs(m_tab);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const QString &mac) { return !ticked.contains(mac); }),
                   rows.end());
        check(rows != sorted(ticked), "ticked rows listed against MAC order: " + rows.join(' '));
        tick(ticked);
        MessageBoxRecorder boxes; // answers Yes
        for (const Operation *op : { &kReboot, &kReset, &kOpen, &kClose }) {
            const int from = camerasReceived().size();
            boxes.clear();
            press(*op);
            checkBatch(*op, from, ticked, newFirmware);
            check(waitFor(batchesIdle, 2000), QStringLiteral("%1: the batch ends").arg(op->name));
            check(boxes.count() == 1, QStringLiteral("%1: only its question shows").arg(op->name));
        }

        // A reboot batch and an all-subnet batch at once.
        {
            const int from = camerasReceived().size();
            press(kReboot);
            press(kOpen);
            check(
                waitFor([&] { return batchesIdle() && camerasReceived().size() - from >= 2 * ticked.size(); },
                        5000),
                "a reboot and an all-subnet batch at once both end");
            waitFor([] { return false; }, 300);
            const QList<Received> got = camerasReceived().mid(from);
            for (const QString &mac : ticked) {
                for (int command : { 26, 32 }) {
                    const int n = std::count_if(got.begin(), got.end(), [&](const Received &r) {
                        return r.camera == mac && r.command == command;
                    });
                    check(n == 1,
                          QStringLiteral("side by side: %1 got command %2 once").arg(mac).arg(command));
                }
            }
            check(got.size() == 2 * ticked.size(), "side by side: nothing else was sent");
        }

        if (!screenshots.isEmpty())
            batchShot(screenshots, frame, ticked);

        // "Clean" while a batch over every camera runs: the rest is skipped.
        {
            tick(m_macs);
            const int from = camerasReceived().size();
            press(kClose);
            check(waitFor([&] { return camerasReceived().size() > from; }, 3000), "the long batch starts");
            button("pushButton_clean")->click();
            check(waitFor(batchesIdle, 1000), "after \"Clean\" the batch ends at once");
            waitFor([] { return false; }, 500);
            check(camerasReceived().size() - from < m_macs.size(),
                  QStringLiteral("after \"Clean\" the rest is skipped (%1 of %2 sent)")
                      .arg(camerasReceived().size() - from)
                      .arg(m_macs.size()));
        }

        // A language change during a batch rebuilds the tab under it.
        clickSearch("Start Search");
        check(waitFor([&] { return listsAll(); }, kListMs), "the search lists the cameras again");
        tick(m_macs);
        const int from = camerasReceived().size();
        g_previousHandler = qInstallMessageHandler(watchMessages);
        press(kOpen);
        check(waitFor([&] { return camerasReceived().size() > from; }, 3000),
              "the batch before the switch starts");
        QPointer<FormTabSearch> old = m_tab;
        DeviceToolsApp::SetLanguage(DeviceToolsApp::kChinese);
        check(old.isNull() && batchesIdle(), "the switch waits for the batch and rebuilds the tab");
        waitFor([] { return false; }, 300);
        qInstallMessageHandler(g_previousHandler);
        check(g_destroyedRunning == 0, "no thread object destroyed while its thread runs");
        m_tab = AppStartup::mainWindow()->searchTab();
    }

    // Rows after a reboot batch, and an upgrade in progress on two other cameras.
    void batchShot(const QString &folder, QWidget *frame, const QStringList &rebooted)
    {
        QStringList upgraded;
        for (const QString &mac : m_macs) {
            if (!rebooted.contains(mac) && upgraded.size() < 2)
                upgraded << mac;
        }
        QTemporaryDir dir;
        const QString package = dir.filePath("camera-firmware.dev");
        check(WriteFirmwarePackage(package, 200000), "a package to send");
        frame->showNormal();
        frame->resize(1600, 820);
        tick(rebooted);
        const int from = camerasReceived().size();
        press(kReboot);
        check(waitFor([&] { return camerasReceived().size() - from >= rebooted.size(); }, 3000),
              "the reboot batch goes out");
        tick(upgraded);
        m_tab->findChild<QLineEdit *>("lineEdit_update_file")->setText(package);
        button("pushButton_firmwareUpgrade")->click();
        const bool showing = waitFor(
            [&] {
                return status(upgraded.value(0)) == "Upgrade success"
                    && status(upgraded.value(1)).startsWith("Program installation");
            },
            20000);
        check(showing,
              "one upgrade done and one installing: " + status(upgraded.value(0)) + " / "
                  + status(upgraded.value(1)));
        const QString file = folder + "/search-batch.png";
        check(frame->grab().save(file), "screenshot " + file);
        check(waitFor([&] { return status(upgraded.value(1)) == "Upgrade success"; }, 20000),
              "the second upgrade ends too");
        check(waitFor(batchesIdle, 2000), "the reboot batch ends");
    }

    // Every camera listed and its login outcome shown: online, insecure or failed.
    void shot(const QString &folder, QWidget *frame)
    {
        auto settled = [&] {
            if (!listsAll())
                return false;
            for (int row = 0; row < m_macs.size(); ++row) {
                const QString status = SearchTabText(m_tab, row, FormTabSearch::ColStatus);
                if (status.isEmpty() || (status == "Login successful!" && !SearchTabOnline(m_tab, row)))
                    return false;
            }
            return true;
        };
        check(waitFor(settled, kListMs), "every camera shows its login outcome");
        frame->showNormal();
        frame->resize(1600, 820);
        // The failed login repeats every second; let the row show its steady text.
        waitFor([] { return false; }, 1500);
        const QString file = folder + "/search-tab.png";
        check(frame->grab().save(file), "screenshot " + file);
    }

    void cards(const QString &farMac, const QString &nearMac)
    {
        check(waitFor([&] { return listsAll(); }, kListMs), "all cards list both cameras");
        QComboBox *cards = m_tab->findChild<QComboBox *>("comboBox_netCard");
        QStringList addresses;
        for (int i = 0; i < cards->count(); ++i)
            addresses << cards->itemData(i).toString();
        check(cards->itemText(0) == "All NetCards" && addresses.value(0) == "0.0.0.0",
              "item 0 is All NetCards");
        check(sorted(addresses.mid(1)) == QStringList({ "10.77.0.1", "10.78.0.1", "10.78.0.11" }),
              "one item per address, no loopback: " + addresses.mid(1).join(' '));
        auto cardName = [&](const QString &address) {
            return cards->itemText(addresses.indexOf(address)).section(']', 0, 0);
        };
        check(cardName("10.78.0.1") == cardName("10.78.0.11")
                  && cardName("10.78.0.1") != cardName("10.77.0.1"),
              "the card with two addresses is listed twice under its name");

        struct Case
        {
            const char *address;
            QString mac;
        };
        for (const Case &c : { Case { "10.78.0.1", farMac }, Case { "10.77.0.1", nearMac } }) {
            if (searchText() == "Stop Search")
                clickSearch("Stop Search");
            cards->setCurrentIndex(addresses.indexOf(c.address));
            clickSearch("Start Search");
            check(waitFor([&] { return listed() == QStringList({ c.mac }); }, kListMs),
                  QStringLiteral("the search on %1 lists %2").arg(c.address, c.mac));
            waitFor([] { return false; }, kQuietMs);
            check(listed() == QStringList({ c.mac }),
                  QStringLiteral("and nothing else: %1").arg(listed().join(' ')));
            check(cards->currentData().toString() == c.address, "the card stays selected after the rebuild");
        }
    }

private:
    FormTabSearch *m_tab;
    QStringList m_macs;
};

// The MACs after the fleet file, upper case.
QStringList tickedArguments(int argc, char **argv)
{
    QStringList macs;
    for (int i = 3; i < argc; ++i)
        macs << QString::fromLocal8Bit(argv[i]).toUpper();
    return macs;
}

// The cameras whose firmware is newer than V1.0.4.3-build:20250707000000 (the fleet gives those
// V1.0.4.6); the others announce simcam's default, an older one.
QStringList newFirmware(const QString &fleet, const QStringList &macs)
{
    const QStringList firmware = fleetValues(fleet, QStringLiteral("firmware"));
    QStringList result;
    for (int i = 0; i < macs.size(); ++i) {
        if (firmware.value(i).startsWith("V1.0.4.6"))
            result << macs[i];
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (RefusedHere())
        return 3;
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc < 3
        || (mode != "search" && mode != "cards" && mode != "batch" && (mode != "shot" || argc < 4))) {
        std::fprintf(stderr, "usage: %s search|cards|batch FLEET-FILE, or %s shot FLEET-FILE FOLDER\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QString fleet = QString::fromLocal8Bit(argv[2]);
    QStringList macs = fleetValues(fleet, QStringLiteral("mac"));
    for (QString &mac : macs)
        mac = mac.toUpper();
    QStringList passwords = fleetValues(fleet, QStringLiteral("password"));
    passwords.removeDuplicates();
    if (macs.isEmpty() || passwords.isEmpty() || passwords[0].isEmpty()) {
        std::fprintf(stderr, "every camera of %s needs a mac= and a password= setting\n", argv[2]);
        return 2;
    }
    // The program's account: the cameras' password as its default password setting.
    DriverSettings settings(passwords[0]);

    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    QElapsedTimer sinceStart;
    sinceStart.start();
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    QPointer<MainWindow> window = AppStartup::mainWindow();
    check(window && window->searchTab(), "the main window shows its Search tab");
    if (window && window->searchTab()) {
        SearchTabDriver driver(window->searchTab(), macs);
        if (mode == "search")
            driver.search(sinceStart);
        else if (mode == "batch")
            driver.batch(tickedArguments(argc, argv), newFirmware(fleet, macs),
                         qEnvironmentVariable("QVX_SCREENSHOTS"), frame.get());
        else if (mode == "cards")
            driver.cards(macs.value(1), macs.value(0));
        else
            driver.shot(QString::fromLocal8Bit(argv[3]), frame.get());
    }

    if (window) {
        QTimer::singleShot(0, window.data(), &QWidget::close);
        QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(99); });
        check(app.exec() == 0, "the program closes with status 0");
    }
    frame.reset();
    return driverResult();
}
