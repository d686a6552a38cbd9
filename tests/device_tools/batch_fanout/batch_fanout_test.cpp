#include "../core_support/corefixture.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kCameras = 3;
constexpr int kCommand = 7;

QString IpOf(int index)
{
    return QString("127.0.0.%1").arg(2 + index);
}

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
        static const QRegularExpression batch("^(FactoryResult \\S+ 5 |ShowConfigureStatus)");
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
            EXPECT_EQ(DeviceToolsApp::GetDeviceObject(MacOf(i))->GetLastResult(), r) << qPrintable(MacOf(i));
            EXPECT_TRUE(FakeNetSdk::Instance().Log().contains(
                IpOf(i)
                + (c.command ? QString(" command %1").arg(kCommand)
                             : QString(" set %1").arg(NSD_PARAM_TIME))));
            if (!c.command)
                expectedLines << QString("FactoryResult %1 5 %2").arg(MacOf(i)).arg(r);
            if (r != 0) {
                failed << MacOf(i);
                anyFailed = true;
            }
        }
        if (anyFailed)
            expectedLines << QString("ShowConfigureStatus %1 %2").arg(failed.size()).arg(failed.join(' '));
        EXPECT_EQ(TakeBatchLines(), expectedLines);
        EXPECT_EQ(result, anyFailed ? NETSDK_ERR_FAILED : 0);
    }
}

TEST_F(BatchFanOutTest, NoTickedLoggedInDeviceReachesNothingAndShowsNothing)
{
    FakeNetSdk::Instance().Update(IpOf(2), [](FakeCamera &cam) { cam.password = "other"; });
    FindAll({ 0, 1 });
    for (int i = 0; i < kCameras; ++i)
        DeviceToolsApp::GetDeviceObject(MacOf(i))->SetLastResult(-7);

    for (bool tickTheOfflineOne : { false, true }) {
        SCOPED_TRACE(tickTheOfflineOne ? "only an offline device ticked" : "nothing ticked");
        DeviceToolsApp::GetDeviceObject(MacOf(2))->SetChecked(tickTheOfflineOne);
        TakeBatchLines();
        FakeNetSdk::Instance().Take();
        EXPECT_EQ(DeviceToolsApp::SetParamToChecked(NSD_PARAM_TIME, "", 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(DeviceToolsApp::CommandToChecked(kCommand, nullptr, "reboot", 0, 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(TakeBatchLines(), QStringList());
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
        while (walks == 0)
            QThread::msleep(1);
        DeviceToolsApp::RemoveAllDevice();
        EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 0);
        running = false;
        batch.join();
        EXPECT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(), 0);
        QCoreApplication::processEvents();
        probe.Take();
    }
}

} // namespace
