// Receive thread of one discovery runner: reads the answers and reports the found devices.
#pragma once

#include <QThread>

#include <atomic>

namespace MERZAN {
class hSocket;
}

namespace NETSDK {

class CRecvThread : public QThread
{
public:
    CRecvThread();
    ~CRecvThread() override;

    // Starts receiving on the socket, which stays owned by the caller. 0, or -1 for a null socket.
    int Start(MERZAN::hSocket *socket);
    // Clears the run flag and waits for the thread; 0.
    int Stop();

    // Waits up to 200 ms for one answer: 0 after an answer was handled (reported, or dropped as
    // unreadable), NETSDK_ERR_BAD_PACKET when nothing valid arrived, -1 without a socket.
    int ReceiveSearchReply();

protected:
    void run() override;

private:
    std::atomic<bool> m_run { true };
    MERZAN::hSocket *m_socket = nullptr;
};

} // namespace NETSDK
