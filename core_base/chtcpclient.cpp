/*
 * Owns one stream socket from a successful Connect until Close, and passes Send and Recv to it
 * while the connected flag is set.
 */
#include "core_base/chtcpclient.h"

#include "core_base/hsocket.h"

#include <new>

namespace MERZAN {

CHTcpClient::CHTcpClient()
    : m_socket(nullptr)
    , m_connected(false)
{
}

CHTcpClient::~CHTcpClient()
{
    Close();
}

int CHTcpClient::Connect(const SocketAddr &to, int timeoutMs)
{
    // An open connection is kept and the new address ignored, so changing the peer needs Close
    // first.
    if (m_connected)
        return 0;
    Close();
    m_socket = new (std::nothrow) hSocket(hSocket::kIPv4, hSocket::kStream);
    if (!m_socket)
        return kFailed;
    // The receive buffer is set before connecting, because TCP agrees its window scaling during
    // the handshake.
    if (!m_socket->create() || !m_socket->setRecvBuffer(kRecvBufferBytes)
        || !m_socket->connectTimeout(to, timeoutMs)) {
        Close();
        return kFailed;
    }
    m_connected = true;
    return 0;
}

int CHTcpClient::Close()
{
    if (m_socket) {
        m_socket->close();
        delete m_socket;
        m_socket = nullptr;
    }
    m_connected = false;
    return 0;
}

int CHTcpClient::Send(const char *data, int len, int timeoutMs)
{
    if (!m_socket || !m_connected)
        return kFailed;
    return m_socket->sendTimeout(data, len, timeoutMs);
}

int CHTcpClient::Recv(char *buf, int len, int timeoutMs)
{
    if (!m_socket || !m_connected)
        return kFailed;
    return m_socket->recvTimeout(buf, len, timeoutMs, false);
}

} // namespace MERZAN
