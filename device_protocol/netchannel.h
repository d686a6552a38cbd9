#pragma once

#include "device_protocol/netsdk_def.h"

#include <cstdint>
#include <vector>

namespace MERZAN {
class SocketAddr;
}

namespace NETSDK {

// A connection to a camera as its session object sees it. Results: bytes (more
// than 0), -1 error or connection closed, -2 time-out, NETSDK_ERR_FAILED when not
// connected, NETSDK_ERR_NOT_SUPPORTED from this bare interface. Callers treat a
// result below 1 as failure. A channel has no lock; its owner guards it.
class CNetChannel
{
public:
    virtual ~CNetChannel() = default;

    virtual int Send(const char *data, int length, uint16_t tries, int timeoutMs)
    {
        return NETSDK_ERR_NOT_SUPPORTED;
    }
    // Header and payload leave in one send; a null payload with length 0 sends the header alone.
    virtual int SendFrame(const NSD_FRAME_HEADER *header, const void *payload, int payloadLength,
                          uint16_t tries, int timeoutMs)
    {
        return NETSDK_ERR_NOT_SUPPORTED;
    }
    virtual int SendVector(const std::vector<const char *> &buffers, const std::vector<int> &lengths,
                           uint16_t tries, int timeoutMs)
    {
        return NETSDK_ERR_NOT_SUPPORTED;
    }
    virtual int Recv(char *buffer, int length, uint16_t tries, int timeoutMs)
    {
        return NETSDK_ERR_NOT_SUPPORTED;
    }
    virtual int Reserved() { return NETSDK_ERR_NOT_SUPPORTED; }
    virtual int Connect(const MERZAN::SocketAddr &to, int timeoutMs) { return NETSDK_ERR_NOT_SUPPORTED; }
    virtual void Close() { }
};

} // namespace NETSDK
