#pragma once

// Joins the packets of one picture into one packet: a camera may send the slices of an H.264 or
// H.265 picture as several packets of the same time, and both the decoder and an MP4 sample take
// the whole picture.

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <deque>
#include <memory>
#include <vector>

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

    // Keeps a reference to packet. Returns the pictures that this packet releases, in decoding
    // order: the one it completes (with its duration taken from the time between the two when it
    // had none), or none when the packet belongs to the picture held: it has the same time, or it
    // is a slice that does not begin a picture (the first packets of a session may come before the
    // stream's clock), or the one held has no slice yet. A picture without a decoding time waits,
    // with every later one, until a packet with a decoding time (or none at all) comes or the wait
    // is full; then the waiting pictures get decoding times counted back from it one picture's
    // duration each, never above their presentation time, and an untimed one is presented one
    // picture's duration before every picture after it.
    std::vector<PacketPtr> push(const AVPacket *packet, AVCodecID codec);
    // An Annex B packet that opens with a slice other than a picture's first.
    static bool continuesPicture(AVCodecID codec, const uint8_t *data, int size);
    void clear();

private:
    bool append(const AVPacket *packet);
    static bool holdsSlice(AVCodecID codec, const AVPacket *packet);
    void timeWaiting(const AVPacket *next);
    static bool samePicture(const AVPacket *held, const AVPacket *packet);

    PacketPtr m_unit;
    std::deque<PacketPtr> m_waiting; // complete pictures behind the first without a decoding time
};
