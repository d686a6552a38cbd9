// The pacers of a played file on a clock of the test's own: each sleep moves the clock at once, so
// release order, position reports and the raw H.264 pause are checked without waiting.
#include "mediafixtures.h"
#include "streamrun.h"

#include "device_tools/video/ffmpegsync.h"

#include <QtTest>

#include <array>
#include <map>
#include <thread>

namespace {

constexpr int kBound_ms = 45000;

// Each pacer thread has a time of its own that only its sleeps move, so one pacer's waiting
// cannot run the other's clock ahead on a busy machine.
class FakePaceClock
{
public:
    PaceClock clock()
    {
        return { [this] { return now(0); },
                 [this](int ms) {
                     now(qint64(ms) * 1000);
                     sleeps[qBound(0, ms, int(sleeps.size()) - 1)]++;
                 } };
    }
    std::array<std::atomic<int>, 64> sleeps {}; // count by length in ms

private:
    qint64 now(qint64 advance_us)
    {
        std::lock_guard<std::mutex> locker(lock);
        return times[std::this_thread::get_id()] += advance_us;
    }
    std::mutex lock;
    std::map<std::thread::id, qint64> times;
};

struct PacedRun
{
    explicit PacedRun(const QString &file, bool fakeClock = true)
        : run(MediaFixture(file))
    {
        run.thread.setImageFlag(FFmpegThread::ImageFlag_FastBilinear);
        if (fakeClock)
            run.thread.setPaceClock(fake.clock());
        QObject::connect(
            &run.thread, &FFmpegThread::filePositionReceive, &run.thread,
            [this](qlonglong ms) {
                std::lock_guard<std::mutex> locker(lock);
                positions.append(ms);
            },
            Qt::DirectConnection);
    }
    bool playToEnd()
    {
        run.open();
        const bool ended = QTest::qWaitFor([this] { return run.finished == 1; }, kBound_ms)
            && run.thread.wait(kBound_ms) && run.errors == 0;
        // Positions reach the owner's thread queued.
        QCoreApplication::processEvents();
        return ended;
    }
    QList<qlonglong> reports()
    {
        std::lock_guard<std::mutex> locker(lock);
        return positions;
    }

    FakePaceClock fake;
    StreamRun run;
    std::mutex lock;
    QList<qlonglong> positions;
};

} // namespace

class FFmpegPacingTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        DebugLines::install();
        FreedPorts::install();
    }

    // Video and audio: every packet released, the position reported by one pacer only, rising and
    // more than 200 ms apart.
    void positionsComeFromOnePacer()
    {
        PacedRun paced("clip.mp4");
        QVERIFY(paced.playToEnd());
        QCOMPARE(FreedPorts::lastCounters().packetsGiven, 75);
        const QList<qlonglong> reports = paced.reports();
        QVERIFY2(reports.size() >= 10, qPrintable(QString::number(reports.size())));
        for (int i = 1; i < reports.size(); ++i)
            QVERIFY2(reports[i] - reports[i - 1] > 200,
                     qPrintable(QString("%1 then %2").arg(reports[i - 1]).arg(reports[i])));
    }

    // A file starting at 30 s moves the clock 100 ms past its first packet and plays at once.
    void clockJumpsToALateStart()
    {
        PacedRun paced("start30.mp4");
        QVERIFY(paced.playToEnd());
        const QList<qlonglong> reports = paced.reports();
        QVERIFY(!reports.isEmpty());
        QVERIFY2(reports.first() >= 30100 && reports.first() < 30400,
                 qPrintable(QString::number(reports.first())));
    }

    // Raw H.264 at 25 fps: a 35 ms pause before each packet, on top of the clock. (A raw file has no
    // length, so it ends like a live stream once read: only what the pacer released before counts.)
    void rawH264PausesBeforeEachPacket()
    {
        PacedRun paced("clip6s.h264");
        QVERIFY(paced.playToEnd());
        QCOMPARE(paced.run.thread.getVideoPacketCount(), 150);
        QVERIFY2(paced.fake.sleeps[35] >= 40, qPrintable(QString::number(paced.fake.sleeps[35])));
        QCOMPARE(paced.fake.sleeps[34] + paced.fake.sleeps[36], 0);
    }

    // Paused, nothing is released; next() resumes from where the file was. On the real clock, so
    // that the pause comes while packets wait.
    void pauseHoldsAndNextResumes()
    {
        PacedRun paced("clip.mp4", false);
        paced.run.open();
        QTRY_VERIFY_WITH_TIMEOUT(!paced.reports().isEmpty() && paced.reports().last() >= 1000, kBound_ms);
        paced.run.thread.pause();
        QTest::qWait(300); // a packet already taken may still be handed over
        const int held = paced.reports().size();
        QTest::qWait(400);
        QCOMPARE(paced.reports().size(), held);
        paced.run.thread.next();
        QTRY_VERIFY_WITH_TIMEOUT(paced.run.finished == 1, kBound_ms);
        QVERIFY(paced.run.thread.wait(kBound_ms));
        QCoreApplication::processEvents();
        const QList<qlonglong> reports = paced.reports();
        QVERIFY(reports.size() > held);
        QVERIFY2(reports.last() >= 2500, qPrintable(QString::number(reports.last())));
        QCOMPARE(FreedPorts::lastCounters().packetsGiven, 75);
    }
};

QTEST_MAIN(FFmpegPacingTest)
#include "ffmpeg_pacing_test.moc"
