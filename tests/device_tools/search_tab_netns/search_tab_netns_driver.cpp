// Runs the program in the tool namespace with the cameras of FLEET-FILE and drives its Search tab.
//   search: "Stop Search" keeps the rows; "Start Search" inside the start-up search empties the
//           list, lists every camera, each online, and keeps searching after the start-up search's
//           end came due; "Clean" while searching stops discovery and empties the list.
//   cards:  the card list holds "All NetCards" and one item per address of the two cards; a
//           search on one card lists only the camera behind it, and that card stays selected.
//   shot FOLDER: once every camera shows its login outcome, saves the window as search-tab.png
//           (run under xvfb-run; the account is the first camera's password).
#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/mainwindow.h"
#include "tests/device_tools/support/e2edriver.h"
#include "tests/device_tools/support/searchtabprobe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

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

} // namespace

int main(int argc, char **argv)
{
    if (RefusedHere())
        return 3;
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc < 3 || (mode != "search" && mode != "cards" && (mode != "shot" || argc < 4))) {
        std::fprintf(stderr, "usage: %s search|cards FLEET-FILE, or %s shot FLEET-FILE FOLDER\n", argv[0],
                     argv[0]);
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
