// The Search tab's batch reboot, reset and all-subnet mode: the question, the collection of the
// ticked rows, the commands in MAC order, the rows' Status and the workers' lifetime.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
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

namespace {

// Firmware alone decides the form of a command here: operations() expects enc1 for the camera with
// this version and enc0 for the one with kOldFirmware.
const char *const kNewFirmware = "V1.0.4.4-build:20250801000000";
const char *const kOldFirmware = "V1.0.3.30-build:20250101000000";

// Pads to two hex digits and upper-cases the result, so 0x5a gives "00:1A:2B:3C:4D:5A". It has to
// give the same MAC as MakeRecord() does for the same last byte, because AddCamera() registers by
// record and lists by this text.
QString MacOf(uint8_t last)
{
    return QString("00:1A:2B:3C:4D:%1").arg(last, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Presses the tab's batch slots by name and reads both ends of the result: Commands() shows what
// reached the fake network layer, Status() what the row tells the user. Results travel from the
// core through the WindowProbe signals that init() connects to the tab. The core is started once
// for all tests, so each test has to hand it back without devices, window or running workers,
// which cleanup() sees to.
class SearchBatchTest : public QObject
{
    Q_OBJECT

private:
    // Not reset in cleanup(): the folder stays until the next init() replaces it, so it is still
    // there while the tab and the devices are taken down.
    std::unique_ptr<SettingsFolder> m_public;
    std::unique_ptr<WindowProbe> m_probe;
    std::unique_ptr<FormTabSearch> m_tab;

    // A camera registered and listed; its fake answers on ip unless ip is left out of the fake.
    void AddCamera(uint8_t last, const char *ip, const char *version = kOldFirmware, bool inFake = true)
    {
        // A camera left out of the fake still gets a row that can be ticked, but operations()
        // expects no command for it and the failure text in its Status.
        if (inFake) {
            FakeCamera camera;
            camera.ip = ip;
            FakeNetSdk::Instance().SetCamera(camera);
        }
        const DeviceSearchRecord record = MakeRecord(last, ip, 80, version);
        // The core gets the whole record before the tab is told, since the tab is handed nothing
        // but the MAC.
        DeviceToolsApp::AddOrUpdateDevice(&record, 80);
        m_tab->AddOrUpdateDevice(MacOf(last));
    }
    // QVERIFY leaves only this helper: a missing row is recorded as a failure, but the calling
    // test runs on.
    void Tick(uint8_t last)
    {
        const int row = SearchTabRow(m_tab.get(), MacOf(last));
        QVERIFY(row >= 0);
        m_tab->model()->item(row, FormTabSearch::ColIndex)->setCheckState(Qt::Checked);
    }
    QString Status(uint8_t last) const
    {
        return SearchTabText(m_tab.get(), SearchTabRow(m_tab.get(), MacOf(last)), FormTabSearch::ColStatus);
    }
    // The commands the fake layer got: "<command> <mac> enc<0|1>", in order.
    static QStringList Commands()
    {
        QStringList commands;
        for (const QString &line : FakeNetSdk::Instance().Log()) {
            // The marker " bcast " is seven characters long, so the cut at + 7 starts at the
            // command number: "... bcast 26 00:1A:2B:3C:4D:55 enc0" becomes "26 00:1A:2B:3C:4D:55
            // enc0". Lines without the marker are passed over.
            const int at = line.indexOf(" bcast ");
            if (at >= 0)
                commands << line.mid(at + 7);
        }
        return commands;
    }
    // The slot is found by its name at run time, so a renamed handler fails here and not at
    // compile time. Tab and caller share a thread, so the call is direct and returns after the
    // boxes have been answered.
    void Press(const char *handler) { QVERIFY(QMetaObject::invokeMethod(m_tab.get(), handler)); }
    // The tests take a count of zero as the sign that no batch worker is left.
    static bool Idle() { return DeviceToolsApp::BroadcastUsers() == 0; }

private slots:
    void initTestCase()
    {
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::Init();
    }
    void cleanupTestCase() { DeviceToolsApp::Shutdown(); }
    void init()
    {
        m_public = std::make_unique<SettingsFolder>();
        FakeNetSdk::Instance().Reset();
        m_probe = std::make_unique<WindowProbe>();
        m_tab = std::make_unique<FormTabSearch>();
        DeviceToolsApp::SetMainWindow(m_probe.get());
        FormTabSearch *tab = m_tab.get();
        // Does the main window's part of passing results to the rows. With the tab as context
        // object, the lambda runs in the tab's thread even if the signal comes from a worker, and
        // the connection ends with the tab, so a late result cannot reach a destroyed one.
        connect(m_probe.get(), &WindowProbe::FactoryResult, tab,
                [tab](QString mac, int type, int result, QString data) {
                    tab->ShowFactoryResult(mac, type, result, data);
                });
        connect(m_probe.get(), &WindowProbe::RemoveAllDevice, tab, [tab] { tab->RemoveAllRows(); });
    }
    void cleanup()
    {
        // The tab goes first, while the core still has its devices and window, because its
        // destruction waits for a running batch.
        m_tab.reset();
        DeviceToolsApp::RemoveAllDevice();
        // The core must let go of the probe before the probe is destroyed. Events already queued
        // are delivered in between, while their receiver still exists.
        DeviceToolsApp::SetMainWindow(nullptr);
        QCoreApplication::processEvents();
        m_probe.reset();
        QVERIFY(Idle());
    }

    void operations_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("failed");
        QTest::newRow("reset") << "on_pushButton_batchReset_clicked"
                               << "Do you want to reset?" << 27 << "Reset successful,ready to reboot"
                               << "Reset failed!";
        QTest::newRow("reboot") << "on_pushButton_batchReboot_clicked"
                                << "Do you want to reboot?" << 26 << "Rebooting..."
                                << "Reboot failed!";
        QTest::newRow("open") << "slot_openAllSbunet"
                              << "Do you want to open all subnet onvif?" << 32 << "Open all subnet!"
                              << "Open all subnet failed!";
        // Opening and closing share command 32, so the expected command list is the same for both
        // rows; only the question and the Status texts tell them apart.
        QTest::newRow("close") << "slot_closeAllSbunet"
                               << "Do you want to close all subnet onvif?" << 32 << "Close all subnet!"
                               << "Close all subnet failed!";
    }

    // Two ticked rows listed against MAC order, one unticked and one whose command cannot go out:
    // one command per ticked MAC in ascending order, the form by firmware, each row's Status.
    void operations()
    {
        QFETCH(QString, handler);
        QFETCH(QString, question);
        QFETCH(int, command);
        QFETCH(QString, sent);
        QFETCH(QString, failed);
        AddCamera(0x66, "127.0.0.2", kNewFirmware);
        AddCamera(0x55, "127.0.0.3", kOldFirmware);
        AddCamera(0x44, "127.0.0.4");
        AddCamera(0x77, "127.0.0.9", kOldFirmware, false);
        for (uint8_t last : { 0x66, 0x55, 0x77 })
            Tick(last);
        // The registration's own login reports come first, so that the batch's texts end the rows.
        WaitFor([&] { return !Status(0x66).isEmpty() && !Status(0x55).isEmpty() && !Status(0x77).isEmpty(); },
                3000);
        MessageBoxRecorder boxes;
        Press(handler.toLatin1().constData());
        // 0x77 has the highest of the ticked MACs and so comes last in the batch. Once its failure
        // shows, the commands for 0x55 and 0x66 have been dealt with and the list can be compared.
        QVERIFY(WaitFor([&] { return Status(0x77) == failed; }));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Warning"));
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().type, 3);
        // For the reboot row this is "26 00:1A:2B:3C:4D:55 enc0", then "26 00:1A:2B:3C:4D:66
        // enc1", although 0x66 was listed and ticked first.
        QCOMPARE(Commands(),
                 QStringList({ QString("%1 %2 enc0").arg(command).arg(MacOf(0x55)),
                               QString("%1 %2 enc1").arg(command).arg(MacOf(0x66)) }));
        QVERIFY(WaitFor([&] { return Status(0x55) == sent && Status(0x66) == sent; }));
        // The unticked row may hold a login report, so it is compared with the batch's texts and
        // not with an empty one.
        QVERIFY(Status(0x44) != sent && Status(0x44) != failed);
    }

    // The question answered No; nothing ticked; only cameras that are gone ticked.
    void refusals_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QStringList>("texts");
        const QStringList asked { "question" };
        const QStringList check { "question", "Please check the device!" };
        for (const char *handler : { "on_pushButton_batchReset_clicked", "on_pushButton_batchReboot_clicked",
                                     "slot_openAllSbunet", "slot_closeAllSbunet" }) {
            // Answer 1 declines and 0 confirms: after 1 the question stays the only box, after 0
            // the missing cameras are reported in a second one.
            QTest::addRow("%s no", handler) << handler << 1 << true << false << asked;
            QTest::addRow("%s none ticked", handler) << handler << 0 << false << false << check;
            QTest::addRow("%s gone", handler) << handler << 0 << true << true << check;
        }
    }
    void refusals()
    {
        QFETCH(QString, handler);
        QFETCH(int, answer);
        QFETCH(bool, tick);
        QFETCH(bool, gone);
        QFETCH(QStringList, texts);
        AddCamera(0x55, "127.0.0.3");
        if (tick)
            Tick(0x55);
        // The tick comes before the removal. The device leaves the core while its row can stay
        // ticked, since init() connects no signal that takes out a single row.
        if (gone)
            DeviceToolsApp::RemoveDevice(MacOf(0x55));
        MessageBoxRecorder boxes;
        boxes.answers = { answer };
        Press(handler.toLatin1().constData());
        QStringList shown;
        // Question boxes are of type 3. Replacing their wording by one word lets the four handlers
        // share the same expected lists.
        for (const MessageBoxRecorder::Box &box : boxes.boxes)
            shown << (box.type == 3 ? QString("question") : box.text);
        QCOMPARE(shown, texts);
        if (boxes.count() == 2)
            QCOMPARE(boxes.last().title, QString("ERROR"));
        // Gives a worker started by mistake time to send something before the command list is
        // checked for being empty.
        QThread::msleep(50);
        QVERIFY(Commands().isEmpty());
        QVERIFY(Idle());
    }

    // The same batch pressed again while it runs is refused and the first one completes; a batch
    // of another operation runs beside it.
    void overlappingBatches()
    {
        const QList<uint8_t> lasts { 0x51, 0x52, 0x53, 0x54, 0x55 };
        for (uint8_t last : lasts) {
            AddCamera(last, qPrintable(QString("127.0.0.%1").arg(last - 0x50 + 1)));
            Tick(last);
        }
        MessageBoxRecorder boxes;
        Press("on_pushButton_batchReboot_clicked");
        Press("on_pushButton_batchReboot_clicked");
        Press("slot_openAllSbunet");
        // Box 0 is the first reboot's question, box 1 the second's, box 2 its refusal and box 3
        // the question of the other operation. The refusal thus comes after the question has been
        // confirmed, not instead of it.
        QCOMPARE(boxes.count(), 4);
        QCOMPARE(boxes.boxes[2].text, QString("Last task not completed!"));
        QCOMPARE(boxes.boxes[2].title, QString("Warning"));
        QCOMPARE(boxes.boxes[2].type, 1);
        // Five cameras and two batches give ten commands. The wait accepts more, so that a surplus
        // shows in the exact comparison made once the workers are idle.
        QVERIFY(WaitFor([&] { return Commands().size() >= 2 * lasts.size(); }));
        QVERIFY(WaitFor([] { return Idle(); }));
        const QStringList commands = Commands();
        QCOMPARE(commands.size(), 2 * lasts.size());
        for (uint8_t last : lasts) {
            QCOMPARE(commands.filter(QString("26 %1 ").arg(MacOf(last))).size(), 1);
            QCOMPARE(commands.filter(QString("32 %1 ").arg(MacOf(last))).size(), 1);
        }
    }

    // "Clean" or the tab going away while a batch runs: the remaining cameras are skipped and
    // the tab waits for its worker.
    void batchEndsEarlyWhenTheCamerasGo_data()
    {
        QTest::addColumn<bool>("destroyTab");
        QTest::newRow("clean") << false;
        QTest::newRow("tab destroyed") << true;
    }
    void batchEndsEarlyWhenTheCamerasGo()
    {
        QFETCH(bool, destroyTab);
        for (uint8_t last = 0x51; last <= 0x55; ++last) {
            AddCamera(last, qPrintable(QString("127.0.0.%1").arg(last - 0x50 + 1)));
            Tick(last);
        }
        MessageBoxRecorder boxes;
        Press("slot_closeAllSbunet");
        // At least one command must be out before the cameras are removed; otherwise the test
        // could pass with a batch that had not begun.
        QVERIFY(WaitFor([] { return !Commands().isEmpty(); }));
        DeviceToolsApp::RemoveAllDevice();
        if (destroyTab)
            m_tab.reset();
        QVERIFY(WaitFor([] { return Idle(); }, 1000));
        // Five cameras were ticked, so five commands would mean that the batch ran to its end in
        // spite of the removal.
        QVERIFY(Commands().size() < 5);
    }
};

// The batches reach the network only through the fake layer; a namespace of its own all the same.
int main(int argc, char **argv)
{
    // CLONE_NEWNET moves only the calling thread, and later threads inherit its namespace. The
    // call therefore stands before QApplication and the core, which may start threads. It needs
    // privileges; without them the run ends as skipped.
    if (unshare(CLONE_NEWNET) != 0) {
        std::fprintf(stderr, "no network namespace: skipped\n");
        return 77;
    }
    QApplication app(argc, argv);
    SearchBatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "search_batch_test.moc"
