#pragma once

#include "device_protocol/baseparam.h"

#include <vector>

constexpr int NSD_RTMP_CHANNELS = 32;
constexpr int NSD_RTMP_STREAMS = 6;

#pragma pack(push, 1)

// One pushed stream: "rtmp://" server ":" port "/" application "/" stream id,
// empty when the stream is not pushed.
struct NSD_RTMP_STREAM_S
{
    char url[256];
    uint8_t reserved[24];
};

// RTMP push (kind 80): "root/rtmp" and its "url" children, entry [ch][streamtype].
struct NSD_RTMP_CFG_S
{
    uint8_t on;
    uint8_t reserved[63];
    NSD_RTMP_STREAM_S stream[NSD_RTMP_CHANNELS][NSD_RTMP_STREAMS];
};

#pragma pack(pop)

static_assert(sizeof(NSD_RTMP_STREAM_S) == 280, "RTMP stream entry size");
static_assert(sizeof(NSD_RTMP_CFG_S) == 53824, "RTMP record size");
static_assert(offsetof(NSD_RTMP_CFG_S, stream) == 64, "RTMP record layout");

namespace NETSDK {

// Converter of RTMP push. A read joins each child's pieces into its entry's
// address; a request splits the addresses of stream types 1 and 2 of channel 0
// again and sends only those two.
class CParamRTMP : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;

    // The pieces of a push address.
    struct Address
    {
        std::string server;
        uint32_t port = 0;
        std::string app;
        std::string stream;
    };
    // "rtmp://%s:%d/%s/%s"; a server holding ':' (IPv6) is written in brackets.
    static std::string JoinAddress(const std::string &server, int port, const std::string &app,
                                   const std::string &stream);
    // The pieces of an address: empty pieces and port 0 unless the text after its
    // 7-character prefix has a host, an application and a stream id (everything
    // after the application, "/" included). The host splits at a bracketed IPv6
    // literal or its last ':'; a server without ":port" gets port 1935.
    static Address SplitAddress(const std::string &url);
    // The pieces between every occurrence of the delimiter (an empty piece between
    // two adjacent delimiters and after a trailing one).
    static std::vector<std::string> Split(const std::string &text, char delimiter);

    static constexpr uint32_t kDefaultPort = 1935;
};

} // namespace NETSDK
