// Shared by the namespace tests: the protocol's events, simulated cameras in the camera namespace.
#pragma once

#include "device_protocol/searchdef.h"
#include "tools/simcam/discovery/simdiscoveryresponder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace netnstest {

constexpr unsigned kNoEnd = 0xFFFFFFFFu;
constexpr const char *kToolIp = "10.77.0.1";
constexpr const char *kSecondToolIp = "10.78.0.1";

struct Found
{
    std::string mac; // MacKey text
    std::string ip;
    std::string name;
    NETSDK::DeviceSearchRecord record;
};

struct BroadcastEvent
{
    void *handle;
    void *userValue;
    int value;
};

// Everything below is guarded by EventLock().
std::mutex &EventLock();
std::vector<Found> &FoundEvents();
std::vector<BroadcastEvent> &BroadcastEvents();
void ClearEvents();
// Waits until pred, called under the event lock, holds.
bool WaitForEvents(const std::function<bool()> &pred, int timeoutMs = 8000);
size_t FoundCount(const std::string &mac, int nic = -1);
const Found *LastFound(const std::string &mac, int nic = -1);

// Polls pred every 20 ms.
bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 8000);

// Runs fn on a thread that entered the camera namespace; sockets made there stay there.
bool InCameraNamespace(const std::function<void()> &fn);

SimDiscoveryIdentity Camera(const QString &ip, const QString &mac, const QString &name);
// Cameras answer only requests whose check value deciphers with the protocol's check key.
SimDiscoveryOptions Options(int mode = 2, SimReplyRoute route = SimReplyRoute::Unicast);

// Stops every search, closes the broadcast sockets and the cameras after each test.
class NetnsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    SimDiscoveryResponder *StartCamera(const SimDiscoveryIdentity &identity,
                                       const SimDiscoveryOptions &options = Options());

    std::vector<std::unique_ptr<SimDiscoveryResponder>> m_cameras;
};

} // namespace netnstest
