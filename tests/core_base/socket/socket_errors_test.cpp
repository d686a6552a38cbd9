// Which socket failures print a line, which stick, and that a dead peer
// never kills the process.

#include "core_base/hsocket.h"
#include "tests/core_base/socket/loopback.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

using MERZAN::hSocket;
using MERZAN::SocketAddr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testsupport::TcpPair;

namespace {

// Builds the line a failed call is expected to print. The handle is part of it, so s must still
// hold the descriptor it had when the call failed.
std::string expectedLine(int err, const char *func, const hSocket &s)
{
    return "socket error!! errorno=" + std::to_string(err) + "(" + strerror(err) + "),func=" + func
        + ",pid=" + std::to_string(getpid()) + ",socket=" + std::to_string(s.handle()) + "\n";
}

// Counts line ends, so a last line without one is not counted.
int countLines(const std::string &text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// An ignored SIGPIPE is inherited by started programs, so the default action is set before each
// test; otherwise the environment could hide a send that raises the signal.
class SocketErrors : public testing::Test
{
protected:
    // Without MSG_NOSIGNAL a send to a dead peer would end this process.
    void SetUp() override { std::signal(SIGPIPE, SIG_DFL); }
};

} // namespace

// Runs each error on both socket types. ETIMEDOUT, for example, is printed on both but kept as the
// sticky error on the stream only, while EPIPE is neither printed nor kept.
TEST_F(SocketErrors, RoutineErrorsAreQuietOthersPrintAndStickOnStreams)
{
    struct Case
    {
        int err;
        bool logged;
    };
    const Case cases[] = {
        { ENOENT, false },   { EPIPE, false },   { EADDRINUSE, false },  { ECONNRESET, false },
        { ETIMEDOUT, true }, { ENOTCONN, true }, { EHOSTUNREACH, true },
    };
    for (int type : { hSocket::kStream, hSocket::kDatagram }) {
        for (const Case &c : cases) {
            SCOPED_TRACE("type " + std::to_string(type) + ", errno " + std::to_string(c.err));
            hSocket s(hSocket::kIPv4, type);
            ASSERT_TRUE(s.create());
            CaptureStdout();
            // Set after the capture has started, because the capture makes system calls of its own
            // that may change errno.
            errno = c.err;
            s.logError("recv");
            const std::string out = GetCapturedStdout();
            EXPECT_EQ(out, c.logged ? expectedLine(c.err, "recv", s) : std::string());
            EXPECT_EQ(s.stickyError(), (c.logged && type == hSocket::kStream) ? c.err : 0);
        }
    }
}

// One logged failure on a stream makes the later calls fail at once and print nothing, until
// create() gives the object a fresh socket.
TEST_F(SocketErrors, StickyErrorRefusesLaterCallsWithoutLinesUntilCreate)
{
    hSocket s;
    ASSERT_TRUE(s.create());
    char buf[8];
    CaptureStdout();
    // With the last argument true the call goes straight to recv, which is why the expected line
    // names recv and not poll.
    EXPECT_EQ(s.recvTimeout(buf, sizeof(buf), 0, true), -1); // not connected
    EXPECT_EQ(GetCapturedStdout(), expectedLine(ENOTCONN, "recv", s));
    ASSERT_EQ(s.stickyError(), ENOTCONN);

    SocketAddr from;
    CaptureStdout();
    EXPECT_EQ(s.sendTimeout("x", 1, 0), -1);
    EXPECT_EQ(s.waitReadable(0), -1); // not a time-out
    // Would wait without limit on a working socket; the sticky error makes it return at once.
    EXPECT_EQ(s.waitWritable(-1), -1);
    EXPECT_EQ(s.recvTimeout(buf, sizeof(buf), 0), -1);
    EXPECT_EQ(s.recvFrom(buf, sizeof(buf), from), -1);
    EXPECT_FALSE(s.setNoDelay());
    EXPECT_FALSE(s.listen(1));
    SocketAddr local;
    EXPECT_FALSE(s.localAddress(local));
    EXPECT_EQ(GetCapturedStdout(), "");

    testsupport::Listener listener("127.0.0.2");
    ASSERT_TRUE(listener.ok);
    // The listener is alive, so this refusal comes from the sticky error alone; the same connect
    // succeeds after create().
    EXPECT_FALSE(s.connectTimeout(listener.address, 1000));
    ASSERT_TRUE(s.create());
    EXPECT_EQ(s.stickyError(), 0);
    EXPECT_TRUE(s.connectTimeout(listener.address, 2000));
}

TEST_F(SocketErrors, DatagramFailureIsLoggedButNotSticky)
{
    hSocket s(hSocket::kIPv4, hSocket::kDatagram);
    SocketAddr addr;
    addr.setIp("127.0.0.2");
    addr.setPort(0);
    ASSERT_TRUE(s.create() && s.bindAddr(addr));
    CaptureStdout();
    // Port 0 is refused by the system: every attempt reaches it and is logged.
    EXPECT_EQ(s.sendToHost("x", 1, "127.0.0.3", 0), -1);
    EXPECT_EQ(s.sendToHost("x", 1, "127.0.0.3", 0), -1);
    const std::string out = GetCapturedStdout();
    // Two identical lines show that the second send was really tried and not cut short by the
    // first failure.
    EXPECT_EQ(out, expectedLine(EINVAL, "sendto", s) + expectedLine(EINVAL, "sendto", s));
    EXPECT_EQ(s.stickyError(), 0);

    hSocket peer(hSocket::kIPv4, hSocket::kDatagram);
    SocketAddr peerAddr;
    peerAddr.setIp("127.0.0.3");
    peerAddr.setPort(0);
    ASSERT_TRUE(peer.create() && peer.bindAddr(peerAddr) && peer.localAddress(peerAddr));
    // The same socket still sends once it is given a usable port.
    EXPECT_EQ(s.sendTo("ok", 2, peerAddr), 2);
}

TEST_F(SocketErrors, ClosedOrResetPeerReadsMinusOneSilently)
{
    for (bool reset : { false, true }) {
        SCOPED_TRACE(reset ? "reset" : "orderly close");
        TcpPair pair;
        ASSERT_TRUE(pair.open());
        testsupport::dropServer(pair, reset);
        char buf[8];
        CaptureStdout();
        // Read repeatedly because the system reports a reset only once and then shows end of
        // stream; both must come back as -1.
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(pair.client.recvTimeout(buf, sizeof(buf), 5000), -1);
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_EQ(pair.client.stickyError(), 0);
    }
}

// Tries each way of sending against a peer that has gone. A raised SIGPIPE would end the process,
// so reaching the checks is part of the test.
TEST_F(SocketErrors, SendingToADeadPeerFailsWithoutSignal)
{
    using SendFn = int (*)(hSocket &);
    struct Case
    {
        const char *name;
        SendFn send;
    };
    // Static, so that the lambdas can use it without a capture; only lambdas without captures
    // convert to the plain function pointer in Case.
    static const char block[4096] = {};
    const Case cases[] = {
        { "sendTimeout", [](hSocket &s) { return s.sendTimeout(block, sizeof(block), 1000); } },
        { "sendWait", [](hSocket &s) { return s.sendWait(block, sizeof(block)); } },
        { "sendAll", [](hSocket &s) { return s.sendAll(block, sizeof(block)); } },
        { "sendRaw", [](hSocket &s) { return s.sendRaw(block, sizeof(block)); } },
    };
    for (bool reset : { false, true }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reset ? " after reset" : " after close"));
            TcpPair pair;
            ASSERT_TRUE(pair.open());
            testsupport::dropServer(pair, reset);
            CaptureStdout();
            int r = 0;
            // The first send after a close may still succeed, since the system only takes the data
            // into its buffer; the peer's answer makes a later one fail. The pauses leave time for
            // that answer, about one second over 200 tries.
            for (int tries = 0; tries < 200 && r >= 0; ++tries) {
                r = c.send(pair.client);
                if (r >= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_EQ(r, -1);
            EXPECT_EQ(GetCapturedStdout(), "");
        }
    }
}

// The DSCP value fills the upper six bits of the TOS byte, so it is shifted left by two: 46
// becomes 184 and 63, the largest allowed, becomes 252. 64 needs a seventh bit and is refused with
// a printed message.
TEST_F(SocketErrors, TosRangeAndValue)
{
    struct Case
    {
        int dscp;
        bool ok;
        int tosByte;
    };
    const Case cases[] = { { 64, false, 0 }, { 46, true, 184 }, { 0, true, 0 }, { 63, true, 252 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dscp);
        hSocket s;
        ASSERT_TRUE(s.create());
        CaptureStdout();
        EXPECT_EQ(s.setTos(c.dscp), c.ok);
        EXPECT_EQ(GetCapturedStdout(), c.ok ? "" : "set TOS failed , param out of range !\n");
        if (c.ok) {
            int tos = -1;
            socklen_t len = sizeof(tos);
            // Read back from the system, so the check covers the byte really in force and not just
            // the return value.
            ASSERT_EQ(s.getOption(IPPROTO_IP, IP_TOS, &tos, &len), 0);
            EXPECT_EQ(tos, c.tosByte);
        }
    }
}

// The system's poll skips negative descriptors, so a wait without limit on one would never end.
// The calls here must therefore fail by themselves, even with a time-out of -1.
TEST_F(SocketErrors, CallsOnASocketNeverOpenedFailInsteadOfWaiting)
{
    hSocket s;
    char buf[4];
    CaptureStdout();
    EXPECT_EQ(s.waitReadable(-1), -1);
    const std::string out = GetCapturedStdout();
    // Only the line count and the function name are checked; the error number is left open.
    EXPECT_EQ(countLines(out), 1);
    EXPECT_NE(out.find("func=poll"), std::string::npos);
    EXPECT_EQ(s.recvTimeout(buf, sizeof(buf), -1), -1);
    EXPECT_FALSE(s.connectTimeout("127.0.0.2", 1, 100));
}
