// Commands addressed by MAC against simulated cameras, from the tool namespace of tests/netns.
#include "netnssupport.h"

#include "core_base/iputil.h"
#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/cbroadcastobj.h"
#include "device_protocol/chandleuse.h"
#include "device_protocol/netsdk_discovery.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/searchframe.h"

#include <QThread>

#include <mutex>

using namespace NETSDK;
using namespace netnstest;

namespace {

using BroadcastCommand = NetnsTest;

// Upper case here, while the simulated cameras are configured in lower case, so matching must not
// depend on the case of the digits.
const std::string kTargetMac = "00:1A:2B:88:00:02";

// Reads the size under broadcastLock, the lock that belongs to the shared socket list, so the
// caller must not already hold it.
int OpenSocketCount()
{
    CSdkContext &context = CSdkContext::Instance();
    std::lock_guard<std::mutex> lock(context.broadcastLock);
    return context.broadcastSockets.size();
}

// Builds a datagram with fresh random values and hands it straight to NETSDK_BroadcastSend,
// without a CBroadCastObj. A failed build marks the test as failed but does not stop it; the value
// returned is that of the send alone.
int Send(const std::string &xml, int command, const std::string &mac, bool encrypt)
{
    std::vector<uint8_t> datagram;
    EXPECT_EQ(BuildBroadcastDatagram(xml.c_str(), command, mac.c_str(), encrypt, DrawSearchRandom(),
                                     DrawSearchRandom(), &datagram),
              0);
    return NETSDK_BroadcastSend(datagram.data(), int(datagram.size()), 0);
}

// Runs four commands against three cameras and checks both sides: the events reported to the
// caller and what each camera logged. A command must match twice to be carried out, by the three
// MAC bytes in the header and by the full MAC in the XML.
TEST_F(BroadcastCommand, CommandsReachTheNamedCamera)
{
    SimDiscoveryResponder *target = StartCamera(Camera("10.77.0.2", "00:1a:2b:88:00:02", "Target"));
    // The same last three bytes: the header names it too, the XML does not.
    SimDiscoveryResponder *sameTail = StartCamera(Camera("10.77.0.3", "00:99:99:88:00:02", "SameTail"));
    // Shares the maker part of the MAC with the target but ends in 04, so already the header's MAC
    // bytes rule it out.
    SimDiscoveryResponder *other = StartCamera(Camera("10.77.0.4", "00:1a:2b:88:00:04", "Other"));

    // Creation opens the shared sockets once and reports value 0 with the caller's value.
    int worker = 0;
    CBroadCastObj object;
    ASSERT_EQ(object.Login("", 0, "", "", &worker), 0);
    // Login has opened the sockets already. A second open must succeed and leave the count at two
    // instead of adding another pair.
    EXPECT_EQ(NETSDK_OpenBroadcast(), 0);
    EXPECT_EQ(OpenSocketCount(), 2); // one per tool address
    {
        std::lock_guard<std::mutex> lock(EventLock());
        ASSERT_EQ(BroadcastEvents().size(), 1u);
        EXPECT_EQ(BroadcastEvents()[0].value, 0);
        EXPECT_EQ(BroadcastEvents()[0].userValue, &worker);
        // The event carries an untyped pointer, so the object is converted to its CNetBase base
        // before the comparison; a base need not share the address of the whole object.
        EXPECT_EQ(BroadcastEvents()[0].handle, static_cast<CNetBase *>(&object));
    }

    BroadcastNetworkSettings network;
    network.ip = MERZAN::IpToHostOrder("10.77.0.9");
    network.submask = MERZAN::IpToHostOrder("255.255.255.0");
    network.gateway = MERZAN::IpToHostOrder("10.77.0.1");
    network.dns1 = MERZAN::IpToHostOrder("10.77.0.1");
    network.dns2 = MERZAN::IpToHostOrder("8.8.8.8");
    struct Case
    {
        int command;
        std::string xml;
        bool encrypt;
    };
    // The row that re-addresses the target stands last, so the three commands before it run while
    // the camera still has 10.77.0.2. The rows also mix clear and enciphered sending.
    const std::vector<Case> table = {
        { NSD_BCAST_REBOOT, BuildRebootCommandXml(kTargetMac), false },
        { NSD_BCAST_RESET, BuildResetCommandXml(kTargetMac), true },
        { NSD_BCAST_ALL_SUBNET, BuildAllSubnetCommandXml(kTargetMac, true), true },
        { NSD_BCAST_SET_NETWORK, BuildSetNetworkCommandXml(kTargetMac, network), false },
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(object.SendCommand(c.xml.c_str(), c.command, kTargetMac.c_str(), 2, c.encrypt ? 1 : 0), 0);
        // Each command occurs once in the table, so waiting for one accepted entry of that number
        // cannot be satisfied by an earlier row.
        ASSERT_TRUE(target->log().waitForAccepted(quint32(c.command), 1, 5000));
        const SimDiscoveryLogEntry entry = target->log().accepted(quint32(c.command)).first();
        // The header holds only the last three bytes of the MAC: 00:1A:2B:88:00:02 gives 88 00 02.
        // The explicit length 3 is needed because the middle byte is zero and would end a C
        // string.
        EXPECT_EQ(entry.macTail, QByteArray("\x88\x00\x02", 3));
        EXPECT_EQ(entry.mode, c.encrypt ? 3 : 2);
        EXPECT_EQ(entry.xml.toStdString(), c.xml);
        EXPECT_EQ(entry.to, NSD_SEARCH_BROADCAST_IP);
    }
    EXPECT_EQ(target->identity().allSubNetOnvif, 1);
    {
        std::lock_guard<std::mutex> lock(EventLock());
        // One event from the creation plus one for each of the four commands makes five. The first
        // has value 0 and was checked above, so the loop starts at index 1.
        ASSERT_EQ(BroadcastEvents().size(), 1 + table.size());
        for (size_t i = 1; i < BroadcastEvents().size(); ++i) {
            EXPECT_EQ(BroadcastEvents()[i].value, 1);
            EXPECT_EQ(BroadcastEvents()[i].userValue, &worker);
        }
    }

    // The camera with the same tail received the commands and refused them; the other never matched.
    EXPECT_TRUE(WaitUntil([sameTail] {
        int refused = 0;
        for (const SimDiscoveryLogEntry &entry : sameTail->log().entries())
            refused += (entry.macTail == QByteArray("\x88\x00\x02", 3) && !entry.accepted) ? 1 : 0;
        // Four refusals, one for each table row. The test is "at least", so a command that arrives
        // in more than one copy does no harm.
        return refused >= 4;
    })) << "every command reaches the camera with the same tail";
    // Checked after the wait above: the camera with the same tail has logged its copies by now, so
    // an empty accepted list means refusal and not late arrival.
    for (quint32 command : { 25u, 26u, 27u, 32u }) {
        EXPECT_TRUE(sameTail->log().accepted(command).isEmpty()) << command;
        EXPECT_TRUE(other->log().accepted(command).isEmpty()) << command;
    }

    // The re-addressed camera answers the next search with its new address.
    ASSERT_EQ(NETSDK_StartSearch(kNoEnd, 0, kToolIp), 0);
    EXPECT_TRUE(WaitForEvents([] {
        // The newest record for the MAC is examined, and the wait goes on until that one shows the
        // new address.
        const Found *found = LastFound(kTargetMac);
        return found && found->ip == "10.77.0.9";
    }));
}

// Goes through the ways in which nothing is sent: sockets never opened, sockets closed, and
// missing or empty arguments. Each must return NETSDK_ERR_FAILED, report no event and leave the
// camera's log empty.
TEST_F(BroadcastCommand, NothingSentIsAFailure)
{
    SimDiscoveryResponder *target = StartCamera(Camera("10.77.0.2", "00:1a:2b:88:00:02", "Target"));
    const std::string xml = BuildRebootCommandXml(kTargetMac);
    const char *mac = kTargetMac.c_str();

    EXPECT_EQ(Send(xml, NSD_BCAST_REBOOT, kTargetMac, false), NETSDK_ERR_FAILED) << "never opened";
    CBroadCastObj object;
    ASSERT_EQ(object.Login("", 0, "", "", nullptr), 0);
    // Login has just opened the sockets; closing them behind the object's back leaves a live
    // object with nothing to send through.
    NETSDK_CloseBroadcast();
    EXPECT_EQ(OpenSocketCount(), 0);
    // Drops the creation event of Login, so that the later check for an empty list concerns the
    // failed sends alone.
    ClearEvents();

    // Closed sockets (another batch ended meanwhile) and bad arguments: failure and no event.
    EXPECT_EQ(object.SendCommand(xml.c_str(), NSD_BCAST_REBOOT, mac, 2, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(NETSDK_BroadcastSend(nullptr, 10, 0), NETSDK_ERR_FAILED);
    // With the sockets open again, the failures that follow can only come from the bad arguments.
    NETSDK_OpenBroadcast();
    EXPECT_EQ(OpenSocketCount(), 2) << "opened again after a close";
    EXPECT_EQ(NETSDK_BroadcastSend(xml.data(), 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(object.SendCommand(nullptr, NSD_BCAST_REBOOT, mac, 2, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(object.SendCommand("", NSD_BCAST_REBOOT, mac, 2, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(object.SendCommand(xml.c_str(), NSD_BCAST_REBOOT, nullptr, 2, 0), NETSDK_ERR_FAILED);
    // Gives a datagram sent by mistake time to arrive; without the pause an empty log would prove
    // little.
    QThread::msleep(300);
    EXPECT_TRUE(target->log().entries().isEmpty());
    {
        std::lock_guard<std::mutex> lock(EventLock());
        EXPECT_TRUE(BroadcastEvents().empty());
    }

    // A MAC text in another form still sends the command, with no MAC in the header.
    EXPECT_EQ(object.SendCommand(xml.c_str(), NSD_BCAST_REBOOT, "00-1A-2B-88-00-02", 2, 0), 0);
    EXPECT_TRUE(WaitUntil([target] { return !target->log().entries().isEmpty(); }));
    // Three zero bytes stand in the header when the MAC text is not in the colon form.
    EXPECT_EQ(target->log().entries().first().macTail, QByteArray(3, '\0'));
}

// The handle passed to NETSDK_BroadcastCommand must be registered and must belong to a broadcast
// object. Null, an unregistered object and a registered object of another kind are refused in turn
// before the same call succeeds.
TEST_F(BroadcastCommand, FlatCommandNeedsABroadcastHandle)
{
    SimDiscoveryResponder *target = StartCamera(Camera("10.77.0.2", "00:1a:2b:88:00:02", "Target"));
    const std::string xml = BuildRebootCommandXml(kTargetMac);
    const char *mac = kTargetMac.c_str();
    CBroadCastObj broadcast;
    CNetBase parameters(NSD_OBJ_PARAM);
    ASSERT_EQ(broadcast.Login("", 0, "", "", nullptr), 0);
    NSD_HANDLE handle = static_cast<CNetBase *>(&broadcast);
    NSD_HANDLE wrongKind = &parameters;

    EXPECT_EQ(NETSDK_BroadcastCommand(nullptr, xml.c_str(), 26, mac, 2, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(NETSDK_BroadcastCommand(handle, xml.c_str(), 26, mac, 2, 0), NETSDK_ERR_FAILED)
        << "not in the handle table";
    CHandleUse::Register(&broadcast);
    CHandleUse::Register(&parameters);
    EXPECT_EQ(NETSDK_BroadcastCommand(wrongKind, xml.c_str(), 26, mac, 2, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(NETSDK_BroadcastCommand(handle, xml.c_str(), 26, mac, 2, 0), 0);
    // A return of 0 only says that the command was sent; the camera's log shows that it arrived
    // and was carried out.
    EXPECT_TRUE(target->log().waitForAccepted(NSD_BCAST_REBOOT, 1, 5000));
    // Out of the table without the table's reference being released: both live on the stack.
    CHandleUse::Unregister(handle);
    CHandleUse::Unregister(wrongKind);
}

} // namespace
