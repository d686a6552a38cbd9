// Session object of the commands addressed by MAC (object kind 5). It never opens a TCP
// connection: it sends through the shared broadcast sockets and reports what it sent.
#pragma once

#include "device_protocol/netbase.h"

#include <atomic>

namespace NETSDK {

class CBroadCastObj final : public CNetBase
{
public:
    CBroadCastObj();
    ~CBroadCastObj() override;

    // Stores the user value, opens the shared broadcast sockets and raises NSD_EVENT_BROADCAST
    // with value 0; host, port, user and password are not used. Always 0.
    int Login(const char *host, uint16_t port, const char *user, const char *password,
              void *userValue) override;
    int Logout() override;

    // Builds the datagram for the MAC and sends it through every broadcast socket.
    // 0 and NSD_EVENT_BROADCAST with value 1 when at least one socket sent it; NETSDK_ERR_FAILED
    // and no event for a null or empty xml, a null macText, or when no socket could send.
    int SendCommand(const char *xml, int bcastCmd, const char *macText, int reserved, int encrypt);

    // A started keep-alive thread ends at once: there is no connection to keep.
    void run() override;

private:
    void RaiseBroadcastEvent(int value);

    std::atomic<void *> m_broadcastUser { nullptr };
};

} // namespace NETSDK

// Sends one command addressed by MAC through a broadcast object (object kind 5) of the handle table.
int NETSDK_BroadcastCommand(NSD_HANDLE handle, const char *xml, int command, const char *macText, int reserved,
                            int encrypt);
