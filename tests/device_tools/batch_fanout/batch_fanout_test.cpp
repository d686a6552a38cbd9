/*
 * Runs the batch calls of DeviceToolsApp against three fake cameras and checks what each camera
 * received, which last result its device keeps and which lines reached the window. A test
 * registers the cameras through search replies, waits for their logins and ticks devices. Just
 * before the call it measures, it empties the window lines and the fake SDK's log, so that only
 * this call's traces are compared. The registry and the fake SDK are reached through static calls,
 * so the settings of one case last until the next one overwrites them. The last test runs the
 * batch calls on a second thread while the registry is emptied.
 */
#include "../core_support/corefixture.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kCameras = 3;
constexpr int kCommand = 7;

QString IpOf(int index)
{
    return QString("127.0.0.%1").arg(2 + index);
}

// Has to give the exact text under which the registry files the device, upper case with two digits
// per byte: index 1 is 00:1A:2B:3C:4D:03.
QString MacOf(int index)
{
    return QString("00:1A:2B:3C:4D:%1").arg(2 + index, 2, 16, QLatin1Char('0')).toUpper();
}

class BatchFanOutTest : public CoreFixture
{
protected:
    BatchFanOutTest()
        : CoreFixture(kCameras)
    {
    }

    // Registers every camera and waits for the logins of those that accept the account.
    void FindAll(const std::vector<int> &expectLogin)
    {
        // Registers in index order, and the expected result lines below rely on the same order. A
        // camera missing from expectLogin is registered too and simply not waited for.
        for (int i = 0; i < kCameras; ++i) {
            const DeviceSearchRecord record = MakeRecord(uint8_t(2 + i), qPrintable(IpOf(i)));
            DeviceToolsApp::OnSearchReply(&record, 0);
        }
        for (int i : expectLogin)
            ASSERT_TRUE(WaitFor([i] { return DeviceToolsApp::GetDeviceObject(MacOf(i))->IsLogin(); }));
    }

    // The save results and failure lists the window received since the last call.
    QStringList TakeBatchLines()
    {
        // Keeps the result lines with a 5 in the third field and the failure lists. Other lines
        // the window gets meanwhile are dropped, so they cannot upset an exact comparison.
        static const QRegularExpression batch("^(FactoryResult \\S+ 5 |ShowConfigureStatus)");
        // Lines still queued for this thread have to be delivered first, or they would turn up in
        // the next case.
        QCoreApplication::processEvents();
        return probe.Take().filter(batch);
    }
};

TEST_F(BatchFanOutTest, EveryReachedDeviceGetsItsResultAndAnyFailureFailsTheBatch)
{
    FindAll({ 0, 1, 2 });
    DeviceToolsApp::SetAllChecked(true);

    struct Case
    {
        const char *name;
        bool command;
        std::vector<int> results; // per camera
    };
    const Case cases[] = {
        { "save, second fails", false, { 0, 532274, 0 } },
        { "save, last fails", false, { 0, 0, 532274 } },
        { "save, all succeed", false, { 0, 0, 0 } },
        { "command, second fails", true, { 0, 532226, 0 } },
        { "command, first and last fail", true, { 532226, 0, 532377 } },
        { "command, all succeed", true, { 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kCameras; ++i) {
            FakeNetSdk::Instance().Update(IpOf(i), [&](FakeCamera &cam) {
                // Saves are refused under the negated parameter number, commands under their own.
                // Both are set for every camera in every case, so a 0 clears the failure a
                // previous case left behind.
                cam.failures[-NSD_PARAM_TIME] = c.results[size_t(i)];
                cam.commandFailures[kCommand] = c.results[size_t(i)];
            });
        }
        TakeBatchLines();
        FakeNetSdk::Instance().Take();

        const int result = c.command ? DeviceToolsApp::CommandToChecked(kCommand, nullptr, "reboot", 0, 0, 0)
                                     : DeviceToolsApp::SetParamToChecked(NSD_PARAM_TIME, "", 0, 0);

        QStringList expectedLines;
        QStringList failed;
        bool anyFailed = false;
        for (int i = 0; i < kCameras; ++i) {
            const int r = c.results[size_t(i)];
            // Each device keeps its own code, also one that comes after a failed device, so a
            // failure does not end the walk.
            EXPECT_EQ(DeviceToolsApp::GetDeviceObject(MacOf(i))->GetLastResult(), r) << qPrintable(MacOf(i));
            EXPECT_TRUE(FakeNetSdk::Instance().Log().contains(
                IpOf(i)
                + (c.command ? QString(" command %1").arg(kCommand)
                             : QString(" set %1").arg(NSD_PARAM_TIME))));
            // A save reports every device it reached, successes included; a command sends no such
            // lines.
            if (!c.command)
                expectedLines << QString("FactoryResult %1 5 %2").arg(MacOf(i)).arg(r);
            if (r != 0) {
                failed << MacOf(i);
                anyFailed = true;
            }
        }
        // The failure list follows the single results. When the first and last fail, it reads 2
        // and then the two MACs.
        if (anyFailed)
            expectedLines << QString("ShowConfigureStatus %1 %2").arg(failed.size()).arg(failed.join(' '));
        EXPECT_EQ(TakeBatchLines(), expectedLines);
        // The batch returns one general error, not the code of the camera that failed.
        EXPECT_EQ(result, anyFailed ? NETSDK_ERR_FAILED : 0);
    }
}

// A per-device step that fails or leaves out the second device: the others are written, a failure
// is listed and fails the batch, a device left out is neither written nor listed.
TEST_F(BatchFanOutTest, PerDeviceStepFailsOrLeavesOutOneDevice)
{
    FindAll({ 0, 1, 2 });
    DeviceToolsApp::SetAllChecked(true);
    using Step = DeviceToolsApp::DeviceStep;
    for (Step::Action action : { Step::Fail, Step::LeaveOut }) {
        SCOPED_TRACE(action == Step::Fail ? "fail" : "leave out");
        // A value no camera returns here, so finding it afterwards proves that nothing was stored.
        DeviceToolsApp::GetDeviceObject(MacOf(1))->SetLastResult(-7);
        TakeBatchLines();
        FakeNetSdk::Instance().Take();
        QStringList seen;
        const char record[4] = { 1, 2, 3, 4 };
        const int result = DeviceToolsApp::SetParamToCheckedEach(
            NSD_PARAM_TIME, record, sizeof record, 0, 0, [&](DeviceObject &device, void *copy) {
                seen << device.GetMac();
                EXPECT_EQ(std::memcmp(copy, record, sizeof record), 0);
                // A default Step lets the write go ahead.
                if (device.GetMac() != MacOf(1))
                    return Step {};
                // Fail brings its own code, which becomes the device's last result. LeaveOut
                // carries 0, which must not be stored, so the -7 stays.
                return Step { action, action == Step::Fail ? 532274 : 0 };
            });
        // The third device is still asked after the second has failed or been left out.
        EXPECT_EQ(seen, QStringList({ MacOf(0), MacOf(1), MacOf(2) }));
        const QStringList log = FakeNetSdk::Instance().Log();
        EXPECT_TRUE(log.contains(IpOf(0) + QString(" set %1").arg(NSD_PARAM_TIME)));
        EXPECT_FALSE(log.contains(IpOf(1) + QString(" set %1").arg(NSD_PARAM_TIME)));
        EXPECT_TRUE(log.contains(IpOf(2) + QString(" set %1").arg(NSD_PARAM_TIME)));
        // The second device gets no result line in either case, since nothing was sent to it; a
        // failure shows only in the list below.
        QStringList expected = { QString("FactoryResult %1 5 0").arg(MacOf(0)),
                                 QString("FactoryResult %1 5 0").arg(MacOf(2)) };
        if (action == Step::Fail)
            expected << QString("ShowConfigureStatus 1 %1").arg(MacOf(1));
        EXPECT_EQ(TakeBatchLines(), expected);
        EXPECT_EQ(DeviceToolsApp::GetDeviceObject(MacOf(1))->GetLastResult(),
                  action == Step::Fail ? 532274 : -7);
        EXPECT_EQ(result, action == Step::Fail ? NETSDK_ERR_FAILED : 0);
    }
}

// A command to the devices a pick lets through: the others get no command, keep their last result
// and are not listed; a failure of a picked one fails the batch, and picking none reaches nothing.
TEST_F(BatchFanOutTest, CommandOnlyToPickedDevices)
{
    FindAll({ 0, 1, 2 });
    DeviceToolsApp::SetAllChecked(true);
    // Stays set for all cases but counts only where the third camera is picked.
    FakeNetSdk::Instance().Update(IpOf(2), [](FakeCamera &cam) { cam.commandFailures[kCommand] = 532226; });
    struct Case
    {
        const char *name;
        QStringList picked;
        int result;
        QStringList listed;
    };
    // Picking none fails the batch although no device failed, so there is nothing to list.
    const Case cases[] = {
        { "first only", { MacOf(0) }, 0, {} },
        { "first and a failing last", { MacOf(0), MacOf(2) }, int(NETSDK_ERR_FAILED), { MacOf(2) } },
        { "none", {}, int(NETSDK_ERR_FAILED), {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kCameras; ++i)
            DeviceToolsApp::GetDeviceObject(MacOf(i))->SetLastResult(-7);
        TakeBatchLines();
        FakeNetSdk::Instance().Take();
        const int result = DeviceToolsApp::CommandToCheckedWhere(
            kCommand, [&](DeviceObject &device) { return c.picked.contains(device.GetMac()); });
        EXPECT_EQ(result, c.result);
        const QStringList log = FakeNetSdk::Instance().Log();
        for (int i = 0; i < kCameras; ++i) {
            const bool picked = c.picked.contains(MacOf(i));
            EXPECT_EQ(log.contains(IpOf(i) + QString(" command %1").arg(kCommand)), picked) << i;
            // If picked, the third device ends with 532226 and the others with 0; an unpicked one
            // keeps the -7 set above.
            EXPECT_EQ(DeviceToolsApp::GetDeviceObject(MacOf(i))->GetLastResult(),
                      picked ? (i == 2 ? 532226 : 0) : -7)
                << i;
        }
        const QStringList expected = c.listed.isEmpty()
            ? QStringList()
            : QStringList {
                  QString("ShowConfigureStatus %1 %2").arg(c.listed.size()).arg(c.listed.join(' '))
              };
        EXPECT_EQ(TakeBatchLines(), expected);
    }
}

TEST_F(BatchFanOutTest, NoTickedLoggedInDeviceReachesNothingAndShowsNothing)
{
    // Has to come before FindAll(), as registering the camera is what starts its login.
    FakeNetSdk::Instance().Update(IpOf(2), [](FakeCamera &cam) { cam.password = "other"; });
    FindAll({ 0, 1 });
    for (int i = 0; i < kCameras; ++i)
        DeviceToolsApp::GetDeviceObject(MacOf(i))->SetLastResult(-7);

    for (bool tickTheOfflineOne : { false, true }) {
        SCOPED_TRACE(tickTheOfflineOne ? "only an offline device ticked" : "nothing ticked");
        // Only this device's tick changes between the rounds, and it is offline in both, so
        // neither round has a device to reach.
        DeviceToolsApp::GetDeviceObject(MacOf(2))->SetChecked(tickTheOfflineOne);
        TakeBatchLines();
        FakeNetSdk::Instance().Take();
        EXPECT_EQ(DeviceToolsApp::SetParamToChecked(NSD_PARAM_TIME, "", 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(DeviceToolsApp::CommandToChecked(kCommand, nullptr, "reboot", 0, 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(TakeBatchLines(), QStringList());
        // The log may hold other requests, so only entries for a set or a command count.
        EXPECT_TRUE(FakeNetSdk::Instance().Log().filter(QRegularExpression(" (set|command) ")).isEmpty());
        for (int i = 0; i < kCameras; ++i)
            EXPECT_EQ(DeviceToolsApp::GetDeviceObject(MacOf(i))->GetLastResult(), -7);
    }
}

// Emptying the registry while another thread fans out saves, commands, talk and
// upgrades: the walk keeps its devices alive, nothing is used after deletion, every
// device ends.
TEST_F(BatchFanOutTest, RemoveAllWhileFanOutsRun)
{
    for (int i = 0; i < kCameras; ++i)
        FakeNetSdk::Instance().Update(IpOf(i), [](FakeCamera &cam) {
            // The delay stretches every walk so that the removal is likely to land inside one, and
            // the refused saves make the failure list run as well.
            cam.requestDelayMs = 1;
            cam.failures[-NSD_PARAM_TIME] = 532274;
        });
    for (int round = 0; round < 4; ++round) {
        FindAll({ 0, 1, 2 });
        DeviceToolsApp::SetAllChecked(true);
        std::atomic<int> walks { 0 };
        std::atomic<bool> running { true };
        std::thread batch([&] {
            while (running) {
                DeviceToolsApp::SetParamToChecked(NSD_PARAM_TIME, "", 0, 0);
                DeviceToolsApp::CommandToChecked(kCommand, nullptr, "reboot", 0, 0, 0);
                DeviceToolsApp::StartTalkChecked();
                DeviceToolsApp::SendTalkFrameChecked("pcm", 3);
                DeviceToolsApp::StopTalkChecked();
                DeviceToolsApp::StartUpgradeChecked(QStringLiteral("fw.dev"));
                ++walks;
            }
        });
        // Waits for one complete walk, so the removal meets a thread that is already busy.
        while (walks == 0)
            QThread::msleep(1);
        DeviceToolsApp::RemoveAllDevice();
        // The registry is empty at once, even if a walk still holds some of its devices.
        EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 0);
        running = false;
        // The thread has to end before the live count is checked, because a running walk keeps its
        // devices alive.
        batch.join();
        EXPECT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(), 0);
        // Delivers and drops the lines of this round before the cameras are registered again.
        QCoreApplication::processEvents();
        probe.Take();
    }
}

} // namespace
