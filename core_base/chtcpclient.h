#pragma once

#include "core_base/socketaddr.h"

namespace MERZAN {

class hSocket;

// Blocking IPv4 TCP client. Every connect runs on a fresh socket, so an
// error that stuck to the previous socket does not carry over.
// Results: 0 or byte counts on success, kFailed for the client's own
// failures (not connected, socket set-up, connect), otherwise the socket's
// -1 (error or peer closed) and -2 (time-out).
class CHTcpClient
{
public:
    static constexpr int kFailed = static_cast<int>(0x80008f01);
    static constexpr int kRecvBufferBytes = 1048576;

    CHTcpClient();
    virtual ~CHTcpClient();

    CHTcpClient(const CHTcpClient &) = delete;
    CHTcpClient &operator=(const CHTcpClient &) = delete;

    int Connect(const SocketAddr &to, int timeoutMs);
    int Close();
    bool IsConnected() const { return m_connected; }
    int Send(const char *data, int len, int timeoutMs);
    int Recv(char *buf, int len, int timeoutMs);

private:
    hSocket *m_socket;
    bool m_connected;
};

} // namespace MERZAN
