// Waits, transfers and connects of hSocket over loopback.

#include "core_base/hsocket.h"
#include "tests/core_base/socket/loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using MERZAN::hSocket;
using MERZAN::SocketAddr;
using testsupport::ClosedPort;
using testsupport::TcpPair;

namespace {

// Sends text from another thread after a pause, so that a wait without a
// limit has something to wait for.
std::thread sendLater(hSocket &s, const char *text)
{
    // The thread holds s by reference and text by pointer, so both must outlive it; the caller has
    // to join it before the socket goes away.
    return std::thread([&s, text] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        s.sendTimeout(text, static_cast<int>(strlen(text)), 1000);
    });
}

} // namespace

// Runs the waits in a table. The waits return 0 when ready and -2 when the time runs out, while
// recvTimeout returns the byte count or the same -2.
TEST(SocketWaits, TimeOutsAndReadiness)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
    char buf[16];

    struct Case
    {
        const char *name;
        bool dataWaiting;
        int ms;
        int (*call)(hSocket &, char *, int);
        int expected;
    };
    auto waitRead = [](hSocket &s, char *, int ms) { return s.waitReadable(ms); };
    auto waitWrite = [](hSocket &s, char *, int ms) { return s.waitWritable(ms); };
    auto recv = [](hSocket &s, char *b, int ms) { return s.recvTimeout(b, 16, ms); };
    const Case cases[] = {
        { "readable, ms 0, nothing there", false, 0, waitRead, -2 },
        { "readable, ms 30, nothing there", false, 30, waitRead, -2 },
        { "writable, ms 0", false, 0, waitWrite, 0 },
        { "recv, ms 0, nothing there", false, 0, recv, -2 },
        { "readable, ms 0, data there", true, 0, waitRead, 0 },
        { "recv, ms 0, data there", true, 0, recv, 2 },
        { "recv, ms -1, data there", true, -1, recv, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dataWaiting) {
            ASSERT_EQ(pair.server->sendTimeout("ab", 2, 1000), 2);
            // Sent bytes need a moment to arrive, so a case with ms 0 could otherwise run before
            // its data is there.
            ASSERT_EQ(pair.client.waitReadable(5000), 0);
        }
        EXPECT_EQ(c.call(pair.client, buf, c.ms), c.expected);
        // Drain what is left for the next case.
        while (pair.client.recvTimeout(buf, sizeof(buf), 0) > 0) { }
    }
}

TEST(SocketWaits, NegativeTimeOutWaitsForData)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
    // Any negative value means no limit, not just -1.
    for (int ms : { -1, -1000 }) {
        std::thread sender = sendLater(*pair.server, "xyz");
        // Zero-filled, so the three bytes read are followed by a terminator for the string
        // comparison.
        char buf[8] = {};
        EXPECT_EQ(pair.client.waitReadable(ms), 0);
        EXPECT_EQ(pair.client.recvTimeout(buf, sizeof(buf), ms), 3);
        EXPECT_STREQ(buf, "xyz");
        // Joined in each round, since destroying a thread object that is still joinable ends the
        // program.
        sender.join();
    }
}

TEST(SocketWaits, SendAllAndRecvAllMoveLargeBuffers)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
    std::vector<char> out(3 * 1024 * 1024);
    // The second term shifts the pattern, which would otherwise repeat every 256 bytes and hide
    // blocks that were swapped or lost. Byte 256 is 1792 + 1 = 1793, stored as 1, while byte 0 is
    // 0.
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = static_cast<char>(n * 7 + n / 251);
    std::vector<char> in(out.size());
    int received = 0;
    // Reads while the main thread sends; with nobody reading, sendAll would stall once the socket
    // buffers were full.
    std::thread reader([&] { received = pair.server->recvAll(in.data(), static_cast<int>(in.size())); });
    EXPECT_EQ(pair.client.sendAll(out.data(), static_cast<int>(out.size())), static_cast<int>(out.size()));
    // The join also makes received and the buffer, both written by the thread, readable here
    // without a race.
    reader.join();
    EXPECT_EQ(received, static_cast<int>(in.size()));
    EXPECT_TRUE(in == out);
}

TEST(SocketWaits, TimedSendToAPeerThatNeverReadsDoesNotBlock)
{
    testsupport::TcpPair pair;
    ASSERT_TRUE(pair.open());
    // Far more than the socket buffers hold: a blocking send would never return.
    std::vector<char> big(64 * 1024 * 1024, 'x');
    int sent = 0;
    int r = 0;
    // Each positive result is a partial send that only adds to the total; the next round offers
    // the buffer from its start again. Once the socket buffers are full, a call waits its 50 ms
    // and returns -2, which ends the loop.
    for (int round = 0; round < 64 && (r = pair.client.sendTimeout(big.data(), int(big.size()), 50)) > 0;
         ++round)
        sent += r;
    EXPECT_EQ(r, -2);
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, int(big.size()));
}

TEST(SocketWaits, RecvReturnsAtMostTheBufferAndNoWaitReadsWhatIsThere)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
    ASSERT_EQ(pair.server->sendTimeout("0123456789", 10, 1000), 10);
    ASSERT_EQ(pair.client.waitReadable(5000), 0);
    char buf[16] = {};
    // Takes four of the ten bytes; the other six stay in the stream for the next read.
    EXPECT_EQ(pair.client.recvTimeout(buf, 4, 0), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // With the last argument true it reads at once what is there: room for 16 bytes, but 6 come
    // back.
    EXPECT_EQ(pair.client.recvTimeout(buf, sizeof(buf), 0, true), 6);
    EXPECT_EQ(std::string(buf, 6), "456789");
}

TEST(SocketWaits, RawCallsReportWouldBlock)
{
    TcpPair pair;
    ASSERT_TRUE(pair.open());
    ASSERT_TRUE(pair.client.setNonBlocking(true));
    char buf[8];
    // Nothing has been sent yet. The raw calls report this as -3, apart from the -2 of a time-out
    // and the -1 of a failure.
    EXPECT_EQ(pair.client.recvRaw(buf, sizeof(buf)), -3);
    EXPECT_EQ(pair.client.sendRaw("hi", 2), 2);
    // The raw read does not wait for arrival itself, so readiness is awaited first.
    ASSERT_EQ(pair.server->waitReadable(5000), 0);
    EXPECT_EQ(pair.server->recvRaw(buf, sizeof(buf)), 2);
    pair.server->close();
    // An orderly close reads as -1 on the raw path too.
    ASSERT_EQ(pair.client.waitReadable(5000), 0);
    EXPECT_EQ(pair.client.recvRaw(buf, sizeof(buf)), -1);
}

// Connects to a live listener, to a port that nobody listens on, and with texts that are not
// numeric IPv4 addresses. Only the first may succeed, and it must also record the peer.
TEST(SocketWaits, ConnectTimeoutOutcomes)
{
    testsupport::Listener listener("127.0.0.2");
    ASSERT_TRUE(listener.ok);
    ClosedPort closed("127.0.0.3");
    ASSERT_NE(closed.address.port(), 0);

    struct Case
    {
        const char *host;
        uint16_t port;
        bool expected;
    };
    const Case cases[] = {
        { "127.0.0.2", listener.address.port(), true },    { "127.0.0.3", closed.address.port(), false },
        { "localhost", listener.address.port(), false }, // names are not resolved
        { "127.0.0.256", listener.address.port(), false }, { "", listener.address.port(), false },
    };
    // Each case gets a new socket, so an earlier failure cannot affect the next connect.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        hSocket s;
        ASSERT_TRUE(s.create());
        EXPECT_EQ(s.connectTimeout(c.host, c.port, 2000), c.expected);
        if (c.expected) {
            EXPECT_STREQ(s.peer().ip(), c.host);
            EXPECT_EQ(s.peer().port(), c.port);
            EXPECT_EQ(s.peer().ipVersion(), hSocket::kIPv4);
            // Back to blocking after the connect.
            EXPECT_EQ(s.sendWait("x", 1), 1);
            auto server = listener.accept();
            ASSERT_TRUE(server);
            SocketAddr local;
            ASSERT_TRUE(s.localAddress(local));
            // Both ends must agree: the address the server sees as its peer is the client's own
            // local address. The comparison covers the IP version and group text as well as
            // address and port.
            EXPECT_TRUE(server->peer() == local);
        }
    }
}

TEST(SocketWaits, AcceptTimesOutAndFillsPeer)
{
    testsupport::Listener listener("127.0.0.4");
    ASSERT_TRUE(listener.ok);
    hSocket idle;
    // With no client, both a zero and a short limit end in -2, and the same listener can still
    // accept afterwards.
    EXPECT_EQ(listener.socket().acceptTimeout(idle, 0), -2);
    EXPECT_EQ(listener.socket().acceptTimeout(idle, 20), -2);

    hSocket client;
    ASSERT_TRUE(client.create());
    // The system completes the handshake for a listening socket before accept is called, so one
    // thread can play both sides.
    ASSERT_TRUE(client.connectTimeout(listener.address, 2000));
    SocketAddr local;
    ASSERT_TRUE(client.localAddress(local));
    hSocket accepted;
    ASSERT_EQ(listener.socket().acceptTimeout(accepted, 5000), 0);
    EXPECT_STREQ(accepted.peer().ip(), local.ip());
    EXPECT_EQ(accepted.peer().port(), local.port());
    EXPECT_NE(accepted.handle(), MERZAN::kInvalidSocket);
}

TEST(SocketWaits, DatagramsBetweenLoopbackAddresses)
{
    hSocket a(hSocket::kIPv4, hSocket::kDatagram);
    hSocket b(hSocket::kIPv4, hSocket::kDatagram);
    SocketAddr addrA, addrB;
    addrA.setIp("127.0.0.2");
    addrA.setPort(0);
    addrB.setIp("127.0.0.3");
    addrB.setPort(0);
    // localAddress overwrites the 0 in the address with the port the system chose, so the same
    // object can then serve as a destination.
    ASSERT_TRUE(a.create() && a.bindAddr(addrA) && a.localAddress(addrA));
    ASSERT_TRUE(b.create() && b.bindAddr(addrB) && b.localAddress(addrB));
    EXPECT_STREQ(addrA.ip(), "127.0.0.2");
    EXPECT_NE(addrA.port(), 0);

    char buf[2048];
    EXPECT_EQ(b.recvTimeout(buf, sizeof(buf), 0), -2);
    SocketAddr from;
    EXPECT_EQ(b.timedRecvFrom(buf, sizeof(buf), from, 0), -2);

    EXPECT_EQ(a.sendTo("hello", 5, addrB), 5);
    EXPECT_EQ(b.timedRecvFrom(buf, sizeof(buf), from, 5000), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    // A received datagram carries its sender's address, which must equal the bound one in every
    // compared field.
    EXPECT_TRUE(from == addrA);

    // Chunked: 10 bytes in datagrams of at most 4.
    EXPECT_EQ(a.sendToChunked("0123456789", 10, addrB, 4), 10);
    // Datagrams keep their borders, so each read returns one chunk: 4 + 4 + 2 bytes.
    for (const char *expected : { "0123", "4567", "89" }) {
        int n = b.recvTimeout(buf, sizeof(buf), 5000);
        ASSERT_EQ(n, static_cast<int>(strlen(expected)));
        EXPECT_EQ(std::string(buf, n), expected);
    }
    // Chunks of 0 bytes could never get through the data, so the size is refused.
    EXPECT_EQ(a.sendToChunked("0123", 4, addrB, 0), -1);
    // Only numeric addresses are sent to.
    EXPECT_EQ(a.sendToHost("x", 1, "localhost", addrB.port()), -1);
}

TEST(SocketWaits, BindHostAndBindAny)
{
    hSocket named(hSocket::kIPv4, hSocket::kDatagram);
    ASSERT_TRUE(named.create());
    EXPECT_FALSE(named.bindHost(nullptr, 0));
    // Port 0 leaves the choice of port to the system.
    EXPECT_TRUE(named.bindHost("127.0.0.5", 0));
    SocketAddr local;
    ASSERT_TRUE(named.localAddress(local));
    EXPECT_STREQ(local.ip(), "127.0.0.5");

    hSocket any(hSocket::kIPv4, hSocket::kDatagram);
    ASSERT_TRUE(any.create());
    // Takes no port; the system picks one, which is why the port is only checked to be other than
    // 0.
    EXPECT_TRUE(any.bindAny("127.0.0.6"));
    ASSERT_TRUE(any.localAddress(local));
    EXPECT_STREQ(local.ip(), "127.0.0.6");
    EXPECT_NE(local.port(), 0);
}

TEST(SocketWaits, OptionsReadBack)
{
    hSocket s;
    ASSERT_TRUE(s.create());
    int bytes = 0;
    EXPECT_TRUE(s.setRecvBuffer(65536));
    EXPECT_TRUE(s.getRecvBuffer(&bytes));
    // At least, not exactly: Linux doubles the requested size for its own bookkeeping, so 65536
    // can read back as 131072.
    EXPECT_GE(bytes, 65536);
    EXPECT_TRUE(s.setSendBuffer(65536));
    EXPECT_TRUE(s.getSendBuffer(&bytes));
    EXPECT_GE(bytes, 65536);
    EXPECT_TRUE(s.hasNoPendingError());

    // create() turns on no-delay and keep-alive for streams.
    int value = 0;
    socklen_t len = sizeof(value);
    ASSERT_EQ(s.getOption(IPPROTO_TCP, TCP_NODELAY, &value, &len), 0);
    EXPECT_NE(value, 0);
    ASSERT_EQ(s.getOption(SOL_SOCKET, SO_KEEPALIVE, &value, &len), 0);
    EXPECT_NE(value, 0);
    // Both times are in seconds: the first probe goes out after 3 idle seconds, further ones 3
    // seconds apart.
    ASSERT_EQ(s.getOption(IPPROTO_TCP, TCP_KEEPIDLE, &value, &len), 0);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(s.getOption(IPPROTO_TCP, TCP_KEEPINTVL, &value, &len), 0);
    EXPECT_EQ(value, 3);
}

// Each case makes two batch reads: the first is compared text by text, the second must return only
// the datagrams the first left behind.
TEST(SocketWaits, BatchReadTakesWaitingDatagramsInOrder)
{
    // The slots lie side by side in one buffer, so datagram i starts at byte i * 8.
    constexpr int kSlot = 8;
    struct Case
    {
        const char *name;
        std::vector<std::string> sent;
        int slots;
        std::vector<std::string> read; // first call
    };
    // 24 bytes, three slots long, so a read that did not cut it would run into the neighbouring
    // slots.
    const std::string longer(3 * kSlot, 'x');
    const Case cases[] = {
        { "nothing waiting", {}, 4, {} },
        { "fewer than slots, in order", { "a", "bb", "ccc" }, 4, { "a", "bb", "ccc" } },
        { "more than slots", { "1", "2", "3" }, 2, { "1", "2" } },
        { "longer than a slot is cut", { longer }, 4, { longer.substr(0, kSlot) } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hSocket receiver(hSocket::kIPv4, hSocket::kDatagram);
        ASSERT_TRUE(receiver.create());
        ASSERT_TRUE(receiver.bindHost("127.0.0.7", 0));
        SocketAddr to;
        ASSERT_TRUE(receiver.localAddress(to));
        hSocket sender(hSocket::kIPv4, hSocket::kDatagram);
        ASSERT_TRUE(sender.create());
        for (const std::string &text : c.sent)
            ASSERT_EQ(sender.sendTo(text.data(), int(text.size()), to), int(text.size()));
        // Skipped when nothing was sent, as the wait could then only time out.
        if (!c.sent.empty())
            ASSERT_EQ(receiver.waitReadable(1000), 0);

        std::vector<char> slots(size_t(c.slots) * kSlot);
        // Starts at -1, a length no datagram can have, so an entry that was not filled in stands
        // out.
        std::vector<int> lengths(size_t(c.slots), -1);
        const int count = receiver.recvBatch(slots.data(), kSlot, c.slots, lengths.data());
        ASSERT_EQ(count, int(c.read.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(std::string(slots.data() + i * kSlot, size_t(lengths[size_t(i)])), c.read[size_t(i)]);
        // What did not fit waits for the next call.
        const int rest = receiver.recvBatch(slots.data(), kSlot, c.slots, lengths.data());
        EXPECT_EQ(rest, int(c.sent.size() - c.read.size()));
    }
}

// Each call spoils one argument: the buffer, the slot size, the slot count, then the lengths. The
// result is -1, distinct from the 0 of an empty queue.
TEST(SocketWaits, BatchReadRefusesBadArguments)
{
    hSocket s(hSocket::kIPv4, hSocket::kDatagram);
    ASSERT_TRUE(s.create());
    char buf[8];
    int lengths[1];
    EXPECT_EQ(s.recvBatch(nullptr, 8, 1, lengths), -1);
    EXPECT_EQ(s.recvBatch(buf, 0, 1, lengths), -1);
    EXPECT_EQ(s.recvBatch(buf, 8, 0, lengths), -1);
    EXPECT_EQ(s.recvBatch(buf, 8, 1, nullptr), -1);
}
