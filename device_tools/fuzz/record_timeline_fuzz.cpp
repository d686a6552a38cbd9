// The time line of a recording over what a camera sends: packet sequences with any times,
// arrivals and picture headers. Each packet is written once, with strictly rising decoding times
// and a presentation time not below its decoding time.
#include "device_tools/video/pictureorder.h"
#include "device_tools/video/recordtimeline.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The usual step limit of 20000 ticks is about 0.22 s in the video base and 2.5 s in the sound
// base.
constexpr AVRational kVideoBase { 1, 90000 };
constexpr AVRational kSoundBase { 1, 8000 };
// Times, durations and arrivals (µs) within this many ticks of zero are every camera's: such a
// packet must be written.
constexpr qint64 kOrdinary = qint64(1) << 40;
// Bound for remembered times: adding up to 2^31 ticks to a value within it cannot overflow 64
// bits.
constexpr qint64 kFar = qint64(1) << 62;

// Mostly a camera's, sometimes any 64-bit value.
qint64 anyOr(FuzzedDataProvider &input, qint64 low, qint64 high)
{
    // One choice in eight takes the unrestricted value.
    return input.ConsumeIntegralInRange(0, 7) == 0 ? input.ConsumeIntegral<qint64>()
                                                   : input.ConsumeIntegralInRange<qint64>(low, high);
}

// Five of the eight choices stay within 20000 ticks of the last time, backwards included. The sums
// are free of overflow only because the caller clamps last to kFar.
qint64 nextTime(FuzzedDataProvider &input, qint64 last)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return AV_NOPTS_VALUE;
    case 1:
        return input.ConsumeIntegral<qint64>(); // anywhere
    case 2:
        return last + input.ConsumeIntegral<int32_t>(); // up to 2^31 ticks either way
    default:
        return last + input.ConsumeIntegralInRange<int32_t>(-20000, 20000);
    }
}

// Aborts on the first broken rule. The write counts and last decoding times belong to the caller,
// so the rules hold across all push() calls and the final flush(), with each stream's order
// checked separately.
void check(const std::vector<RecordTimeline::PacketPtr> &packets, std::vector<int> *writes,
           qint64 (&lastDts)[2])
{
    for (const RecordTimeline::PacketPtr &packet : packets) {
        int id = 0;
        if (packet->size < int(sizeof id))
            std::abort();
        // The id sits in the last bytes of the packet, where the test below put it, so it is found
        // whatever payload comes before it.
        memcpy(&id, packet->data + packet->size - int(sizeof id), sizeof id);
        const int stream = packet->stream_index;
        // The count is raised last in the chain, after the id is known to be a valid index.
        if (id < 0 || size_t(id) >= writes->size() || stream < 0 || stream > 1 || ++(*writes)[size_t(id)] > 1)
            std::abort();
        if (packet->dts == AV_NOPTS_VALUE || packet->pts == AV_NOPTS_VALUE || packet->pts < packet->dts)
            std::abort();
        if (lastDts[stream] != AV_NOPTS_VALUE && packet->dts <= lastDts[stream])
            std::abort();
        lastDts[stream] = packet->dts;
    }
}

} // namespace

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET); // the parser's words on broken headers
    FuzzedDataProvider input(data, size);
    // The first choices fix the set-up for the whole run: a sound stream or not, arrival times or
    // not, and the video codec.
    const bool sound = input.ConsumeBool();
    const bool arrivals = input.ConsumeBool();
    const int codec = input.ConsumeIntegralInRange(0, 2);
    AVCodecParameters *video = avcodec_parameters_alloc();
    video->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codec_id = codec == 1 ? AV_CODEC_ID_H264 : codec == 2 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_MJPEG;
    RecordTimeline timeline;
    timeline.addStream(kVideoBase, kVideoBase, false, video);
    if (sound)
        timeline.addStream(kSoundBase, kSoundBase, true);
    avcodec_parameters_free(&video);

    std::vector<int> writes;
    std::vector<bool> ordinary;
    qint64 lastDts[2] = { AV_NOPTS_VALUE, AV_NOPTS_VALUE };
    qint64 lastPts[2] = { 0, 0 };
    qint64 arrival_us = 0;
    // The cap on packets bounds the time one input can take.
    while (input.remaining_bytes() > 0 && writes.size() < 4096) {
        const int stream = sound ? int(input.ConsumeBool()) : 0;
        const qint64 pts = nextTime(input, lastPts[stream]);
        const int dtsKind = input.ConsumeIntegralInRange(0, 3);
        // Equal to pts, absent, or up to 20000 ticks earlier. AV_NOPTS_VALUE is the lowest 64-bit
        // value, so a missing pts falls below -kFar and gets an independent time instead of a
        // subtraction that would overflow.
        const qint64 dts = dtsKind == 0 ? pts
            : dtsKind == 1              ? AV_NOPTS_VALUE
            : pts < -kFar               ? nextTime(input, lastPts[stream])
                                        : pts - input.ConsumeIntegralInRange<qint64>(0, 20000);
        const qint64 duration = anyOr(input, -1, 8000);
        if (arrivals) // wraps rather than overflows here
            arrival_us = qint64(quint64(arrival_us) + quint64(anyOr(input, -1000, 3000000)));
        const bool key = input.ConsumeBool();
        std::vector<uint8_t> payload = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 64));
        const int id = int(writes.size());
        // Even an empty payload grows by the id, so no packet is too short for check().
        payload.resize(payload.size() + sizeof id);
        memcpy(payload.data() + payload.size() - sizeof id, &id, sizeof id);

        AccessUnitJoiner::PacketPtr packet(av_packet_alloc());
        if (av_new_packet(packet.get(), int(payload.size())) < 0)
            std::abort();
        memcpy(packet->data, payload.data(), payload.size());
        packet->pts = pts;
        packet->dts = dts;
        packet->duration = duration;
        packet->flags = key ? AV_PKT_FLAG_KEY : 0;
        // The pts stands for the packet's time and the dts only steps in when it is missing; a
        // packet with neither leaves the stream's last time as it was.
        const qint64 time = pts != AV_NOPTS_VALUE ? pts : dts;
        if (time != AV_NOPTS_VALUE)
            lastPts[stream] = std::clamp(time, -kFar, kFar); // room for the next sums
        // Both entries must exist before push(), because the packet may come back from that same
        // call.
        writes.push_back(0);
        // Without arrivals arrival_us stays 0 and passes. Packets outside these limits may be
        // dropped, but still not written twice.
        ordinary.push_back(time != AV_NOPTS_VALUE && duration > 0 && duration < kOrdinary && time > -kOrdinary
                           && time < kOrdinary && arrival_us > -kOrdinary && arrival_us < kOrdinary);
        check(timeline.push(packet.get(), stream, arrivals ? arrival_us : AV_NOPTS_VALUE), &writes, lastDts);
    }
    // Packets still held back come out here, so the count below is final.
    check(timeline.flush(), &writes, lastDts);
    // check() has already ruled out a second write, so this finds ordinary packets that were never
    // written.
    for (size_t i = 0; i < writes.size(); ++i) {
        if (ordinary[i] && writes[i] != 1)
            std::abort();
    }
    return 0;
}
