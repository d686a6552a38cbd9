// CHTcpClient over loopback: the not-connected code, failed and repeated
// connects, and recovery after a reset connection.

#include "core_base/chtcpclient.h"
#include "core_base/hsocket.h"
#include "tests/core_base/socket/loopback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using MERZAN::CHTcpClient;
using MERZAN::SocketAddr;
using testsupport::Listener;

TEST(TcpClient, NotConnectedCallsFailWithTheClientCode)
{
    // The failure code must be negative, or it could be taken for a byte count.
    EXPECT_LT(CHTcpClient::kFailed, 0);
    CHTcpClient client;
    char buf[8];
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.Send("abc", 3, 100), CHTcpClient::kFailed);
    EXPECT_EQ(client.Recv(buf, sizeof(buf), 100), CHTcpClient::kFailed);
    // Closing an idle client succeeds, and may be repeated.
    EXPECT_EQ(client.Close(), 0);
    EXPECT_EQ(client.Close(), 0);
}

TEST(TcpClient, FailedConnectLeavesClientIdleAndNextConnectWorks)
{
    Listener listener("127.0.0.2");
    ASSERT_TRUE(listener.ok);
    testsupport::ClosedPort closed("127.0.0.3");
    SocketAddr byName = listener.address;
    byName.setIp("localhost");

    CHTcpClient client;
    // Both addresses must fail alike, the second being the listener's own with a host name in
    // place of the number. Neither may leave the client half connected, as the Send after each
    // shows.
    for (const SocketAddr &bad : { closed.address, byName }) {
        SCOPED_TRACE(bad.ip());
        EXPECT_EQ(client.Connect(bad, 2000), CHTcpClient::kFailed);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_EQ(client.Send("x", 1, 100), CHTcpClient::kFailed);
    }

    // The same object is used on purpose: a failed connect needs no Close before the next one.
    ASSERT_EQ(client.Connect(listener.address, 2000), 0);
    EXPECT_TRUE(client.IsConnected());
    auto server = listener.accept();
    ASSERT_TRUE(server);
    EXPECT_EQ(client.Send("ping", 4, 1000), 4);
    char buf[8] = {};
    EXPECT_EQ(server->recvTimeout(buf, sizeof(buf), 5000), 4);
    EXPECT_STREQ(buf, "ping");
    EXPECT_EQ(server->sendTimeout("pong", 4, 1000), 4);
    EXPECT_EQ(client.Recv(buf, sizeof(buf), 5000), 4);
    // The four bytes were taken by the call before, so nothing is waiting; -2 reports the timeout,
    // apart from the -1 of a broken connection.
    EXPECT_EQ(client.Recv(buf, sizeof(buf), 0), -2);
    EXPECT_EQ(client.Close(), 0);
    EXPECT_FALSE(client.IsConnected());
}

TEST(TcpClient, ConnectWhileConnectedKeepsTheFirstPeer)
{
    Listener first("127.0.0.2");
    Listener second("127.0.0.3");
    ASSERT_TRUE(first.ok && second.ok);
    CHTcpClient client;
    ASSERT_EQ(client.Connect(first.address, 2000), 0);
    auto server = first.accept();
    ASSERT_TRUE(server);
    // The result is 0 although no new connection is made: the address is ignored while connected.
    // The listener with no one to accept and the data reaching the first peer prove it.
    EXPECT_EQ(client.Connect(second.address, 2000), 0);
    EXPECT_EQ(second.accept(0), nullptr);
    EXPECT_EQ(client.Send("one", 3, 1000), 3);
    char buf[8] = {};
    EXPECT_EQ(server->recvTimeout(buf, sizeof(buf), 5000), 3);
    EXPECT_STREQ(buf, "one");
}

TEST(TcpClient, ResetConnectionFailsUntilReconnect)
{
    Listener listener("127.0.0.4");
    ASSERT_TRUE(listener.ok);
    CHTcpClient client;
    ASSERT_EQ(client.Connect(listener.address, 2000), 0);
    auto server = listener.accept();
    ASSERT_TRUE(server);
    testsupport::resetConnection(*server);

    char buf[8];
    // Repeated, since the error must last and not be reported just once.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(client.Recv(buf, sizeof(buf), 5000), -1);
    EXPECT_TRUE(client.IsConnected()); // the client does not notice by itself

    // Close has to come first, because Connect on a client that still counts as connected returns
    // 0 and keeps the dead socket.
    EXPECT_EQ(client.Close(), 0);
    ASSERT_EQ(client.Connect(listener.address, 2000), 0);
    server = listener.accept();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->sendTimeout("back", 4, 1000), 4);
    EXPECT_EQ(client.Recv(buf, sizeof(buf), 5000), 4);
    EXPECT_EQ(std::string(buf, 4), "back");
}
