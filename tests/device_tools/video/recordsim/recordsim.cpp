/*
 * Simulates a camera's video and sound packets, passes them through RecordTimeline and judges the
 * written times against the capture times the simulation knows. run() makes the packets
 * (makeVideo, makeSound), delays them (arrive) and stamps them (stamp); the order matters because
 * each pass uses what the earlier ones stored. For each file, record() feeds the time line and
 * FileJudge adds its findings to the Outcome. After arrive() a packet's index in Camera::packets
 * is its identity, so nothing may reorder that vector later. encode() and decode() map a Scenario
 * to bytes and back, field by field in one fixed order.
 */
#include "tests/device_tools/video/recordsim/recordsim.h"

#include "device_tools/video/recordtimeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace recordsim {

namespace {

// One encoded picture of a key picture interval. The arrays of these stand in decoding order:
// structureOf takes the array index as the decoding place and compares it with shown.
struct PictureTemplate
{
    // Two hex digits for each byte; reading stops at the end of the string or at a single digit
    // left over.
    const char *hex;
    int shown; // place in presentation order within the key picture interval
    bool key;
};
#include "tests/device_tools/video/recordsim/pictures.inc"

// Pictures from one key picture to the next. encodeStretch adds g * kGop to a template's shown, so
// a template array has to cover the places 0 to 24 once each.
constexpr int kGop = 25;
// The stream numbers serve as array indexes, as bit positions in the streams masks (1 is video, 2
// is sound, 3 is both) and as the order of the addStream calls in record().
constexpr int kVideo = 0;
constexpr int kSound = 1;
constexpr int kVideoRate = 90000;
// The longest pause of every stream the time line accepts, and the longest hold of every stream
// before the RTSP socket gives up.
constexpr double kLongestPause_s = double(RecordTimeline::kLongestPause_us) / 1e6;
constexpr double kLongestHold_s = 2.9;
// Error granted to a packet on top of what unknowable() computes for it.
constexpr double kBound_s = 0.1;
// Times closer than this are the same moment (sums of picture intervals).
constexpr double kSame_s = 1e-6;

// A template array unpacked. The three vectors run in parallel, indexed by the decoding place
// within the key picture interval.
struct Structure
{
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<int> shown;
    std::vector<bool> key;
    // How many pictures the encoder looks ahead before it sends one; encodeStretch derives the
    // send time from it.
    int bFrames = 0;
    int delay = 0; // pictures decoded before the first one presented
};

// N is deduced from the array, so templates of any length fit without a separate count.
template<size_t N> Structure structureOf(const PictureTemplate (&pictures)[N], int bFrames)
{
    Structure s;
    s.bFrames = bFrames;
    for (size_t i = 0; i < N; ++i) {
        std::vector<uint8_t> bytes;
        for (const char *p = pictures[i].hex; p[0] && p[1]; p += 2)
            bytes.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
        s.bytes.push_back(bytes);
        s.shown.push_back(pictures[i].shown);
        s.key.push_back(pictures[i].key);
        // The picture that is decoded furthest behind its place in presentation sets the delay.
        // For a decoding order showing 0, 3, 1, 2 the differences are 0, -2, 1, 1, so the delay is
        // 1.
        s.delay = std::max(s.delay, int(i) - pictures[i].shown);
    }
    return s;
}

// The table is built on the first call and lives until the program ends, which is why Camera can
// keep a plain pointer into it. The columns must follow the numeric order of Gop.
const Structure &structure(Codec codec, Gop gop)
{
    static const Structure all[2][4] = {
        { structureOf(k_h264_none, 0), structureOf(k_h264_two, 2), structureOf(k_h264_pyramid3, 3),
          structureOf(k_h264_pyramid4, 4) },
        { structureOf(k_h265_none, 0), structureOf(k_h265_two, 2), structureOf(k_h265_pyramid3, 3),
          structureOf(k_h265_pyramid4, 4) },
    };
    // Codec::Unordered takes the H.264 row as well; what sets it apart is that record() withholds
    // the codec parameters.
    return all[codec == Codec::H265 ? 1 : 0][int(gop)];
}

// Ticks a second of the sound's time base. Without sound the 8000 merely fills a tick length that
// no packet uses.
int soundRate(Sound sound)
{
    return sound == Sound::Aac ? 16000 : 8000;
}

// The streams the camera sends, as a Step's or a Pause's streams.
int everyStream(const Scenario &s)
{
    return s.sound == Sound::None ? 1 : 3;
}

double soundDuration(Sound sound)
{
    // The remaining case, 0.064 s, is one AAC frame: 1024 samples at 16000 Hz.
    return sound == Sound::G711_20ms ? 0.02 : sound == Sound::G711_128ms ? 0.128 : 0.064;
}

// One packet as the camera captured, sent and the reader read it.
struct Packet
{
    int stream = kVideo;
    double u = 0.0; // capture on the camera's clock, before offsets and steps
    double ready = 0.0; // real time the camera can send it
    // Real time it comes in, after base delay, jitter, holds and the wait behind earlier packets
    // of its connection.
    double arrival = 0.0;
    double read = 0.0; // real time the demuxer hands it out
    double earliestRead = 0.0; // the read time without any delay beyond the base delay
    double duration_s = 0.0; // camera clock
    double shift_s = 0.0; // offset and steps in its presentation time
    double gapAllowed_s = 0.0; // paced reads: forward jumps of every stream it comes after
    // In ticks of the stream's own base: 90000 a second for video, soundRate() for sound.
    int64_t pts = 0, dts = 0, duration = 0;
    bool key = false;
    // Index into Structure::bytes; stays -1 for sound.
    int picture = -1; // bytes of the picture
};

struct Camera
{
    // Filled video first, then sound; arrive() sorts it by ready, then for good by read.
    std::vector<Packet> packets; // read order
    const Structure *pictures = nullptr;
    // Start values that the first picture replaces: at one picture a second or faster no interval
    // exceeds 1 s.
    double shortest_s = 1.0, longest_s = 0.0; // picture intervals
};

// The latest change at or before u wins, whatever the order of the list; of two changes at the
// same time the one further down the list wins, because of the >=.
double rateAt(const Scenario &s, double u)
{
    double fps = s.fps;
    double at = -1.0;
    for (const RateChange &r : s.rates) {
        if (r.at_s <= u + kSame_s && r.at_s >= at) {
            fps = r.fps;
            at = r.at_s;
        }
    }
    return fps;
}

// The pause includes its start and excludes its end, both moved a hair earlier by kSame_s. For a
// pause at 2 s of 1 s, a picture summed to 1.9999999996 is paused and one at 2.9999999996 is not.
bool paused(const Scenario &s, int stream, double u)
{
    for (const Pause &p : s.pauses) {
        if ((p.streams & (1 << stream)) && u + kSame_s >= p.at_s && u + kSame_s < p.at_s + p.length_s)
            return true;
    }
    return false;
}

// Tells whether a finished packet is thrown away. A captured drop is placed by the camera's clock,
// any other by the real time at which the packet could be sent.
bool dropped(const Scenario &s, int stream, double u, double ready)
{
    for (const Drop &d : s.drops) {
        const double at = d.captured ? u + kSame_s : ready;
        if ((d.streams & (1 << stream)) && at >= d.at_s && at < d.at_s + d.length_s)
            return true;
    }
    return false;
}

// Pictures of one stretch of capture in decoding order; the encoder starts with a key picture.
void encodeStretch(const Scenario &s, const std::vector<double> &shownAt, const std::vector<bool> &lost,
                   Camera *camera)
{
    const Structure &st = *camera->pictures;
    const int n = int(shownAt.size());
    // Counts the cut pictures too, since it advances with the template and not with what is sent.
    int position = 0; // in decoding order
    for (int g = 0; g * kGop < n; ++g) {
        // At the stretch's end the encoder sends no picture that refers to one it never took.
        bool cut = false;
        for (size_t t = 0; t < st.shown.size(); ++t, ++position) {
            const int index = g * kGop + st.shown[t];
            // Once a picture lies beyond the stretch, the rest of its group in decoding order goes
            // too. With the order 0, 3, 1, 2 and n = 3, place 3 was never captured, so 1 and 2 are
            // not sent either and just 0 remains.
            cut = cut || index >= n;
            if (cut)
                continue;
            Packet p;
            p.stream = kVideo;
            p.u = shownAt[size_t(index)];
            p.duration_s = 1.0 / rateAt(s, p.u);
            camera->shortest_s = std::min(camera->shortest_s, p.duration_s);
            camera->longest_s = std::max(camera->longest_s, p.duration_s);
            // The encoder sends a picture once it has taken the pictures it looks ahead to.
            const double sentU = std::max(p.u, shownAt[size_t(std::min(n - 1, position + st.bFrames))]);
            // From the camera's clock to real time. With a drift of 0.01 the camera runs fast:
            // what it calls 10.1 s happens at 10 s.
            p.ready = sentU / (1.0 + s.drift);
            p.key = st.key[t];
            p.picture = int(t);
            // A lost or dropped picture has still taken its place in the group and in the
            // look-ahead, so the send times of its neighbours do not change; just its packet is
            // left out.
            if (!lost[size_t(index)] && !dropped(s, kVideo, p.u, p.ready))
                camera->packets.push_back(p);
        }
    }
}

// Needs camera->pictures to be set, as encodeStretch reads the group structure from it.
void makeVideo(const Scenario &s, Camera *camera)
{
    // Camera clock of each picture captured, in presentation order, in stretches between pauses.
    // Counted from the last change of rate, so that sums of intervals stay exact.
    std::vector<std::vector<double>> stretches(1);
    double from = 0.0, fps = rateAt(s, 0.0);
    for (int k = 0;; ++k) {
        const double u = from + k / fps;
        if (u >= s.length_s - kSame_s)
            break;
        // The first paused picture closes the stretch and the following ones find the new stretch
        // empty, so a pause of 30 pictures opens a single stretch. Each stretch restarts the
        // group, so capture resumes with a key picture. An empty stretch left at the end sends
        // nothing.
        if (!paused(s, kVideo, u))
            stretches.back().push_back(u);
        else if (!stretches.back().empty())
            stretches.emplace_back();
        const double next = u + 1.0 / fps;
        // A new rate takes effect at the next picture, not at the moment of the change. At 10 fps
        // with a change to 20 fps at 1.05 s, pictures fall at 1.0, 1.1 and 1.15 s.
        if (rateAt(s, next) != fps) {
            from = next;
            fps = rateAt(s, next);
            // The loop's ++k turns this into 0, so the next picture falls exactly on from.
            k = -1;
        }
    }
    // All pictures in one ascending row, as lower_bound below needs. Losses count along this row,
    // so a loss can run across a pause into the next stretch.
    std::vector<double> all;
    for (const std::vector<double> &stretch : stretches)
        all.insert(all.end(), stretch.begin(), stretch.end());
    std::vector<bool> lost(all.size(), false);
    for (const Loss &l : s.losses) {
        // First picture at or after the loss. A loss of 3 at 2.0 s marks that picture and the next
        // two in presentation order; min() cuts a loss that runs past the last picture.
        const size_t first = size_t(std::lower_bound(all.begin(), all.end(), l.at_s - kSame_s) - all.begin());
        for (size_t i = first; i < std::min(all.size(), first + size_t(l.pictures)); ++i)
            lost[i] = true;
    }
    // Index in the joined row of the current stretch's first picture, used to cut that stretch's
    // part out of lost.
    size_t at = 0;
    for (const std::vector<double> &stretch : stretches) {
        encodeStretch(s, stretch,
                      std::vector<bool>(lost.begin() + long(at), lost.begin() + long(at + stretch.size())),
                      camera);
        at += stretch.size();
    }
}

void makeSound(const Scenario &s, Camera *camera)
{
    if (s.sound == Sound::None)
        return;
    // Packet times are multiples of d, not a running sum, so rounding does not add up, and packets
    // after a pause stay on the same grid as those before it.
    const double d = soundDuration(s.sound);
    for (int64_t m = 0; s.soundFrom_s + double(m) * d < s.length_s; ++m) {
        Packet p;
        p.stream = kSound;
        p.u = s.soundFrom_s + double(m) * d;
        p.duration_s = d;
        // A sound packet can leave once its last sample is taken: one captured at 0 and lasting
        // 0.064 s is ready at 0.064 s of the camera's clock.
        p.ready = (p.u + d) / (1.0 + s.drift);
        if (paused(s, kSound, p.u) || dropped(s, kSound, p.u, p.ready))
            continue;
        camera->packets.push_back(p);
    }
}

// Arrivals: the base delay and jitter, then what holds them up; one connection or one per stream
// keeps its packets in order.
void arrive(const Scenario &s, Camera *camera)
{
    std::vector<Packet> &ps = camera->packets;
    // Near the end of a stretch several pictures wait for the same last picture and share one
    // ready time; a stable sort keeps those in decoding order.
    std::stable_sort(ps.begin(), ps.end(),
                     [](const Packet &a, const Packet &b) { return a.ready < b.ready; });
    // Seeded from the scenario, so that a run with the same standard library repeats the same
    // jitter.
    std::mt19937 random(s.seed);
    std::uniform_real_distribution<double> jitter(0.0, std::max(s.jitter_s, 0.0));
    for (Packet &p : ps)
        p.arrival = p.ready + s.baseDelay_s + (s.jitter_s > 0 ? jitter(random) : 0.0);
    // Holds apply in list order, each to the arrivals the earlier ones left behind.
    for (const Hold &h : s.holds) {
        for (Packet &p : ps) {
            if (!(h.streams & (1 << p.stream)))
                continue;
            // Delays a single packet, the first of these streams that is ready at or after at_s;
            // packets are in ready order, so the first match ends the search. Later packets are
            // pushed behind it by the ordering pass below.
            if (h.one) {
                if (p.ready >= h.at_s) {
                    p.arrival += h.length_s;
                    break;
                }
                continue;
            }
            if (p.arrival < h.at_s)
                continue;
            // With a rate above 1 the backlog drains at that speed: for a hold at 10 s of 2 s and
            // rate 2, a packet due at 10 comes at 12, one due at 11 at 12.5, and one due at 14 is
            // on time again. With a lower rate everything due during the hold comes at its end.
            const double held = h.rate > 1.0      ? h.at_s + h.length_s + (p.arrival - h.at_s) / h.rate
                : p.arrival < h.at_s + h.length_s ? h.at_s + h.length_s
                                                  : p.arrival;
            // Once the backlog has drained, the formula gives a time before the packet's own
            // arrival; max() keeps a packet from coming early.
            p.arrival = std::max(p.arrival, held);
        }
    }
    // Slot 2 serves both streams when they share a connection, so a held picture then makes the
    // sound behind it wait too. With separate connections each stream waits for its own packets
    // alone.
    double last[3] = { -1e18, -1e18, -1e18 };
    for (Packet &p : ps) {
        double &mine = last[s.interleaved ? 2 : p.stream];
        p.arrival = std::max(p.arrival, mine);
        mine = p.arrival;
    }
    // The demuxer hands a picture out when the next one arrives.
    Packet *previous = nullptr;
    for (Packet &p : ps) {
        if (p.stream == kSound) {
            p.read = p.arrival;
            p.earliestRead = p.ready + s.baseDelay_s;
            continue;
        }
        // The picture just reached completes the one before it. The earliest read therefore comes
        // from this picture's ready time, not from that of the picture handed out.
        if (previous) {
            previous->read = p.arrival;
            previous->earliestRead = p.ready + s.baseDelay_s;
            // With lastBeforePause_s set, the last picture before a video pause need not wait for
            // the first one after it. For a pause at 10 s of 5 s and a value of 0.2, without
            // drift, it is read at 10.2 s, or on its arrival if that is later. earliestRead keeps
            // the later time, so late() in unknowable() has to clamp at 0.
            for (const Pause &pause : s.pauses) {
                const double at = pause.at_s / (1.0 + s.drift);
                if (s.lastBeforePause_s >= 0 && (pause.streams & 1) && previous->ready <= at + 0.5
                    && p.u >= pause.at_s + pause.length_s)
                    previous->read
                        = std::min(previous->read, std::max(previous->arrival, at + s.lastBeforePause_s));
            }
        }
        previous = &p;
    }
    // No picture follows the last one, so its own duration stands for the wait.
    if (previous) {
        previous->read = previous->arrival + previous->duration_s;
        previous->earliestRead = previous->ready + s.baseDelay_s + previous->duration_s;
    }
    // From here on the order, and with it each packet's id, is fixed. Stability keeps packets read
    // at the same moment in the order they had.
    std::stable_sort(ps.begin(), ps.end(), [](const Packet &a, const Packet &b) { return a.read < b.read; });
}

// Presentation and decoding times on the camera's clock as the demuxer gives them.
void stamp(const Scenario &s, Camera *camera)
{
    // A step that returns becomes two steps, the second undoing the first. The return goes by read
    // time: a step of 5 s at 10 s that returns after 2 shifts pictures captured from 10 on, but no
    // longer those read from 12 on.
    std::vector<Step> steps;
    for (const Step &step : s.steps) {
        steps.push_back(step);
        if (step.returnAfter_s >= 0)
            steps.push_back({ step.at_s + step.returnAfter_s, -step.by_s, step.streams, true, -1.0 });
    }
    const int all = everyStream(s);
    const int rate = soundRate(s.sound);
    const int delay = camera->pictures->delay;
    // Holds delay + 1 times in ascending order, with the minimum value marking places not yet
    // filled.
    std::vector<int64_t> largest(size_t(delay + 1), std::numeric_limits<int64_t>::min());
    for (Packet &p : camera->packets) {
        p.shift_s = s.offset_s;
        for (const Step &step : steps) {
            // A report step starts with the first packet read at or after at_s, any other with the
            // first one captured then, even if packets captured earlier are read later.
            if (!(step.streams & (1 << p.stream)) || (step.report ? p.read : p.u) + kSame_s < step.at_s)
                continue;
            p.shift_s += step.by_s;
            // The "paced forward jump" exception.
            if (!s.arrivals && step.by_s > 0 && step.by_s <= kLongestPause_s && (step.streams & all) == all)
                p.gapAllowed_s += step.by_s;
        }
        const double base = p.stream == kVideo ? kVideoRate : rate;
        p.pts = std::llround((p.u + p.shift_s) * base);
        // A duration too short for one tick still gets one, so that no packet goes in with zero.
        p.duration = std::max<int64_t>(1, std::llround(p.duration_s * base));
        p.dts = p.pts;
        if (p.stream == kVideo && delay > 0) {
            // FFmpeg's guess: the smallest of the delay + 1 largest presentation times so far.
            largest[0] = p.pts;
            // One insertion pass: the new time replaces the smallest and moves up to its place.
            // With delay 1 and presentation times 0, 3, 1, 2 the decoding times come out as none,
            // 0, 1, 2.
            for (int k = 0; k < delay && largest[size_t(k)] > largest[size_t(k) + 1]; ++k)
                std::swap(largest[size_t(k)], largest[size_t(k) + 1]);
            // The first delay pictures leave an unfilled place at the front and so get no decoding
            // time.
            p.dts = largest[0] == std::numeric_limits<int64_t>::min() ? AV_NOPTS_VALUE : largest[0];
        }
    }
}

// A packet as the time line gave it back. The id is read from the payload's end and is -1 if the
// payload is too short to hold one.
struct Written
{
    int id;
    int64_t pts, dts, duration;
};

// Deleter for unique_ptr; av_packet_free wants the address of the pointer and releases the payload
// along with the packet.
struct PacketFree
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};

// One file: the packets read from its first key picture on, through the time line.
std::vector<Written> record(const Scenario &s, const Camera &camera, const std::vector<int> &ids,
                            double *heldMost_s)
{
    RecordTimeline timeline;
    AVCodecParameters *video = avcodec_parameters_alloc();
    video->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codec_id = s.codec == Codec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
    // When the scenario does not tell the reorder, the parameters claim 0 even if the pictures are
    // reordered, and the time line has to cope with that.
    video->video_delay = s.reorderTold ? camera.pictures->delay : 0;
    const AVRational videoBase { 1, kVideoRate };
    const AVRational soundBase { 1, soundRate(s.sound) };
    timeline.addStream(videoBase, videoBase, false, s.codec == Codec::Unordered ? nullptr : video);
    avcodec_parameters_free(&video);
    // Has to come after the video, so that the sound's index is kSound, the number push() is given
    // below.
    if (s.sound != Sound::None)
        timeline.addStream(soundBase, soundBase, true);
    std::vector<Written> written;
    // Indexed by packet id; set once the packet has come out.
    std::vector<char> done(camera.packets.size(), 0);
    std::deque<std::pair<int, double>> given[2]; // id, its stream's time given after it so far
    // Notes what came out of push() or flush(). The id sits unaligned behind the payload, hence
    // memcpy.
    const auto keep = [&](const std::vector<RecordTimeline::PacketPtr> &out) {
        for (const RecordTimeline::PacketPtr &packet : out) {
            int id = -1;
            if (packet->size >= int(sizeof id))
                memcpy(&id, packet->data + packet->size - int(sizeof id), sizeof id);
            written.push_back({ id, packet->pts, packet->dts, packet->duration });
            if (id >= 0 && size_t(id) < done.size())
                done[size_t(id)] = 1;
        }
    };
    for (const int id : ids) {
        const Packet &p = camera.packets[size_t(id)];
        // The packet's id is appended to the picture's bytes, or to four zero bytes for sound.
        // That way a packet coming out can be matched to the one put in without relying on times
        // or order.
        std::vector<uint8_t> bytes
            = p.stream == kVideo ? camera.pictures->bytes[size_t(p.picture)] : std::vector<uint8_t>(4, 0);
        const size_t size = bytes.size();
        bytes.resize(size + sizeof id);
        memcpy(bytes.data() + size, &id, sizeof id);
        std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
        // A packet skipped here is missing from the output, so writtenOnce() will report it as
        // never written.
        if (av_new_packet(packet.get(), int(bytes.size())) < 0)
            continue;
        memcpy(packet->data, bytes.data(), bytes.size());
        packet->pts = p.pts;
        packet->dts = p.dts;
        packet->duration = p.duration;
        packet->flags = p.key ? AV_PKT_FLAG_KEY : 0;
        // In microseconds. Paced reading passes no arrival at all, which leaves the time line with
        // the stamps alone.
        const int64_t arrival = s.arrivals ? std::llround(p.read * 1e6) : AV_NOPTS_VALUE;
        keep(timeline.push(packet.get(), p.stream, arrival));
        auto &mine = given[p.stream];
        // Packets of this stream still inside the time line age by the duration of the new one,
        // which itself joins at 0. At 25 fps, a picture still held after five more have been
        // pushed has waited 0.2 s.
        for (auto &g : mine)
            g.second += p.duration_s;
        mine.emplace_back(id, 0.0);
        while (!mine.empty() && done[size_t(mine.front().first)])
            mine.pop_front();
        // The front is the oldest packet not yet out, so its age is the largest of the stream.
        if (!mine.empty())
            *heldMost_s = std::max(*heldMost_s, mine.front().second);
    }
    // What is still held at the end of the file comes out here and does not add to heldMost_s.
    keep(timeline.flush());
    return written;
}

// Four significant digits: 0.123456 reads 0.1235.
std::string figure(double v)
{
    std::ostringstream out;
    out.precision(4);
    out << v;
    return out.str();
}

// What no rule can know of each packet's place, from the lateness around the steps of its stream,
// around its pauses where that lateness hides them (the "pause hidden by lateness" exception), and, for
// the sound, around both streams' anchors.
std::vector<double> unknowable(const Scenario &s, const Camera &camera, const std::vector<int> &ids)
{
    // Indexed by packet id, not by place in the file; packets outside the file keep 0.
    std::vector<double> e(camera.packets.size(), 0.0);
    const double before_s = double(RecordTimeline::kWindow_us) / 1e6;
    const double w = window_s();
    // Seconds a packet was read behind its best case. The clamp covers pictures read ahead of
    // that, as with lastBeforePause_s.
    const auto late = [&camera](int id) {
        const Packet &p = camera.packets[size_t(id)];
        return std::max(0.0, p.read - p.earliestRead);
    };
    // Each stream's anchor: the least lateness of its packets within W of its first, which the
    // sound's place against the video cannot tell from the camera's clock.
    double anchorLate[2] = { 0.0, 0.0 };
    for (int stream = 0; stream < 2; ++stream) {
        // A negative from means that no packet of the stream has been met yet.
        double from = -1.0, least = 1e18;
        for (const int id : ids) {
            const Packet &p = camera.packets[size_t(id)];
            if (p.stream != stream)
                continue;
            from = from < 0.0 ? p.ready : from;
            if (p.ready > from + w)
                break;
            least = std::min(least, late(id));
        }
        anchorLate[stream] = from < 0.0 ? 0.0 : least;
    }
    // The larger of the two counts, because a late anchor on either stream moves the sound against
    // the video.
    const double anchoredApart = std::max(anchorLate[kVideo], anchorLate[kSound]);
    for (int stream = 0; stream < 2; ++stream) {
        std::vector<int> mine;
        for (const int id : ids) {
            if (camera.packets[size_t(id)].stream == stream)
                mine.push_back(id);
        }
        // The least lateness before the packet at i and from it on, and the drift between the two.
        const auto around = [&](size_t i) {
            const Packet &p = camera.packets[size_t(mine[i])];
            double before = 1e18, after = 1e18, beforeU = p.u, afterU = p.u;
            // Walks from i - 1 down to 0; testing before decrementing keeps the unsigned index
            // from wrapping. It goes further back than before_s if no packet has been found by
            // then, so that a step after a long silence still has something to compare with.
            for (size_t j = i; j-- > 0;) {
                const Packet &q = camera.packets[size_t(mine[j])];
                if (q.ready < p.ready - before_s && before < 1e18)
                    break;
                if (late(mine[j]) < before) {
                    before = late(mine[j]);
                    beforeU = q.u;
                }
            }
            // Starts at i itself, so after is set even for the last packet.
            for (size_t j = i; j < mine.size(); ++j) {
                const Packet &q = camera.packets[size_t(mine[j])];
                if (q.ready > p.ready + w)
                    break;
                if (late(mine[j]) < after) {
                    after = late(mine[j]);
                    afterU = q.u;
                }
            }
            // With a least lateness of 0.1 s before and 0.05 s after, captured 2 s apart at a
            // drift of 0.001, a step here leaves 0.152 s unknown.
            return before + after + std::abs(s.drift) * std::abs(afterU - beforeU);
        };
        std::vector<const Pause *> pauses;
        for (const Pause &pause : s.pauses) {
            if (pause.streams & (1 << stream))
                pauses.push_back(&pause);
        }
        // Never reset within a stream: an error made at one step moves the packets after it as
        // well, so the uncertainty of successive steps adds up.
        double sum = stream == kSound ? anchoredApart : 0.0;
        std::vector<char> seenBefore(pauses.size(), 0); // a packet of the file came before it
        for (size_t i = 0; i < mine.size(); ++i) {
            const Packet &p = camera.packets[size_t(mine[i])];
            // A step shows as a change of shift from the previous packet of the stream; 1e-9
            // ignores rounding in the sums.
            if (i > 0 && std::abs(p.shift_s - camera.packets[size_t(mine[i - 1])].shift_s) > 1e-9)
                sum += around(i);
            // A pause counts once, at the first packet after its end, and not at all if the file
            // has no packet from before it. A pause of 0.3 s where around() gives 0.5 s adds 0.3.
            for (size_t k = 0; k < pauses.size(); ++k) {
                const Pause &pause = *pauses[k];
                if (p.u + kSame_s < pause.at_s)
                    seenBefore[k] = 1;
                else if (seenBefore[k] && p.u + kSame_s >= pause.at_s + pause.length_s) {
                    sum += std::min(pause.length_s, around(i));
                    seenBefore[k] = 0;
                }
            }
            e[size_t(mine[i])] = sum;
        }
    }
    return e;
}

// The "jump after the first picture" exception: a forward step of every stream with only the file's
// first picture before it, up to the longest pause unless the camera sends sound.
double jumpAfterFirst(const Scenario &s, const Camera &camera, const std::vector<int> &ids)
{
    if (ids.size() < 2)
        return 0.0;
    // Shifts are compared with that of the file's first packet, which is a key picture, as run()
    // starts a file with one.
    const double first = camera.packets[size_t(ids.front())].shift_s;
    double jump[2] = { -1.0, -1.0 };
    for (size_t i = 1; i < ids.size(); ++i) {
        const Packet &p = camera.packets[size_t(ids[i])];
        if (jump[p.stream] < 0.0)
            jump[p.stream] = p.shift_s - first;
    }
    // Sound that moved by another amount than the video earns no allowance; a file without sound
    // after its first picture counts as moving together.
    const bool together = jump[kSound] < 0.0 || std::abs(jump[kSound] - jump[kVideo]) < kSame_s;
    const double longest = s.sound == Sound::None ? kLongestPause_s : std::numeric_limits<double>::infinity();
    return together && jump[kVideo] > kSame_s && jump[kVideo] <= longest ? jump[kVideo] : 0.0;
}

// The checks of one file.
class FileJudge
{
public:
    // run() must have counted the file in outcome->files already, since the label is taken from
    // it. Messages of the first file carry no label. An object judges one file, because m_judged
    // gathers its packets.
    FileJudge(const Scenario &s, const Camera &camera, const std::vector<int> &ids, Outcome *outcome)
        : m_s(s)
        , m_camera(camera)
        , m_e(unknowable(s, camera, ids))
        , m_first(ids.empty() ? -1 : ids.front())
        , m_startJump_s(jumpAfterFirst(s, camera, ids))
        , m_outcome(outcome)
        , m_file(outcome->files > 1 ? "file " + std::to_string(outcome->files) + ": " : "")
    {
        m_tick[kVideo] = 1.0 / kVideoRate;
        m_tick[kSound] = 1.0 / soundRate(s.sound);
    }

    // Stops early if a packet is unknown or written twice, or if no video came out, since the
    // later checks index by id and measure from the first picture. Packets that are merely missing
    // do not stop it.
    void judge(const std::vector<int> &ids, const std::vector<Written> &written, double heldMost_s,
               bool first)
    {
        std::vector<Written> byStream[2];
        if (!writtenOnce(ids, written, byStream) || byStream[kVideo].empty())
            return;
        // The two origins are minima taken separately, so they may belong to different pictures if
        // the time line changed the order.
        m_originPts = std::numeric_limits<int64_t>::max();
        m_originU = 1e18;
        for (const Written &w : byStream[kVideo]) {
            m_originPts = std::min(m_originPts, w.pts);
            m_originU = std::min(m_originU, packet(w).u);
        }
        for (int stream = 0; stream < 2; ++stream) {
            if (byStream[stream].empty())
                continue;
            // Has to run before againstTruth(), which sorts the vector by presentation time, while
            // this check needs the order in which the packets were written.
            decoding(stream, byStream[stream]);
            againstTruth(stream, &byStream[stream]);
        }
        // Uses the m_judged lists that againstTruth() has just filled for both streams.
        together(first);
        // A packet may wait while 6 s of its stream pass, or four windows if that is more.
        const double heldBound_s = std::max(6.0, 4 * window_s());
        if (heldMost_s > heldBound_s)
            fault("a packet held while " + figure(heldMost_s) + " s of its stream came after it");
    }

private:
    // One packet's verdict in seconds. A positive error means it is shown too late in the file; e
    // widens the limit both ways, allowed just towards late.
    struct Judged
    {
        double truth, error, e, allowed;
    };

    // All findings go through here; those of broken() are kept in the second list as well.
    void fault(const std::string &text) { m_outcome->faults.push_back(m_file + text); }
    void broken(const std::string &text)
    {
        m_outcome->broken.push_back(m_file + text);
        fault(text);
    }
    // Indexes without a check, so it may be called just for packets that passed writtenOnce().
    const Packet &packet(const Written &w) const { return m_camera.packets[size_t(w.id)]; }
    static std::string nameOf(int stream) { return stream == kVideo ? "video" : "sound"; }
    // File time: from the earliest written picture. Truth: from the earliest captured one.
    double fileTime(const Written &w, int stream) const
    {
        // The sound is measured from the video's origin too, so sound before the first picture
        // gets a negative time. Each side is turned into seconds first, as the ticks differ in
        // length.
        return stream == kVideo ? double(w.pts - m_originPts) * m_tick[kVideo]
                                : double(w.pts) * m_tick[kSound] - double(m_originPts) * m_tick[kVideo];
    }
    double truth(const Written &w) const { return packet(w).u - m_originU; }
    // The first packet gets no start jump, because it lies before the jump.
    double allowed(const Written &w) const
    {
        return packet(w).gapAllowed_s + (w.id != m_first ? m_startJump_s : 0.0);
    }

    // Each packet given is written once.
    bool writtenOnce(const std::vector<int> &ids, const std::vector<Written> &written,
                     std::vector<Written> *byStream)
    {
        std::vector<int> writes(m_camera.packets.size(), 0);
        for (const Written &w : written) {
            // The tests run from left to right, so the counter is touched for valid ids alone. The
            // second write of an id already fails.
            if (w.id < 0 || size_t(w.id) >= writes.size() || ++writes[size_t(w.id)] > 1) {
                broken("packet " + std::to_string(w.id) + " written twice or never given");
                return false;
            }
            byStream[packet(w).stream].push_back(w);
        }
        // Counted over the ids given, so packets outside this file are not missed.
        const auto unwritten
            = std::count_if(ids.begin(), ids.end(), [&](int id) { return writes[size_t(id)] == 0; });
        if (unwritten > 0)
            broken(std::to_string(unwritten) + " packets never written");
        return true;
    }

    // Decoding order and the muxer's fields, in decoding order.
    void decoding(int stream, const std::vector<Written> &mine)
    {
        const double tick = m_tick[stream];
        const double shortest = stream == kVideo ? m_camera.shortest_s : soundDuration(m_s.sound);
        // The widest distance from decoding to showing. With 2 B pictures, a delay of 1 and
        // intervals of 40 ms it is 4 * 0.04 = 0.16 s plus one tick; sound gets one packet's
        // duration plus one tick.
        const double widest = stream == kVideo
            ? (m_camera.pictures->bFrames + m_camera.pictures->delay + 1) * m_camera.longest_s + tick
            : soundDuration(m_s.sound) + tick;
        int squeezed = 0, refused = 0, leads = 0, rises = 0;
        for (size_t i = 0; i < mine.size(); ++i) {
            const Written &w = mine[i];
            if (w.pts == AV_NOPTS_VALUE || w.dts == AV_NOPTS_VALUE || w.pts < w.dts
                || double(w.pts - w.dts) * tick > widest + packet(w).gapAllowed_s)
                ++leads;
            // The MP4 muxer takes decoding steps, durations and pts - dts up to INT32_MAX.
            if (w.duration <= 0 || w.duration > int64_t(INT32_MAX) || w.pts - w.dts > INT32_MAX)
                ++refused;
            if (i > 0) {
                const int64_t step = w.dts - mine[i - 1].dts;
                rises += step <= 0 ? 1 : 0;
                refused += step > int64_t(INT32_MAX) ? 1 : 0;
                // At a steady 25 fps this counts steps under 20 ms.
                squeezed += double(step) * tick < shortest / 2 ? 1 : 0;
            }
        }
        const std::string name = nameOf(stream);
        const int late = stream == kVideo ? shownBeforeDecoded(mine) : 0;
        if (late)
            fault(name + ": " + std::to_string(late)
                  + " pictures due before the pictures their decoder waits for are decoded");
        if (rises)
            broken(name + ": decoding time not rising " + std::to_string(rises) + " times");
        if (leads)
            fault(name + ": " + std::to_string(leads)
                  + " packets shown before decoded or beyond their reorder");
        if (refused)
            broken(name + ": " + std::to_string(refused) + " times the MP4 muxer refuses");
        // A step that does not rise is also counted as squeezed, so squeezed steps are reported
        // just when all of them rise.
        if (squeezed && !rises)
            fault(name + ": " + std::to_string(squeezed)
                  + " decoding steps under half the shortest interval");
    }

    // A decoder that holds the camera's reorder delay of pictures shows the k-th picture in
    // presentation order once the picture that many places later in decoding order is decoded:
    // that one's decoding time is no later. Checked over the last pictures, where nothing follows
    // in the file (before a gap the camera's own order makes them wait for the pictures after it).
    int shownBeforeDecoded(const std::vector<Written> &mine) const
    {
        const size_t delay = size_t(m_camera.pictures->delay);
        std::vector<int64_t> shown;
        for (const Written &w : mine)
            shown.push_back(w.pts);
        std::sort(shown.begin(), shown.end());
        int late = 0;
        // With 10 pictures and a delay of 2 this compares the decoding times at places 8 and 9
        // with the 7th and 8th pictures shown. In a file of fewer than twice the delay, max()
        // keeps k - delay from going below 0; with no delay nothing is checked.
        for (size_t k = std::max(delay, mine.size() - std::min(mine.size(), delay)); k < mine.size(); ++k)
            late += mine[k].dts > shown[k - delay] ? 1 : 0;
        return late;
    }

    // Each packet, the declared duration and the silences against the truth, in presentation order.
    void againstTruth(int stream, std::vector<Written> *written)
    {
        std::vector<Written> &mine = *written;
        // Sorts the caller's vector in place; both the order check and the gaps below compare
        // neighbours in presentation.
        std::sort(mine.begin(), mine.end(), [](const Written &a, const Written &b) { return a.pts < b.pts; });
        const std::string name = nameOf(stream);
        int outOfOrder = 0;
        double worstOver = 0.0, eMost = 0.0, allowedMost = 0.0;
        Judged worst {};
        for (size_t i = 0; i < mine.size(); ++i) {
            const Packet &p = packet(mine[i]);
            const Judged j { truth(mine[i]), fileTime(mine[i], stream) - truth(mine[i]),
                             m_e[size_t(mine[i].id)], allowed(mine[i]) };
            m_judged[stream].push_back(j);
            eMost = std::max(eMost, j.e);
            allowedMost = std::max(allowedMost, j.allowed);
            m_outcome->worstError_s = std::max(m_outcome->worstError_s, std::abs(j.error));
            // An error may lie between -(bound + e) and bound + e + allowed. With e = 0.02 and
            // allowed = 2 that is from -0.12 to 2.12 s; over is how far it lies outside, and just
            // the worst packet is reported.
            const double over = std::max(-j.error - (kBound_s + j.e), j.error - (kBound_s + j.e + j.allowed));
            if (over > worstOver) {
                worstOver = over;
                worst = j;
            }
            if (i > 0 && p.u <= packet(mine[i - 1]).u)
                ++outOfOrder;
        }
        if (worstOver > 0)
            fault(name + ": error " + figure(worst.error) + " s at " + figure(worst.truth) + " s (e "
                  + figure(worst.e) + " s)");
        if (outOfOrder)
            fault(name + ": " + std::to_string(outOfOrder) + " shown out of the camera's order");
        const Written &last = mine.back();
        // From the start of the first packet to the end of the last, as a player would add it up;
        // the last packet's duration is thus checked too.
        const double declared = double(last.pts + last.duration - mine.front().pts) * m_tick[stream];
        const double span = truth(last) + packet(last).duration_s - truth(mine.front());
        if (std::abs(declared - span) > kBound_s + eMost + allowedMost)
            fault(name + ": " + figure(declared) + " s declared for " + figure(span) + " s");
        // The stream test in the condition means the loop has no turns for video.
        for (size_t i = 1; i < mine.size() && stream == kSound; ++i) {
            // Silence between the end of one packet and the start of the next, negative where they
            // overlap.
            const double gap = double(mine[i].pts - mine[i - 1].pts - mine[i - 1].duration) * m_tick[kSound];
            const double real = truth(mine[i]) - truth(mine[i - 1]) - soundDuration(m_s.sound);
            // Entry i belongs to mine[i], as both are in presentation order at this point.
            const Judged &j = m_judged[kSound][i];
            if (gap > real + kBound_s + j.e + j.allowed) {
                fault("sound: a gap of " + figure(gap) + " s for " + figure(real) + " s at " + figure(j.truth)
                      + " s");
                break;
            }
        }
    }

    // Sound and the picture taken nearest to it, once both streams started.
    void together(bool first)
    {
        std::vector<Judged> &video = m_judged[kVideo];
        const std::vector<Judged> &sound = m_judged[kSound];
        if (sound.empty() || video.empty())
            return;
        // The list came in order of file time, but lower_bound below searches by truth, and the
        // two orders may differ.
        std::sort(video.begin(), video.end(),
                  [](const Judged &a, const Judged &b) { return a.truth < b.truth; });
        const double started = std::max(video.front().truth, sound.front().truth);
        double apart = 0.0, apartAt = 0.0;
        for (const Judged &s : sound) {
            if (s.truth < started)
                continue;
            auto v = std::lower_bound(video.begin(), video.end(), s.truth,
                                      [](const Judged &a, double t) { return a.truth < t; });
            // v is the first picture at or after the sound; the one before it is taken if it is
            // strictly nearer or if v is past the end.
            if (v == video.end() || (v != video.begin() && s.truth - (v - 1)->truth < v->truth - s.truth))
                v = v == video.begin() ? v : v - 1;
            // Around a pause or a loss of pictures the nearest one may be far off and says nothing
            // about how well the two match.
            if (std::abs(v->truth - s.truth) > 0.5)
                continue;
            // Compares the errors, not the times: if both streams are 0.3 s late they still play
            // together, and the result is 0.
            const double between = std::abs(v->error - s.error);
            if (between > kBound_s + std::max(v->e, s.e) + std::max(v->allowed, s.allowed)
                && between > apart) {
                apart = between;
                apartAt = s.truth;
            }
        }
        if (apart > 0)
            fault("sound and video " + figure(apart) + " s apart at " + figure(apartAt) + " s");
        // Positive if the last picture is placed later than the last sound. Set for the first file
        // alone, so a second one does not overwrite it.
        if (first)
            m_outcome->endApart_s = video.back().error - sound.back().error;
    }

    const Scenario &m_s;
    const Camera &m_camera;
    // Uncertainty by packet id, from unknowable().
    const std::vector<double> m_e;
    const int m_first;
    const double m_startJump_s;
    Outcome *m_outcome;
    const std::string m_file;
    // Seconds in one tick of each stream's base.
    double m_tick[2] = { 0.0, 0.0 };
    int64_t m_originPts = 0;
    double m_originU = 0.0;
    // In presentation order until together() sorts the video by truth.
    std::vector<Judged> m_judged[2];
};

// Nothing arrived or read for longer than the longest pause, and no pause of every stream beyond
// it: the reader's time-out, not the time line's (a picture read once the next one arrives hides a
// silence in its reads).
bool readable(const Scenario &s, const Camera &camera)
{
    const int all = everyStream(s);
    for (const Pause &pause : s.pauses) {
        if ((pause.streams & all) == all && pause.length_s > kLongestPause_s + kSame_s)
            return false;
    }
    // Half a second of slack over the longest pause, for jitter and the wait for the next picture.
    const double longestSilence_s = kLongestPause_s + 0.5;
    std::vector<double> arrivals;
    for (const Packet &p : camera.packets)
        arrivals.push_back(p.arrival);
    // The packets are in order of read, which need not be the order of arrival.
    std::sort(arrivals.begin(), arrivals.end());
    for (size_t i = 1; i < arrivals.size(); ++i) {
        if (arrivals[i] - arrivals[i - 1] > longestSilence_s)
            return false;
    }
    for (size_t i = 1; i < camera.packets.size(); ++i) {
        if (camera.packets[i].read - camera.packets[i - 1].read > longestSilence_s)
            return false;
    }
    return true;
}

} // namespace

// The allowances the judge makes, in words. They are applied by gapAllowed_s in stamp(), by the
// pause part of unknowable() and by jumpAfterFirst(); a change to one of those belongs here too.
const std::vector<Exception> &exceptions()
{
    static const std::vector<Exception> list {
        { "paced forward jump",
          "without arrival times a forward jump of every stream up to the longest pause "
          "(10 s) cannot be told from a pause",
          "the packets after it may stay later by the jump" },
        { "pause hidden by lateness",
          "where a stream's packets before a pause of P all came at least L late, a step of its clock "
          "by P captured P later with its offset P less gives the same times and arrivals (a recording "
          "that starts in a burst)",
          "the packets after the pause may be earlier by min(P, the lateness e counts for a step there)" },
        { "jump after the first picture",
          "a forward step of every stream by J with only the file's first picture before it gives the "
          "same times and arrivals as a pause of J right after that picture (the first picture is handed "
          "out when the next arrives), every arrival J later: of every stream up to the longest pause "
          "(10 s); of the video alone of any length where the camera sends sound (read before that "
          "picture, it is not in the file)",
          "the packets after the first picture may stay later by J" },
    };
    return list;
}

// The longest hold of the time line in seconds; unknowable() looks this far ahead and judge()
// bases its limit for held packets on it.
double window_s()
{
    return double(RecordTimeline::kLongestHold_us) / 1e6;
}

Outcome run(const Scenario &s)
{
    Outcome outcome;
    Camera camera;
    // Set before anything else, as makeVideo and stamp read it.
    camera.pictures = &structure(s.codec, s.gop);
    makeVideo(s, &camera);
    makeSound(s, &camera);
    arrive(s, &camera);
    stamp(s, &camera);
    // A scenario that cannot be read this way comes back with valid false and no files, which is
    // not a fault.
    outcome.valid = readable(s, camera);
    if (!outcome.valid)
        return outcome;
    std::vector<std::pair<double, double>> files;
    // A rotation at or outside the ends of the recording is ignored and gives one file.
    if (s.rotateAt_s > s.start_s && s.rotateAt_s < s.stop_s)
        files = { { s.start_s, s.rotateAt_s }, { s.rotateAt_s, s.stop_s } };
    else
        files = { { s.start_s, s.stop_s } };
    for (const auto &f : files) {
        std::vector<int> ids;
        for (int i = 0; i < int(camera.packets.size()); ++i) {
            const Packet &p = camera.packets[size_t(i)];
            // Files are cut by read time, start included and end excluded, so a packet read at the
            // moment of rotation belongs to the second file alone.
            if (p.read < f.first || p.read >= f.second)
                continue;
            // Whatever is read before the first key picture is left out, sound included.
            if (ids.empty() && !(p.stream == kVideo && p.key))
                continue;
            ids.push_back(i);
        }
        // A span without a key picture gives no file and does not count as one.
        if (ids.empty())
            continue;
        // Counted before FileJudge is made, which takes its label from this number.
        ++outcome.files;
        double heldMost_s = 0.0;
        const std::vector<Written> written = record(s, camera, ids, &heldMost_s);
        outcome.written += int(written.size());
        FileJudge(s, camera, ids, &outcome).judge(ids, written, heldMost_s, outcome.files == 1);
    }
    return outcome;
}

namespace {

// Fields in order; past the end every field reads zero.
class Reader
{
public:
    Reader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    // Lowest byte first. Running out of data is no error, so short input still decodes to a full
    // scenario.
    uint32_t u(int bytes)
    {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint32_t(m_at < m_size ? m_data[m_at++] : 0) << (8 * i);
        return v;
    }
    int32_t i32() { return int32_t(u(4)); }
    double ms(int bytes, double most) { return std::min(double(u(bytes)) / 1000.0, most); }
    // Zero for none (-1).
    double optional(int bytes, double most)
    {
        // Stored as milliseconds plus one, so that 0 can mean none: 0.25 s is stored as 251 and 0
        // s as 1.
        const uint32_t v = u(bytes);
        return v == 0 ? -1.0 : std::min(double(v - 1) / 1000.0, most);
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

class Writer
{
public:
    void u(uint32_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    }
    // Negative times become 0. Two bytes hold up to 65.535 s; higher bits are cut off.
    void ms(double s, int bytes) { u(uint32_t(std::llround(std::max(0.0, s) * 1000.0)), bytes); }
    void optional(double s, int bytes, double most)
    {
        // A value at or beyond most is written as none. That is how a stop time of 1e9 is stored,
        // which decode() restores from none.
        u(s < 0 || s >= most ? 0 : uint32_t(std::llround(s * 1000.0)) + 1, bytes);
    }
    std::vector<uint8_t> out;
};

// Entries decode() takes from each list; a higher count is cut to this.
constexpr size_t kMostEach = 4;
constexpr double kLongest_s = 60.0; // of a simulated capture
constexpr double kLargestStep_s = 50400.0; // 14 h
constexpr double kLongestDelay_s = 0.5;

// Gives 1, 2 or 3, never an empty mask: 0 is video, 1 sound, 2 both, and 3 wraps round to video.
int streamsOf(uint32_t v)
{
    return 1 + int(v % 3);
}

} // namespace

// Has no field names or version, so the order and widths here must match decode() line for line.
// Times are rounded to milliseconds.
std::vector<uint8_t> encode(const Scenario &s)
{
    Writer w;
    w.u(uint32_t(s.codec), 1);
    w.u(uint32_t(s.gop), 1);
    w.u(uint32_t(s.sound), 1);
    // Stored less one, as decode() adds it back: 25 fps is stored as 24. Fractions of a rate are
    // rounded away.
    w.u(uint32_t(std::llround(s.fps)) - 1, 1);
    w.ms(s.soundFrom_s, 2);
    w.ms(s.length_s, 4);
    // Millionths in 16 bits of two's complement: a drift of -0.0005 becomes -500, stored as 65036.
    w.u(uint32_t(int32_t(std::llround(s.drift * 1e6))), 2);
    w.u(uint32_t(int32_t(std::llround(s.offset_s * 1000.0))), 4);
    w.ms(s.baseDelay_s, 2);
    w.ms(s.jitter_s, 2);
    // Bit 2 is set for paced reading, the opposite of arrivals, so input that has run out means
    // arrival times are given.
    w.u((s.interleaved ? 1 : 0) | (s.arrivals ? 0 : 2) | (s.reorderTold ? 4 : 0), 1);
    w.optional(s.lastBeforePause_s, 2, 60.0);
    w.ms(s.start_s, 4);
    w.optional(s.stop_s, 4, 1e6);
    w.optional(s.rotateAt_s, 4, 1e6);
    w.u(s.seed, 4);
    w.u(uint32_t(s.rates.size()), 1);
    for (const RateChange &r : s.rates) {
        w.ms(r.at_s, 4);
        w.u(uint32_t(std::llround(r.fps)) - 1, 1);
    }
    w.u(uint32_t(s.losses.size()), 1);
    for (const Loss &l : s.losses) {
        w.ms(l.at_s, 4);
        w.u(uint32_t(l.pictures - 1), 1);
    }
    w.u(uint32_t(s.steps.size()), 1);
    for (const Step &st : s.steps) {
        w.ms(st.at_s, 4);
        w.u(uint32_t(int32_t(std::llround(st.by_s * 1000.0))), 4);
        // Mask less one in the low two bits, with bit 4 as the flag; holds and drops pack theirs
        // the same way.
        w.u(uint32_t(st.streams - 1) | (st.report ? 4 : 0), 1);
        w.optional(st.returnAfter_s, 2, 60.0);
    }
    w.u(uint32_t(s.pauses.size()), 1);
    for (const Pause &p : s.pauses) {
        w.ms(p.at_s, 4);
        w.ms(p.length_s, 4);
        w.u(uint32_t(p.streams - 1), 1);
    }
    w.u(uint32_t(s.holds.size()), 1);
    for (const Hold &h : s.holds) {
        w.ms(h.at_s, 4);
        w.ms(h.length_s, 2);
        // In tenths: a rate of 2.5 is stored as 25.
        w.u(uint32_t(std::llround(h.rate * 10.0)), 1);
        w.u(uint32_t(h.streams - 1) | (h.one ? 4 : 0), 1);
    }
    w.u(uint32_t(s.drops.size()), 1);
    for (const Drop &d : s.drops) {
        w.ms(d.at_s, 4);
        w.ms(d.length_s, 2);
        w.u(uint32_t(d.streams - 1) | (d.captured ? 4 : 0), 1);
    }
    return w.out;
}

// Any bytes give a scenario: enumerations are taken modulo their count and numbers are clamped, so
// no input is refused.
Scenario decode(const uint8_t *data, size_t size)
{
    Reader r(data, size);
    Scenario s;
    s.codec = Codec(r.u(1) % 3);
    s.gop = Gop(r.u(1) % 4);
    s.sound = Sound(r.u(1) % 4);
    s.fps = 1 + r.u(1) % 30;
    s.soundFrom_s = r.ms(2, 1.0);
    s.length_s = std::max(1.0, r.ms(4, kLongest_s));
    // The cast to int16_t brings the sign back before the clamp to one percent either way.
    s.drift = std::clamp(double(int16_t(r.u(2))) / 1e6, -0.01, 0.01);
    s.offset_s = double(r.i32()) / 1000.0;
    s.baseDelay_s = r.ms(2, kLongestDelay_s);
    s.jitter_s = r.ms(2, 0.3);
    const uint32_t flags = r.u(1);
    s.interleaved = flags & 1;
    s.reorderTold = flags & 4;
    s.arrivals = !(flags & 2);
    s.lastBeforePause_s = r.optional(2, kLongestPause_s);
    s.start_s = r.ms(4, kLongest_s);
    s.stop_s = r.optional(4, 1e6);
    // None means the recording runs on; 1e9 s lies far beyond the longest capture.
    s.stop_s = s.stop_s < 0 ? 1e9 : s.stop_s;
    s.rotateAt_s = r.optional(4, kLongest_s);
    s.seed = r.u(4);
    for (size_t n = std::min<size_t>(r.u(1), kMostEach); n > 0; --n) {
        const double at = r.ms(4, kLongest_s);
        s.rates.push_back({ at, double(1 + r.u(1) % 30) });
    }
    for (size_t n = std::min<size_t>(r.u(1), kMostEach); n > 0; --n) {
        const double at = r.ms(4, kLongest_s);
        s.losses.push_back({ at, 1 + int(r.u(1) % 10) });
    }
    for (size_t n = std::min<size_t>(r.u(1), kMostEach); n > 0; --n) {
        Step st;
        st.at_s = r.ms(4, kLongest_s);
        st.by_s = std::clamp(double(r.i32()) / 1000.0, -kLargestStep_s, kLargestStep_s);
        const uint32_t kind = r.u(1);
        st.streams = streamsOf(kind & 3);
        st.report = kind & 4;
        const double back = r.optional(2, 6.0);
        // A return comes 0.3 to 6 s after its step; none stays -1, which stamp() takes as no
        // return.
        st.returnAfter_s = back < 0 ? -1.0 : std::max(0.3, back);
        s.steps.push_back(st);
    }
    for (size_t n = std::min<size_t>(r.u(1), kMostEach); n > 0; --n) {
        Pause p;
        p.at_s = r.ms(4, kLongest_s);
        p.length_s = r.ms(4, kLongest_s);
        p.streams = streamsOf(r.u(1));
        s.pauses.push_back(p);
    }
    for (size_t n = std::min<size_t>(r.u(1), kMostEach); n > 0; --n) {
        Hold h;
        h.at_s = r.ms(4, kLongest_s);
        h.length_s = std::max(0.05, r.ms(2, kLongestHold_s));
        const double rate = double(r.u(1)) / 10.0;
        // Below 1.2 the rate becomes 0, which arrive() treats as everything coming at the end of
        // the hold. At 1.1 a hold of 2 s would take 22 s to catch up.
        h.rate = rate < 1.2 ? 0.0 : std::min(rate, 4.0);
        const uint32_t kind = r.u(1);
        h.streams = streamsOf(kind & 3);
        h.one = kind & 4;
        s.holds.push_back(h);
    }
    for (size_t n = std::min<size_t>(r.u(1), kMostEach); n > 0; --n) {
        Drop d;
        d.at_s = r.ms(4, kLongest_s);
        d.length_s = r.ms(2, 2.0);
        const uint32_t kind = r.u(1);
        d.streams = streamsOf(kind & 3);
        d.captured = kind & 4;
        s.drops.push_back(d);
    }
    return s;
}

// One line of text with the scenario's values. Enumerations print as numbers and streams as masks,
// so 3 is both streams; -1 stands for none.
std::string describe(const Scenario &s)
{
    std::ostringstream o;
    o << "codec " << int(s.codec) << " gop " << int(s.gop) << " fps " << s.fps << " sound " << int(s.sound)
      << " from " << s.soundFrom_s << " length " << s.length_s << " drift " << s.drift << " offset "
      << s.offset_s << " delay " << s.baseDelay_s << " jitter " << s.jitter_s
      << (s.reorderTold ? " told" : "") << (s.interleaved ? " interleaved" : "")
      << (s.arrivals ? "" : " paced") << " lastBeforePause " << s.lastBeforePause_s << " record " << s.start_s
      << ".." << s.stop_s << " rotate " << s.rotateAt_s << " seed " << s.seed;
    for (const RateChange &r : s.rates)
        o << "; rate " << r.fps << " at " << r.at_s;
    for (const Loss &l : s.losses)
        o << "; loss " << l.pictures << " at " << l.at_s;
    for (const Step &st : s.steps)
        o << "; step " << st.by_s << " at " << st.at_s << " streams " << st.streams
          << (st.report ? " report" : "") << " return " << st.returnAfter_s;
    for (const Pause &p : s.pauses)
        o << "; pause " << p.length_s << " at " << p.at_s << " streams " << p.streams;
    for (const Hold &h : s.holds)
        o << "; hold " << h.length_s << " at " << h.at_s << " rate " << h.rate << " streams " << h.streams
          << (h.one ? " one" : "");
    for (const Drop &d : s.drops)
        o << "; drop " << d.length_s << " at " << d.at_s << " streams " << d.streams
          << (d.captured ? " captured" : "");
    return o.str();
}

} // namespace recordsim
