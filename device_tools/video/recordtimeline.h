#pragma once

// The time line of one MP4 recording. Each stream's presentation times are the camera's clock,
// mapped to the file's time by one offset per stream. Delay never moves the offset: it moves where
// the presentation time jumps further than the arrivals and the earliest arrivals over a window of
// held packets after it stay ahead (a step forward), where the presentation time goes back beyond
// the stream's reorder or the pictures' own order shows the demuxer's times moved (a step back),
// and, without arrival times, where it jumps beyond any pause or beyond what the other stream read
// around it shows. Decoding times come from the presentation order.

#include "device_tools/video/accessunitjoiner.h"
#include "device_tools/video/pictureorder.h"

#include <QtGlobal>

#include <deque>
#include <limits>
#include <memory>
#include <queue>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

class RecordTimeline
{
public:
    using PacketPtr = AccessUnitJoiner::PacketPtr;

    // How long packets are held before the muxer (arrival time), and the least move of the video's
    // clock against its arrivals that counts as a step (the sound's is smaller).
    static constexpr qint64 kWindow_us = 1500000;
    static constexpr qint64 kStep_us = 150000;
    // The longest a packet is held, past its arrival, before its time on the line is decided: a
    // forward step's window grows up to it while the arrivals after the step still fall (a backlog
    // draining). Each stream holds at most this much of its packets.
    static constexpr qint64 kLongestHold_us = 6000000;
    // A jump at a recording's start that no delay explains; without arrival times, a jump beyond
    // any pause a stream can have (FFmpeg's own discontinuity bound).
    static constexpr qint64 kStartJump_us = 1000000;
    static constexpr qint64 kLongestPause_us = 10000000;

    // Output streams in their order: 0 the video (the time line starts at its first packet), then
    // the audio. Times go from the input to the output time base. A sound packet arrives after the
    // end of its samples; a picture once the next one begins, after its end (an encoder sends one
    // picture for each it takes, B-frames too). With the video's parameters, H.264 and H.265
    // pictures are shown in the order their headers give, whatever their time stamps.
    void addStream(AVRational from, AVRational to, bool sound, const AVCodecParameters *video = nullptr);
    // Takes a copy of a timed packet of an output stream (decoding order; arrival_us: when it was
    // read, steady clock, or AV_NOPTS_VALUE) and returns the packets of every stream that are due,
    // with output times, durations and stream indexes. A packet without any time or duration is
    // not taken.
    std::vector<PacketPtr> push(const AVPacket *packet, int stream, qint64 arrival_us);
    // Everything held, in the same form.
    std::vector<PacketPtr> flush();
    // No packet was taken since the streams were added.
    bool empty() const { return !m_taken; }
    void clear();

private:
    struct Held
    {
        PacketPtr packet;
        qint64 arrival_us = 0;
        qint64 pts_us = 0; // camera clock
        qint64 duration_us = 0;
        qint64 shown = 0; // presentation time in the output time base, once decided
        qint64 order = PictureOrder::kUnknown;
        // Paced reads: the highest presentation time of the other stream read before this packet,
        // and of the first two read after it (camera clock).
        qint64 besideBefore_us = AV_NOPTS_VALUE;
        qint64 besideAfter_us = AV_NOPTS_VALUE;
        int besideAfterCount = 0;
        qint64 read = 0; // paced reads: its place in the read order of every stream
    };
    struct Placed // paced reads: a packet decided, where it was read and the offset it took
    {
        qint64 read = 0;
        qint64 pts_us = 0;
        qint64 offset_us = 0;
    };
    struct Ordered
    {
        qint64 order = 0;
        qint64 shown = 0;
    };
    struct Line
    {
        AVRational from { 0, 1 };
        AVRational to { 0, 1 };
        std::deque<Held> pending; // offset not decided yet
        std::deque<Held> decided; // waiting for the pictures its decoding time depends on
        bool sound = false;
        bool arrivals = true; // the packets carry arrival times
        qint64 lastArrival_us = AV_NOPTS_VALUE;
        std::deque<qint64> readPts; // paced reads: camera clock of the last packets read
        std::deque<qint64> besides; // besideBefore_us of the last two packets judged
        std::deque<Placed> placed; // the last packets decided
        bool anchored = false;
        qint64 relation_us = 0; // earliest arrival less presentation end
        qint64 lastRelation_us = 0; // of the packet judged last
        std::deque<std::pair<qint64, qint64>> relations; // offset and relation of the last packets judged
        qint64 offset_us = 0; // file time less presentation time
        std::deque<qint64> recentPts; // camera clock, last pictures decided
        std::deque<std::pair<qint64, qint64>> judged; // arrival and relation of the last decided
        qint64 interval_us = 0;
        qint64 trackedAt_us = 0;
        std::deque<qint64> recent; // presentation times of the last pictures decided
        qint64 lastShown = 0;
        qint64 lastDuration = 0;
        qint64 highestShown = 0;
        int delay = 0; // pictures decoded before the first one presented
        int reach = 0; // the most pictures back a picture presented after a later one was decoded
        std::priority_queue<qint64, std::vector<qint64>, std::greater<qint64>> pool;
        qint64 written = 0;
        qint64 popped = 0;
        qint64 lastDts = 0;
        qint64 interval = 1;
        std::unique_ptr<PictureOrder> pictures;
        std::deque<Ordered> ordered; // the last pictures decided since the last key picture
    };

    void take(Line &line, const AVPacket *packet, qint64 arrival_us);
    // Paced reads: notes where the other stream stood when the packet was read.
    void readBeside(Line &line, Held &held);
    const Line &partnerOf(const Line &line) const;
    // Paced reads: the first stream has decided the packets read around the front of a later one.
    bool placedAround(const Line &first, const Held &front) const;
    // Paced reads: a stream that starts after the first one takes its offset from it.
    void placeBeside(Line &line, const Held &front) const;
    bool decideFront(Line &line, bool video, bool flushing);
    // Moves the line's offset where the front packet starts a forward step of the camera's clock.
    void judge(Line &line, const Held &front, qint64 window_us);
    // The least move of the line's clock against its arrivals that counts as a step.
    static qint64 leastStep(const Line &line);
    // The pictures' spacing in time: the first one's, or the held one's where the rate fell since.
    static qint64 spacing(const Line &line, const Held &held);
    static qint64 relationOf(const Line &line, const Held &held, const std::deque<qint64> &recentPts);
    // How far the reorder blurs the arrivals of the front's window: none for sound, nor in a first
    // window whose order counts show no reorder.
    static qint64 blurSpan(const Line &line, qint64 window_us);
    // The pictures a picture may be sent behind at most, in time: the stream's delay or reach, and one.
    static qint64 reachSpan(const Line &line, const Held &held);
    // The pictures of the front's window show a reorder, or cannot tell.
    static bool reorders(const Line &line, qint64 window_us);
    static qint64 earliestAfter(const Line &line, qint64 own, qint64 jump_us, bool fromOwn,
                                qint64 window_us = kWindow_us);
    void anchor(Line &line, const Held &front, qint64 own, qint64 window_us);
    // The first packet, far above the earliest after it, came late rather than before a step.
    bool cameLate(const Line &line, const Held &front, qint64 own, qint64 earliest, qint64 window_us) const;
    // The relation a first picture handed out before its end takes: the earlier of the other
    // streams' start and the pictures after it; else the lowest time there is.
    qint64 handedEarly(const Line &line, const Held &front, qint64 own, qint64 window_us) const;
    // The window's earliest relation where one picture alone, handed out at once, lies below the
    // others by up to its length and the other streams' start lies nearer the others: theirs.
    qint64 handedAtOnce(const Line &line, const Held &front, qint64 earliest, qint64 window_us) const;
    // The picture's order count lies further below the last ones seen than they spread: the counts
    // start again without a key picture.
    static bool countsAgain(const std::deque<std::pair<qint64, qint64>> &orders, const Held &held);
    // How far the order counts of the window show the pictures reorder (0 where none tells).
    static int countedDelay(const Line &line, const Held &front, qint64 window_us);
    // The other streams' start where it lies after the first picture by more than a step, up to its
    // length (it may have been handed out early); else the highest time there is.
    qint64 earlyStart(const Line &line, const Held &front) const;
    // A picture held after the first within the window lies back on the clock beyond the reorder.
    static bool steppedBackAfter(const Line &line, const Held &front, qint64 window_us);
    // A picture held after the first within the window, before the next key picture.
    static bool inFirstSequence(const Held &front, const Held &held, qint64 window_us);
    // The earliest relation on the first picture's clock where a B-frame shows the clock stepped
    // right behind it.
    static qint64 acrossStep(const Line &line, const Held &front, qint64 own, qint64 earliest,
                             qint64 window_us);
    // The picture after the first lies off where its order count puts it on the first one's clock.
    static bool steppedBehind(const Line &line, const Held &front, qint64 spacing);
    // The least time per order count the pictures after the first show; 0 where none tells.
    static qint64 countedSpacing(const Line &line, const Held &front, qint64 window_us);
    // The earliest relation of the window, the pictures taken where their order counts at this
    // spacing put them on the first one's clock.
    static qint64 onFirstClock(const Line &line, const Held &front, qint64 own, qint64 window_us,
                               qint64 spacing);
    // The earliest relation of the other streams' packets arrived within the window of the front.
    qint64 othersEarliest(const Line &line, const Held &front, qint64 window_us) const;
    // The other streams' relation from their first packet, short of their own first jump (a step of
    // every stream shows there too).
    qint64 othersStart(const Line &line, const Held &front, qint64 window_us) const;
    // How far the front packet's presentation time jumped beyond what its arrival shows (0: none).
    static qint64 forwardJump(const Line &line, const Held &front, qint64 own);
    // Pictures a forward jump must pass beyond the highest one before it: the stream's reorder
    // reach (told: the order counts tell it already in the first pictures).
    static qint64 picturesBehind(const Line &line, bool told);
    // How far the order counts move the front from its own time (output time base), or kNoMove
    // where they tell nothing (no order count, or the first of its sequence).
    static constexpr qint64 kNoMove = std::numeric_limits<qint64>::min();
    static qint64 orderedMove(const Line &line, const Held &front);
    // A key picture whose order count starts again.
    static bool closesSequence(const Held &front);
    // Paced reads: the front jumps beyond the stream's spacing where the other stream, read around
    // it, goes on without such a jump.
    static bool pacedStep(const Line &line, const Held &front, qint64 highest);
    static qint64 forwardStep(const Line &line, const Held &front, qint64 own, qint64 window_us);
    // The window a forward step at the front is measured over; 0 while it waits for a backlog to drain.
    qint64 stepWindow(const Line &line, const Held &front, bool flushing) const;
    // The first window of a stream's anchor; 0 while it waits for a backlog to drain.
    qint64 anchorWindow(const Line &line, const Held &front, bool flushing) const;
    // The window from window_us on, grown while the arrivals still fall; 0 while it waits.
    qint64 grownWindow(const Line &line, const Held &front, bool flushing, qint64 window_us) const;
    // The arrivals after the front still fall at the end of the window (a backlog draining).
    static bool draining(const Line &line, qint64 own, qint64 until_us);
    static void followDrift(Line &line, const Held &front, qint64 own);
    // Where the front packet's presentation time went back beyond the reorder span, the offset
    // moves to continue the stream, or as far past as the arrivals show nothing was sent.
    static qint64 stepBack(Line &line, qint64 shown, qint64 lowest, bool learning);
    // Where the demuxer's time stamps contradict the pictures' own order (a sender report moving
    // them between a reference and its B-frames), the offset moves to put the picture back in place.
    // For a picture with an order count, not the first of its sequence.
    static qint64 inOrder(Line &line, const Held &front, qint64 shown);
    // A picture decided since the front's key picture follows it in order (the front is a B-frame).
    static bool beforeDecided(const Line &line, const Held &front);
    // The move the front's own arrival shows, were it moved by moved_us among the pictures decided.
    static qint64 ownMove(const Line &line, const Held &front, qint64 moved_us);
    // The move the arrivals show of the pictures held after the front that follow it in order (its
    // B-frames left out; a later sequence all of it) up to the next step, or kNoMove where none is
    // held.
    static qint64 laterMove(const Line &line, const Held &front);
    // Where the order counts put a picture shown at `shown` among those decided since its key
    // picture: `shown` itself where it is in place already or they tell nothing.
    static qint64 orderedPlace(const Line &line, const Held &front, qint64 shown);
    static bool startsSequence(const Line &line, const Held &front);
    void decide(Line &line, bool video, bool flushing);
    void release(Line &line, int stream, bool flushing, std::vector<PacketPtr> *out);
    std::vector<PacketPtr> due(bool flushing);

    std::deque<Line> m_lines;
    bool m_taken = false;
    bool m_originSet = false;
    qint64 m_origin_us = 0;
    qint64 m_originUntil_us = 0; // arrival: the end of the first stream's first window
    const Line *m_originLine = nullptr; // the stream anchored first
    bool m_originDrained = false; // that window grew over a backlog
    qint64 m_originRelation_us = 0; // the first stream's relation at its anchor
    qint64 m_newestArrival_us = AV_NOPTS_VALUE; // of any stream
    qint64 m_reads = 0; // paced packets read
};
