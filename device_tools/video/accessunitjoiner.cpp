#include "device_tools/video/accessunitjoiner.h"

#include <cstring>

namespace {

int64_t timeOf(const AVPacket *packet)
{
    return packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
}

} // namespace

bool AccessUnitJoiner::joins(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC;
}

bool AccessUnitJoiner::continuesPicture(AVCodecID codec, const uint8_t *data, int size)
{
    if (codec != AV_CODEC_ID_H264 && codec != AV_CODEC_ID_HEVC)
        return false;
    const bool h264 = codec == AV_CODEC_ID_H264;
    // The first slice decides; parameter sets and SEI may come before it (cameras repeat them in
    // front of every slice), an access unit delimiter opens a new picture.
    for (int i = 0; i + 3 < size; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const int nal = i + 3;
        const int header = h264 ? 1 : 2;
        if (nal + header >= size)
            return false;
        const int type = h264 ? data[nal] & 0x1F : (data[nal] >> 1) & 0x3F;
        if (h264 ? type == 9 : type == 35)
            return false;
        // H.264: first_mb_in_slice opens the slice header in Exp-Golomb code, a leading 1 bit
        // being 0. H.265: first_slice_segment_in_pic_flag is the first bit.
        if (h264 ? type >= 1 && type <= 5 : type <= 31)
            return !(data[nal + header] & 0x80);
        i = nal;
    }
    return false;
}

bool AccessUnitJoiner::samePicture(const AVPacket *held, const AVPacket *packet)
{
    const int64_t time = timeOf(packet);
    return time != AV_NOPTS_VALUE && timeOf(held) == time && held->pts == packet->pts;
}

AccessUnitJoiner::PacketPtr AccessUnitJoiner::push(const AVPacket *packet, AVCodecID codec)
{
    const int64_t time = timeOf(packet);
    if (m_unit && (samePicture(m_unit.get(), packet) || continuesPicture(codec, packet->data, packet->size))
        && append(packet))
        return nullptr;
    PacketPtr done = std::move(m_unit);
    m_unit.reset(av_packet_clone(packet));
    if (done && done->duration <= 0 && time != AV_NOPTS_VALUE && timeOf(done.get()) != AV_NOPTS_VALUE
        && time > timeOf(done.get()))
        done->duration = time - timeOf(done.get());
    return done;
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
}
