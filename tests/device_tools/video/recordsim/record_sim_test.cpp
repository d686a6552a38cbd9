// The recording's time line over simulated cameras: every written packet lands at its capture time
// on the camera's clock, within what no rule can know. With RECORD_SIM_SEEDS=<folder> each row's
// bytes are written there (the seeds of fuzz_record_sim: tests/fuzz/record_sim).
#include "tests/device_tools/video/recordsim/recordsim.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using recordsim::Codec;
using recordsim::Gop;
using recordsim::Scenario;
using recordsim::Sound;

Q_DECLARE_METATYPE(recordsim::Scenario)

namespace {

// Rows the time line does not meet yet (a pattern of their names), with why.
const QList<QPair<QString, QString>> kKnownFailures {
    { QStringLiteral("^2 fps for 5 s, the picture at 1.5 s lost, 4-B pyramid$"),
      QStringLiteral("the picture before the lost one is read when the next one after the loss comes, "
                     "0.5 s late, and no picture of the first window is read on time: the video's start "
                     "reads 0.5 s late") },
};

} // namespace

class RecordSimTest : public QObject
{
    Q_OBJECT
private slots:
    void timeLine_data();
    void timeLine();
    void bytesRoundTrip();
};

void RecordSimTest::timeLine_data()
{
    QTest::addColumn<Scenario>("scenario");
    // Each shape without B-frames, with 2, with x264's 3 in a pyramid (H.264 order counts) and with
    // x265's 4 in a pyramid (H.265).
    const auto add = [](const QString &name, Scenario s) {
        const struct
        {
            Gop gop;
            Codec codec;
            const char *name;
        } kinds[] = { { Gop::NoB, Codec::H264, "no B-frames" },
                      { Gop::TwoB, Codec::H264, "2 B-frames" },
                      { Gop::Pyramid3, Codec::H264, "3-B pyramid" },
                      { Gop::Pyramid4, Codec::H265, "4-B pyramid" } };
        for (const auto &kind : kinds) {
            s.gop = kind.gop;
            if (s.codec != Codec::Unordered)
                s.codec = kind.codec;
            QTest::newRow(qPrintable(name + QStringLiteral(", ") + kind.name)) << s;
        }
    };
    const auto step = [](double at, double by, bool report, int streams, double back = -1.0) {
        return recordsim::Step { at, by, streams, report, back };
    };

    // Shapes of the earlier table (AAC at 16 kHz as there).
    Scenario aac;
    aac.sound = Sound::Aac;
    Scenario s = aac;
    s.steps = { step(6.0, -7.2, false, 3) };
    add("back 7.2 s", s);
    s.steps = { step(6.0, 3600.0, false, 3), step(8.53, -3600.0, true, 1), step(9.37, -3600.0, true, 2) };
    add("forward 3600 s, back at the next report", s);
    s.steps.insert(s.steps.begin(), step(5.1, 0.08, true, 2));
    add("audio 0.08 s on, then forward 3600 s and back", s);
    for (const double by : { -0.9, -0.5, -0.2, 0.2, 0.5, 0.9 }) {
        s.steps = { step(6.0, by, false, 3) };
        add(QStringLiteral("step %1 s").arg(by), s);
    }
    s.steps = { step(6.0, -0.9, false, 1) };
    add("video alone steps back 0.9 s", s);
    // Between a reference and its B-frames, or before the next key picture.
    for (const double at : { 6.06, 6.1, 6.9 }) {
        s.steps = { step(at, -1.0, false, 3) };
        add(QStringLiteral("back 1 s at %1 s").arg(at), s);
    }
    s.steps = { step(6.06, -0.3, false, 3) };
    add("back 0.3 s at 6.06 s", s);
    // Between a pyramid's reference and the B-frames captured before it, in the first window too.
    for (const double at : { 0.3, 0.77, 6.3, 6.77 }) {
        for (const double by : { -0.2, -0.3 }) {
            s.steps = { step(at, by, false, 3) };
            add(QStringLiteral("back %1 s at %2 s").arg(-by).arg(at), s);
        }
    }
    s.steps = { step(3.0, 1.85, true, 2) };
    add("the first report moves the audio 1.85 s", s);
    // The demuxer's times on by less than the reorder blurs, right after a key picture, and back.
    for (const double at : { 1.21, 6.2 }) {
        s.steps = { step(at, 0.24, true, 3, 0.334) };
        add(QStringLiteral("forward 0.24 s %1 s in for 0.334 s").arg(at), s);
    }
    s.arrivals = false;
    s.steps = { step(6.0, -7.2, false, 3) };
    add("no arrival times, back 7.2 s", s);
    // Back for 0.3 s: the demuxer's times return right behind a reference that took the step.
    s = aac;
    s.fps = 16.0;
    s.steps = { step(6.0, -1.0, false, 1, 0.3) };
    add("16 fps, the video back 1 s for 0.3 s", s);
    s.steps = { step(6.0, -50400.0, false, 3, 0.3) };
    add("16 fps, back 14 h for 0.3 s", s);
    // The video's clock on 1 s right behind the first picture: the sound from the start tells.
    for (const double fps : { 10.0, 25.0 }) {
        s = aac;
        s.fps = fps;
        s.steps = { step(0.5 / fps, 1.0, false, 1) };
        add(QStringLiteral("%1 fps, the video forward 1 s right behind the first picture").arg(fps), s);
    }
    s = aac;
    s.sound = Sound::None;
    s.steps = { step(6.0, 3600.0, false, 1) };
    add("video only, forward 3600 s that stays", s);
    s = aac;
    s.pauses = { { 5.0, 2.0, 3 } };
    add("pause 2 s", s);
    s.pauses = { { 5.0, 10.0, 3 } };
    s.length_s = 25.0;
    add("pause 10 s", s);
    s.lastBeforePause_s = 5.0;
    add("pause 10 s, the picture before it handed out 5 s in", s);
    s = aac;
    s.holds = { { 8.0, 3.0, 0.0, 3 } };
    add("stall 3 s", s);
    s.drops = { { 8.0, 2.0, 1, true } };
    add("stall 3 s, 2 s of video dropped", s);
    s.drops = { { 8.0, 2.0, 1 } };
    add("stall 3 s, 2 s of video lost on the way", s);
    // A step back as the camera sends nothing for a while: the arrivals keep the gap.
    s = aac;
    s.steps = { step(6.0, -7.2, false, 3) };
    s.drops = { { 6.0, 2.0, 3, true } };
    add("back 7.2 s as 2 s go uncaptured", s);
    s.drops = {};
    s.pauses = { { 5.0, 5.0, 3 } };
    add("back 7.2 s in a pause of 5 s", s);
    s = aac;
    s.jitter_s = 0.3;
    s.length_s = 60.0;
    add("jitter up to 0.3 s", s);
    s = aac;
    s.length_s = 3 * 3600.0;
    s.drift = 2e-4;
    add("clock 200 ppm fast, 3 h", s);
    s.drift = -2e-4;
    add("clock 200 ppm slow, 3 h", s);
    // A step whose first picture comes late (the picture after it arrives late: the demuxer hands a
    // picture out when the next one arrives).
    for (const double by : { 3600.0, 7.2, -7.2, 0.5, -0.5 }) {
        for (const double late : { 0.06, 0.1, 0.2 }) {
            s = aac;
            s.steps = { step(6.0, by, false, 3) };
            s.holds = { { 6.02, late, 0.0, 1, true } };
            add(QStringLiteral("step %1 s, its first picture %2 s late").arg(by).arg(late), s);
        }
    }
    for (const double after : { 0.3, 0.8, 1.45 }) {
        s = aac;
        s.steps = { step(6.0, -7.2, false, 3, after) };
        add(QStringLiteral("back 7.2 s, returned %1 s later").arg(after), s);
    }
    s = aac;
    s.steps = { step(6.0, 7.2, false, 3), step(6.6, 3600.0, true, 3) };
    add("forward 7.2 s, then 3600 s 0.6 s later", s);
    for (const double when : { 0.1, 0.5, 1.2 }) {
        s = aac;
        s.steps = { step(when, 86.0, true, 3) };
        add(QStringLiteral("forward 86 s %1 s in").arg(when), s);
    }
    s = aac;
    s.length_s = 24.0;
    s.holds = { { 5.0, 8.0, 3.0, 3 } }; // drained over 4 s
    add("frozen 8 s, the backlog over 4 s", s);
    s = aac;
    for (int i = 0; i < 6; ++i)
        s.holds.push_back({ 3.0 + 2.8 * i, 0.2 + 0.12 * i, 0.0, 3 });
    add("read stalls of 0.2 to 0.8 s", s);
    s = aac;
    s.holds = { { 0.0, 2.0, 0.0, 3 } };
    add("starts during a 2 s backlog", s);
    s.holds = { { 8.0, 3.0, 0.0, 3 } };
    s.steps = { step(9.0, 0.5, false, 3) };
    add("a 3 s burst carrying a 0.5 s step", s);
    s.steps = {};
    s.pauses = { { 9.0, 0.5, 3 } };
    add("a 3 s burst carrying a 0.5 s pause", s);
    s = aac;
    s.drift = 0.01;
    add("clock 1 % fast", s);
    s.drift = -0.01;
    add("clock 1 % slow", s);
    s = aac;
    s.pauses = { { 0.8, 1e6, 1 } };
    add("video stops 0.8 s in, sound goes on", s);
    s = aac;
    s.arrivals = false;
    for (const double by : { 3600.0, 2147483648.0 / 16000, 8589934592.0 / 90000 }) {
        s.steps = { step(6.0, by, false, 3) };
        add(QStringLiteral("no arrival times, forward %1 s").arg(by, 0, 'f', 3), s);
    }
    s.steps = { step(6.1, 3600.0, false, 3) };
    add("no arrival times, forward 3600 s at 6.1 s", s);

    // What was measured on the time line: G.711 at 8 kHz, 20 ms a packet.
    Scenario alaw;
    alaw.sound = Sound::G711_20ms;
    for (const int lost : { 2, 3, 5, 10 }) {
        s = alaw;
        s.losses = { { 0.04, lost } };
        add(QStringLiteral("%1 pictures lost after the first key picture").arg(lost), s);
    }
    s = alaw;
    s.losses = { { 0.1, 5 } };
    add("5 pictures lost 0.1 s in", s);
    s = alaw;
    s.fps = 2.0;
    s.length_s = 5.0;
    s.losses = { { 1.28, 1 } };
    add("2 fps for 5 s, the picture at 1.5 s lost", s);
    s = Scenario();
    s.sound = Sound::None;
    s.reorderTold = true;
    s.drops = { { 0.1, 2.0, 1, true } };
    add("no sound, the video dropped for 2 s 0.1 s in, the parameters tell the reorder", s);
    // The demuxer hands the first picture out at once (as before a pause) instead of a picture's
    // length later; a pause of no length makes it do so without one.
    s = alaw;
    s.fps = 1.0;
    s.pauses = { { 0.5, 2.0, 1 } };
    s.lastBeforePause_s = 0.001;
    add("1 fps, the first picture read at once, the video paused 2 s after it", s);
    s.pauses = { { 0.0, 0.0, 1 } };
    add("1 fps, the first picture read at once", s);
    // One picture later in the first window read at once: the sound's start tells it came early.
    s.pauses = { { 1.0, 0.0, 1 } };
    add("1 fps, the picture 1 s in read at once", s);
    s = Scenario();
    s.fps = 2.0;
    s.jitter_s = 0.005;
    s.pauses = { { 0.007, 0.0, 1 } };
    s.lastBeforePause_s = 0.511;
    add("2 fps, the picture 0.5 s in read at once, 128 ms sound", s);
    // The encoder sends what it holds at once as the capture ends.
    s = alaw;
    s.fps = 6.0;
    s.length_s = 1.5;
    add("6 fps, the capture ends 1.5 s in", s);
    for (const double fps : { 1.0, 2.0 }) {
        s = alaw;
        s.fps = fps;
        s.rates = { { 3.0, 25.0 } };
        add(QStringLiteral("%1 fps for 3 s, then 25").arg(fps), s);
    }
    s = alaw;
    s.fps = 5.0;
    add("5 fps", s);
    s.stop_s = 1.1;
    add("5 fps, stopped after the first picture", s);
    s = alaw;
    s.fps = 5.0;
    s.reorderTold = true;
    add("5 fps, the parameters tell the reorder", s);
    s = alaw;
    s.rates = { { 8.0, 10.0 } };
    add("25 fps, then 10 from 8 s", s);
    s = alaw;
    s.length_s = 40.0;
    s.fps = 6.0;
    s.rates = { { 20.0, 25.0 } };
    add("6 fps, then 25 from 20 s", s);
    s = alaw;
    s.rates = { { 0.17, 1.0 } };
    add("25 fps, then 1 from 0.17 s", s);
    for (const double after : { 0.01, 0.17, 0.25, 0.45 }) {
        s = alaw;
        s.length_s = 12.0;
        s.steps = { step(6.0, 3600.0, false, 3) };
        s.stop_s = 6.05 + after;
        add(QStringLiteral("forward 3600 s, the stop %1 s after it").arg(after), s);
    }
    s.steps = { step(6.0, 47880.0, false, 3) };
    s.stop_s = 6.06;
    add("forward 13.3 h on the last picture", s);
    // The camera's capture ends 1.2 s after the step: its encoder's last pictures come at once.
    s = alaw;
    s.length_s = 25.0;
    s.steps = { step(23.81, 20.0, false, 1) };
    add("video forward 20 s 1.2 s before the capture ends", s);
    for (const double late : { 0.34, 0.64, 1.04 }) {
        s = alaw;
        s.steps = { step(6.0, 3600.0, false, 3) };
        s.holds = { { 6.0, late, 4.0, 1 } };
        add(QStringLiteral("forward 3600 s, the video after it %1 s late").arg(late), s);
    }
    s.holds = { { 6.0, 1.04, 1.2, 1 } };
    add("forward 3600 s, the video after it 1.04 s late, drained at 1.2 times", s);
    s.holds = { { 6.0, 2.9, 1.5, 1 } };
    add("forward 3600 s, the video after it 2.9 s late, drained at 1.5 times", s);
    s.holds = { { 6.0, 1.04, 1.2, 3 } };
    add("forward 3600 s, everything after it 1.04 s late, drained at 1.2 times", s);
    const QList<QPair<double, double>> lateSteps { { 0.3, 0.2 }, { 0.5, 0.4 }, { 1.0, 0.9 } };
    for (const auto &ls : lateSteps) {
        s = alaw;
        s.steps = { step(6.0, ls.first, false, 3) };
        s.holds = { { 6.02, ls.second, 0.0, 1, true } };
        add(QStringLiteral("forward %1 s, its first picture %2 s late, video held")
                .arg(ls.first)
                .arg(ls.second),
            s);
        s.interleaved = true;
        s.holds = { { 6.02, ls.second, 0.0, 3, true } };
        add(QStringLiteral("forward %1 s, its first picture %2 s late, all held")
                .arg(ls.first)
                .arg(ls.second),
            s);
    }
    for (const double pause : { 6.0, 10.0 }) {
        s = alaw;
        s.length_s = 25.0;
        s.pauses = { { 5.0, pause, 3 } };
        add(QStringLiteral("a real pause of %1 s").arg(pause), s);
    }
    s = alaw;
    s.holds = { { 8.0, 0.49, 0.0, 3 } };
    s.steps = { step(8.49, 1.0, true, 1) };
    add("a 0.49 s read stall, the video steps 1 s", s);
    s = alaw;
    s.length_s = 22.4;
    add("no delay, no step", s);
    s.arrivals = false;
    add("no delay, no step, no arrival times", s);
    s.codec = Codec::Unordered;
    add("no delay, no step, no arrival times, no order counts", s);
    s = alaw;
    s.holds = { { 8.0, 2.0, 0.0, 3 } };
    add("a 2 s stall, then a burst", s);
    for (const double by : { 0.15, 0.2, 0.5, 0.9, -1.0 }) {
        for (const int streams : { 1, 2 }) {
            s = alaw;
            s.steps = { step(0.3, by, true, streams) };
            add(QStringLiteral("%1 moves %2 s 0.3 s in").arg(streams == 1 ? "video" : "sound").arg(by), s);
        }
    }
    // Every stream steps within the first window: the order counts show it past the B-frames.
    for (const double at : { 0.3, 0.8 }) {
        for (const double by : { 0.2, 0.3, 0.5 }) {
            s = alaw;
            s.steps = { step(at, by, false, 3) };
            add(QStringLiteral("forward %1 s %2 s in").arg(by).arg(at), s);
        }
    }
    for (const double late : { 0.3, 0.6, 1.0 }) {
        s = alaw;
        s.holds = { { 0.0, 2.9, 1.2, 3 } };
        s.soundFrom_s = late;
        add(QStringLiteral("starts in a slow backlog, sound %1 s after the video").arg(late), s);
    }
    s = alaw;
    s.arrivals = false;
    s.steps = { step(0.1, -1.0, false, 3) };
    add("no arrival times, back 1 s 0.1 s in", s);
    for (const double by : { 0.2, 0.5 }) {
        s.steps = { step(0.1, by, false, 3) };
        add(QStringLiteral("no arrival times, forward %1 s 0.1 s in").arg(by), s);
    }

    // Recordings started, stopped and rotated anywhere.
    s = alaw;
    s.start_s = 7.3;
    s.steps = { step(9.0, 3600.0, false, 3) };
    add("started 7.3 s in, forward 3600 s", s);
    s = alaw;
    s.rotateAt_s = 10.02;
    s.steps = { step(10.0, -7.2, false, 3) };
    add("rotated on a step back", s);
    // Found by the fuzz target.
    s = alaw;
    s.length_s = 60.0;
    s.jitter_s = 0.3;
    s.baseDelay_s = 0.256;
    s.drift = 0.01;
    s.soundFrom_s = 1.0;
    s.start_s = 10.244;
    s.seed = 0;
    add("jitter up to 0.3 s, 1 % fast, started 10.2 s in", s);
    s = alaw;
    s.length_s = 60.0;
    s.fps = 19.0;
    s.jitter_s = 0.3;
    s.seed = 33567726;
    add("jitter up to 0.3 s at 19 fps", s);
    s = alaw;
    s.arrivals = false;
    s.soundFrom_s = 1.0;
    add("no arrival times, sound from 1 s after the video", s);
    s = alaw;
    s.drops = { { 1.0, 2.0, 1, true } };
    add("2 s of video dropped 1 s in", s);
    s = aac;
    s.codec = Codec::Unordered;
    s.fps = 10.0;
    s.soundFrom_s = 1.0;
    s.length_s = 60.0;
    add("no order counts, 10 fps", s);
    // Lateness that the relation followed up stays for good at the fastest drift, and reads as a
    // forward step where a packet comes on time; a fall behind the front is followed faster.
    s.fps = 14.0;
    s.drift = 0.01;
    s.jitter_s = 0.3;
    s.baseDelay_s = 0.5;
    s.interleaved = true;
    for (const uint32_t seed : { 0u, 7u, 2162688u }) {
        s.seed = seed;
        add(QStringLiteral("no order counts, 14 fps, 1 % fast, jitter up to 0.3 s over one connection (seed %1)")
                .arg(seed),
            s);
    }
    // A small step inside the reorder's blur shows ahead of its packet: no faster than a drift.
    for (const double drift : { 0.01, -0.01 }) {
        s = aac;
        s.length_s = 30.0;
        s.drift = drift;
        s.jitter_s = 0.05;
        s.steps = { step(20.0, 0.2, false, 3) };
        const QString clock = drift > 0 ? QStringLiteral("clock 1 % fast") : QStringLiteral("clock 1 % slow");
        add(clock + QStringLiteral(", jitter up to 0.05 s, forward 0.2 s 20 s in"), s);
        s.steps = { step(20.0, 0.2, false, 1) };
        add(clock + QStringLiteral(", jitter up to 0.05 s, the video forward 0.2 s 20 s in"), s);
    }
    s = alaw;
    s.drops = { { 0.007, 2.0, 1 } };
    add("2 s of video lost right after the first key picture", s);
    s.sound = Sound::None;
    add("2 s of video lost right after the first key picture, no sound", s);
    s.drops = {};
    s.steps = { step(0.05, 86.0, true, 1) };
    add("forward 86 s 0.05 s in, no sound", s);
    s.steps = { step(0.01, 3600.0, false, 1) };
    add("forward 1 h right after the first picture, no sound", s);
    s.steps = { step(0.078, 3600.0, false, 1) };
    add("forward 1 h between the first pictures, no sound", s);
    s = aac;
    s.sound = Sound::G711_128ms;
    s.steps = { step(0.04, 3600.0, false, 3) };
    add("forward 1 h 0.04 s in, a sound packet before it", s);
    s.steps = { step(0.078, 3600.0, false, 3) };
    add("forward 1 h 0.078 s in, the sound only after it", s);
    s.steps = { step(0.024, 6.147, false, 1) };
    add("video forward 6.147 s 0.024 s in, 128 ms sound", s);
    s.steps = { step(0.1, -1.0, false, 3) };
    add("back 1 s 0.1 s in, 128 ms sound", s);
    // One picture before the step; the sound only after it.
    s.fps = 1.0;
    QTest::newRow("back 1 s 0.1 s in, 128 ms sound, 1 fps, no B-frames") << s;
    s.fps = 25.0;
    s.steps = { step(0.1, -1.0, false, 3, 0.3) };
    add("back 1 s 0.1 s in and on again 0.3 s later, 128 ms sound", s);
    for (const int streams : { 1, 3 }) {
        s = aac;
        s.steps = { step(0.05, 3.0, true, streams) };
        add(QStringLiteral("%1 3 s 0.05 s in").arg(streams == 1 ? "video moves" : "forward"), s);
    }
    s = alaw;
    s.length_s = 60.0;
    s.pauses = { { 1.0, 30.0, 1 } };
    add("the video pauses 30 s, the sound goes on", s);
    s.pauses = { { 0.02, 30.0, 1 } };
    add("the video pauses 30 s right after the first picture, the sound goes on", s);
    s = alaw;
    s.length_s = 25.0;
    s.pauses = { { 0.02, 6.0, 3 } };
    add("a real pause of 6 s right after the first picture", s);
    s = alaw;
    s.fps = 16.0;
    s.length_s = 60.0;
    s.holds = { { 0.0, 2.9, 2.3, 1 } };
    add("16 fps, the video held 2.9 s at the start, drained at 2.3 times", s);
    s.holds = { { 0.0, 2.9, 2.3, 2 } };
    add("16 fps, the sound held 2.9 s at the start, drained at 2.3 times", s);
    s = alaw;
    s.fps = 5.0;
    s.holds = { { 0.08, 2.9, 0.0, 1 } };
    add("5 fps, the video held 2.9 s after the first picture, then sent at once", s);
    s = aac;
    s.start_s = 8.96;
    s.holds = { { 8.0, 2.9, 0.0, 3 } };
    s.pauses = { { 9.0, 0.5, 3 } };
    add("started inside a 2.9 s stall carrying a 0.5 s pause", s);
    s = alaw;
    s.arrivals = false;
    s.steps = { step(6.0, -7.2, false, 1, 6.0) };
    add("no arrival times, video back 7.2 s, returned 6 s later", s);
    // Without arrival times the stream read beside one tells its step from a pause.
    for (const int streams : { 1, 2 }) {
        s = alaw;
        s.arrivals = false;
        s.steps = { step(6.0, 2.0, true, streams) };
        add(QStringLiteral("no arrival times, the %1 alone forward 2 s")
                .arg(streams == 1 ? "video" : "sound"),
            s);
    }
    s = alaw;
    s.arrivals = false;
    s.rates = { { 8.0, 5.0 } };
    add("no arrival times, 25 fps, then 5 from 8 s", s);
    for (const int streams : { 1, 2, 3 }) {
        s = alaw;
        s.arrivals = false;
        s.length_s = 25.0;
        s.pauses = { { 5.0, 6.0, streams } };
        add(QStringLiteral("no arrival times, %1 pauses 6 s")
                .arg(streams == 1       ? "the video"
                         : streams == 2 ? "the sound"
                                        : "everything"),
            s);
    }
    s = alaw;
    s.soundFrom_s = 1.0;
    s.steps = { step(6.0, -7.2, false, 3) };
    add("sound from 1 s after the video, back 7.2 s", s);
    s = alaw;
    s.sound = Sound::G711_128ms;
    s.drift = -0.01;
    s.jitter_s = 0.05;
    s.steps = { step(4.0, 0.4, true, 2, 2.0) };
    add("G.711 128 ms, 1 % slow, the sound steps and returns", s);
    s = aac;
    s.fps = 5.0;
    s.start_s = 1.0;
    s.steps = { step(0.0, -3600.0, false, 2, 5.28) };
    add("5 fps, the sound 1 h back until 5.28 s, recorded from the key picture at 5 s", s);
    // Without arrival times, the video's clock on a little after the first picture: the sound read
    // beside it shows none of the move.
    s = alaw;
    s.arrivals = false;
    s.steps = { step(0.1, 1.0, false, 1) };
    add("no arrival times, the video forward 1 s 0.1 s in", s);
    s.steps = { step(0.2, 6.145, false, 1, 0.3) };
    add("no arrival times, the video forward 6.145 s 0.2 s in for 0.3 s", s);
    s.sound = Sound::Aac;
    for (const double at : { 0.1, 0.2 }) {
        s.steps = { step(at, 0.5, false, 1) };
        add(QStringLiteral("no arrival times, AAC, the video forward 0.5 s %1 s in").arg(at), s);
    }
}

void RecordSimTest::timeLine()
{
    QFETCH(Scenario, scenario);
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const QByteArray seeds = qgetenv("RECORD_SIM_SEEDS");
    if (!seeds.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(seeds));
        QString name = row;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.+-]+")), QStringLiteral("_"));
        QFile file(QString::fromLocal8Bit(seeds) + QLatin1Char('/') + name);
        const std::vector<uint8_t> bytes = recordsim::encode(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    }
    const recordsim::Outcome outcome = recordsim::run(scenario);
    QVERIFY(outcome.valid);
    QVERIFY(outcome.written > 0);
    QStringList faults;
    for (const std::string &f : outcome.faults)
        faults << QString::fromStdString(f);
    if (!faults.isEmpty()) // the figures, for a known failure too
        qInfo("%s", qPrintable(faults.join(QStringLiteral("; "))));
    for (const auto &known : kKnownFailures) {
        if (row.contains(QRegularExpression(known.first))) {
            QEXPECT_FAIL("", qPrintable(known.second), Abort);
            break;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// A scenario comes back from its bytes as it was.
void RecordSimTest::bytesRoundTrip()
{
    Scenario s;
    s.codec = Codec::H265;
    s.gop = Gop::Pyramid4;
    s.reorderTold = true;
    s.sound = Sound::Aac;
    s.drift = -0.0002;
    s.steps = { { 6.0, -7.2, 2, true, 0.8 } };
    s.holds = { { 5.0, 2.9, 1.2, 3, true } };
    s.pauses = { { 5.0, 10.0, 1 } };
    s.rotateAt_s = 10.02;
    const std::vector<uint8_t> bytes = recordsim::encode(s);
    const Scenario back = recordsim::decode(bytes.data(), bytes.size());
    QCOMPARE(QString::fromStdString(recordsim::describe(back)),
             QString::fromStdString(recordsim::describe(s)));
    QCOMPARE(recordsim::encode(back), bytes);
}

QTEST_GUILESS_MAIN(RecordSimTest)
#include "record_sim_test.moc"
