// The framed replies of a login (the upload session's) and of a talk start, arriving in any
// cut: the first byte picks the session and the size of the pieces the camera sends, the rest
// is what the camera sends, then it closes.
#include "device_protocol/ctalkobj.h"
#include "device_protocol/netchannel.h"
#include "device_protocol/netsdk_def.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace NETSDK;

namespace {

// A connection that takes every send and replays the camera's bytes in pieces.
class ScriptedChannel : public CNetChannel
{
public:
    ScriptedChannel(const uint8_t *data, size_t size, size_t piece)
        : m_data(data)
        , m_size(size)
        , m_piece(piece)
    {
    }
    int Connect(const MERZAN::SocketAddr &, int) override { return 0; }
    int Send(const char *, int length, uint16_t, int) override { return length; }
    int SendFrame(const NSD_FRAME_HEADER *, const void *, int payloadLength, uint16_t, int) override
    {
        return static_cast<int>(sizeof(NSD_FRAME_HEADER)) + payloadLength;
    }
    int Recv(char *buffer, int length, uint16_t, int) override
    {
        if (m_at >= m_size || length <= 0)
            return -1; // closed
        const size_t n = std::min({ m_piece, m_size - m_at, static_cast<size_t>(length) });
        std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        return static_cast<int>(n);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_piece;
    size_t m_at = 0;
};

// Hands out scripted channels over the camera's bytes.
template<typename Base> class ScriptedSession : public Base
{
public:
    ScriptedSession(const uint8_t *data, size_t size, size_t piece)
        : m_data(data)
        , m_size(size)
        , m_piece(piece)
    {
    }
    // Ends the session while this class's channel factory is still in place.
    ~ScriptedSession() override { this->EndSession(); }

protected:
    CNetChannel *NewChannel() override { return new ScriptedChannel(m_data, m_size, m_piece); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_piece;
};

class UploadSession : public CNetBase
{
public:
    UploadSession()
        : CNetBase(NSD_OBJ_UPLOAD)
    {
    }
};

constexpr int kLoginReplySize = 316;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool talk = data[0] & 1;
    const size_t piece = (data[0] >> 1) + 1;
    const uint8_t *camera = data + 1;
    const size_t length = size - 1;

    NSD_FRAME_HEADER header {};
    if (length >= sizeof(header))
        std::memcpy(&header, camera, sizeof(header));

    if (talk) {
        ScriptedSession<CTalkObj> session(camera, length, piece);
        const int r = session.Login("127.0.0.1", 9, "", "", nullptr);
        // Started only on a whole header that says so.
        if (r == 0 && (length < sizeof(header) || header.result != 0))
            std::abort();
        session.Logout();
    } else {
        ScriptedSession<UploadSession> session(camera, length, piece);
        const int r = session.Login("127.0.0.1", 9, "admin", "secret", nullptr);
        // Logged in only with the whole documented reply of an accepting header.
        if (r == 0 && (length < static_cast<size_t>(kLoginReplySize) || header.result != 0))
            std::abort();
        session.Disconnect();
    }
    return 0;
}
