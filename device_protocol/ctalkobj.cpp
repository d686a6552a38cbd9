/*
 * Opens a talk channel with a start frame and a header-only answer, then sends audio frames over
 * the same connection. m_open becomes true only after the camera accepts, and SendTalkData refuses
 * to send without it. Logout and a failed send clear it and close the channel under the request
 * lock, so neither can cut into a frame being sent by another thread.
 */
#include "device_protocol/ctalkobj.h"

#include "device_protocol/sdkcontext.h"

#include <QDeadlineTimer>

#include <cstring>
#include <mutex>

namespace NETSDK {

namespace {

constexpr int kStartSendMs = 200;
constexpr int kAudioSendMs = 500;

// Writes the low byte first whatever the host's byte order: 255 becomes FF 00 00 00.
void PutLe32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

CTalkObj::CTalkObj()
    : CNetBase(NSD_OBJ_TALK)
{
}

CTalkObj::~CTalkObj()
{
    EndSession();
    m_open = false;
    CloseRequestChannel();
}

void CTalkObj::StartPayload(uint8_t (&payload)[kStartPayloadSize])
{
    std::memset(payload, 0, sizeof(payload));
    PutLe32(payload + 4, kAudioTag);
    PutLe32(payload + 24, 255);
}

int CTalkObj::Login(const char *host, uint16_t port, const char *, const char *, void *userValue)
{
    if (!host || !*host || port == 0)
        return NETSDK_ERR_CONNECT;
    SetPort(port);
    int r = ConnectRequestChannel(host, port);
    if (r != 0)
        return r;
    // Stored before the start event is raised, since RaiseTalkEvent reads it from here.
    m_talkUser = userValue;

    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.payloadLength = kStartPayloadSize;
    header.command = NSD_FRAME_TALK_START;
    header.result = NETSDK_ERR_NOT_SUPPORTED;
    {
        std::lock_guard<std::recursive_mutex> lock(RequestLock());
        uint8_t payload[kStartPayloadSize];
        StartPayload(payload);
        r = SendFramed(&header, payload, kStartPayloadSize, 1, kStartSendMs);
        // A result of 0 carries no error code and becomes NETSDK_ERR_FAILED; a negative one is
        // passed on.
        if (r < 1) {
            CloseRequestChannel();
            return r == 0 ? NETSDK_ERR_FAILED : r;
        }
    }

    // The answer is a header alone; its pieces are gathered within the request time-out.
    NSD_FRAME_HEADER answer {};
    const int got = ReceiveFramedWhole(&answer, static_cast<int>(sizeof(answer)),
                                       QDeadlineTimer(CSdkContext::Instance().RequestTimeoutMs()));
    // A short answer counts as a connection failure, while a complete one with a non-zero result
    // hands the camera's own code to the caller.
    if (got < static_cast<int>(sizeof(answer)) || answer.result != 0) {
        CloseRequestChannel();
        return got < static_cast<int>(sizeof(answer)) ? NETSDK_ERR_CONNECT : answer.result;
    }
    m_open = true;
    RaiseTalkEvent(false);
    return 0;
}

int CTalkObj::Logout()
{
    {
        std::lock_guard<std::recursive_mutex> lock(RequestLock());
        m_open = false;
        CloseRequestChannel();
    }
    // Raised after the lock taken above is released, so Logout does not hold it while handlers
    // run.
    RaiseTalkEvent(true);
    return 0;
}

int CTalkObj::SendTalkData(const void *data, int length)
{
    if (!data || length <= 0)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(RequestLock());
    if (!m_open)
        return NETSDK_ERR_FAILED;
    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.payloadLength = static_cast<uint32_t>(length);
    header.command = NSD_FRAME_TALK_DATA;
    header.result = NETSDK_ERR_NOT_SUPPORTED;
    const int r = SendFramed(&header, data, length, 1, kAudioSendMs);
    if (r > 0)
        return 0;
    // A failed send may have left part of a frame on the stream, and a following header would then
    // be taken for audio. The channel is closed, so later calls fail until a new Login.
    m_open = false;
    CloseRequestChannel();
    return r < 0 ? r : NETSDK_ERR_FAILED;
}

void CTalkObj::RaiseTalkEvent(bool stopped)
{
    NSD_TALK_EVENT event {};
    // The same CNetBase pointer that CHandleUse::Register uses as the handle, so handlers can
    // compare the two.
    event.handle = static_cast<CNetBase *>(this);
    event.userValue = m_talkUser.load();
    NETSDK_DispatchEvent(stopped ? NSD_EVENT_TALK_STOPPED : NSD_EVENT_TALK_STARTED, &event);
}

} // namespace NETSDK
