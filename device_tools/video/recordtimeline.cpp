#include "device_tools/video/recordtimeline.h"

#include <algorithm>
#include <limits>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace {

constexpr AVRational kMicroseconds { 1, 1000000 };
// Pictures decided before a stream's first is written: enough to see how far B-frames reorder.
constexpr size_t kLearnPictures = 8;
// Presentation times of the last pictures compared with each new one to count its reorder delay.
constexpr size_t kRecentPictures = 16;
// Pictures decoded before a B-frame that it may be sent behind.
constexpr size_t kReorderReach = 4;
// Paced reads: packets of the first stream read on either side of a later stream's first packet,
// compared with it.
constexpr int kAroundReads = 3;
// A camera clock runs off by at most one part in this many.
constexpr qint64 kDriftBound = 100;
// The arrivals after a step still fall (a backlog draining) where the last stretch of this length
// of the window comes earlier than the rest by more than kDraining_us.
constexpr qint64 kSettle_us = RecordTimeline::kWindow_us / 3;
constexpr qint64 kDraining_us = 20000;
// Sound has no reorder to blur its arrivals: a smaller move of its clock counts as a step, one
// beyond its packets' own length (a burst brings them together).
constexpr qint64 kSoundStep_us = 90000;
constexpr qint64 kBurstMargin_us = 20000;
// Times and durations further out are no camera's: such a packet is not taken.
constexpr qint64 kFarthest_us = qint64(1) << 52;
// Offsets, sums and output times saturate here: a few of them still add up without overflow,
// whatever the input.
constexpr qint64 kBound = qint64(1) << 60;

qint64 bounded(qint64 value)
{
    return std::clamp(value, -kBound, kBound);
}

qint64 plus(qint64 a, qint64 b)
{
    if (b > 0 && a > kBound - b)
        return kBound;
    if (b < 0 && a < -kBound - b)
        return -kBound;
    return bounded(a + b);
}

qint64 times(qint64 a, qint64 b)
{
    a = bounded(a);
    b = bounded(b);
    if (a != 0 && std::abs(b) > kBound / std::abs(a))
        return (a < 0) == (b < 0) ? kBound : -kBound;
    return a * b;
}

// A time in another base; one beyond range (FFmpeg gives INT64_MIN) saturates.
qint64 rescaled(qint64 time, AVRational from, AVRational to)
{
    const qint64 result = av_rescale_q(time, from, to);
    return result == std::numeric_limits<qint64>::min() ? (time < 0 ? -kBound : kBound) : bounded(result);
}

qint64 toMicroseconds(qint64 time, AVRational from)
{
    return rescaled(time, from, kMicroseconds);
}

bool farOff(qint64 time_us)
{
    return time_us < -kFarthest_us || time_us > kFarthest_us;
}

} // namespace

void RecordTimeline::addStream(AVRational from, AVRational to, bool sound, const AVCodecParameters *video)
{
    Line line;
    line.from = from;
    line.to = to;
    line.sound = sound;
    if (video) {
        // The reorder the parameter sets declare; the pictures may show more.
        line.delay = std::clamp(video->video_delay, 0, int(kReorderReach));
        line.pictures = std::make_unique<PictureOrder>(video);
        if (!line.pictures->readable())
            line.pictures.reset();
    }
    m_lines.push_back(std::move(line));
}

void RecordTimeline::clear()
{
    m_lines.clear();
    m_taken = false;
    m_originSet = false;
    m_origin_us = 0;
    m_originUntil_us = 0;
    m_originLine = nullptr;
    m_originDrained = false;
    m_newestArrival_us = AV_NOPTS_VALUE;
    m_reads = 0;
}

std::vector<RecordTimeline::PacketPtr> RecordTimeline::push(const AVPacket *packet, int stream,
                                                            qint64 arrival_us)
{
    if (stream < 0 || stream >= int(m_lines.size()))
        return {};
    take(m_lines[size_t(stream)], packet, arrival_us);
    return due(false);
}

std::vector<RecordTimeline::PacketPtr> RecordTimeline::flush()
{
    return due(true);
}

void RecordTimeline::take(Line &line, const AVPacket *packet, qint64 arrival_us)
{
    const qint64 presentation = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (presentation == AV_NOPTS_VALUE || packet->duration <= 0)
        return;
    Held held;
    held.packet.reset(av_packet_clone(packet));
    if (!held.packet)
        return;
    held.packet->pts = presentation;
    const qint64 duration_us = std::max<qint64>(toMicroseconds(packet->duration, line.from), 1);
    held.pts_us = toMicroseconds(presentation, line.from);
    if (farOff(held.pts_us) || farOff(duration_us) || (arrival_us != AV_NOPTS_VALUE && farOff(arrival_us)))
        return;
    if (line.pictures)
        held.order = line.pictures->of(packet);
    held.duration_us = duration_us;
    if (line.interval_us == 0)
        line.interval_us = duration_us;
    if (arrival_us == AV_NOPTS_VALUE) {
        // Without arrival times the packets are taken to come at the pace of their durations:
        // only a step back shows, a jump forward is written as it comes, each packet when it would
        // arrive.
        line.arrivals = false;
        arrival_us = line.lastArrival_us == AV_NOPTS_VALUE
            ? duration_us
            : std::min(line.lastArrival_us + duration_us, kFarthest_us);
        held.read = ++m_reads;
        readBeside(line, held);
    }
    held.arrival_us = arrival_us;
    line.lastArrival_us = arrival_us;
    m_newestArrival_us
        = m_newestArrival_us == AV_NOPTS_VALUE ? arrival_us : std::max(m_newestArrival_us, arrival_us);
    line.pending.push_back(std::move(held));
    m_taken = true;
}

bool RecordTimeline::placedAround(const Line &first, const Held &front) const
{
    if (first.pending.empty())
        return true;
    const auto after = std::count_if(first.placed.begin(), first.placed.end(),
                                     [&front](const Placed &p) { return p.read > front.read; });
    return after >= kAroundReads;
}

const RecordTimeline::Line &RecordTimeline::partnerOf(const Line &line) const
{
    return &line == &m_lines.front() && m_lines.size() > 1 ? m_lines[1] : m_lines.front();
}

void RecordTimeline::readBeside(Line &line, Held &held)
{
    // Read order is a clock of its own without arrival times. Each stream is read against one
    // other: the video against the first sound, the others against the video.
    const Line &partner = partnerOf(line);
    if (&partner != &line && !partner.readPts.empty())
        held.besideBefore_us = *std::max_element(partner.readPts.begin(), partner.readPts.end());
    for (Line &other : m_lines) {
        if (&other == &line || &partnerOf(other) != &line)
            continue;
        // Two: the last picture before a pause is read once the first after it arrives.
        for (auto it = other.pending.rbegin(); it != other.pending.rend() && it->besideAfterCount < 2; ++it) {
            it->besideAfter_us
                = it->besideAfterCount++ == 0 ? held.pts_us : std::max(it->besideAfter_us, held.pts_us);
        }
    }
    line.readPts.push_back(held.pts_us);
    if (line.readPts.size() > kReorderReach + 1)
        line.readPts.pop_front();
}

std::vector<RecordTimeline::PacketPtr> RecordTimeline::due(bool flushing)
{
    std::vector<PacketPtr> out;
    for (size_t s = 0; s < m_lines.size(); ++s) {
        decide(m_lines[s], s == 0, flushing);
        release(m_lines[s], int(s), flushing, &out);
    }
    return out;
}

void RecordTimeline::decide(Line &line, bool video, bool flushing)
{
    while (decideFront(line, video, flushing)) { }
}

qint64 RecordTimeline::leastStep(const Line &line)
{
    return line.sound ? std::clamp(line.interval_us + kBurstMargin_us, kSoundStep_us, kStep_us) : kStep_us;
}

qint64 RecordTimeline::spacing(const Line &line, const Held &held)
{
    return std::max(line.interval_us, held.duration_us);
}

qint64 RecordTimeline::relationOf(const Line &line, const Held &held, const std::deque<qint64> &recentPts)
{
    // Arrival less presentation end. A picture presented before the picture decoded shortly before
    // it (a B-frame) is measured from that one: the camera sends it after taking that one.
    const qint64 span_us = !line.sound && (line.delay > 0 || line.written == 0) ? reachSpan(line, held) : 0;
    qint64 reference = held.pts_us;
    if (!recentPts.empty()) {
        const qint64 highest = *std::max_element(
            recentPts.end() - long(std::min(recentPts.size(), kReorderReach)), recentPts.end());
        if (highest > held.pts_us && highest <= held.pts_us + span_us)
            reference = highest;
    }
    // After its own end; a B-frame behind a later reference, after that one, whose length it does
    // not tell (its own stands in where no order count shows the structure).
    const bool behind = reference != held.pts_us && held.order != PictureOrder::kUnknown;
    const qint64 end_us = behind ? 0 : held.duration_us;
    return held.arrival_us - reference - end_us;
}

qint64 RecordTimeline::earliestAfter(const Line &line, qint64 own, qint64 jump_us, bool fromOwn,
                                     qint64 window_us)
{
    // The earliest relation over the window after the front, up to where the relation falls below
    // the earliest after the front (or from the front's own) by jump_us and the reorder span: the
    // next step. A stream's first window has no reorder span where the order counts show none.
    const Held &front = line.pending.front();
    const qint64 span_us = blurSpan(line, window_us);
    std::deque<qint64> recentPts = line.recentPts;
    recentPts.push_back(front.pts_us);
    // Pictures after the front whose times contradict their order counts by jump_us: the demuxer's
    // times moved between them, a step too. A picture presented before a later-decoded one lies
    // below it by the pictures between them at the least spacing the counts show. (The front's
    // count may be of another sequence, pictures lost after it.)
    std::deque<std::pair<qint64, qint64>> orders; // order count and camera clock, since a key picture
    qint64 unit = std::numeric_limits<qint64>::max(); // least step of the counts
    qint64 spacing = 0; // least time per picture
    qint64 after = fromOwn ? own : std::numeric_limits<qint64>::max();
    qint64 highest = *std::max_element(recentPts.begin(), recentPts.end());
    for (size_t i = 1; i < line.pending.size(); ++i) {
        const Held &held = line.pending[i];
        if (held.arrival_us > front.arrival_us + window_us)
            break;
        bool counted = false;
        // Its time lies jump_us or more past where its order count puts it on the clock before it,
        // or it starts a sequence (shown after every picture before it): the reorder blurs no step there.
        bool offCount = false;
        if (held.order != PictureOrder::kUnknown) {
            offCount = closesSequence(held);
            if (offCount || countsAgain(orders, held)) {
                orders.clear();
                // A key picture's sequence counts as the one before it did; counts that start
                // again without one tell nothing.
                if (!offCount) {
                    unit = std::numeric_limits<qint64>::max();
                    spacing = 0;
                }
            }
            // The least spacing lies between neighbours in order.
            const std::pair<qint64, qint64> *neighbours[2] = { nullptr, nullptr };
            qint64 least = unit;
            for (const std::pair<qint64, qint64> &o : orders) {
                if (o.first == held.order)
                    continue;
                least = std::min(least, std::abs(o.first - held.order));
                const std::pair<qint64, qint64> *&nearest = neighbours[o.first > held.order];
                if (!nearest || std::abs(o.first - held.order) < std::abs(nearest->first - held.order))
                    nearest = &o;
            }
            const std::pair<qint64, qint64> *above = neighbours[1];
            const bool moved
                = std::any_of(orders.begin(), orders.end(),
                              [&](const std::pair<qint64, qint64> &o) {
                                  return (o.first < held.order && o.second > held.pts_us + jump_us)
                                      || (o.first > held.order && o.second + jump_us < held.pts_us);
                              })
                || (above && spacing > 0
                    && plus(above->second - times((above->first - held.order) / unit, spacing), jump_us)
                        <= held.pts_us);
            if (moved)
                break;
            // Where the counts put it on the clock of the pictures before it, no step came between.
            const std::pair<qint64, qint64> *below = neighbours[0];
            if (below && spacing > 0 && unit != std::numeric_limits<qint64>::max()) {
                const qint64 placed = plus(below->second, times((held.order - below->first) / unit, spacing));
                counted = std::abs(held.pts_us - placed) < jump_us / 2;
                offCount = offCount || held.pts_us - placed >= jump_us;
            }
            unit = least;
            for (const std::pair<qint64, qint64> *o : neighbours) {
                const qint64 pictures = o ? (held.order - o->first) / unit : 0;
                const qint64 apart = pictures == 0 ? 0 : (held.pts_us - o->second) / pictures;
                if (apart > 0)
                    spacing = spacing == 0 ? apart : std::min(spacing, apart);
            }
            orders.emplace_back(held.order, held.pts_us);
            if (orders.size() > kRecentPictures)
                orders.pop_front();
        }
        const qint64 relation = relationOf(line, held, recentPts);
        // A relation falls by a picture's spacing each in a backlog sent at once: a step also shows
        // as a presentation time beyond the spacing.
        const qint64 blur_us = offCount ? 0 : span_us;
        const bool beyond = !counted
            && held.pts_us >= plus(highest, blur_us + RecordTimeline::spacing(line, held) + jump_us);
        if (after != std::numeric_limits<qint64>::max() && relation <= after - jump_us - blur_us && beyond)
            break;
        highest = std::max(highest, held.pts_us);
        after = std::min(after, relation);
        recentPts.push_back(held.pts_us);
        if (recentPts.size() > kReorderReach)
            recentPts.pop_front();
    }
    return std::min(own, after);
}

qint64 RecordTimeline::blurSpan(const Line &line, qint64 window_us)
{
    if (line.sound || (!line.anchored && !reorders(line, window_us)))
        return 0;
    const Held &front = line.pending.front();
    return (line.written == 0 ? qint64(kReorderReach) : line.delay + 1) * spacing(line, front);
}

qint64 RecordTimeline::reachSpan(const Line &line, const Held &held)
{
    return (std::max(line.delay, line.reach) + 1) * spacing(line, held);
}

bool RecordTimeline::reorders(const Line &line, qint64 window_us)
{
    // A picture of the window after the front presented before one decoded earlier since a key
    // picture, or one whose order no count tells.
    const qint64 until_us = line.pending.front().arrival_us + window_us;
    qint64 highest = PictureOrder::kUnknown;
    for (const Held &held : line.pending) {
        if (held.arrival_us > until_us)
            break;
        if (held.order == PictureOrder::kUnknown)
            return true;
        if (closesSequence(held))
            highest = PictureOrder::kUnknown;
        if (highest != PictureOrder::kUnknown && held.order < highest)
            return true;
        highest = highest == PictureOrder::kUnknown ? held.order : std::max(highest, held.order);
    }
    return false;
}

void RecordTimeline::anchor(Line &line, const Held &front, qint64 own, qint64 window_us)
{
    // On the earliest arrivals of the first window, short of the next step: looked for from the
    // second packet on (the first may come late), unless the first is further above the rest than
    // any delay explains. Without arrival times, short of such a jump.
    qint64 earliest = line.arrivals ? earliestAfter(line, own, leastStep(line), false, window_us) : own;
    if (!m_originSet && line.arrivals)
        earliest = std::max(earliest, handedEarly(line, front, own, window_us));
    // A B-frame on the first picture's clock sent behind a picture past the jump shows the clock
    // stepped after the first: it was on time.
    const bool jumped = line.arrivals && own - earliest > kStartJump_us && !m_originSet;
    const qint64 stepped
        = jumped ? acrossStep(line, front, own, earliest, window_us) : std::numeric_limits<qint64>::max();
    if (!line.arrivals
        || (jumped
            && (stepped != std::numeric_limits<qint64>::max()
                || !cameLate(line, front, own, earliest, window_us)))) {
        earliest = std::min(earliestAfter(line, own, kStartJump_us, true, window_us), stepped);
    } else if (m_originSet && own - earliest > kStartJump_us) {
        // A later stream reads its start as the first stream did: past a jump only where that
        // brings it nearer to the first stream's relation, or where no lateness explains the jump
        // (its first packet came before a step).
        const qint64 across = earliestAfter(line, own, kStartJump_us, true, window_us);
        if (own - earliest > kLongestHold_us
            || std::abs(across - m_originRelation_us) < std::abs(earliest - m_originRelation_us))
            earliest = across;
    }
    if (!m_originSet && line.arrivals) {
        // The clock moved right behind the first picture, whose arrival has the encoder's look-ahead
        // in it: the pictures after it read where their order counts put them on its clock.
        const qint64 spacing = countedSpacing(line, front, window_us);
        if (steppedBehind(line, front, spacing)) {
            // Later than the window's earliest (the clock went forward behind it) only where the
            // other streams' start tells so.
            const qint64 placed = onFirstClock(line, front, own, window_us, spacing);
            const qint64 other = othersStart(line, front, window_us);
            if (placed < earliest
                || (other != std::numeric_limits<qint64>::max()
                    && std::abs(other - placed) < std::abs(other - earliest)))
                earliest = placed;
        }
    }
    if (!m_originSet && line.arrivals && !jumped)
        earliest = handedAtOnce(line, front, earliest, window_us);
    if (!m_originSet && line.arrivals && line.pending.size() == 1) {
        // The stream's only packet (a stop right behind it) tells nothing of its own lateness, such
        // as an encoder's look-ahead before a first key picture: the other streams' arrivals do.
        const qint64 other = othersEarliest(line, front, window_us);
        if (other < earliest && earliest - other <= kLongestHold_us)
            earliest = other;
    }
    if (!m_originSet) {
        m_originRelation_us = earliest;
        m_origin_us = earliest + front.pts_us;
        m_originUntil_us = plus(front.arrival_us, window_us);
        m_originDrained = window_us > kWindow_us;
        m_originSet = true;
        m_originLine = &line;
    }
    line.relation_us = earliest;
    line.offset_us = earliest - m_origin_us;
    line.anchored = true;
    // Pictures lost among the first ones hide how far the stream reorders from their times; the
    // order counts of the window tell it.
    line.delay = std::max(line.delay, countedDelay(line, front, window_us));
    if (!line.arrivals && m_originLine != &line)
        placeBeside(line, front);
}

void RecordTimeline::placeBeside(Line &line, const Held &front) const
{
    // Paced arrivals are made up per stream, so a stream that starts later would be pulled to the
    // first one's start. On the same camera clock it keeps its place against that stream, with the
    // offset of the first stream's packet nearest on the clock among those read around it (a step of
    // both may fall between them), where its first time lies no more than a packet before that
    // stream's start and no more than any pause after what that stream has shown.
    const Line &first = *m_originLine;
    const auto split = std::find_if(first.placed.begin(), first.placed.end(),
                                    [&front](const Placed &p) { return p.read > front.read; });
    const auto from = split - std::min<long>(split - first.placed.begin(), kAroundReads);
    const auto to = split + std::min<long>(first.placed.end() - split, kAroundReads);
    qint64 offset_us = first.offset_us;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (auto it = from; it != to; ++it) {
        const qint64 distance = std::abs(it->pts_us - front.pts_us);
        if (distance < nearest) {
            nearest = distance;
            offset_us = it->offset_us;
        }
    }
    const qint64 placed = plus(front.pts_us, offset_us);
    const qint64 shown = first.recentPts.empty()
        ? 0
        : plus(*std::max_element(first.recentPts.begin(), first.recentPts.end()), first.offset_us);
    if (placed >= -front.duration_us && placed <= plus(std::max<qint64>(shown, 0), kLongestPause_us))
        line.offset_us = offset_us;
}

bool RecordTimeline::cameLate(const Line &line, const Held &front, qint64 own, qint64 earliest,
                              qint64 window_us) const
{
    // A first packet is handed out with the next one: after a pause or a loss right behind it, it
    // comes late by the whole gap. The other streams' arrivals, on the same camera clock, tell
    // whether the packets after it or the first is on time; where none tells, a gap a pause can
    // have stays one.
    const qint64 other = othersStart(line, front, window_us);
    if (other != std::numeric_limits<qint64>::max())
        return std::abs(other - earliest) < std::abs(other - own);
    const qint64 gap = line.pending.size() > 1 ? line.pending[1].pts_us - front.pts_us : 0;
    return gap > 0 && gap <= kLongestPause_us;
}

bool RecordTimeline::countsAgain(const std::deque<std::pair<qint64, qint64>> &orders, const Held &held)
{
    // A count further below the last pictures than they spread: the counts start again without a
    // key picture (it was lost, or pictures lost past the counts' range). A B-frame lies above the
    // reference before it.
    const size_t last = std::min(orders.size(), kReorderReach + 1);
    if (last < 2)
        return false;
    const auto [lowest, highest] = std::minmax_element(
        orders.end() - long(last), orders.end(),
        [](const std::pair<qint64, qint64> &a, const std::pair<qint64, qint64> &b) { return a.first < b.first; });
    return held.order < lowest->first - (highest->first - lowest->first);
}

int RecordTimeline::countedDelay(const Line &line, const Held &front, qint64 window_us)
{
    // The most pictures decoded before one of the window and shown after it, by their order counts.
    std::deque<qint64> orders; // the last ones since a key picture
    int delay = 0;
    for (const Held &held : line.pending) {
        if (held.arrival_us > front.arrival_us + window_us)
            break;
        if (held.order == PictureOrder::kUnknown)
            continue;
        // A sequence starts again at a key picture, or at a count no higher than any of the last (a
        // B-frame lies above the reference before it).
        if (closesSequence(held)
            || std::all_of(orders.begin(), orders.end(), [&held](qint64 order) { return order >= held.order; }))
            orders.clear();
        const auto later
            = std::count_if(orders.begin(), orders.end(), [&held](qint64 order) { return order > held.order; });
        delay = std::max(delay, int(later));
        orders.push_back(held.order);
        if (orders.size() > kReorderReach + 1)
            orders.pop_front();
    }
    return delay;
}

qint64 RecordTimeline::earlyStart(const Line &line, const Held &front) const
{
    const qint64 none = std::numeric_limits<qint64>::max();
    if (!line.arrivals)
        return none;
    const qint64 other = othersStart(line, front, kWindow_us);
    if (other == none)
        return none;
    const qint64 above = plus(other, -relationOf(line, front, line.recentPts));
    return above > leastStep(line) && above <= plus(front.duration_us, leastStep(line)) ? other : none;
}

qint64 RecordTimeline::handedEarly(const Line &line, const Held &front, qint64 own, qint64 window_us) const
{
    // A first picture handed out before its end (the demuxer read it at once, as before a pause)
    // reads early by up to its length. Where the other streams start after it by that much and the
    // pictures after it come later too, it was early: the earlier of the two gives the place (the
    // pictures after it may carry an encoder's look-ahead).
    const qint64 none = std::numeric_limits<qint64>::min();
    const qint64 other = earlyStart(line, front);
    if (other == std::numeric_limits<qint64>::max())
        return none;
    // Alone after the longest wait, the other streams tell.
    if (line.pending.size() < 2)
        return other;
    const qint64 until_us = std::max(window_us, line.pending[1].arrival_us - front.arrival_us);
    if (steppedBackAfter(line, front, until_us))
        return none;
    const qint64 after = earliestAfter(line, std::numeric_limits<qint64>::max(), leastStep(line), false, until_us);
    return plus(after, -own) <= leastStep(line) ? none : std::min(after, other);
}

qint64 RecordTimeline::handedAtOnce(const Line &line, const Held &front, qint64 earliest, qint64 window_us) const
{
    // The demuxer hands a picture out once the next one begins; one read at once (as before a
    // pause) reads early by up to its length.
    const qint64 other = othersStart(line, front, window_us);
    if (line.sound || other == std::numeric_limits<qint64>::max() || steppedBackAfter(line, front, window_us))
        return earliest;
    std::deque<qint64> recentPts = line.recentPts;
    int below = 0;
    qint64 rest = std::numeric_limits<qint64>::max();
    qint64 length_us = 0;
    for (const Held &held : line.pending) {
        if (held.arrival_us > front.arrival_us + window_us)
            break;
        const qint64 relation = relationOf(line, held, recentPts);
        recentPts.push_back(held.pts_us);
        if (recentPts.size() > kReorderReach)
            recentPts.pop_front();
        if (relation < plus(earliest, kStep_us)) {
            ++below;
            length_us = spacing(line, held);
        } else {
            rest = std::min(rest, relation);
        }
    }
    if (below != 1 || rest == std::numeric_limits<qint64>::max() || rest - earliest > length_us + kStep_us)
        return earliest;
    return std::abs(other - rest) < std::abs(other - earliest) ? rest : earliest;
}

bool RecordTimeline::steppedBackAfter(const Line &line, const Held &front, qint64 window_us)
{
    // Shown no later than the first picture, beyond any reorder the window shows: the clock went
    // back, and the arrivals after it tell nothing of the first one's.
    const qint64 span_us = blurSpan(line, window_us);
    return std::any_of(line.pending.begin() + 1, line.pending.end(), [&](const Held &held) {
        return held.arrival_us <= front.arrival_us + window_us && held.pts_us <= front.pts_us - span_us;
    });
}

bool RecordTimeline::inFirstSequence(const Held &front, const Held &held, qint64 window_us)
{
    return held.arrival_us <= front.arrival_us + window_us && !closesSequence(held);
}

qint64 RecordTimeline::acrossStep(const Line &line, const Held &front, qint64 own, qint64 earliest,
                                  qint64 window_us)
{
    // A B-frame on the first picture's clock, sent behind a picture past the jump that lies further
    // above it than any encoder holds a B-frame for its later reference (no longer than a packet is
    // held here): the clock stepped after the first picture. Then the earliest relation on the first
    // one's clock, the pictures past the step taken where their order counts put them; else none.
    const qint64 none = std::numeric_limits<qint64>::max();
    if (front.order == PictureOrder::kUnknown)
        return none;
    const Held *behind = nullptr;
    bool past = false;
    qint64 highest = front.pts_us;
    for (size_t i = 1; i < line.pending.size(); ++i) {
        const Held &held = line.pending[i];
        if (!inFirstSequence(front, held, window_us))
            break;
        const qint64 relation = relationOf(line, held, {});
        const bool near = std::abs(relation - own) < std::abs(relation - earliest);
        if (!behind && past && near && held.order > front.order && held.pts_us + kLongestHold_us < highest)
            behind = &held;
        past = past || !near;
        highest = std::max(highest, held.pts_us);
    }
    return behind ? onFirstClock(line, front, own, window_us,
                                 (behind->pts_us - front.pts_us) / (behind->order - front.order))
                  : none;
}

bool RecordTimeline::steppedBehind(const Line &line, const Held &front, qint64 spacing)
{
    // The picture after the first lies off where its order count puts it on the first one's clock.
    if (line.pending.size() < 2 || spacing <= 0 || front.order == PictureOrder::kUnknown)
        return false;
    const Held &next = line.pending[1];
    if (next.order == PictureOrder::kUnknown || closesSequence(next))
        return false;
    const qint64 counted = plus(front.pts_us, times(next.order - front.order, spacing));
    return std::abs(next.pts_us - counted) > leastStep(line);
}

qint64 RecordTimeline::countedSpacing(const Line &line, const Held &front, qint64 window_us)
{
    // The least time per order count among the pictures of the first one's sequence after it, 0
    // where none tells.
    std::vector<std::pair<qint64, qint64>> counted; // order count and camera clock
    for (size_t i = 1; i < line.pending.size(); ++i) {
        const Held &held = line.pending[i];
        if (!inFirstSequence(front, held, window_us))
            break;
        if (held.order != PictureOrder::kUnknown && held.order != front.order)
            counted.emplace_back(held.order, held.pts_us);
    }
    std::sort(counted.begin(), counted.end());
    qint64 spacing = std::numeric_limits<qint64>::max(); // per order count
    for (size_t i = 1; i < counted.size(); ++i) {
        if (counted[i].first != counted[i - 1].first && counted[i].second > counted[i - 1].second)
            spacing = std::min(spacing,
                               (counted[i].second - counted[i - 1].second)
                                   / (counted[i].first - counted[i - 1].first));
    }
    // A count is no longer than a picture (a step between the pictures paired tells nothing).
    return spacing > RecordTimeline::spacing(line, front) ? 0 : spacing;
}

qint64 RecordTimeline::onFirstClock(const Line &line, const Held &front, qint64 own, qint64 window_us,
                                    qint64 spacing)
{
    // The earliest relation of the window, each picture of the first one's sequence taken where its
    // order count puts it on the first one's clock.
    qint64 least = own;
    if (spacing <= 0)
        return least;
    for (size_t i = 1; i < line.pending.size(); ++i) {
        const Held &held = line.pending[i];
        if (!inFirstSequence(front, held, window_us))
            break;
        if (held.order == PictureOrder::kUnknown)
            continue;
        Held placed;
        placed.pts_us = plus(front.pts_us, times(held.order - front.order, spacing));
        placed.duration_us = held.duration_us;
        placed.arrival_us = held.arrival_us;
        least = std::min(least, relationOf(line, placed, {}));
    }
    return least;
}

qint64 RecordTimeline::othersStart(const Line &line, const Held &front, qint64 window_us) const
{
    qint64 other = std::numeric_limits<qint64>::max();
    for (const Line &next : m_lines) {
        if (&next == &line || !next.arrivals || next.pending.empty()
            || next.pending.front().arrival_us > front.arrival_us + window_us)
            continue;
        const qint64 first = relationOf(next, next.pending.front(), next.recentPts);
        other = std::min(other, earliestAfter(next, first, kStartJump_us, true, window_us));
    }
    return other;
}

qint64 RecordTimeline::othersEarliest(const Line &line, const Held &front, qint64 window_us) const
{
    qint64 other = std::numeric_limits<qint64>::max();
    for (const Line &next : m_lines) {
        if (&next == &line || !next.arrivals)
            continue;
        for (const Held &held : next.pending) {
            if (held.arrival_us > front.arrival_us + window_us)
                break;
            other = std::min(other, relationOf(next, held, next.recentPts));
        }
    }
    return other;
}

qint64 RecordTimeline::forwardJump(const Line &line, const Held &front, qint64 own)
{
    // A jump of the presentation time that the arrivals contradict, or one beyond the stream's
    // spacing (its first packet may come late and take the arrivals' jump with it).
    if (line.recentPts.empty() || !line.arrivals)
        return 0;
    // A picture the order counts put before one decided already takes its place from them.
    if (beforeDecided(line, front))
        return 0;
    const qint64 highest = *std::max_element(line.recentPts.begin(), line.recentPts.end());
    // In the first pictures, the reach the order counts of more than the reorder reach tell.
    const qint64 pictures = picturesBehind(line, line.ordered.size() > kReorderReach);
    // A key picture whose order count starts again follows every picture before it.
    const qint64 beyond
        = front.pts_us - highest - (closesSequence(front) ? 1 : pictures) * spacing(line, front);
    // A picture above every recent one is sent once taken, as the earliest of those judged since
    // the offset last moved was, less the wait for the B-frame after it (read at once where sent
    // along); a B-frame, or a picture whose place among them no order count tells, as the packet
    // before it.
    qint64 before = line.lastRelation_us;
    if (front.order != PictureOrder::kUnknown && front.pts_us > highest) {
        qint64 earliest = std::numeric_limits<qint64>::max();
        const size_t counted = std::min(line.relations.size(), size_t(pictures));
        for (size_t i = line.relations.size(); i-- > line.relations.size() - counted;) {
            if (line.relations[i].first != line.offset_us)
                break;
            earliest = std::min(earliest, line.relations[i].second);
        }
        if (earliest != std::numeric_limits<qint64>::max())
            before = pictures > 1 ? earliest - front.duration_us : earliest;
    }
    const qint64 jump = std::max(before - own, beyond);
    if (jump < leastStep(line))
        return 0;
    // A picture its order count puts where its time does, among those decided since its key picture,
    // at the stream's own rate: the demuxer's times did not move, its arrival came with the ones
    // before it (a burst).
    if (beyond < leastStep(line) && !closesSequence(front)
        && std::abs(front.duration_us - line.interval_us) < line.interval_us / 4 && !line.ordered.empty()) {
        const qint64 move = orderedMove(line, front);
        if (move != kNoMove && std::abs(move) < line.interval / 2)
            return 0;
    }
    return jump;
}

qint64 RecordTimeline::picturesBehind(const Line &line, bool told)
{
    return line.sound                ? 1
        : line.written == 0 && !told ? qint64(kReorderReach) + 1
                                     : std::max(line.delay, line.reach) + 1;
}

qint64 RecordTimeline::orderedMove(const Line &line, const Held &front)
{
    if (front.order == PictureOrder::kUnknown || startsSequence(line, front))
        return kNoMove;
    const qint64 shown = rescaled(plus(front.pts_us, line.offset_us), kMicroseconds, line.to);
    const qint64 placed = orderedPlace(line, front, kNoMove);
    return placed == kNoMove ? kNoMove : plus(placed, -shown);
}

bool RecordTimeline::closesSequence(const Held &front)
{
    return (front.packet->flags & AV_PKT_FLAG_KEY) && front.order == 0;
}

bool RecordTimeline::pacedStep(const Line &line, const Held &front, qint64 highest)
{
    // A pause of this stream alone shows in the other stream read over it; a pause of every stream
    // in the other's first packet after it. A step of this stream's clock in neither. Measured from
    // two packets back: a picture is read once the next one arrives.
    if (front.besideAfter_us == AV_NOPTS_VALUE)
        return false;
    // Past any reorder; then by how far, past where its order count puts it where it has one.
    const qint64 beyond = front.pts_us - highest - picturesBehind(line, false) * spacing(line, front);
    const qint64 move = beyond > 0 ? orderedMove(line, front) : kNoMove;
    const qint64 jump = move != kNoMove ? -rescaled(move, line.to, kMicroseconds) : beyond;
    if (line.besides.size() < 2) {
        // Right behind the first picture, where the counts tell: the other stream read after it
        // lies nearer where they put it than its own time where its clock alone moved.
        const qint64 counted = front.pts_us - jump;
        return move != kNoMove && jump > leastStep(line)
            && std::abs(front.besideAfter_us - counted) < std::abs(front.besideAfter_us - front.pts_us);
    }
    if (line.besides.front() == AV_NOPTS_VALUE)
        return false;
    const qint64 shown = std::max<qint64>(front.besideAfter_us - line.besides.front(), 0);
    return jump - shown > std::max(jump / 2, leastStep(line));
}

qint64 RecordTimeline::forwardStep(const Line &line, const Held &front, qint64 own, qint64 window_us)
{
    if (line.recentPts.empty())
        return 0;
    const qint64 highest = *std::max_element(line.recentPts.begin(), line.recentPts.end());
    if (!line.arrivals) {
        // Paced reads: a jump beyond any pause the stream can have, or one the other stream does
        // not show, continues it one packet on.
        const qint64 next = highest + line.interval_us;
        if (front.pts_us - next <= kLongestPause_us && !pacedStep(line, front, highest))
            return 0;
        // Among the pictures before it by its order count, where it has one.
        const qint64 move = orderedMove(line, front);
        return move != kNoMove ? rescaled(move, line.to, kMicroseconds) : next - front.pts_us;
    }
    // A candidate: the earliest arrivals after it tell a step (they stay ahead of the old relation)
    // from a pause, a drop or a burst (they come back to it). The step is the measured move,
    // whatever this packet's own delay; a move under the least step (less what the relation may
    // have followed of it as drift over a window) is no step.
    const qint64 jump = forwardJump(line, front, own);
    if (jump == 0)
        return 0;
    const qint64 moved = earliestAfter(line, own, leastStep(line), false, window_us) - line.relation_us;
    if (moved > -std::max(jump / 2, leastStep(line)) + kWindow_us / kDriftBound)
        return 0;
    // A key picture with nothing after it follows the highest picture: its own arrival has the
    // encoder's look-ahead in it.
    if (closesSequence(front) && line.pending.size() == 1)
        return highest + front.duration_us - front.pts_us;
    // The order counts place the front where they tell: right after the first picture, whose
    // arrival has the encoder's look-ahead in it, and where they agree with the measured move to a
    // picture (an arrival a picture early, as of an encoder's last pictures sent at once).
    const qint64 move = orderedMove(line, front);
    if (move == kNoMove)
        return moved;
    const qint64 counted = rescaled(move, line.to, kMicroseconds);
    const bool first = line.written + qint64(line.decided.size()) == 1;
    const bool agree = std::abs(counted - moved) <= std::min(spacing(line, front), kStep_us / 3);
    return first || agree ? counted : moved;
}

qint64 RecordTimeline::stepWindow(const Line &line, const Held &front, bool flushing) const
{
    // The packets after a step that come late all alike (the backlog of a restart) would measure it
    // short by their lateness: while their arrivals still fall, the window grows, up to the longest
    // hold. Measured on what is held at a stop.
    if (!line.anchored)
        return anchorWindow(line, front, flushing);
    const qint64 own = relationOf(line, front, line.recentPts);
    if (forwardJump(line, front, own) == 0 || !draining(line, own, kWindow_us))
        return kWindow_us;
    return grownWindow(line, front, flushing, kWindow_us) == 0 ? 0 : kLongestHold_us;
}

qint64 RecordTimeline::anchorWindow(const Line &line, const Held &front, bool flushing) const
{
    // A stream that starts later looks as far as the first stream did (a backlog of every stream
    // still draining would set it apart), over half a window at least.
    if (!m_originSet)
        return grownWindow(line, front, flushing, kWindow_us);
    const qint64 window_us = std::clamp(m_originUntil_us - front.arrival_us, kWindow_us / 2, kLongestHold_us);
    if (m_originDrained)
        return !flushing && m_newestArrival_us - front.arrival_us < window_us ? 0 : window_us;
    return grownWindow(line, front, flushing, window_us);
}

qint64 RecordTimeline::grownWindow(const Line &line, const Held &front, bool flushing, qint64 window_us) const
{
    // A recording that starts in a backlog of one stream: the window grows while its arrivals still
    // fall, up to the longest hold, so that its earliest arrivals once drained give its place.
    const qint64 own = relationOf(line, front, line.recentPts);
    if (!line.arrivals || !draining(line, own, window_us))
        return window_us;
    const qint64 reach = std::clamp(line.lastArrival_us - front.arrival_us, window_us, kLongestHold_us);
    const bool waiting
        = !flushing && m_newestArrival_us - front.arrival_us < kLongestHold_us && draining(line, own, reach);
    return waiting ? 0 : reach;
}

bool RecordTimeline::draining(const Line &line, qint64 own, qint64 until_us)
{
    // The last stretch of the window comes earlier than the rest.
    return earliestAfter(line, own, leastStep(line), false, until_us)
        < earliestAfter(line, own, leastStep(line), false, until_us - kSettle_us) - kDraining_us;
}

void RecordTimeline::followDrift(Line &line, const Held &front, qint64 own)
{
    // Judged on both sides of this packet, no faster than a clock may drift, so that neither a
    // step nor a delay is ever followed bit by bit. A fall the packets judged already show is
    // followed up to twice as fast: at the fastest drift, lateness followed up would otherwise stay
    // for good. (The packets ahead may hold a step the reorder blurs.)
    const qint64 most = std::max<qint64>(front.arrival_us - line.trackedAt_us, 0) / kDriftBound;
    qint64 move = std::max(earliestAfter(line, own, leastStep(line), false) - line.relation_us, -most);
    for (const std::pair<qint64, qint64> &judged : line.judged)
        move = std::min(move, std::max(judged.second - line.relation_us, -2 * most));
    line.relation_us = plus(line.relation_us, std::min(move, most));
}

void RecordTimeline::judge(Line &line, const Held &front, qint64 window_us)
{
    // Delay only ever makes packets later: it never moves the time line. A step forward shows in
    // the arrivals (here); a step back in the presentation times and the pictures' order.
    const qint64 own = relationOf(line, front, line.recentPts);
    if (!line.anchored) {
        anchor(line, front, own, window_us);
    } else {
        const qint64 step = forwardStep(line, front, own, window_us);
        if (step != 0) {
            line.relation_us = plus(line.relation_us, step);
            line.offset_us = plus(line.offset_us, step);
            line.judged.clear();
        } else {
            followDrift(line, front, own);
        }
    }
    line.lastRelation_us = own;
    line.besides.push_back(front.besideBefore_us);
    if (line.besides.size() > 2)
        line.besides.pop_front();
    line.relations.emplace_back(line.offset_us, own);
    if (line.relations.size() > kReorderReach + 1)
        line.relations.pop_front();
    line.trackedAt_us = front.arrival_us;
    line.judged.emplace_back(front.arrival_us, own);
    while (line.judged.front().first < front.arrival_us - kWindow_us)
        line.judged.pop_front();
    line.recentPts.push_back(front.pts_us);
    if (line.recentPts.size() > kReorderReach + 1) // the reference before a pyramid's B-frames too
        line.recentPts.pop_front();
}

bool RecordTimeline::decideFront(Line &line, bool video, bool flushing)
{
    if (line.pending.empty())
        return false;
    Held &front = line.pending.front();
    // Decided once the window after it has passed on any stream: a stream that stops holds nothing.
    if (!flushing && m_newestArrival_us - front.arrival_us < kWindow_us)
        return false;
    // The other streams take their place on the time line the video starts.
    if (!video && !m_originSet && !flushing)
        return false;
    if (!line.anchored && !line.arrivals && m_originLine && m_originLine != &line && !flushing
        && !placedAround(*m_originLine, front))
        return false;
    // A first picture the other streams start after by up to its length may have been handed out
    // before its end: it waits for one after it to tell, as long as a packet is held.
    if (!m_originSet && line.pending.size() == 1 && !flushing
        && m_newestArrival_us - front.arrival_us < kLongestHold_us
        && earlyStart(line, front) != std::numeric_limits<qint64>::max())
        return false;
    const qint64 window_us = stepWindow(line, front, flushing);
    if (window_us == 0)
        return false;
    judge(line, front, window_us);
    const AVPacket *packet = front.packet.get();
    const qint64 duration = std::min(rescaled(packet->duration, line.from, line.to), kFarthest_us);
    qint64 shown
        = plus(rescaled(packet->pts, line.from, line.to), rescaled(line.offset_us, kMicroseconds, line.to));
    // A picture of unknown order, or the first of a sequence, has no order to keep with those before.
    const bool unordered = front.order == PictureOrder::kUnknown || startsSequence(line, front);
    if (!unordered) {
        shown = inOrder(line, front, shown);
        // The order counts tell the reach whatever the times.
        const auto first = std::find_if(line.ordered.begin(), line.ordered.end(),
                                        [&front](const Ordered &other) { return other.order > front.order; });
        line.reach = std::max(line.reach, int(line.ordered.end() - first));
    }
    // Sound has no reorder to learn: a step back among its first packets is one.
    const bool learning = !line.sound && line.written == 0 && line.decided.size() < kLearnPictures;
    if (!line.recent.empty() && shown - line.highestShown > std::numeric_limits<qint32>::max()) {
        // A jump beyond the MP4 muxer's 32-bit durations continues the stream.
        const qint64 next = line.highestShown + line.interval;
        const qint64 moved_us = rescaled(next - shown, line.to, kMicroseconds);
        line.offset_us = plus(line.offset_us, moved_us);
        line.relation_us = plus(line.relation_us, moved_us);
        line.judged.clear();
        shown = next;
    }
    if (!line.recent.empty()) {
        // Reorder delay: pictures decoded before this one and presented after it. A picture below
        // every recent one is no B-frame but a step back.
        const qint64 lowest = *std::min_element(line.recent.begin(), line.recent.end());
        const int later = int(std::count_if(line.recent.begin(), line.recent.end(),
                                            [shown](qint64 other) { return other > shown; }));
        if (learning && shown > lowest) {
            line.delay = std::max(line.delay, later);
            // Reach: how many pictures back the earliest decoded one presented after it lies (a
            // pyramid's last B-frame follows a reference decoded further back than its delay).
            const auto first = std::find_if(line.recent.begin(), line.recent.end(),
                                            [shown](qint64 other) { return other > shown; });
            line.reach = std::max(line.reach, int(line.recent.end() - first));
        }
        // The pictures' interval is the shortest they show, not the first one's duration (pictures
        // lost after it, a still scene, a rate that rose).
        line.interval = std::clamp<qint64>(line.lastDuration, 1, line.interval);
        shown = stepBack(line, shown, lowest, learning);
    } else if (line.decided.empty() && line.written == 0) {
        line.interval = std::max<qint64>(duration, 1);
    }
    front.shown = shown;
    if (unordered)
        line.ordered.clear();
    if (front.order != PictureOrder::kUnknown) {
        line.ordered.push_back({ front.order, front.shown });
        if (line.ordered.size() > kRecentPictures)
            line.ordered.pop_front();
    }
    line.recent.push_back(shown);
    if (line.recent.size() > kRecentPictures)
        line.recent.pop_front();
    line.highestShown = line.recent.size() == 1 ? shown : std::max(line.highestShown, shown);
    line.lastShown = shown;
    line.lastDuration = duration;
    line.pool.push(shown);
    if (!line.arrivals) {
        // The offset it took: a picture placed by its order or one packet on has its own.
        const qint64 took_us = plus(rescaled(shown, line.to, kMicroseconds), -front.pts_us);
        line.placed.push_back({ front.read, front.pts_us, took_us });
        if (line.placed.size() > kRecentPictures)
            line.placed.pop_front();
    }
    line.decided.push_back(std::move(front));
    line.pending.pop_front();
    return true;
}

qint64 RecordTimeline::stepBack(Line &line, qint64 shown, qint64 lowest, bool learning)
{
    // A presentation time back beyond the stream's reorder, or on a picture's own, is a step back at
    // this packet, never a squeeze: placed by the arrivals within the reorder span, else one packet on.
    qint64 floor = line.lastShown + line.lastDuration / 2;
    qint64 next = line.lastShown + line.lastDuration;
    qint64 span = 0;
    if (learning) {
        const qint64 second = av_rescale_q(1000000, kMicroseconds, line.to);
        floor = shown <= lowest ? line.highestShown - second : std::numeric_limits<qint64>::min();
        next = line.highestShown + line.interval;
    } else if (line.delay > 0) {
        // A B-frame follows every picture decoded further back than its reach.
        span = (line.delay + 1) * line.interval;
        const size_t reach = size_t(std::max(line.delay + 1, line.reach));
        const size_t older = line.recent.size() - std::min(line.recent.size(), reach);
        floor = older == 0 ? std::numeric_limits<qint64>::min()
                           : *std::max_element(line.recent.begin(), line.recent.begin() + older) + 1;
        next = line.highestShown + line.interval;
    }
    const auto taken = [&line](qint64 time) { // a time a picture already has
        return std::any_of(line.recent.begin(), line.recent.end(),
                           [&](qint64 other) { return std::abs(other - time) < line.interval / 2; });
    };
    if (shown >= floor && !taken(shown))
        return shown;
    qint64 placed = next;
    if (line.arrivals && !learning) {
        const qint64 own = line.lastRelation_us;
        const qint64 measured = earliestAfter(line, own, kStep_us, false) - line.relation_us;
        // Whole pictures from the next one: the arrivals tell where a B-frame goes among them.
        const qint64 from = shown + rescaled(measured, kMicroseconds, line.to) - next;
        const qint64 pictures = (from + (from < 0 ? -1 : 1) * line.interval / 2) / line.interval;
        const qint64 deepest = next - span - line.interval; // below the reference decoded last
        const qint64 fewest = -((next - std::max(floor, deepest)) / line.interval);
        placed = next + std::clamp(pictures, fewest, span / line.interval) * line.interval;
        // Beyond the reorder by a step: the camera sent nothing for a while as its clock went back,
        // up to the longest pause.
        if (from - span >= rescaled(leastStep(line), kMicroseconds, line.to)
            && from <= rescaled(kLongestPause_us, kMicroseconds, line.to) && !draining(line, own, kWindow_us))
            placed = plus(next, from);
        while (placed < next && taken(placed))
            placed += line.interval;
    }
    const qint64 moved_us = rescaled(placed - shown, line.to, kMicroseconds);
    line.offset_us = plus(line.offset_us, moved_us);
    line.relation_us = plus(line.relation_us, moved_us);
    line.judged.clear();
    return placed;
}

bool RecordTimeline::startsSequence(const Line &line, const Held &front)
{
    // Counts start again at a key picture; one below every recent count, or one seen again, has no
    // order to keep with the pictures before it.
    const bool key = front.packet->flags & AV_PKT_FLAG_KEY;
    bool lowest = true;
    for (const Ordered &other : line.ordered) {
        if (other.order == front.order || (key && other.order > front.order))
            return true;
        lowest = lowest && other.order > front.order;
    }
    return lowest;
}

qint64 RecordTimeline::orderedPlace(const Line &line, const Held &front, qint64 shown)
{
    const Ordered *below = nullptr;
    const Ordered *above = nullptr;
    std::vector<qint64> orders { front.order };
    for (const Ordered &other : line.ordered) {
        if (other.order < front.order && (!below || other.order > below->order))
            below = &other;
        if (other.order > front.order && (!above || other.order < above->order))
            above = &other;
        orders.push_back(other.order);
    }
    // Not the first of a sequence: some picture comes before it.
    if (shown > below->shown && (!above || shown < above->shown))
        return shown;
    qint64 target = 0;
    if (above) {
        if (above->shown - below->shown < 2)
            return shown;
        target = below->shown
            + av_rescale_rnd(above->shown - below->shown, front.order - below->order,
                             above->order - below->order, AV_ROUND_ZERO);
        target = std::clamp(target, below->shown + 1, above->shown - 1);
    } else {
        // Order counts one picture apart: the least step between the counts seen (H.264 counts two),
        // those held after it in the same sequence too (the B-frames after a sequence's first
        // reference show its distance).
        for (size_t i = 1; i < line.pending.size(); ++i) {
            const Held &held = line.pending[i];
            if (closesSequence(held))
                break;
            if (held.order != PictureOrder::kUnknown)
                orders.push_back(held.order);
        }
        std::sort(orders.begin(), orders.end());
        qint64 unit = std::numeric_limits<qint64>::max();
        for (size_t i = 1; i < orders.size(); ++i) {
            if (orders[i] != orders[i - 1])
                unit = std::min(unit, orders[i] - orders[i - 1]);
        }
        target = plus(below->shown, times((front.order - below->order) / unit, line.interval));
    }
    return target;
}

qint64 RecordTimeline::inOrder(Line &line, const Held &front, qint64 shown)
{
    const qint64 target = orderedPlace(line, front, shown);
    if (target == shown)
        return shown;
    // The demuxer's clock moved here: every later packet of the stream moves alike.
    const qint64 moved_us = rescaled(target - shown, line.to, kMicroseconds);
    // A picture captured before the camera's clock stepped forward and sent after the pictures that
    // took the step (a B-frame behind its reference) keeps its place among them.
    if (!line.arrivals && moved_us > kStep_us && beforeDecided(line, front))
        return target;
    if (line.arrivals && std::abs(moved_us) > kStep_us) {
        // Unless the arrivals after it show no such move: the counts are of a sequence whose key
        // picture was lost.
        const qint64 measured = earliestAfter(line, line.lastRelation_us, kStep_us, false) - line.relation_us;
        if (std::abs(measured - moved_us) > std::abs(moved_us) / 2) {
            // A picture captured before the camera's clock stepped forward and sent after the
            // pictures that took the step (a B-frame behind its reference) keeps its place among them.
            // Behind a step back, its own arrival shows the move too (a sequence whose key picture
            // was lost does not), blurred by how far behind its reference it is sent.
            const bool among = beforeDecided(line, front);
            const qint64 blur_us = times(line.reach, spacing(line, front));
            const auto ownShows = [&] {
                return std::abs(ownMove(line, front, moved_us) - moved_us)
                    <= std::abs(moved_us) / 2 + blur_us;
            };
            if (among && (moved_us > 0 || ownShows()))
                return target;
            // The front took a step that its B-frames, captured before it and sent after it, did
            // not: the pictures after it in order show the move.
            const qint64 shownMove = among ? kNoMove : laterMove(line, front);
            if (shownMove == kNoMove || std::abs(shownMove - moved_us) > std::abs(moved_us) / 2) {
                // Where its own arrival shows the move, the front alone took it: the demuxer's times
                // came back right behind it.
                if (!among && ownShows())
                    return target;
                line.ordered.clear();
                return shown;
            }
        }
    }
    line.offset_us = plus(line.offset_us, moved_us);
    line.relation_us = plus(line.relation_us, moved_us);
    line.judged.clear();
    return target;
}

bool RecordTimeline::beforeDecided(const Line &line, const Held &front)
{
    return front.order != PictureOrder::kUnknown && !startsSequence(line, front)
        && std::any_of(line.ordered.begin(), line.ordered.end(),
                       [&front](const Ordered &other) { return other.order > front.order; });
}

qint64 RecordTimeline::ownMove(const Line &line, const Held &front, qint64 moved_us)
{
    // Measured from the pictures decided before it where they are shown.
    std::deque<qint64> decided;
    const qint64 offset_us = plus(line.offset_us, moved_us);
    for (const qint64 time : line.recent)
        decided.push_back(plus(rescaled(time, line.to, kMicroseconds), -offset_us));
    return relationOf(line, front, decided) - line.relation_us;
}

qint64 RecordTimeline::laterMove(const Line &line, const Held &front)
{
    // A key picture whose count starts again follows every picture before it: so does its sequence.
    // Up to the next step: a picture shown past the reorder beyond them whose arrival falls.
    qint64 earliest = std::numeric_limits<qint64>::max();
    qint64 highest = front.pts_us;
    const qint64 span_us = reachSpan(line, front);
    bool next = false;
    for (size_t i = 1; i < line.pending.size(); ++i) {
        const Held &held = line.pending[i];
        if (held.arrival_us > front.arrival_us + kWindow_us)
            break;
        next = next || closesSequence(held);
        if (!next && (held.order == PictureOrder::kUnknown || held.order <= front.order))
            continue;
        const qint64 relation = relationOf(line, held, {});
        if (earliest != std::numeric_limits<qint64>::max() && relation < earliest - kStep_us
            && held.pts_us > plus(highest, span_us + kStep_us))
            break;
        highest = std::max(highest, held.pts_us);
        earliest = std::min(earliest, relation);
    }
    return earliest == std::numeric_limits<qint64>::max() ? kNoMove : earliest - line.relation_us;
}

void RecordTimeline::release(Line &line, int stream, bool flushing, std::vector<PacketPtr> *out)
{
    while (!line.decided.empty()) {
        const size_t needed
            = line.written == 0 ? std::max<size_t>(size_t(line.delay), kLearnPictures) : size_t(line.delay);
        if (line.decided.size() <= needed && !(flushing && line.pending.empty()))
            return;
        // The pictures' presentation times in order, delay pictures back, are their decoding times.
        Held held = std::move(line.decided.front());
        line.decided.pop_front();
        // No earlier than delay pictures (or as many as are left) before the first still to be
        // shown: at the start and after a gap the decoding times close up to the pictures.
        qint64 shownNext = held.shown;
        qint64 latest = held.shown; // leaves each picture held room to follow a picture apart
        qint64 ahead = 0;
        for (const Held &later : line.decided) {
            shownNext = std::min(shownNext, later.shown);
            latest = std::min(latest, later.shown - times(++ahead, line.interval));
        }
        const qint64 earliest
            = shownNext - std::min<qint64>(line.delay, qint64(line.decided.size())) * line.interval;
        qint64 dts = earliest;
        if (line.written + 1 - line.delay > line.popped && !line.pool.empty()) {
            // At the end the presentation order alone: closed up, a reference whose B-frames the
            // stop cut off would be decoded after the pictures before it are due.
            dts = flushing && line.pending.empty() ? line.pool.top() : std::max(line.pool.top(), earliest);
            line.pool.pop();
            ++line.popped;
        }
        // Closing up never squeezes two pictures together where the pictures held leave room.
        if (line.written > 0 && dts < line.lastDts + line.interval / 2)
            dts = std::max(dts, std::min(line.lastDts + line.interval, latest));
        if (line.written > 0)
            dts = std::max(dts, line.lastDts + 1);
        PacketPtr packet = std::move(held.packet);
        packet->duration = av_rescale_q(packet->duration, line.from, line.to);
        packet->pts = std::max(held.shown, dts);
        packet->dts = dts;
        packet->pos = -1;
        packet->stream_index = stream;
        line.lastDts = dts;
        ++line.written;
        out->push_back(std::move(packet));
    }
}
