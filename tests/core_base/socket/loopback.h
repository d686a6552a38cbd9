#pragma once
// Loopback TCP fixtures for socket tests: a listener on 127.0.0.x and
// connected pairs. Nothing leaves the machine.

#include "core_base/hsocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

class Listener
{
public:
    explicit Listener(const char *ip = "127.0.0.2")
        : m_socket(MERZAN::hSocket::kIPv4, MERZAN::hSocket::kStream)
    {
        MERZAN::SocketAddr addr;
        addr.setIp(ip);
        addr.setPort(0);
        ok = m_socket.create() && m_socket.bindAddr(addr) && m_socket.listen(8)
            && m_socket.localAddress(address);
    }

    std::unique_ptr<MERZAN::hSocket> accept(int ms = 5000)
    {
        std::unique_ptr<MERZAN::hSocket> s(new MERZAN::hSocket);
        if (m_socket.acceptTimeout(*s, ms) != 0)
            return nullptr;
        return s;
    }

    MERZAN::hSocket &socket() { return m_socket; }

    bool ok = false;
    MERZAN::SocketAddr address;

private:
    MERZAN::hSocket m_socket;
};

struct TcpPair
{
    Listener listener;
    MERZAN::hSocket client;
    std::unique_ptr<MERZAN::hSocket> server;

    explicit TcpPair(const char *ip = "127.0.0.2")
        : listener(ip)
    {
    }

    bool open()
    {
        if (!listener.ok || !client.create() || !client.connectTimeout(listener.address, 5000))
            return false;
        server = listener.accept();
        return server != nullptr;
    }
};

// Closes s so that the peer sees a reset instead of an orderly close.
inline void resetConnection(MERZAN::hSocket &s)
{
    linger hard = { 1, 0 };
    setsockopt(s.handle(), SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
    s.close();
}

// Ends the server side of pair, by reset or by an orderly close.
inline void dropServer(TcpPair &pair, bool reset)
{
    if (reset)
        resetConnection(*pair.server);
    else
        pair.server->close();
}

// A port on ip that is bound but not listening: connects are refused.
class ClosedPort
{
public:
    explicit ClosedPort(const char *ip)
        : m_socket(MERZAN::hSocket::kIPv4, MERZAN::hSocket::kStream)
    {
        MERZAN::SocketAddr addr;
        addr.setIp(ip);
        addr.setPort(0);
        if (m_socket.create() && m_socket.bindAddr(addr))
            m_socket.localAddress(address);
    }

    MERZAN::SocketAddr address;

private:
    MERZAN::hSocket m_socket;
};

} // namespace testsupport
