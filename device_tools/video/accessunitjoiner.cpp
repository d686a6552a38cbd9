#include "device_tools/video/accessunitjoiner.h"

#include <algorithm>
#include <cstring>

namespace {

// The longest reorder delay that H.264 and H.265 allow: a stream whose decoding times come later
// than that is not waited for.
constexpr size_t kMostWaiting = 16;

int64_t timeOf(const AVPacket *packet)
{
    return packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
}

// Where the header of the first slice's NAL unit lies, or -1 when the packet holds none; whether an
// access unit delimiter comes before it. Parameter sets and SEI may come before it too (cameras
// repeat them in front of every slice).
int firstSliceAt(AVCodecID codec, const uint8_t *data, int size, bool *delimited)
{
    *delimited = false;
    if (codec != AV_CODEC_ID_H264 && codec != AV_CODEC_ID_HEVC)
        return -1;
    const bool h264 = codec == AV_CODEC_ID_H264;
    const int header = h264 ? 1 : 2;
    for (int i = 0; i + 3 < size; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const int nal = i + 3;
        if (nal + header >= size)
            return -1;
        const int type = h264 ? data[nal] & 0x1F : (data[nal] >> 1) & 0x3F;
        if (h264 ? type == 9 : type == 35)
            *delimited = true;
        else if (h264 ? type >= 1 && type <= 5 : type <= 31)
            return nal;
        i = nal;
    }
    return -1;
}

} // namespace

bool AccessUnitJoiner::joins(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC;
}

bool AccessUnitJoiner::continuesPicture(AVCodecID codec, const uint8_t *data, int size)
{
    bool delimited = false;
    const int at = firstSliceAt(codec, data, size, &delimited);
    // An access unit delimiter opens a new picture. H.264: first_mb_in_slice opens the slice
    // header in Exp-Golomb code, a leading 1 bit being 0. H.265: first_slice_segment_in_pic_flag
    // is the first bit.
    const int header = codec == AV_CODEC_ID_H264 ? 1 : 2;
    return at >= 0 && !delimited && !(data[at + header] & 0x80);
}

bool AccessUnitJoiner::holdsSlice(AVCodecID codec, const AVPacket *packet)
{
    bool delimited = false;
    return firstSliceAt(codec, packet->data, packet->size, &delimited) >= 0;
}

bool AccessUnitJoiner::samePicture(const AVPacket *held, const AVPacket *packet)
{
    const int64_t time = timeOf(packet);
    return time != AV_NOPTS_VALUE && timeOf(held) == time && held->pts == packet->pts;
}

std::vector<AccessUnitJoiner::PacketPtr> AccessUnitJoiner::push(const AVPacket *packet, AVCodecID codec)
{
    std::vector<PacketPtr> released;
    const int64_t time = timeOf(packet);
    // Parameter sets or a delimiter alone belong to the picture that follows them.
    if (m_unit
        && (samePicture(m_unit.get(), packet) || !holdsSlice(codec, m_unit.get())
            || continuesPicture(codec, packet->data, packet->size))
        && append(packet))
        return released;
    PacketPtr done = std::move(m_unit);
    m_unit.reset(av_packet_clone(packet));
    if (!done)
        return released;
    const int64_t doneTime = timeOf(done.get());
    if (time != AV_NOPTS_VALUE && doneTime != AV_NOPTS_VALUE && done->duration <= 0 && time > doneTime)
        done->duration = time - doneTime;
    m_waiting.push_back(std::move(done));
    // The demuxer gives the first pictures of a stream with B-frames a presentation time only,
    // until it has seen enough of them to work out decoding times.
    if (m_waiting.front()->dts == AV_NOPTS_VALUE && packet->dts == AV_NOPTS_VALUE
        && packet->pts != AV_NOPTS_VALUE && m_waiting.size() < kMostWaiting)
        return released;
    timeWaiting(packet);
    for (PacketPtr &picture : m_waiting)
        released.push_back(std::move(picture));
    m_waiting.clear();
    return released;
}

void AccessUnitJoiner::timeWaiting(const AVPacket *next)
{
    // From the last waiting picture back: the decoding time of the picture after it, the earliest
    // presentation time after it (a packet without one is presented when it is decoded).
    int64_t after = next->dts;
    int64_t earliest = next->pts != AV_NOPTS_VALUE ? next->pts : next->dts;
    int64_t stepAfter = next->duration;
    for (auto it = m_waiting.rbegin(); it != m_waiting.rend(); ++it) {
        AVPacket *picture = it->get();
        const int64_t step = picture->duration > 0 ? picture->duration : stepAfter;
        if (timeOf(picture) == AV_NOPTS_VALUE && earliest != AV_NOPTS_VALUE && step > 0) {
            picture->pts = earliest - step;
            picture->duration = step;
        }
        if (picture->dts == AV_NOPTS_VALUE && picture->pts != AV_NOPTS_VALUE)
            picture->dts = after == AV_NOPTS_VALUE
                ? picture->pts
                : std::min(picture->pts, after - std::max<int64_t>(step, 1));
        if (picture->pts != AV_NOPTS_VALUE)
            earliest = earliest == AV_NOPTS_VALUE ? picture->pts : std::min(earliest, picture->pts);
        after = picture->dts;
        stepAfter = step;
    }
}

bool AccessUnitJoiner::append(const AVPacket *packet)
{
    if (packet->size <= 0)
        return true;
    PacketPtr joined(av_packet_alloc());
    if (!joined || av_new_packet(joined.get(), m_unit->size + packet->size) < 0
        || av_packet_copy_props(joined.get(), m_unit.get()) < 0)
        return false;
    if (m_unit->size > 0)
        std::memcpy(joined->data, m_unit->data, size_t(m_unit->size));
    std::memcpy(joined->data + m_unit->size, packet->data, size_t(packet->size));
    joined->flags |= packet->flags & AV_PKT_FLAG_KEY;
    if (timeOf(joined.get()) == AV_NOPTS_VALUE) {
        joined->pts = packet->pts;
        joined->dts = packet->dts;
        joined->duration = packet->duration;
    }
    m_unit = std::move(joined);
    return true;
}

void AccessUnitJoiner::clear()
{
    m_unit.reset();
    m_waiting.clear();
}
