// Send thread of one discovery runner: owns the socket, sends the search request every 2000 ms.
#pragma once

#include "core_base/joinedthread.h"
#include "core_base/timeouttimer.h"
#include "device_protocol/crecvthread.h"

#include <QNetworkInterface>
#include <QString>

#include <atomic>

namespace MERZAN {
class hSocket;
}

namespace NETSDK {

class CSendThread : public MERZAN::JoinedThread
{
public:
    CSendThread();
    ~CSendThread() override;

    // Starts the thread on the interface and its local address; 0.
    int Start(const QNetworkInterface &iface, const QString &ip);
    // Stops the receive thread and this thread, waits for both, then closes the socket; 0.
    int Stop();

    // Sends one request to the group and to the broadcast address: the result of the second
    // send, or NETSDK_ERR_FAILED without a socket.
    int SendSearchRequest();

protected:
    void run() override;

private:
    MERZAN::hSocket *m_socket = nullptr;
    QNetworkInterface m_iface;
    QString m_ip;
    std::atomic<bool> m_run { false };
    MERZAN::TimeoutTimer m_repeat;
    CRecvThread m_recv;
};

} // namespace NETSDK
