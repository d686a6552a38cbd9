// The Search list over simulated cameras on loopback: cameras are registered as discovery answers
// would register them, log in through the real protocol layer, and their reports reach the tab
// through a stand-in for the main window. No discovery runs.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tests/device_tools/support/searchtabroute.h"
#include "tools/simcam/simcamera.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Given both to the simulated cameras in Start() and to the account in init(). The two have to
// agree or the logins fail.
const char *kPassword = "list-cam-3";
const QString kInsecure = "The password is not secure, please change the password in time!";

// Builds the text form of the MAC that MakeRecord() gives for the same last byte. The byte becomes
// two upper-case hex digits: 10 ends in 0A and 60 ends in 3C.
QString MacOf(uint8_t last)
{
    return QString("00:1A:2B:3C:4D:%1").arg(last, 2, 16, QChar('0')).toUpper();
}

// Clears the whole field first, so a shorter text leaves no tail of an older one, and copies at
// most N - 1 bytes so that a final zero remains. A five-letter text in a field of four keeps three
// letters. N is deduced from the array, so a plain pointer does not compile.
template<size_t N> void Put(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

// Several tests read the new row straight after this call without running the event loop, so the
// report has to have reached the tab by the time it returns.
void Register(const DeviceSearchRecord &record)
{
    DeviceToolsApp::OnSearchReply(&record, 0);
}

// A camera nobody answers for: a closed port on loopback, so its login fails at once.
void RegisterUnreachable(uint8_t last)
{
    Register(MakeRecord(last, "127.0.0.1", 9));
}

} // namespace

// The core is initialised once, while each test gets a fresh window probe and tab joined by
// RouteToSearchTab(). A registered record travels from the core to the probe and on to a row in
// the tab; login results take the same way later, which is why they are awaited with the QTRY
// macros. Tests about logins use a SimCamera, and those about rows, ticks or sorting use cameras
// that do not answer.
class SearchListSimcamTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;
    // Pointers, so that cleanup() can choose the moment of release: the window and the tab must
    // stay until the devices that report to them are gone.
    std::unique_ptr<WindowProbe> m_probe;
    std::unique_ptr<FormTabSearch> m_tab;

    QLabel *label(const char *name) const { return m_tab->findChild<QLabel *>(name); }
    QString total() const { return label("label_totalCount")->text(); }
    QString selected() const { return label("label_selectedCount")->text(); }
    // item() gives null outside the model, so callers must know that the row exists.
    QStandardItem *cell(int row, int column) const { return m_tab->model()->item(row, column); }

    // Returns a running camera owned by the caller, or null after logging the reason, so callers
    // verify the pointer first. The camera lasts as long as the returned pointer, which must
    // therefore be kept for the whole login. The index selects the loopback configuration, and
    // weak sets the flag that leads to the insecure password text.
    std::unique_ptr<SimCamera> Start(int index, bool weak = false)
    {
        SimCameraConfig config = SimCameraConfig::loopback(index);
        config.password = kPassword;
        config.weakPassword = weak;
        config.capabilities["sys_cap_webtype"] = "2";
        auto camera = std::make_unique<SimCamera>(config);
        QString error;
        if (!camera->start(&error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        return camera;
    }

    // The tab as the main window drives it: every report queued to the GUI thread.
private slots:
    void initTestCase()
    {
        // Comes before UserFolder() is asked for the config path, which keeps the test's settings
        // out of the real user's folder.
        qputenv("PUBLIC", m_public.path().toUtf8());
        AppSettings::SetCredentialStore(&m_store);
        AppSettings::ConfigFile = AppSettings::UserFolder() + "/config.ini";
        DeviceToolsApp::Init();
    }
    void cleanupTestCase()
    {
        DeviceToolsApp::Shutdown();
        AppSettings::SetCredentialStore(nullptr);
    }
    void init()
    {
        m_probe = std::make_unique<WindowProbe>();
        DeviceToolsApp::SetMainWindow(m_probe.get());
        DeviceToolsApp::SetAccount("admin", kPassword);
        m_tab = std::make_unique<FormTabSearch>();
        // currentDevice() clicks a cell through its rectangle on screen, so the tab gets a
        // definite size.
        m_tab->resize(1200, 600);
        // Comes last because it joins the probe and the tab, and both must exist by then.
        RouteToSearchTab(m_probe.get(), m_tab.get());
    }
    void cleanup()
    {
        DeviceToolsApp::RemoveAllDevice();
        // Device objects can outlive their removal from the core for a while. Waiting for the live
        // count to reach 0 keeps a late report from meeting a window or tab that is already
        // destroyed.
        QVERIFY(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        DeviceToolsApp::SetMainWindow(nullptr);
        // The current MAC belongs to the core and not to the tab. currentDevice() leaves one there
        // that no camera has.
        DeviceToolsApp::SetCurrentMac(QString());
        m_tab.reset();
        m_probe.reset();
    }

    // Each cell shows its record field; the login turns the row online; a refresh keeps what the
    // row gathered; a second interface's report of a camera seen on both leaves the row alone.
    void rowFollowsRecordLoginAndRefresh()
    {
        auto camera = Start(0);
        QVERIFY(camera);
        // Carries the simulated camera's own address and port, so the login that follows the
        // registration reaches it.
        DeviceSearchRecord record = MakeRecord(2, qPrintable(camera->ip()), camera->httpPort());
        Put(record.machineType, "IPC-M40");
        Put(record.machineInfo, "Bullet 4MP");
        Put(record.sn, "SN-LIST-2");
        Put(record.name, "Lobby");
        Put(record.afVer, "AF-1.2");
        // 3661 is 3600 + 60 + 1, which the running time cell has to show as "1Hour 1Min 1Sec".
        record.runningTime = 3661;
        record.externalType = 1u << 16;
        const QString mac = MacOf(2);
        QCOMPARE(total(), QString("0"));

        Register(record);
        QTRY_COMPARE(SearchTabMacs(m_tab.get()), QStringList({ mac }));
        // Listed in column order and indexed by column in the loop below, so a new column needs an
        // entry at its place here. The empty text is Status, which has nothing to show before the
        // login. The PTZ text comes from the tab's own function, so the cell is checked against
        // that function and not against fixed wording.
        const QStringList expected = { "1",
                                       camera->ip(),
                                       QString::number(camera->httpPort()),
                                       "IPC-M40",
                                       "V1.0.3.30-build:20250101000000",
                                       "",
                                       mac,
                                       "SN-LIST-2",
                                       "Lobby",
                                       "1Hour 1Min 1Sec",
                                       "Bullet 4MP",
                                       FormTabSearch::PtzTypeText(1u << 16, QString()),
                                       "AF-1.2" };
        for (int column = 0; column < FormTabSearch::ColumnCount; ++column)
            QCOMPARE(SearchTabText(m_tab.get(), 0, column), expected[column]);
        QCOMPARE(cell(0, 0)->checkState(), Qt::Unchecked);
        QVERIFY(!SearchTabOnline(m_tab.get(), 0));
        QCOMPARE(total(), QString("1"));
        QCOMPARE(selected(), QString("0"));

        // The login runs over a real connection, so it gets 10 seconds in place of the macro's
        // default of 5.
        QTRY_VERIFY_WITH_TIMEOUT(SearchTabOnline(m_tab.get(), 0), 10000);
        QTRY_COMPARE(SearchTabText(m_tab.get(), 0, FormTabSearch::ColStatus), QString("Login successful!"));
        // Ticked before the refresh so that the checks below can show that the tick survives it.
        cell(0, 0)->setCheckState(Qt::Checked);
        QCOMPARE(selected(), QString("1"));

        Put(record.name, "Lobby east");
        record.runningTime = 59;
        // The MAC is unchanged, so this has to update row 0 and not add a row. The 59 seconds also
        // show that zero hours and minutes are left out of the text.
        Register(record);
        QCOMPARE(SearchTabText(m_tab.get(), 0, FormTabSearch::ColDeviceName), QString("Lobby east"));
        QCOMPARE(SearchTabText(m_tab.get(), 0, FormTabSearch::ColRunningTime), QString("59Sec"));
        QCOMPARE(SearchTabText(m_tab.get(), 0, 0), QString("1"));
        QCOMPARE(cell(0, 0)->checkState(), Qt::Checked);
        QVERIFY(SearchTabOnline(m_tab.get(), 0));
        QCOMPARE(SearchTabText(m_tab.get(), 0, FormTabSearch::ColStatus), QString("Login successful!"));
        QCOMPARE(total(), QString("1"));

        DeviceSearchRecord second = record;
        second.nic = 1;
        // The changed name serves as a marker: if this report were written to the row, the name
        // cell would no longer read "Lobby east".
        Put(second.name, "Second interface");
        Register(second);
        QVERIFY(DeviceToolsApp::GetDeviceObject(mac)->IsSeenOnBothNics());
        QCOMPARE(SearchTabText(m_tab.get(), 0, FormTabSearch::ColDeviceName), QString("Lobby east"));
        QCOMPARE(total(), QString("1"));
    }

    // The camera still expects the same password as the account, so the login goes through and the
    // warning comes from the weak flag and not from a refusal.
    void insecurePasswordShowsItsText()
    {
        auto camera = Start(1, true);
        QVERIFY(camera);
        Register(MakeRecord(3, qPrintable(camera->ip()), camera->httpPort()));
        QTRY_COMPARE_WITH_TIMEOUT(SearchTabText(m_tab.get(), 0, FormTabSearch::ColStatus), kInsecure, 10000);
    }

    // Reports about a MAC that is not registered, or has no row, change nothing.
    void unknownMacsChangeNothing()
    {
        m_tab->AddOrUpdateDevice(MacOf(0x77));
        QCOMPARE(m_tab->model()->rowCount(), 0);
        // Gives the list one row, so that a report for a foreign MAC has something it could
        // wrongly change.
        RegisterUnreachable(4);
        QCOMPARE(m_tab->model()->rowCount(), 1);
        m_tab->UpdateNetState(MacOf(0x78), 1);
        // The same values sent for a listed MAC make Status read "Rebooting..." in
        // sortingMovesWholeRows(), so a report written to the wrong row would show here.
        m_tab->ShowFactoryResult(MacOf(0x78), 9, 1, QString());
        QVERIFY(!SearchTabOnline(m_tab.get(), 0));
        QCOMPARE(SearchTabText(m_tab.get(), 0, FormTabSearch::ColStatus), QString());
        QCOMPARE(total(), QString("1"));
    }

    // "ALL" ticks every row; "Clean" empties list and counters and numbering starts again at 1.
    void tickAllAndClean()
    {
        // Runs from 10 to 59, which makes 50 cameras. The row at index 49 therefore carries number
        // 50.
        for (uint8_t last = 10; last < 60; ++last)
            RegisterUnreachable(last);
        QCOMPARE(m_tab->model()->rowCount(), 50);
        QCOMPARE(total(), QString("50"));
        QCOMPARE(SearchTabText(m_tab.get(), 49, 0), QString("50"));
        auto *all = m_tab->findChild<QCheckBox *>("checkBox_deviceAll");
        all->click();
        QCOMPARE(selected(), QString("50"));
        // Unticking a single row has to lower the counter from 50 to 49 while the other ticks
        // stay.
        cell(7, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(selected(), QString("49"));

        auto *button = m_tab->findChild<QPushButton *>("pushButton_search");
        // Puts the button into its searching state, so that the later "Start Search" text is known
        // to come from "Clean".
        m_tab->slot_showStopSearchButton();
        m_tab->findChild<QPushButton *>("pushButton_clean")->click();
        QVERIFY(!all->isChecked());
        QTRY_COMPARE(total(), QString("0"));
        QCOMPARE(selected(), QString("0"));
        QCOMPARE(button->text(), QString("Start Search"));
        QVERIFY(button->isEnabled());
        QCOMPARE(DeviceToolsApp::GetDeviceCount(), 0);

        RegisterUnreachable(60);
        // A number carried on from before the clean would read 51 here.
        QCOMPARE(SearchTabText(m_tab.get(), 0, 0), QString("1"));
    }

    // Tick boxes reach the devices' flags only here: ticked registered rows count, dropped devices
    // are skipped, unticked registered devices are cleared; none ticked is an error.
    void syncTicksToDevices()
    {
        struct Row
        {
            uint8_t last;
            bool ticked;
            bool registered;
        };
        // Covers the four combinations of ticked and registered. The cameras are registered in
        // this order, so entry i is also row i of the list.
        const Row rows[]
            = { { 20, true, true }, { 21, false, true }, { 22, true, false }, { 23, false, false } };
        for (const Row &row : rows)
            RegisterUnreachable(row.last);
        for (int i = 0; i < 4; ++i) {
            cell(i, 0)->setCheckState(rows[i].ticked ? Qt::Checked : Qt::Unchecked);
            // The device flag starts as the opposite of the tick, so the sync has to write it to
            // pass. It is set before the discard because the device can be looked up by then.
            DeviceToolsApp::GetDeviceObject(MacOf(rows[i].last))->SetChecked(!rows[i].ticked);
            if (!rows[i].registered)
                DeviceToolsApp::DiscardDevice(MacOf(rows[i].last));
        }
        MessageBoxRecorder boxes;
        // Camera 20 counts. Camera 22 is ticked too but has been dropped, so the result is 1 and
        // no message appears.
        QCOMPARE(m_tab->SyncTicksToDevices(), 1);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(DeviceToolsApp::GetDeviceObject(MacOf(20))->IsChecked());
        QVERIFY(!DeviceToolsApp::GetDeviceObject(MacOf(21))->IsChecked());
        QCOMPARE(DeviceToolsApp::GetCheckedCount(), 1);

        // Only the dropped camera's row is ticked now.
        cell(0, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(m_tab->SyncTicksToDevices(), 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("ERROR"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(boxes.last().type, 0);
        // The flag that the first sync set on camera 20 has to be cleared even though this sync
        // ends in the error message.
        QCOMPARE(DeviceToolsApp::GetCheckedCount(), 0);
    }

    // A click makes the row's camera the current device and ticks nothing; the sync selects the
    // current device's MAC cell, or row 0's when no row lists it.
    void currentDevice()
    {
        for (uint8_t last : { 30, 31, 32 })
            RegisterUnreachable(last);
        // The view needs to be on screen before its cell rectangles and the simulated mouse click
        // can be relied on.
        m_tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_tab.get()));
        auto *view = m_tab->findChild<QTreeView *>("treeView");
        // Row 1 is camera 31. The serial number column is used because a click in column 0 could
        // hit the tick box.
        const QRect rect = view->visualRect(m_tab->model()->index(1, FormTabSearch::ColSn));
        // Item views take mouse events on their viewport, and visualRect() gives coordinates
        // relative to it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), MacOf(31));
        QCOMPARE(selected(), QString("0"));
        QCOMPARE(cell(1, 0)->checkState(), Qt::Unchecked);

        DeviceToolsApp::SetCurrentMac(MacOf(32));
        m_tab->SyncCurrentDevice();
        QCOMPARE(view->currentIndex(), m_tab->model()->index(2, FormTabSearch::ColMac));
        // No row lists this MAC, so the selection falls back to row 0. The current MAC itself must
        // stay as it was set, which the last check confirms.
        DeviceToolsApp::SetCurrentMac(MacOf(0x70));
        m_tab->SyncCurrentDevice();
        QCOMPARE(view->currentIndex(), m_tab->model()->index(0, FormTabSearch::ColMac));
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), MacOf(0x70));
    }

    // A header click sorts the rows whole: number, tick and Status go with their row.
    void sortingMovesWholeRows()
    {
        // Chosen so that numeric and text order differ. By number the endings run 9, 10, 100,
        // which gives cameras 41, 42, 40; compared as text they would run 10, 100, 9.
        const char *ips[] = { "127.0.0.100", "127.0.0.9", "127.0.0.10" };
        for (int i = 0; i < 3; ++i)
            Register(MakeRecord(uint8_t(40 + i), ips[i], 9));
        // Gives camera 40 a Status text, and the next line a tick, so that its row can be
        // recognised after the sort.
        m_tab->ShowFactoryResult(MacOf(40), 9, 1, QString());
        cell(0, 0)->setCheckState(Qt::Checked);
        m_tab->findChild<QTreeView *>("treeView")->sortByColumn(FormTabSearch::ColIp, Qt::AscendingOrder);
        QCOMPARE(SearchTabMacs(m_tab.get()), QStringList({ MacOf(41), MacOf(42), MacOf(40) }));
        // The number was given at registration and is not renewed by sorting, so camera 40 keeps 1
        // although it is now in the last row.
        QCOMPARE(SearchTabText(m_tab.get(), 2, 0), QString("1"));
        QCOMPARE(cell(2, 0)->checkState(), Qt::Checked);
        QCOMPARE(SearchTabText(m_tab.get(), 2, FormTabSearch::ColStatus), QString("Rebooting..."));
    }
};

QTEST_MAIN(SearchListSimcamTest)
#include "search_list_simcam_test.moc"
