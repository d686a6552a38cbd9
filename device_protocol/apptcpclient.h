#pragma once

#include "core_base/chtcpclient.h"
#include "device_protocol/netchannel.h"

namespace NETSDK {

// Blocking TCP channel: the foundation's client plus send retries, gathered
// sends and header-plus-payload sends. Owners close it before deleting it.
class CAppTcpClient : public MERZAN::CHTcpClient, public CNetChannel
{
public:
    CAppTcpClient() = default;
    ~CAppTcpClient() override = default;

    // 0, or NETSDK_ERR_FAILED; 0 at once when already connected.
    int Connect(const MERZAN::SocketAddr &to, int timeoutMs) override;
    void Close() override;

    // Sends in up to max(tries, 1) rounds and gives the total sent. Time-outs are
    // repeated every 20 ms without using up a round, but a peer that accepts
    // nothing for StallLimitMs(timeoutMs) ends the send with -2.
    int Send(const char *data, int length, uint16_t tries, int timeoutMs) override;
    int SendFrame(const NSD_FRAME_HEADER *header, const void *payload, int payloadLength, uint16_t tries,
                  int timeoutMs) override;
    int SendVector(const std::vector<const char *> &buffers, const std::vector<int> &lengths, uint16_t tries,
                   int timeoutMs) override;
    // One read of at most length bytes; more tries repeat the read into the same
    // buffer while reads return bytes and give the last read's result.
    int Recv(char *buffer, int length, uint16_t tries, int timeoutMs) override;
    int Reserved() override { return 0; }

    // How long a send keeps repeating time-outs without progress: at least the
    // request time-out.
    static int StallLimitMs(int timeoutMs);
};

} // namespace NETSDK
