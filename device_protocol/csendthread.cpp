#include "device_protocol/csendthread.h"

#include "core_base/hsocket.h"
#include "device_protocol/netsdk_def.h"
#include "device_protocol/searchframe.h"

#include <cstdio>
#include <mutex>

#ifdef __linux__
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace NETSDK {

namespace {

constexpr int kRepeatMs = 2000;
constexpr int kLoopSleepMs = 200;
// Room for the answers of a few hundred cameras arriving at once; the system may grant less.
constexpr int kSearchRecvBufferBytes = 4 * 1024 * 1024;

void AskReceiveBuffer(MERZAN::hSocket *socket)
{
    socket->setRecvBuffer(kSearchRecvBufferBytes);
    static std::once_flag logged;
    std::call_once(logged, [socket] {
        int granted = 0;
        if (socket->getRecvBuffer(&granted)) {
            std::printf("search receive buffer: asked %d, granted %d bytes\n", kSearchRecvBufferBytes,
                        granted);
            std::fflush(stdout);
        }
    });
}

// Failures of these steps are not looked at: a socket that cannot bind or join simply hears less.
void PrepareSearchSocket(MERZAN::hSocket *socket, const QNetworkInterface &iface, const QString &ip)
{
    socket->setBroadcast(true);
    AskReceiveBuffer(socket);
#ifdef __linux__
    // Linux does not deliver broadcast or multicast datagrams to a socket bound to a unicast
    // address, so cameras of a foreign subnet could not be heard. Bind the wildcard address and
    // tie the socket to the interface instead.
    const QByteArray name = iface.name().toLocal8Bit();
    socket->setOption(SOL_SOCKET, SO_BINDTODEVICE, name.constData(), socklen_t(name.size()));
    MERZAN::SocketAddr any;
    any.setIp("0.0.0.0");
    any.setPort(NSD_SEARCH_LOCAL_PORT);
    socket->bindAddr(any);

    ip_mreqn membership {};
    membership.imr_multiaddr.s_addr = inet_addr(NSD_SEARCH_GROUP);
    membership.imr_address.s_addr = inet_addr(ip.toLatin1().constData());
    membership.imr_ifindex = iface.index();
    socket->setOption(IPPROTO_IP, IP_MULTICAST_IF, &membership, socklen_t(sizeof(membership)));
    socket->setOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, socklen_t(sizeof(membership)));
#else
    Q_UNUSED(iface);
    MERZAN::SocketAddr local;
    local.setIp(ip.toLatin1().constData());
    local.setPort(NSD_SEARCH_LOCAL_PORT);
    local.setGroupIp(NSD_SEARCH_GROUP);
    socket->bindAddr(local);
    socket->joinMulticast(local, true);
#endif
}

} // namespace

CSendThread::CSendThread() = default;

CSendThread::~CSendThread()
{
    Stop();
}

int CSendThread::Start(const QNetworkInterface &iface, const QString &ip)
{
    m_iface = iface;
    m_ip = ip;
    m_run = true;
    start();
    return 0;
}

int CSendThread::Stop()
{
    m_run = false;
    m_recv.Stop();
    wait();
    m_recv.Stop(); // run() may have started it after the first stop
    if (m_socket) {
        m_socket->close();
        delete m_socket;
        m_socket = nullptr;
    }
    return 0;
}

int CSendThread::SendSearchRequest()
{
    if (!m_socket)
        return NETSDK_ERR_FAILED;
    const std::vector<uint8_t> request = BuildSearchRequest(DrawSearchRandom(), DrawSearchRandom());
    const char *data = reinterpret_cast<const char *>(request.data());
    const int size = int(request.size());

    MERZAN::SocketAddr group;
    group.setIp(NSD_SEARCH_GROUP);
    group.setPort(NSD_SEARCH_DEVICE_PORT);
    m_socket->sendTo(data, size, group);

    MERZAN::SocketAddr broadcast;
    broadcast.setIp(NSD_SEARCH_BROADCAST_IP);
    broadcast.setPort(NSD_SEARCH_DEVICE_PORT);
    return m_socket->sendTo(data, size, broadcast);
}

void CSendThread::run()
{
    const RunEnd end(this);
    auto *socket = new MERZAN::hSocket(MERZAN::hSocket::kIPv4, MERZAN::hSocket::kDatagram);
    if (!socket->create()) {
        delete socket;
        return;
    }
    PrepareSearchSocket(socket, m_iface, m_ip);
    m_socket = socket;

    if (m_run)
        m_recv.Start(socket);
    SendSearchRequest();
    m_repeat.start(kRepeatMs, false);
    while (m_run) {
        if (m_repeat.isTimeout()) {
            SendSearchRequest();
            m_repeat.refresh();
        }
        QThread::msleep(kLoopSleepMs);
    }
    m_recv.Stop();
}

} // namespace NETSDK
