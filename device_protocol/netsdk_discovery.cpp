/*
 * Starts and stops camera discovery through the one CSearchList, and manages the UDP sockets that
 * carry broadcast commands. The sockets and their open flag live in CSdkContext and are touched
 * only under broadcastLock. They have to be opened before a send, which goes out through each of
 * them.
 */
#include "device_protocol/netsdk_discovery.h"

#include "core_base/hsocket.h"
#include "core_base/socketaddr.h"
#include "device_protocol/csearchlist.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/searchdef.h"

#include <mutex>

#ifdef __linux__
#include <sys/socket.h>
#endif

using NETSDK::CSdkContext;

int NETSDK_StartSearch(unsigned durationMs, int reserved, const char *localIp)
{
    return NETSDK::CSearchList::Instance().StartSearch(durationMs, reserved, localIp);
}

int NETSDK_StopSearch()
{
    return NETSDK::CSearchList::Instance().StopSearch();
}

int NETSDK_OpenBroadcast()
{
    CSdkContext &context = CSdkContext::Instance();
    std::lock_guard<std::mutex> locker(context.broadcastLock);
    // A repeated open keeps the existing sockets; addresses that appeared since are picked up only
    // after a close.
    if (context.broadcastOpen)
        return 0;
    for (const auto &usable : NETSDK::CSearchList::UsableAddresses(QStringLiteral("0.0.0.0"))) {
        auto *socket = new MERZAN::hSocket(MERZAN::hSocket::kIPv4, MERZAN::hSocket::kDatagram);
        if (!socket->create()) {
            // One address without a socket does not stop the others from being opened.
            delete socket;
            continue;
        }
        // Without this option the system refuses datagrams to a broadcast address.
        socket->setBroadcast(true);
#ifdef __linux__
        // Linux routes the limited broadcast by its table, not by the bound address: tie the
        // socket to the address's interface so each command leaves through every interface.
        const QByteArray name = usable.first.name().toLocal8Bit();
        socket->setOption(SOL_SOCKET, SO_BINDTODEVICE, name.constData(), socklen_t(name.size()));
#endif
        // Port 0 lets the system choose a free local port.
        socket->bindHost(usable.second.toLatin1().constData(), 0);
        context.broadcastSockets.append(socket);
    }
    context.broadcastOpen = true;
    return 0;
}

int NETSDK_CloseBroadcast()
{
    CSdkContext &context = CSdkContext::Instance();
    // Waits for a running send, which holds the same lock while it uses these pointers.
    std::lock_guard<std::mutex> locker(context.broadcastLock);
    for (MERZAN::hSocket *socket : qAsConst(context.broadcastSockets)) {
        socket->close();
        delete socket;
    }
    context.broadcastSockets.clear();
    context.broadcastOpen = false;
    return 0;
}

int NETSDK_BroadcastSend(const void *data, int length, int reserved)
{
    Q_UNUSED(reserved);
    if (!data || length < 1)
        return NETSDK_ERR_FAILED;
    MERZAN::SocketAddr target;
    target.setIp(NETSDK::NSD_SEARCH_BROADCAST_IP);
    target.setPort(NETSDK::NSD_SEARCH_DEVICE_PORT);

    CSdkContext &context = CSdkContext::Instance();
    std::lock_guard<std::mutex> locker(context.broadcastLock);
    int sent = 0;
    for (MERZAN::hSocket *socket : qAsConst(context.broadcastSockets)) {
        // Only a datagram sent in full counts. One success is enough: with three sockets and two
        // failures, sent is 1 and the result 0; with no sockets it stays 0 and the call fails.
        if (socket->sendTo(static_cast<const char *>(data), length, target) == length)
            ++sent;
    }
    return sent > 0 ? 0 : NETSDK_ERR_FAILED;
}
