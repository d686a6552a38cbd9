// How long the core takes to end while cameras answer slowly, not at all, or take an upload:
// the shut-down waits for at most one request in flight plus the logout, whatever the fleet, and
// each camera is sent one logout.
#include "../core_support/coresession.h"
#include "../core_support/devicefixtures.h"
#include "../core_support/simfleet.h"
#include "../core_support/windowprobe.h"
#include "../support/messageboxrecorder.h"

#include "device_tools/adddevicerecord.h"
#include "device_tools/addthread.h"
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/stopsignals.h"

#include "core_base/iputil.h"
#include "core_base/joinedthread.h"
#include "device_protocol/cuploadobj.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramvideo.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

const char *kFirmware = "V1.0.3.30-build:20250601000000";
constexpr int kFirstIndex = 170;
// One request time-out (5000 ms) plus the logout.
constexpr qint64 kExitBoundMs = 6000;
const QString kLogin = QStringLiteral("/cgi/auth.cgi?act=auth");
const QString kLogout = QStringLiteral("/cgi/auth.cgi?act=auth_logout");
const QString kVideoSet = QStringLiteral("/cgi/media.cgi?set=video");

// Page work that the window let go of, kept by the core as a page's work is: a write to the ticked
// cameras, then the camera's read-back and a settings export, as the Day-Night write and the
// Export tab's run go.
class LetGoPageWork : public MERZAN::JoinedThread
{
public:
    explicit LetGoPageWork(DevicePtr device)
        : m_device(std::move(device))
    {
    }
    ~LetGoPageWork() override { wait(); }

protected:
    void run() override
    {
        const RunEnd end(this);
        NSD_VIDEO_CFG_S video {};
        DeviceToolsApp::SetParamToChecked(NSD_PARAM_VIDEO, &video, 0, 0);
        m_device->GetParam(NSD_PARAM_VIDEO, &video, 0, 0);
        const int kind = NSD_PARAM_VIDEO;
        m_device->ExportConfig(&kind, 1, 0, 0);
        m_device.reset();
    }

private:
    DevicePtr m_device;
};

class ShutdownBoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartCore(&probe);
    }
    void TearDown() override
    {
        EndCore();
        NETSDK::CUploadObj::SetWaitsForTest(0, 0);
    }

    // Cameras at kFirstIndex + first ..., registered as a discovery answer would.
    void StartFleet(int first, int count, const std::function<void(SimCameraConfig &)> &change = {})
    {
        for (int i = first; i < first + count; ++i) {
            QString mac;
            auto camera = StartRegisteredCamera(kFirstIndex + i, kFirmware, change, &mac);
            ASSERT_TRUE(camera);
            macs << mac;
            cameras.push_back(std::move(camera));
        }
    }

    // Every camera has answered the login and holds the next request of the sequence.
    bool LoginsUnderWay() const
    {
        for (const auto &camera : cameras) {
            const QList<SimLogEntry> http = camera->log().http();
            if (http.size() < 2 || http.first().key != kLogin)
                return false;
        }
        return true;
    }

    qint64 TimedShutdown()
    {
        QElapsedTimer clock;
        clock.start();
        DeviceToolsApp::Shutdown();
        return clock.elapsed();
    }

    QTemporaryDir dir;
    WindowProbe probe;
    std::vector<std::unique_ptr<SimCamera>> cameras;
    QStringList macs;
};

TEST_F(ShutdownBoundsTest, EndsWithinOneRequestAndTheLogoutWhileCamerasAreSlowOrSilent)
{
    struct Case
    {
        const char *name;
        int cameras;
        std::function<void(SimCameraConfig &)> faults;
        bool loggedInFirst; // the fault comes once the device is logged in
    };
    const SimFault none;
    SimFault silence;
    silence.silence = true;
    const Case cases[] = {
        { "every answer 4 s late, mid-login", 1,
          [](SimCameraConfig &c) { c.faults["*"] = *SimFault::parse("delay:4000"); }, false },
        { "three cameras silent after the login answer", 3,
          [&](SimCameraConfig &c) {
              c.faults["*"] = silence;
              c.faults[kLogin] = none;
          },
          false },
        { "logged in, then silent", 1, {}, true },
    };
    int first = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartFleet(first, c.cameras, c.faults);
        if (c.loggedInFirst) {
            for (const QString &mac : qAsConst(macs)) {
                const DevicePtr device = DeviceToolsApp::GetDeviceObject(mac);
                ASSERT_TRUE(device && WaitFor([&] { return device->IsLogin(); }));
            }
            for (const auto &camera : cameras)
                camera->setFault("*", silence);
        } else {
            ASSERT_TRUE(WaitFor([&] { return LoginsUnderWay(); }, 15000));
        }

        const qint64 elapsed = TimedShutdown();
        EXPECT_LT(elapsed, kExitBoundMs);
        EXPECT_EQ(DeviceObject::LiveCount(), 0);
        for (const auto &camera : cameras)
            EXPECT_EQ(camera->log().http(kLogout).size(), 1) << "logged out once";

        StartCore(&probe);
        first += c.cameras;
        cameras.clear();
        macs.clear();
    }
}

TEST_F(ShutdownBoundsTest, AddByAddressStopsWithTheShutdownNotAfterIt)
{
    // A registered camera keeps the shut-down busy for a request time; the added camera answers
    // its login late, while the shut-down runs, and its device read later still.
    StartFleet(20, 1, [](SimCameraConfig &c) { c.faults["*"] = *SimFault::parse("delay:4000"); });
    ASSERT_TRUE(WaitFor([&] { return LoginsUnderWay(); }, 15000));
    SimCameraConfig config = SimCameraConfig::loopback(kFirstIndex + 21);
    config.password = "secret";
    config.faults[kLogin] = *SimFault::parse("delay:3000");
    config.faults["/cgi/devicemanage.cgi?get=deviceinfo"] = *SimFault::parse("delay:4000");
    SimCamera added(config);
    ASSERT_TRUE(added.start());

    AddDeviceRecord record {};
    std::memcpy(record.user, "admin", 5);
    std::memcpy(record.password, "secret", 6);
    record.SetIp(MERZAN::IpToHostOrder(qPrintable(added.ip())));
    record.SetPort(added.httpPort());
    auto adding = std::make_unique<CAddThread>();
    adding->Start(&record);
    ASSERT_TRUE(WaitFor([&] { return !added.log().http(kLogin).isEmpty(); }));

    QElapsedTimer clock;
    clock.start();
    DeviceToolsApp::Shutdown();
    adding.reset(); // the window's end, after the shut-down
    EXPECT_LT(clock.elapsed(), kExitBoundMs);
    EXPECT_TRUE(added.log().http("/cgi/devicemanage.cgi?get=deviceinfo").isEmpty());
    EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 0);
    EXPECT_EQ(DeviceObject::LiveCount(), 0);
}

TEST_F(ShutdownBoundsTest, PageWorkLetGoOfStartsNoRequestOnceTheShutdownBegins)
{
    StartFleet(30, 1);
    SimCamera &camera = *cameras.front();
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(macs[0]);
        ASSERT_TRUE(device && WaitFor([&] { return device->IsLogin(); }));
        DeviceToolsApp::SetAllChecked(true);
        camera.log().clear();
        camera.queueFaults(kVideoSet, { *SimFault::parse("delay:2000") });
        auto work = std::make_shared<LetGoPageWork>(device);
        work->start();
        DeviceToolsApp::KeepPageWork(work);
    }
    ASSERT_TRUE(camera.log().waitForCount([](const SimLogEntry &e) { return e.key == kVideoSet; }, 1, 5000));

    DeviceToolsApp::Shutdown(); // the write still held
    QStringList sent;
    for (const SimLogEntry &entry : camera.log().http()) {
        if (entry.key.startsWith(QLatin1String("/cgi/media.cgi")))
            sent << entry.key;
    }
    EXPECT_EQ(sent.join(' ').toStdString(), kVideoSet.toStdString()) << "only the write in flight";
    EXPECT_EQ(camera.log().http(kLogout).size(), 1);
}

TEST_F(ShutdownBoundsTest, StopSignalEndsAPageLoadOnTheWindowsThreadAfterTheReadInFlight)
{
    // The image page reads three records on the window's thread, each answered late; the signal
    // comes while the first is in flight, and the close it asks for can only run after the load.
    StartFleet(40, 1);
    SimCamera &camera = *cameras.front();
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(macs[0]);
        ASSERT_TRUE(device && WaitFor([&] { return device->IsLogin(); }));
    }
    const QString firstRead = QStringLiteral("/cgi/media.cgi?get=img");
    for (const char *key : { "/cgi/media.cgi?get=img", "/cgi/media.cgi?get=isp", "/cgi/media.cgi?get=ae" })
        camera.setFault(QString::fromLatin1(key), *SimFault::parse("delay:1500"));
    camera.log().clear();

    MessageBoxRecorder boxes;
    bool stopRan = false;
    const StopSignals stopSignals([&stopRan] { stopRan = true; });
    ASSERT_TRUE(stopSignals.isActive());
    FormParamImg page(nullptr);
    page.SetMac(macs[0]);
    std::thread signaller([&] {
        if (camera.log().waitForCount([&](const SimLogEntry &e) { return e.key == firstRead; }, 1, 10000))
            std::raise(SIGTERM);
    });
    page.Load();
    signaller.join();

    EXPECT_FALSE(page.IsLoaded());
    EXPECT_EQ(boxes.count(), 0) << "no box holds the exit";
    ASSERT_TRUE(WaitFor([&] {
        QCoreApplication::processEvents();
        return stopRan;
    }));
    DeviceToolsApp::Shutdown();
    QStringList sent; // the keep-alive runs on its own, as the logout does
    for (const SimLogEntry &entry : camera.log().http()) {
        if (!entry.key.startsWith(QLatin1String("/cgi/auth.cgi")))
            sent << entry.key;
    }
    EXPECT_EQ(sent.join(' ').toStdString(), firstRead.toStdString()) << "the read in flight is the last request";
    EXPECT_EQ(camera.log().http(kLogout).size(), 1);
}

TEST_F(ShutdownBoundsTest, DeviceDroppedDuringItsUploadEndsWithTheShutdown)
{
    // The camera never reports the end of the upgrade: only the shut-down's cut ends the upload.
    StartFleet(10, 1, [](SimCameraConfig &c) { c.upgradeEnd = SimUpgradeEnd::NoDone; });
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(macs[0]);
        ASSERT_TRUE(device && WaitFor([&] { return device->IsLogin(); }));
    }
    DeviceToolsApp::SetAllChecked(true);

    QByteArray package(300000, '\x5a');
    package.replace(0, 4, "ABUF");
    QFile file(dir.filePath("fw.dev"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(package);
    file.close();
    DeviceToolsApp::SetUpgradeShutdownWait(200);
    ASSERT_EQ(DeviceToolsApp::StartUpgradeChecked(file.fileName()), 0);
    ASSERT_TRUE(
        WaitFor([&] { return !probe.Matching("FactoryResult " + macs[0] + " 1 1 64000000").isEmpty(); }));

    DeviceToolsApp::RemoveAllDevice(); // "Clean": the device goes to the deletion thread mid-upload
    ASSERT_TRUE(WaitFor([] { return DeviceToolsApp::Instance().Deleter().Stopping().size() == 1; }));
    EXPECT_LT(TimedShutdown(), kExitBoundMs);
    EXPECT_EQ(DeviceObject::LiveCount(), 0);
}

} // namespace
