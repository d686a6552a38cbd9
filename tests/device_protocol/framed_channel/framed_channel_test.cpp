/*
 * Tests the framed TCP channel against a loopback peer whose behaviour each test scripts in a
 * handler. CAppTcpClient is driven directly for plain sends, and FramedSession for login,
 * heartbeat and the end of a session. The expected bytes are written out literally, so a change in
 * the wire layout shows up at once. Throughout, -2 stands for a time-out and -1 for a closed or
 * refused channel. What a handler captures is read only after waitHandled has reported that the
 * handler is done.
 */
#include "device_protocol/apptcpclient.h"
#include "device_protocol/netbase.h"

#include "core_base/socketaddr.h"
#include "loopbackpeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using NETSDK::CAppTcpClient;
using NETSDK::CNetBase;

namespace {

const char kIp[] = "127.0.0.3";
const int kWaitMs = 3000;

// Writes two lower-case digits per byte, 0x6a as "6a". The loop variable is unsigned char because
// a signed one would turn bytes from 0x80 up into negative indexes.
std::string Hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Copies the header struct as it lies in memory and appends the payload. The header starts zeroed,
// so fields not set here go out as zero.
std::string Frame(uint16_t command, int32_t result, const std::string &payload = {})
{
    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.payloadLength = static_cast<uint32_t>(payload.size());
    header.command = command;
    header.result = result;
    return std::string(reinterpret_cast<const char *>(&header), sizeof(header)) + payload;
}

// The 24-byte header and 292 bytes of filler make the 316 bytes of a full reply.
std::string LoginReply(int32_t result)
{
    return Frame(NSD_FRAME_LOGIN, result, std::string(292, '\x5a'));
}

// The documented 316-byte reply whose header announces another length.
std::string LoginReplyAnnouncing(uint32_t length)
{
    std::string reply = LoginReply(0);
    // The payload length occupies bytes 4 to 7 of the header; only the announced number changes,
    // not the amount of data.
    std::memcpy(&reply[4], &length, sizeof(length));
    return reply;
}

// A framed session object (the upload kind logs in with the framed login and one heartbeat).
class FramedSession : public CNetBase
{
public:
    FramedSession()
        : CNetBase(NSD_OBJ_UPLOAD)
    {
    }
    int LoginTo(const LoopbackPeer &peer, const char *user = "admin", const char *password = "pass123")
    {
        return Login(peer.ip().c_str(), peer.port(), user, password, nullptr);
    }
};

} // namespace

TEST(FramedChannel, HeaderAloneAndEmptyVector)
{
    std::string got;
    // Asks for 64 bytes although 24 are expected, so anything sent in excess would show in the
    // size.
    LoopbackPeer peer(kIp, [&](int fd) { got = LoopbackPeer::readExactly(fd, 64, 500); });
    CAppTcpClient client;
    MERZAN::SocketAddr to;
    to.setIp(kIp);
    to.setPort(peer.port());
    ASSERT_EQ(client.Connect(to, kWaitMs), 0);

    // A send without any buffer is refused with -1 and puts nothing on the wire, as the total of
    // 24 bytes below confirms.
    EXPECT_EQ(client.SendVector({}, {}, 1, 500), -1);
    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.command = 7;
    // The result is the number of bytes sent, here the bare header.
    EXPECT_EQ(client.SendFrame(&header, nullptr, 0, 1, 500), 24);
    client.Close();
    ASSERT_TRUE(peer.waitHandled(1, kWaitMs));
    EXPECT_EQ(got.size(), 24u);
}

// Pins the exact bytes of the login request and of the heartbeat that follows an accepted login.
TEST(FramedChannel, LoginAndHeartbeatOnTheWire)
{
    std::string login, heartbeat;
    LoopbackPeer peer(kIp, [&](int fd) {
        login = LoopbackPeer::readExactly(fd, 24 + 80, kWaitMs);
        LoopbackPeer::writeAll(fd, LoginReply(0));
        heartbeat = LoopbackPeer::readExactly(fd, 24, kWaitMs);
        LoopbackPeer::waitForClose(fd, kWaitMs);
    });
    FramedSession session;
    EXPECT_EQ(session.LoginTo(peer), 0);
    // Closes the connection, which lets the handler return from waitForClose.
    session.Logout();
    ASSERT_TRUE(peer.waitHandled(1, kWaitMs));

    ASSERT_EQ(login.size(), 104u);
    // Numbers are little-endian: 50000000 is 0x50, the 80 bytes of the login record, and 6500 is
    // command 0x65, or 101.
    EXPECT_EQ(Hex(login.substr(0, 24)),
              "77880000"
              "50000000"
              "6500"
              "0000"
              "6a8f0080"
              "0000000000000000");
    const std::string record = login.substr(24);
    // The record's fields have fixed widths padded with zeros: 32 for the user, 16 for the
    // password, then 8 and 24, which add up to 80.
    EXPECT_EQ(record.substr(0, 32), std::string("admin") + std::string(27, '\0'));
    EXPECT_EQ(record.substr(32, 16), std::string("pass123") + std::string(9, '\0'));
    EXPECT_EQ(Hex(record.substr(48, 8)), "6874020000000000");
    EXPECT_EQ(record.substr(56), std::string(24, '\0'));

    // A heartbeat is a header alone: length 0 and command 0x0190, or 400.
    EXPECT_EQ(Hex(heartbeat),
              "77880000"
              "00000000"
              "9001"
              "0000"
              "00000000"
              "0000000000000000");
}

// One scripted answer to a login, with the result that Login must return and whether the session
// can still be used afterwards.
struct LoginReplyCase
{
    const char *name;
    std::vector<std::string> pieces; // sent with a short pause between them
    bool closeAfter; // close instead of waiting for the heartbeat
    int expected;
    bool sessionOpen;
};

class FramedLoginReply : public ::testing::TestWithParam<LoginReplyCase>
{
};

// Takes in the whole 104-byte login, plays the pieces of the case and then either closes or waits.
// The result of the login and that of a further heartbeat are checked separately.
TEST_P(FramedLoginReply, Result)
{
    const LoginReplyCase &c = GetParam();
    LoopbackPeer peer(kIp, [&](int fd) {
        LoopbackPeer::readExactly(fd, 104, kWaitMs);
        for (const std::string &piece : c.pieces) {
            LoopbackPeer::writeAll(fd, piece);
            // The pause makes the pieces likely to arrive in separate reads, so the client has to
            // put them together.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (!c.closeAfter)
            LoopbackPeer::waitForClose(fd, kWaitMs);
    });
    FramedSession session;
    EXPECT_EQ(session.LoginTo(peer), c.expected);
    // An open session takes a further frame; a closed one refuses it with -1.
    EXPECT_EQ(session.SendHeartbeat(), c.sessionOpen ? 0 : -1);
}

const std::string kAccepted = LoginReply(0);

// Accepted replies differ in how they are cut up and in what length they announce. In
// header_in_pieces the 316 bytes come as 10, 10 and 296; announcing 300 is matched by 292 + 8
// bytes really sent. A refusal code such as 532227 is passed on unchanged, while a connection
// closed before the full reply gives NETSDK_ERR_CONNECT.
INSTANTIATE_TEST_SUITE_P(
    Replies, FramedLoginReply,
    ::testing::Values(
        LoginReplyCase { "accepted", { kAccepted }, false, 0, true },
        LoginReplyCase { "refused", { LoginReply(532227) }, false, 532227, false },
        LoginReplyCase { "header_in_pieces",
                         { kAccepted.substr(0, 10), kAccepted.substr(10, 10), kAccepted.substr(20) },
                         false,
                         0,
                         true },
        // The documented size is read whatever the header announces.
        LoginReplyCase { "announcing_0", { LoginReplyAnnouncing(0) }, false, 0, true },
        LoginReplyCase { "announcing_316", { LoginReplyAnnouncing(316) }, false, 0, true },
        LoginReplyCase { "announcing_more_and_sending_it",
                         { LoginReplyAnnouncing(300), std::string(8, '\x5a') },
                         false,
                         0,
                         true },
        LoginReplyCase { "header_only", { Frame(NSD_FRAME_LOGIN, 0) }, true, NETSDK_ERR_CONNECT, false },
        LoginReplyCase { "closed_without_reply", {}, true, NETSDK_ERR_CONNECT, false },
        LoginReplyCase {
            "short_reply_then_close", { std::string(8, '\0') }, true, NETSDK_ERR_CONNECT, false }),
    [](const ::testing::TestParamInfo<LoginReplyCase> &info) { return std::string(info.param.name); });

// The user field has 32 bytes and the password field 16, each including a final zero. So 31 and 15
// characters are the longest accepted, and one more makes the login fail instead of being
// shortened.
TEST(FramedChannel, AccountFieldsStayWithinTheirWidths)
{
    const struct
    {
        std::string user, password;
        int expected;
    } cases[] = {
        { std::string(31, 'u'), std::string(15, 'p'), 0 },
        { std::string(32, 'u'), "p", NETSDK_ERR_FAILED },
        { "u", std::string(16, 'p'), NETSDK_ERR_FAILED },
    };
    for (const auto &c : cases) {
        // Declared before the peer because the handler writes to it, so it must outlive the peer.
        std::string login;
        LoopbackPeer peer(kIp, [&](int fd) {
            // The short limit keeps the refused cases quick: the connection is made, but no login
            // bytes ever come.
            login = LoopbackPeer::readExactly(fd, 104, 500);
            if (login.size() == 104)
                LoopbackPeer::writeAll(fd, kAccepted);
            LoopbackPeer::waitForClose(fd, kWaitMs);
        });
        FramedSession session;
        EXPECT_EQ(session.LoginTo(peer, c.user.c_str(), c.password.c_str()), c.expected) << c.user.size();
        session.Logout();
        ASSERT_TRUE(peer.waitHandled(1, kWaitMs));
        if (c.expected == 0) {
            ASSERT_EQ(login.size(), 104u);
            // 31 characters and the zero fill the field of 32 exactly.
            EXPECT_EQ(login.substr(24, 32), c.user + '\0');
            EXPECT_EQ(login.substr(24 + 32, 16), c.password + '\0');
        } else {
            EXPECT_TRUE(login.empty()); // nothing cut is sent
        }
    }
}

// Tells two failures of a read apart: a time-out returns -2 and leaves the session usable, while a
// peer that has closed returns -1 and ends it.
TEST(FramedChannel, ReadTimeOutKeepsTheSessionAndAClosedPeerEndsIt)
{
    // Set by the test and polled by the handler, so it has to be atomic.
    std::atomic<bool> closePeer { false };
    LoopbackPeer peer(kIp, [&](int fd) {
        LoopbackPeer::readExactly(fd, 104, kWaitMs);
        LoopbackPeer::writeAll(fd, kAccepted);
        LoopbackPeer::readExactly(fd, 24 * 2, kWaitMs); // login heartbeat and one more
        while (!closePeer)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    FramedSession session;
    ASSERT_EQ(session.LoginTo(peer), 0);

    char buffer[24];
    // The peer has sent nothing since the login reply, so the 50 ms run out; the heartbeat on the
    // next line shows that the session survived.
    EXPECT_EQ(session.ReceiveFramed(buffer, sizeof(buffer), 1, 50), -2);
    EXPECT_EQ(session.SendHeartbeat(), 0);

    closePeer = true;
    // The close must have happened before the next read, which would otherwise wait for data.
    ASSERT_TRUE(peer.waitHandled(1, kWaitMs));
    EXPECT_EQ(session.ReceiveFramed(buffer, sizeof(buffer), 1, kWaitMs), -1);
    // The read that met the closed peer has ended the session, so both sending and receiving now
    // fail with -1.
    EXPECT_EQ(session.SendHeartbeat(), -1);
    EXPECT_EQ(session.ReceiveFramed(buffer, sizeof(buffer), 1, 50), -1);
}

TEST(FramedChannel, SendWaitsOutAPeerThatPausesReading)
{
    // 4 << 20 is 4,194,304 bytes, still well within the int used for the length and the result.
    const std::string data(4 << 20, 'x');
    size_t received = 0;
    LoopbackPeer peer(kIp, [&](int fd) {
        // The pause spans about fifteen of the sender's 20 ms time-outs, so a send that gave up at
        // the first one would come back short.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        received = LoopbackPeer::readExactly(fd, data.size(), 30000).size();
    });
    CAppTcpClient client;
    MERZAN::SocketAddr to;
    to.setIp(kIp);
    to.setPort(peer.port());
    ASSERT_EQ(client.Connect(to, kWaitMs), 0);
    // One round: time-outs are repeated, not counted as rounds.
    EXPECT_EQ(client.Send(data.data(), static_cast<int>(data.size()), 1, 20), static_cast<int>(data.size()));
    ASSERT_TRUE(peer.waitHandled(1, 30000));
    client.Close();
    EXPECT_EQ(received, data.size());
}

// The counterpart of the pausing peer: here the peer never reads again, and the framed send has to
// give up with -2 instead of repeating for ever.
TEST(FramedChannel, PeerThatStopsReadingEndsTheSendWithTimeOut)
{
    std::atomic<bool> release { false };
    LoopbackPeer peer(kIp, [&](int fd) {
        LoopbackPeer::readExactly(fd, 104, kWaitMs);
        LoopbackPeer::writeAll(fd, kAccepted);
        while (!release) // never reads again
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    FramedSession session;
    ASSERT_EQ(session.LoginTo(peer), 0);

    // Large frames fill the buffers between the two sides quickly; the early sends succeed simply
    // because the system still has room for them.
    const std::string payload(16384, 'd');
    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.command = NSD_FRAME_TALK_DATA;
    header.payloadLength = static_cast<uint32_t>(payload.size());
    int r = 0;
    // The upper bound only keeps the loop finite; it is left at the first send that returns less
    // than 1.
    for (int i = 0; i < 100000; ++i) {
        r = session.SendFramed(&header, payload.data(), static_cast<int>(payload.size()), 1, 50);
        if (r < 1)
            break;
    }
    EXPECT_EQ(r, -2);
    // The failed send ended the session.
    EXPECT_EQ(session.SendHeartbeat(), -1);
    // Lets the handler leave its polling loop, so that the peer can finish.
    release = true;
}
