/*
 * Runs the namespace tests and gives them their shared tools. main refuses to start outside the
 * test namespaces, then registers OnEvent, which copies protocol events into two lists under
 * EventLock and wakes the waiting tests. Simulated cameras are started on a short-lived thread
 * inside the camera namespace, while the tests stay in their own. The fixture clears the lists
 * before each test and stops searches, sockets and cameras after it.
 */
#include "netnssupport.h"

#include "core_base/iputil.h"
#include "device_protocol/netsdk_discovery.h"
#include "device_protocol/sdkcontext.h"
#include "tools/simcam/discovery/simnetworkguard.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace netnstest {

namespace {

// Always used together with EventLock(); OnEvent signals it after each event.
std::condition_variable g_changed;

// Copies what the tests need out of the payload, so they never depend on how long the payload
// lives. It takes EventLock, so a test that holds the lock for long delays the reporting thread.
int OnEvent(int code, void *payload)
{
    std::lock_guard<std::mutex> lock(EventLock());
    if (code == NSD_EVENT_DEVICE_FOUND) {
        const auto *record = static_cast<const NETSDK::DeviceSearchRecord *>(payload);
        FoundEvents().push_back({ MERZAN::FormatMac(record->mac), record->ip, record->name, *record });
    } else if (code == NSD_EVENT_BROADCAST) {
        const auto *event = static_cast<const NSD_BCAST_EVENT *>(payload);
        BroadcastEvents().push_back({ event->handle, event->userValue, event->value });
    }
    g_changed.notify_all();
    return 0;
}

} // namespace

std::mutex &EventLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<Found> &FoundEvents()
{
    static std::vector<Found> found;
    return found;
}

std::vector<BroadcastEvent> &BroadcastEvents()
{
    static std::vector<BroadcastEvent> events;
    return events;
}

// Takes the lock itself. The mutex is not recursive, so a caller must not hold it.
void ClearEvents()
{
    std::lock_guard<std::mutex> lock(EventLock());
    FoundEvents().clear();
    BroadcastEvents().clear();
}

bool WaitForEvents(const std::function<bool()> &pred, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(EventLock());
    // Returns the predicate's last result, so a condition that becomes true just at the time-out
    // still counts as success.
    return g_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

// The caller must hold EventLock. A negative nic matches every interface.
size_t FoundCount(const std::string &mac, int nic)
{
    size_t n = 0;
    for (const Found &f : FoundEvents())
        n += (f.mac == mac && (nic < 0 || f.record.nic == nic)) ? 1 : 0;
    return n;
}

// Searches from the end, so the newest record wins. The pointer leads into the list and is good
// only while the caller keeps EventLock.
const Found *LastFound(const std::string &mac, int nic)
{
    const std::vector<Found> &found = FoundEvents();
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (it->mac == mac && (nic < 0 || it->record.nic == nic))
            return &*it;
    }
    return nullptr;
}

// Unlike WaitForEvents it holds no lock while calling pred, which suits conditions on runner
// counts and camera logs.
bool WaitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool InCameraNamespace(const std::function<void()> &fn)
{
    const std::string path = "/var/run/netns/" + qEnvironmentVariable("QVX_NS_CAM").toStdString();
    bool entered = false;
    std::thread worker([&] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        // setns moves only the calling thread, so a separate thread enters and then ends, and the
        // test's own thread never leaves the tool namespace. A socket stays in the namespace where
        // it was created.
        entered = ::setns(fd, CLONE_NEWNET) == 0;
        ::close(fd);
        if (entered)
            fn();
    });
    worker.join();
    return entered;
}

SimDiscoveryIdentity Camera(const QString &ip, const QString &mac, const QString &name)
{
    SimDiscoveryIdentity identity;
    identity.ip = ip;
    identity.mac = mac;
    identity.deviceName = name;
    identity.gateway = "10.77.0.254";
    identity.httpPort = 8080;
    return identity;
}

SimDiscoveryOptions Options(int mode, SimReplyRoute route)
{
    SimDiscoveryOptions options;
    options.mode = mode;
    options.route = route;
    options.checkKey = NETSDK::NSD_CHECK_KEY;
    return options;
}

void NetnsTest::SetUp()
{
    ClearEvents();
}

void NetnsTest::TearDown()
{
    // The tool side is shut down first, so no search is still asking while the cameras are
    // stopped.
    NETSDK_StopSearch();
    NETSDK_CloseBroadcast();
    for (auto &camera : m_cameras)
        camera->stop();
}

SimDiscoveryResponder *NetnsTest::StartCamera(const SimDiscoveryIdentity &identity,
                                              const SimDiscoveryOptions &options)
{
    auto camera = std::make_unique<SimDiscoveryResponder>(identity, options);
    QString error;
    bool started = false;
    EXPECT_TRUE(InCameraNamespace([&] { started = camera->start(&error); }));
    EXPECT_TRUE(started) << error.toStdString();
    // The fixture owns the camera, even one that failed to start. The returned pointer stays good
    // when the vector grows, since only the unique_ptr is moved.
    m_cameras.push_back(std::move(camera));
    return m_cameras.back().get();
}

} // namespace netnstest

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QVX_NS_CAM")) {
        std::fprintf(stderr, "skipped: run through discovery_netns.sh, inside the test namespaces\n");
        // Test runners commonly take exit code 77 as "skipped" and not as a failure.
        return 77;
    }
    const QString refusal = SimNetworkGuard::refusal();
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "refusing to search: %s\n", qPrintable(refusal));
        return 3;
    }
    ::testing::InitGoogleTest(&argc, argv);
    NETSDK_SetEventCallback(netnstest::OnEvent);
    return RUN_ALL_TESTS();
}
