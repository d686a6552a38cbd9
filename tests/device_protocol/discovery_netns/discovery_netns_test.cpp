// Discovery against simulated cameras, from the tool namespace of tests/netns.
#include "netnssupport.h"

#include "device_protocol/csearchlist.h"
#include "device_protocol/netsdk_discovery.h"

#include <QElapsedTimer>
#include <QThread>

using namespace NETSDK;
using namespace netnstest;

namespace {

using DiscoverySearch = NetnsTest;

QList<SimDiscoveryLogEntry> Accepted(SimDiscoveryResponder *camera, quint32 command)
{
    return camera->log().accepted(command);
}

// ---- Discovery ----

TEST_F(DiscoverySearch, CamerasOfEveryKindAreFound)
{
    struct Expected
    {
        std::string mac, ip, name;
        int nic;
    };
    // Six records from five cameras: TwoNics appears twice with one MAC, and only the interface
    // number and the address tell its records apart.
    const std::vector<Expected> expected = {
        { "00:1A:2B:88:00:02", "10.77.0.2", "Clear", 0 },
        { "00:1A:2B:88:00:03", "10.77.0.3", "Enciphered", 0 },
        { "00:1A:2B:88:00:04", "10.77.0.4", "TwoNics", 0 },
        { "00:1A:2B:88:00:04", "10.77.0.7", "TwoNics", 1 },
        { "00:1A:2B:88:00:05", "192.168.50.10", "ByBroadcast", 0 },
        { "00:1A:2B:88:00:06", "192.168.60.10", "ByMulticast", 0 },
    };
    StartCamera(Camera("10.77.0.2", "00:1a:2b:88:00:02", "Clear"));
    // Mode 3 makes this camera answer enciphered, while the default options use mode 2, in the
    // clear. Both kinds must yield the same sort of record.
    StartCamera(Camera("10.77.0.3", "00:1a:2b:88:00:03", "Enciphered"), Options(3));
    SimDiscoveryIdentity twoNics = Camera("10.77.0.4", "00:1a:2b:88:00:04", "TwoNics");
    twoNics.nicCount = 2;
    twoNics.nic1Ip = "10.77.0.7";
    StartCamera(twoNics);
    // Cameras of a foreign subnet can only answer by broadcast or multicast.
    StartCamera(Camera("192.168.50.10", "00:1a:2b:88:00:05", "ByBroadcast"),
                Options(2, SimReplyRoute::Broadcast));
    StartCamera(Camera("192.168.60.10", "00:1a:2b:88:00:06", "ByMulticast"),
                Options(3, SimReplyRoute::Multicast));

    ASSERT_EQ(NETSDK_StartSearch(kNoEnd, 0, kToolIp), 0);
    // One local address was named, so exactly one runner exists.
    EXPECT_EQ(CSearchList::Instance().RunnerCount(), 1);
    // The predicate runs with the event lock already held, so it may call FoundCount directly;
    // taking the lock again inside it would deadlock.
    EXPECT_TRUE(WaitForEvents([&] {
        for (const Expected &e : expected) {
            if (FoundCount(e.mac, e.nic) == 0)
                return false;
        }
        return true;
    })) << "not every camera was found";

    // The endless search is still running and may add records at any moment. The lock must stay
    // held while the found pointer is used, since a growing vector can move its elements.
    std::lock_guard<std::mutex> lock(EventLock());
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        const Found *found = LastFound(e.mac, e.nic);
        // An ASSERT and not an EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->ip, e.ip);
        EXPECT_EQ(found->name, e.name);
        EXPECT_EQ(found->record.httpPort, 8080);
        EXPECT_STREQ(found->record.softwareVer, "V1.0.3.24-build:20250422080009");
        EXPECT_STREQ(found->record.gateway, "10.77.0.254");
    }
}

// Starts 64 cameras and allows a single round of requests, so an answer lost in the burst would
// not be made good by a later round.
TEST_F(DiscoverySearch, FleetAnsweringAtOnceIsFoundInTheFirstRound)
{
    // Every camera answers both copies of the request at the same moment.
    constexpr int kFleet = 64;
    std::vector<std::string> macs;
    for (int i = 0; i < kFleet; ++i) {
        // The index becomes the last MAC byte and, plus 10, the last address byte: camera 63 is
        // 00:1a:2b:99:01:3f at 10.77.1.73.
        const QString mac = QString::asprintf("00:1a:2b:99:01:%02x", i);
        StartCamera(Camera(QString::asprintf("10.77.1.%d", i + 10), mac, QStringLiteral("Fleet%1").arg(i)));
        // Stored in upper case, the form in which found records carry their MAC; the comparison in
        // FoundCount is exact.
        macs.push_back(mac.toUpper().toStdString());
    }
    // A search shorter than the 2000 ms repeat sends one round only.
    ASSERT_EQ(NETSDK_StartSearch(1500, 0, kToolIp), 0);
    // The search has to end by itself here; stopping it earlier would cut short the time for
    // answers.
    EXPECT_TRUE(WaitUntil([] { return CSearchList::Instance().RunningCount() == 0; }));
    NETSDK_StopSearch();

    std::lock_guard<std::mutex> lock(EventLock());
    int found = 0;
    // Counts cameras, not records: a camera that answered both copies still adds one.
    for (const std::string &mac : macs)
        found += FoundCount(mac) > 0 ? 1 : 0;
    EXPECT_EQ(found, kFleet);
}

TEST_F(DiscoverySearch, RequestGoesOutAtOnceThenEveryTwoSeconds)
{
    SimDiscoveryResponder *camera = StartCamera(Camera("10.77.0.2", "00:1a:2b:88:00:02", "Clear"));
    ASSERT_EQ(NETSDK_StartSearch(kNoEnd, 0, kToolIp), 0);
    // Six accepted requests are three rounds of two copies. With a round every 2 seconds the third
    // goes out after about 4 seconds, well within the 10 second limit.
    ASSERT_TRUE(camera->log().waitForAccepted(NSD_BCAST_SEARCH, 6, 10000));
    NETSDK_StopSearch();

    // Each round reaches the camera twice: through the group and as a broadcast.
    const QList<SimDiscoveryLogEntry> requests = Accepted(camera, NSD_BCAST_SEARCH);
    QList<QDateTime> rounds;
    int toGroup = 0, toBroadcast = 0;
    for (const SimDiscoveryLogEntry &entry : requests) {
        EXPECT_EQ(entry.from, kToolIp);
        EXPECT_EQ(entry.fromPort, NSD_SEARCH_LOCAL_PORT);
        EXPECT_EQ(entry.mode, 2);
        toGroup += entry.to == NSD_SEARCH_GROUP ? 1 : 0;
        toBroadcast += entry.to == NSD_SEARCH_BROADCAST_IP ? 1 : 0;
        // Only the group copy marks the time of a round; with both copies in the list,
        // neighbouring entries could be milliseconds apart and the spacing check would fail.
        if (entry.to == NSD_SEARCH_GROUP)
            rounds << entry.time;
    }
    EXPECT_EQ(toGroup + toBroadcast, requests.size());
    EXPECT_GE(toGroup, 3);
    EXPECT_GE(toBroadcast, 3);
    // The repeat is 2000 ms; the limit of 1900 leaves 100 ms for jitter in sending and logging.
    for (int i = 1; i < rounds.size(); ++i)
        EXPECT_GE(rounds[i - 1].msecsTo(rounds[i]), 1900) << "round " << i;
}

// Separates the two counts: RunningCount covers searches still at work, RunnerCount also those
// that have finished but have not been removed by NETSDK_StopSearch.
TEST_F(DiscoverySearch, DurationsAndStop)
{
    // Duration 0 runs for 500 ms, then the finished runner stays listed until StopSearch.
    ASSERT_EQ(NETSDK_StartSearch(0, 0, kToolIp), 0);
    EXPECT_EQ(CSearchList::Instance().RunnerCount(), 1);
    EXPECT_TRUE(WaitUntil([] { return CSearchList::Instance().RunningCount() == 0; }));
    EXPECT_EQ(CSearchList::Instance().RunnerCount(), 1);

    // A timed and an endless search beside it.
    ASSERT_EQ(NETSDK_StartSearch(10000, 0, kToolIp), 0);
    ASSERT_EQ(NETSDK_StartSearch(kNoEnd, 0, kToolIp), 0);
    // The finished search, the timed one and the endless one are all listed.
    EXPECT_EQ(CSearchList::Instance().RunnerCount(), 3);
    QThread::msleep(1500);
    // After 1.5 seconds the 10 second search and the endless one must both still be at work, while
    // the finished one no longer counts.
    EXPECT_EQ(CSearchList::Instance().RunningCount(), 2);

    QElapsedTimer stopping;
    stopping.start();
    EXPECT_EQ(NETSDK_StopSearch(), 0);
    // The time taken to stop is only recorded in the test report; no limit is asserted.
    RecordProperty("stop_ms", int(stopping.elapsed()));
    EXPECT_EQ(CSearchList::Instance().RunnerCount(), 0);
}

TEST_F(DiscoverySearch, LocalAddressChoice)
{
    SimDiscoveryResponder *camera = StartCamera(Camera("10.77.0.2", "00:1a:2b:88:00:02", "Clear"));
    Q_UNUSED(camera);
    struct Case
    {
        const char *localIp;
        int result;
        int runners;
    };
    const std::vector<Case> table = {
        { "0.0.0.0", 0, 2 },
        { kToolIp, 0, 1 },
        { kSecondToolIp, 0, 1 },
        { "10.9.9.9", 0, 0 },
        { "127.0.0.1", 0, 0 },
        { "10.77.0.01", 0, 0 },
        { nullptr, NETSDK_ERR_NO_INTERFACE, 0 },
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.localIp ? c.localIp : "null");
        EXPECT_EQ(NETSDK_StartSearch(kNoEnd, 0, c.localIp), c.result);
        EXPECT_EQ(CSearchList::Instance().RunnerCount(), c.runners);
        // Removes the runners of this row, so that the count expected in the next row starts from
        // zero.
        NETSDK_StopSearch();
    }

    // Through two local addresses one camera is reported once per answer, every time with its MAC.
    ClearEvents();
    ASSERT_EQ(NETSDK_StartSearch(kNoEnd, 0, "0.0.0.0"), 0);
    // Two records are enough here, and both are looked up by the full MAC, so an answer reported
    // without it would not be counted.
    EXPECT_TRUE(WaitForEvents([] { return FoundCount("00:1A:2B:88:00:02") >= 2; }));
}

} // namespace
