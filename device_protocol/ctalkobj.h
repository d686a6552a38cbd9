#pragma once

#include "device_protocol/netbase.h"

#include <atomic>

namespace NETSDK {

// Talk session (object kind 3): one framed TCP connection to the camera's talk
// port that carries the PC's audio frames. It reads nothing after the start.
class CTalkObj : public CNetBase
{
public:
    CTalkObj();
    ~CTalkObj() override;

    // Connects to host:port, sends the start frame and waits for the camera's
    // answer; user and password are not used. 0 and NSD_EVENT_TALK_STARTED, or
    // the failure (the channel is then closed).
    int Login(const char *host, uint16_t port, const char *user, const char *password,
              void *userValue) override;
    // Closes the channel and raises NSD_EVENT_TALK_STOPPED; 0.
    int Logout() override;

    // Sends one audio frame as it is. 0 when sent and for null data or length 0;
    // NETSDK_ERR_FAILED on a closed channel; a failed send closes the channel and
    // gives its negative result (NETSDK_ERR_FAILED when it was 0).
    int SendTalkData(const void *data, int length);

    // NSD_EVENT_TALK_STARTED for false, NSD_EVENT_TALK_STOPPED for true, on the calling thread.
    void RaiseTalkEvent(bool stopped);

    static constexpr uint32_t kAudioTag = 0x7468;
    static constexpr int kStartPayloadSize = 36;

    // The 36-byte start payload.
    static void StartPayload(uint8_t (&payload)[kStartPayloadSize]);

private:
    std::atomic<bool> m_open { false };
    std::atomic<void *> m_talkUser { nullptr };
};

} // namespace NETSDK
