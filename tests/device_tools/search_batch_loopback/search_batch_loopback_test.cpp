// A batch reboot where no interface but loopback exists: each ticked row ends on "Reboot failed!".
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tests/device_tools/support/settingsfolder.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The application core for one test, reporting to window.
class CoreRun
{
public:
    // The window is kept by the core until the destructor runs, so it must outlive this object.
    explicit CoreRun(QObject *window)
    {
        DeviceToolsApp::Init();
        DeviceToolsApp::SetMainWindow(window);
    }
    // Shutdown() runs while the window is still set, so anything reported during it finds a live
    // receiver; the pointer is cleared last.
    ~CoreRun()
    {
        DeviceToolsApp::Shutdown();
        DeviceToolsApp::SetMainWindow(nullptr);
    }
    // A copy would shut the core down a second time.
    CoreRun(const CoreRun &) = delete;
    CoreRun &operator=(const CoreRun &) = delete;
};

// Sends two search replies through the real core, lets the probe's signals build and update the
// rows, and reboots both. No fake network layer is used here: the failure comes from the namespace
// that main() enters.
class SearchBatchLoopbackTest : public QObject
{
    Q_OBJECT

private slots:
    void rebootFailsWithoutBroadcastInterfaces()
    {
        SettingsFolder folder;
        WindowProbe probe;
        CoreRun core(&probe); // ends after the tab and before the probe, on every way out
        {
            // The inner scope ends the tab before core is destroyed, also when a failed check
            // returns early.
            FormTabSearch tab;
            connect(&probe, &WindowProbe::SearchResult, &tab,
                    [&tab](QString mac) { tab.AddOrUpdateDevice(mac); });
            connect(&probe, &WindowProbe::FactoryResult, &tab,
                    [&tab](QString mac, int type, int result, QString data) {
                        tab.ShowFactoryResult(mac, type, result, data);
                    });
            // Rows are not added by hand: each reply goes to the core, which reports the MAC
            // through SearchResult, so the rows appear only once events are processed.
            for (uint8_t last : { 0x66, 0x55 }) {
                const DeviceSearchRecord record = MakeRecord(last, "127.0.0.2");
                DeviceToolsApp::OnSearchReply(&record, 80);
            }
            // Both rows must exist before the loop below takes their items by index.
            QVERIFY(WaitFor([&] { return tab.model()->rowCount() == 2; }));
            for (int row = 0; row < 2; ++row)
                tab.model()->item(row, FormTabSearch::ColIndex)->setCheckState(Qt::Checked);
            // The logins' own reports come first.
            WaitFor(
                [&] {
                    return !SearchTabText(&tab, 0, FormTabSearch::ColStatus).isEmpty()
                        && !SearchTabText(&tab, 1, FormTabSearch::ColStatus).isEmpty();
                },
                3000);
            MessageBoxRecorder boxes;
            QVERIFY(QMetaObject::invokeMethod(&tab, "on_pushButton_batchReboot_clicked"));
            QCOMPARE(boxes.count(), 1);
            QVERIFY(WaitFor([&] {
                return SearchTabText(&tab, 0, FormTabSearch::ColStatus) == "Reboot failed!"
                    && SearchTabText(&tab, 1, FormTabSearch::ColStatus) == "Reboot failed!";
            }));
            // Looks again after a pause and after delivering queued events, so that a late report
            // that replaces "Reboot failed!" is caught.
            QThread::msleep(300);
            QCoreApplication::processEvents();
            for (int row = 0; row < 2; ++row)
                QCOMPARE(SearchTabText(&tab, row, FormTabSearch::ColStatus), QString("Reboot failed!"));
        }
    }
};

int main(int argc, char **argv)
{
    // A new network namespace has nothing but a loopback interface, which is down. Bringing it up
    // makes the 127.0.0.x addresses usable and still leaves no interface for broadcasts. The child
    // process of system() inherits the namespace; if either step fails, the run is skipped.
    if (unshare(CLONE_NEWNET) != 0 || std::system("ip link set lo up") != 0) {
        std::fprintf(stderr, "no network namespace: skipped\n");
        return 77;
    }
    QApplication app(argc, argv);
    SearchBatchLoopbackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "search_batch_loopback_test.moc"
