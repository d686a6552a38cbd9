// Talk and firmware upgrade over the ticked devices, through the real protocol layer,
// against simulated cameras on loopback.
#include "../core_support/coresession.h"
#include "../core_support/devicefixtures.h"
#include "../core_support/simfleet.h"
#include "../core_support/windowprobe.h"
#include "../support/firmwarepackage.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/upgradecounter.h"
#include "device_tools/writelog.h"

#include "device_protocol/cuploadobj.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramtime.h"
#include "device_protocol/sdkcontext.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char *kFirmware = "V1.0.3.30-build:20250601000000";
// Own addresses: the talk port is fixed, so no other test may serve talk there.
constexpr int kFirstIndex = 150;

class DeviceBatchSimcamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartCore(&probe);
    }
    // The keep-alive interval, the upload waits and the upload cap are process-wide, so they go
    // back to 0 here or the next test would run with this one's values. The counter has to read 0
    // by then: each upgrade slot taken during the test has been given back.
    void TearDown() override
    {
        EndCore();
        NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(0);
        NETSDK::CUploadObj::SetWaitsForTest(0, 0);
        AppSettings::UpgradeThreadMax = 0;
        EXPECT_EQ(UpgradeCounter::Count(), 0);
    }

    // Cameras index .. index + count - 1, registered, logged in and ticked.
    void StartFleet(int count, const std::function<void(SimCameraConfig &)> &change = {})
    {
        // ASSERT_* needs a void function, so the results come back through macs and cameras, which
        // are filled together: macs[i] belongs to cameras[i]. Logins are awaited in a second pass,
        // once the whole fleet is running.
        for (int i = 0; i < count; ++i) {
            QString mac;
            auto camera = StartRegisteredCamera(
                kFirstIndex + i, kFirmware,
                [&change](SimCameraConfig &config) {
                    // Devices connect talk to this fixed port, so the camera has to listen there,
                    // and the cameras of a fleet differ by address instead. It is set before
                    // change runs, which lets a test override it.
                    config.talkPort = DeviceObject::kTalkPort;
                    if (change)
                        change(config);
                },
                &mac);
            ASSERT_TRUE(camera);
            macs << mac;
            cameras.push_back(std::move(camera));
        }
        for (const QString &mac : qAsConst(macs)) {
            const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
            ASSERT_TRUE(device);
            ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
        }
        DeviceToolsApp::SetAllChecked(true);
    }

    // Each call rewrites the same fw.dev in the fixture's temporary folder. The check is an EXPECT
    // because ASSERT cannot stand in a function that returns a value.
    QString Package(int size = 300000)
    {
        const QString path = dir.path() + "/fw.dev";
        EXPECT_TRUE(WriteFirmwarePackage(path, size));
        return path;
    }

    // The firmware-upgrade results of one device, in arrival order ("4", "1 01000000", ...).
    QStringList UpgradePosts(const QString &mac) const
    {
        // Keeps everything from the fourth field on, so "FactoryResult MAC 1 1 64000000" becomes
        // "1 64000000" and "FactoryResult MAC 1 4" becomes "4".
        QStringList posts;
        for (const QString &line : probe.Matching("FactoryResult " + mac + " 1 "))
            posts << line.section(' ', 3);
        return posts;
    }

    // Waits until every device posted a result that ends its upgrade.
    bool WaitForEnds(const QStringList &macs, int timeoutMs = 30000)
    {
        // An end is a lone 0, 101 or 102, or a number of at least four digits such as 532424.
        // Steps on the way, such as "4", "1" or "1 64000000", do not match.
        static const QRegularExpression end("^(0|101|102|-?\\d{4,})$");
        return WaitFor(
            [&] {
                for (const QString &mac : macs) {
                    const QStringList posts = UpgradePosts(mac);
                    // At least two posts are required, so a device whose single post is "101",
                    // stopped before it got a slot, does not count as ended here.
                    if (posts.isEmpty() || !end.match(posts.last()).hasMatch() || posts.size() < 2)
                        return false;
                }
                return true;
            },
            timeoutMs);
    }

    QTemporaryDir dir;
    WindowProbe probe;
    // Destroyed with the fixture, after TearDown has ended the core, so the devices still have
    // their peers while they shut down.
    std::vector<std::unique_ptr<SimCamera>> cameras;
    QStringList macs;
};

TEST_F(DeviceBatchSimcamTest, TalkReachesEveryTickedCameraOnce)
{
    StartFleet(2);
    // The second camera stays registered and logged in but unticked, as the control for the checks
    // below.
    DeviceToolsApp::GetDeviceObject(macs[1])->SetChecked(false);
    ASSERT_EQ(DeviceToolsApp::StartTalkChecked(), 0);
    ASSERT_EQ(DeviceToolsApp::StartTalkChecked(), 0); // a session exists: nothing new opens

    const QByteArray pcm(320, '\x11');
    ASSERT_EQ(DeviceToolsApp::SendTalkFrameChecked(pcm.constData(), pcm.size()), 0);
    // Frames with command 103 also travel over the talk service; leaving them out makes the counts
    // below cover the sent audio alone.
    auto audio = [](const SimLogEntry &e) {
        return e.type == SimLogEntry::Frame && e.service == "talk" && e.command != 103;
    };
    ASSERT_TRUE(cameras[0]->log().waitForCount(audio, 1, 5000));
    const SimLogEntry frame = cameras[0]->log().select(audio).first();
    // The 320 bytes of audio arrive behind a 28-byte header, 348 in all. The header opens with
    // 29800 and holds the audio length in its last four bytes, at offset 24, both little-endian.
    // The size check comes first because those reads need all 28 bytes.
    EXPECT_EQ(frame.received, pcm.size() + 28);
    ASSERT_GE(frame.data.size(), 28);
    EXPECT_EQ(qFromLittleEndian<quint32>(frame.data.constData()), 29800u);
    EXPECT_EQ(qFromLittleEndian<quint32>(frame.data.constData() + 24), quint32(pcm.size()));
    EXPECT_EQ(cameras[0]->log().connections("talk").size(), 1) << "a second start opens nothing";
    EXPECT_TRUE(cameras[1]->log().frames("talk").isEmpty()) << "an unticked camera hears nothing";

    ASSERT_EQ(DeviceToolsApp::StopTalkChecked(), 0);
    ASSERT_TRUE(WaitFor([&] { return probe.Lines().contains("FactoryResult " + macs[0] + " 4 1"); }));
    // Checked without a further wait: by the time "4 1" has arrived, "4 0" must be there too.
    EXPECT_TRUE(probe.Lines().contains("FactoryResult " + macs[0] + " 4 0"));
    ASSERT_EQ(DeviceToolsApp::SendTalkFrameChecked(pcm.constData(), pcm.size()),
              0); // no session: nothing sent
    // Gives a frame sent by mistake time to reach the camera; without the pause the count could be
    // read too early and pass.
    QThread::msleep(100);
    EXPECT_EQ(cameras[0]->log().select(audio).size(), 1);
}

TEST_F(DeviceBatchSimcamTest, SaveReachesEveryCameraAndOneRefusalFailsTheBatch)
{
    StartFleet(3);
    // Only the write of the middle camera is refused, so the test can tell a batch that goes on
    // after a refusal from one that stops there.
    cameras[1]->setFault(QStringLiteral("/cgi/network.cgi?set=time"), *SimFault::parse("code:532274"));
    // The value to save is read from a camera first, so the two cameras without a fault get a time
    // they accept.
    NSD_TIME_CFG_S time;
    ASSERT_EQ(DeviceToolsApp::GetDeviceObject(macs[0])->GetParam(NSD_PARAM_TIME, &time, 0, 0), 0);
    // Drops the lines posted so far, leaving just those of the save to compare.
    probe.Take();

    // The batch returns the general failure code although two of three cameras accepted. The
    // refusing camera's own code, 532274, is kept by its device and posted for it.
    EXPECT_EQ(DeviceToolsApp::SetParamToChecked(NSD_PARAM_TIME, &time, 0, 0), NETSDK_ERR_FAILED);
    // Delivers the posts still queued for this thread before the probe is read.
    QCoreApplication::processEvents();
    const int expected[] = { 0, 532274, 0 };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cameras[size_t(i)]->log().http("/cgi/network.cgi?set=time").size(), 1);
        EXPECT_EQ(DeviceToolsApp::GetDeviceObject(macs[i])->GetLastResult(), expected[i]);
        EXPECT_TRUE(probe.Lines().contains(QString("FactoryResult %1 5 %2").arg(macs[i]).arg(expected[i])));
    }
    // One failure line is expected, naming the refused device; the two successes add none.
    EXPECT_EQ(probe.Matching("ShowConfigureStatus"), QStringList { "ShowConfigureStatus 1 " + macs[1] });
}

TEST_F(DeviceBatchSimcamTest, CapKeepsUploadsToTwoAndEveryDeviceFinishes)
{
    AppSettings::UpgradeThreadMax = 2;
    // The pause stretches each upload, so that uploads overlap and the cap is really reached.
    StartFleet(5, [](SimCameraConfig &c) { c.progressPauseMs = 150; });
    ASSERT_EQ(DeviceToolsApp::StartUpgradeChecked(Package()), 0);
    ASSERT_TRUE(WaitForEnds(macs));

    // A slot is taken before "preparing" is posted and freed after the device's last post.
    static const QRegularExpression upgrade("^FactoryResult (\\S+) 1 ");
    // Replays the posts in arrival order: a device's first post adds one to running, its last
    // takes one off. With A and B started, running is 2; A's last post brings it to 1 and C's
    // first back to 2. As a device holds its slot for longer than this span, the peak cannot
    // exceed the slots in use.
    QMap<QString, int> seen;
    int running = 0, most = 0;
    for (const QString &line : probe.Lines()) {
        const QRegularExpressionMatch m = upgrade.match(line);
        if (!m.hasMatch())
            continue;
        const QString mac = m.captured(1);
        const int index = seen[mac]++;
        if (index == 0)
            most = std::max(most, ++running);
        if (index == UpgradePosts(mac).size() - 1)
            --running;
    }
    // Equality checks both sides: never more than two at once, and two really did run together.
    EXPECT_EQ(most, 2);
    for (const QString &mac : qAsConst(macs)) {
        SCOPED_TRACE(qPrintable(mac));
        const QStringList posts = UpgradePosts(mac);
        ASSERT_GE(posts.size(), 4);
        EXPECT_EQ(posts.mid(0, 3), (QStringList { "4", "1", "1 00000000" }));
        // Progress is written as hex bytes with the low one first, so 64000000 is 0x64, or 100,
        // and 1E000000 is 0x1E, or 30.
        EXPECT_TRUE(posts.contains("1 64000000")) << "100 percent sent";
        EXPECT_TRUE(posts.contains("2 1E000000")) << "the camera's 30 percent";
        EXPECT_EQ(posts.last(), "0");
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
        EXPECT_TRUE(WaitFor([&] { return !device->IsUpgrading(); })) << "cleared after the last post";
    }
}

TEST_F(DeviceBatchSimcamTest, StopWhileWaitingForASlotNeverOpensASession)
{
    AppSettings::UpgradeThreadMax = 1;
    StartFleet(2, [](SimCameraConfig &c) { c.progressPauseMs = 300; });
    const DevicePtr first = DeviceToolsApp::GetDeviceObject(macs[0]);
    const DevicePtr second = DeviceToolsApp::GetDeviceObject(macs[1]);
    const QString file = Package();
    // The devices are started one by one rather than as a batch, which fixes who gets the only
    // slot.
    first->PrepareUpgrade();
    first->StartUpgrade(file);
    // The first device posts "1" only once it holds the slot, so the second is certain to find
    // none free.
    ASSERT_TRUE(WaitFor([&] { return UpgradePosts(macs[0]).contains("1"); }));
    second->PrepareUpgrade();
    second->StartUpgrade(file);
    // Lets the second device's upgrade get as far as waiting for the slot before it is stopped.
    QThread::msleep(100);
    EXPECT_EQ(second->StopUpgrade(), 0);
    QCoreApplication::processEvents();
    // No "4" comes before the "101", because that post follows the taking of a slot.
    EXPECT_EQ(UpgradePosts(macs[1]), QStringList { "101" });
    EXPECT_TRUE(cameras[1]->log().connections("upload").isEmpty());
    ASSERT_TRUE(WaitForEnds({ macs[0] }));
    EXPECT_EQ(UpgradePosts(macs[0]).last(), "0");
}

// Uploads that end before any package is sent: the session cannot be opened, or the
// device is no longer the registered one when it is looked up.
TEST_F(DeviceBatchSimcamTest, UpgradesThatEndBeforeTheUpload)
{
    StartFleet(1);
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(macs[0]);
    const DeviceObject other; // never registered
    const QString file = Package();
    struct Case
    {
        const char *name;
        QString mac;
        const DeviceObject *owner;
        int port;
        QStringList posts;
    };
    const QString unknown = QStringLiteral("00:00:00:00:00:01");
    const int upload = cameras[0]->uploadPort();
    // The first two cases fail at the lookup by MAC, once for an unknown key and once because the
    // registered object is not the owner given to the thread; both end with 102. The third passes
    // the lookup and fails to connect, as nothing serves uploads on port 1.
    const Case cases[] = {
        { "key not registered", unknown, nullptr, upload, { "4", "102" } },
        { "key registered to another object", macs[0], &other, upload, { "4", "102" } },
        { "no upload service", macs[0], device.data(), 1, { "4", QString::number(NETSDK_ERR_CONNECT) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases share macs[0], so the posts of the one before have to be dropped.
        probe.Take();
        DeviceUpgradeThread thread(c.owner);
        thread.SetTarget(c.mac, qPrintable(cameras[0]->ip()), c.port);
        thread.Start(file);
        // The thread has to finish first; processEvents then delivers what it posted to this
        // thread.
        ASSERT_TRUE(thread.wait(10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(UpgradePosts(c.mac), c.posts);
    }
    EXPECT_FALSE(device->IsUpgrading());
    EXPECT_TRUE(cameras[0]
                    ->log()
                    .select([](const SimLogEntry &e) { return e.service == "upload" && e.command == 704; })
                    .isEmpty());
}

TEST_F(DeviceBatchSimcamTest, FailedUploadIsLoggedOnceAndKeepAliveResumes)
{
    NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(100);
    ASSERT_TRUE(QDir().mkpath(DeviceToolsApp::GetUserFolder() + "/log"));
    // A log left by an earlier run would spoil the count of one below.
    QFile::remove(LogFilePath());
    StartFleet(1, [](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::Fail; });
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(macs[0]);
    ASSERT_EQ(DeviceToolsApp::StartUpgradeChecked(Package()), 0);
    ASSERT_TRUE(WaitForEnds(macs));
    EXPECT_EQ(UpgradePosts(macs[0]).last(), "532424");
    EXPECT_TRUE(WaitFor([&] { return !device->IsUpgrading(); }));

    QFile log(LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_EQ(text.count("Upgrade failure"), 1);
    EXPECT_TRUE(
        text.contains(QString("Upgrade failure ip:%1 mac:%2 ret=532424").arg(cameras[0]->ip(), macs[0])));

    // Taken after the upgrading flag has cleared, so a keep-alive from before or during the upload
    // cannot satisfy the wait.
    const qint64 ended = SimRequestLog::nowMs();
    EXPECT_TRUE(cameras[0]->log().waitForCount(
        [ended](const SimLogEntry &e) {
            return e.type == SimLogEntry::Http && e.key == "/cgi/auth.cgi?set=keep_alive" && e.timeMs > ended;
        },
        1, 5000))
        << "keep-alive runs again after the upload";
}

TEST_F(DeviceBatchSimcamTest, ShutDownCutsAnUploadThatOutlastsItsWait)
{
    StartFleet(1, [](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::NoDone; });
    // Shortens the time Shutdown grants a running upload to 200 ms, so the cut comes quickly.
    DeviceToolsApp::SetUpgradeShutdownWait(200);
    ASSERT_EQ(DeviceToolsApp::StartUpgradeChecked(Package()), 0);
    // Shutdown has to meet an upload that has sent everything and now waits for the camera's
    // report.
    ASSERT_TRUE(WaitFor([&] { return UpgradePosts(macs[0]).contains("1 64000000"); }));
    DeviceToolsApp::Shutdown(); // the camera never reports done: only the cut ends the upload
    // Read with no wait: Shutdown returns only after the upload has ended and its device is gone.
    EXPECT_EQ(DeviceObject::LiveCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(UpgradePosts(macs[0]).last(), QString::number(NETSDK_ERR_UPLOAD));
}

} // namespace
