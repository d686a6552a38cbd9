#pragma once

// Joins the packets of one picture into one packet: a camera may send the slices of an H.264 or
// H.265 picture as several packets of the same time, and both the decoder and an MP4 sample take
// the whole picture.

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>

class AccessUnitJoiner
{
public:
    struct PacketFree
    {
        void operator()(AVPacket *packet) const { av_packet_free(&packet); }
    };
    using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

    // Codecs whose pictures may come in several packets.
    static bool joins(AVCodecID codec);

    // Keeps a reference to packet. Returns the picture that this packet completes (the one held
    // before, with its duration taken from the time between the two when it had none, and one
    // picture's duration before this one as its time when it had no time), or null when the packet
    // belongs to the picture held: it has the same time, or it is a slice that does not begin a
    // picture (the first packets of a session may come before the stream's clock), or the one held
    // has no slice yet.
    PacketPtr push(const AVPacket *packet, AVCodecID codec);
    // An Annex B packet that opens with a slice other than a picture's first.
    static bool continuesPicture(AVCodecID codec, const uint8_t *data, int size);
    void clear();

private:
    bool append(const AVPacket *packet);
    static bool holdsSlice(AVCodecID codec, const AVPacket *packet);
    static void placeBefore(AVPacket *untimed, const AVPacket *next);
    static bool samePicture(const AVPacket *held, const AVPacket *packet);

    PacketPtr m_unit;
};
