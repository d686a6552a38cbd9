// The stream thread against the RTSP test server on loopback: H.264 and H.265 go to the playback
// layer a whole picture at a time, MJPEG comes out as pictures; a wrong password, a refusing and a
// silent camera, a camera that vanishes or stalls; hardware names without a device; reopening the
// same thread object. No debug line of any of it may show the password.
#include "device_tools/video/rtspaddress.h"
#include "rtsptestserver.h"
#include "silentlistener.h"
#include "streamrun.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
constexpr int kBound_ms = 45000;
// Per colour channel, 0-255, over a still picture after two lossy codings.
constexpr double kMeanDifference = 16;
constexpr double kBandDifference = 40;

std::atomic<int> s_hookCalls { 0 };
std::mutex s_hookLock;
QVector<qint64> s_hookPackets;

void recordCpuDecodeRequest(FFmpegThread *thread)
{
    ++s_hookCalls;
    std::lock_guard<std::mutex> locker(s_hookLock);
    s_hookPackets.append(thread->getVideoPacketCount());
}

// Empty when the picture matches the reference within what compression leaves: the mean
// difference of the whole picture and of each band of 8 rows (a lost slice is a band).
QString pictureDifference(const QImage &picture, const QImage &reference)
{
    if (picture.size() != reference.size())
        return QStringLiteral("size %1x%2").arg(picture.width()).arg(picture.height());
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    double worstBand = 0;
    int worstRow = 0;
    for (int top = 0; top < a.height(); top += 8) {
        double band = 0;
        int samples = 0;
        for (int y = top; y < qMin(top + 8, a.height()); ++y) {
            const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                band += qAbs(qRed(left[x]) - qRed(right[x])) + qAbs(qGreen(left[x]) - qGreen(right[x]))
                    + qAbs(qBlue(left[x]) - qBlue(right[x]));
                samples += 3;
            }
        }
        total += band;
        if (band / samples > worstBand) {
            worstBand = band / samples;
            worstRow = top;
        }
    }
    const double mean = total / (3.0 * a.width() * a.height());
    if (mean <= kMeanDifference && worstBand <= kBandDifference)
        return QString();
    return QStringLiteral("mean difference %1, rows %2-%3: %4")
        .arg(mean)
        .arg(worstRow)
        .arg(worstRow + 7)
        .arg(worstBand);
}

// Compares every picture drawn with a reference; keeps the first that differs.
class ComparingTarget : public PlayLibRenderTarget
{
public:
    explicit ComparingTarget(const QImage &reference)
        : m_reference(reference)
    {
    }
    QSize targetPixelSize() const override { return {}; }
    void present(const QImage &picture) override
    {
        const QString difference = pictureDifference(picture, m_reference);
        std::lock_guard<std::mutex> locker(m_lock);
        ++m_presented;
        if (!difference.isEmpty() && m_firstDifference.isEmpty())
            m_firstDifference = QStringLiteral("picture %1: %2").arg(m_presented).arg(difference);
    }
    int presented() const
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_presented;
    }
    QString firstDifference() const
    {
        std::lock_guard<std::mutex> locker(m_lock);
        return m_firstDifference;
    }

private:
    const QImage m_reference;
    mutable std::mutex m_lock;
    int m_presented = 0;
    QString m_firstDifference;
};

} // namespace

class FFmpegThreadRtspTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void packetsGoToThePlaybackLayer_data();
    void packetsGoToThePlaybackLayer();
    void slicedPicturesDecodeWhole();
    void mjpegComesOutAsPictures_data();
    void mjpegComesOutAsPictures();
    void wrongPasswordFailsTheOpen();
    void closedPortFailsBeforeFFmpeg();
    void silentCameraAbortsTheOpen_data();
    void silentCameraAbortsTheOpen();
    void stopDuringAnOpenEndsAtOnce();
    void lostCameraAsksForARestart_data();
    void lostCameraAsksForARestart();
    void hardwareWithoutDeviceFallsBack_data();
    void hardwareWithoutDeviceFallsBack();
    void mjpegWithHardwareNameDecodesInSoftware();
    void unknownHardwareNameFailsTheOpen();
    void failedMjpegDecodesAskForSoftware();
    void pauseAndSeekLeaveALiveStreamAlone();
    void playOpensTheSameThreadAgain();
    void stopAtAnyMomentEndsCleanly();

private:
    std::unique_ptr<RtspTestServer> m_server;
};

void FFmpegThreadRtspTest::initTestCase()
{
    DebugLines::install();
    FreedPorts::install();
    m_server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), kUser, kPassword);
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

void FFmpegThreadRtspTest::cleanupTestCase()
{
    m_server.reset();
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(kPassword));
    const QStringList lines = DebugLines::all();
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(kPassword) && !line.contains(encoded), qPrintable(line));
    }
}

void FFmpegThreadRtspTest::packetsGoToThePlaybackLayer_data()
{
    QTest::addColumn<int>("stream");
    QTest::newRow("H.264") << 1;
    QTest::newRow("H.265") << 3;
}

void FFmpegThreadRtspTest::packetsGoToThePlaybackLayer()
{
    QFETCH(int, stream);
    StreamRun run(m_server->url(1, stream));
    const int freed = FreedPorts::count();
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 50 && run.target.presented > 0, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.started.load(), 1);
    QCOMPARE(run.errors.load(), 0);
    QCOMPARE(run.finished.load(), 1);
    QCOMPARE(run.images(), 0);
    QCOMPARE(FreedPorts::count(), freed + 1);
    const PlayLibCounters counters = FreedPorts::lastCounters();
    // One input per picture: the slices of one go in together, and the last one is still held.
    QVERIFY(counters.packetsGiven > 0 && counters.packetsGiven < run.thread.getVideoPacketCount());
    QVERIFY(counters.picturesDecoded > 0);
}

// A camera that sends each slice of a key picture behind its own parameter sets: every picture
// drawn while a still picture plays (50 at least), and a snapshot of it, show that picture.
// (FFmpeg's H.264 decoder with slice threads reports no error for a lone slice: it draws it over a
// picture that is otherwise empty, and the pictures that follow build on that.)
void FFmpegThreadRtspTest::slicedPicturesDecodeWhole()
{
    RtspTestServer sliced(QStringLiteral("127.0.0.3"), kUser, kPassword);
    sliced.setSlices(4);
    QVERIFY2(sliced.start(), qPrintable(sliced.error()));
    QTemporaryDir folder;
    const QString reference = folder.filePath("reference.png");
    const QString snapshot = folder.filePath("snapshot.jpg");
    QVERIFY(RtspTestServer::writeStillPicture(reference));
    ComparingTarget target { QImage(reference) };
    StreamRun still(sliced.url(3, 1));
    still.thread.renderWindow = &target;
    still.open();
    // 50 pictures (2 s at 25 fps; longer on a loaded machine) compared one by one.
    QTRY_VERIFY_WITH_TIMEOUT(target.presented() >= 50, kBound_ms);
    QTRY_VERIFY_WITH_TIMEOUT(still.thread.snapEx(snapshot), kBound_ms);
    QVERIFY(still.end(kBound_ms));
    QVERIFY2(target.firstDifference().isEmpty(), qPrintable(target.firstDifference()));
    const QString difference = pictureDifference(QImage(snapshot), QImage(reference));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void FFmpegThreadRtspTest::mjpegComesOutAsPictures_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("every picture") << 1;
    QTest::newRow("one in three") << 3;
}

void FFmpegThreadRtspTest::mjpegComesOutAsPictures()
{
    QFETCH(int, interval);
    StreamRun run(m_server->url(1, 2));
    run.thread.setInterval(interval);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.images() >= 10, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
    QCOMPARE(run.restarts.load(), 0);
    for (const QSize &size : run.imageSizes())
        QCOMPARE(size, QSize(640, 360));
    QCOMPARE(qint64(run.images()), run.thread.getVideoPacketCount() / interval);
    QVERIFY(run.thread.IsMjpegFormat() || !run.thread.isRunning());
}

void FFmpegThreadRtspTest::wrongPasswordFailsTheOpen()
{
    StreamRun run(m_server->url(1, 1, QStringLiteral("wrong")));
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.started.load(), 0);
    QCOMPARE(run.errors.load(), 1);
    QCOMPARE(run.finished.load(), 1);
}

void FFmpegThreadRtspTest::closedPortFailsBeforeFFmpeg()
{
    const RtspAddress address(kUser, kPassword, QStringLiteral("127.0.0.2"), ClosedPort("127.0.0.2"), 1, 1);
    StreamRun run(address.url());
    run.thread.setCheckConn(true);
    const int attempts = FFmpegThread::openAttempts();
    const int lines = DebugLines::count("connect error");
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 1);
    QCOMPARE(DebugLines::count("connect error"), lines + 1);
    QCOMPARE(FFmpegThread::openAttempts(), attempts);
}

// HTTP gets no socket time-out of FFmpeg's: only the check time or the stop can end its open.
static QString silentAddress(const QString &scheme, quint16 port)
{
    if (scheme == QLatin1String("http"))
        return QStringLiteral("http://127.0.0.2:%1/media/live/1/1").arg(port);
    return RtspAddress(kUser, kPassword, QStringLiteral("127.0.0.2"), port, 1, 1).url();
}

void FFmpegThreadRtspTest::silentCameraAbortsTheOpen_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("rtsp") << "rtsp";
    QTest::newRow("http") << "http";
}

void FFmpegThreadRtspTest::silentCameraAbortsTheOpen()
{
    QFETCH(QString, scheme);
    SilentListener silent(QStringLiteral("127.0.0.2"));
    StreamRun run(silentAddress(scheme, silent.port()));
    run.thread.setCheckTime(1000);
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 1);
    QCOMPARE(run.finished.load(), 1);
}

void FFmpegThreadRtspTest::stopDuringAnOpenEndsAtOnce()
{
    SilentListener silent(QStringLiteral("127.0.0.2"));
    StreamRun run(silentAddress(QStringLiteral("http"), silent.port()));
    run.thread.setCheckTime(3600000);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(silent.accepted() > 0, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.finished.load(), 1);
}

void FFmpegThreadRtspTest::lostCameraAsksForARestart_data()
{
    QTest::addColumn<bool>("kill");
    QTest::newRow("killed") << true;
    QTest::newRow("stalled") << false;
}

void FFmpegThreadRtspTest::lostCameraAsksForARestart()
{
    QFETCH(bool, kill);
    RtspTestServer camera(QStringLiteral("127.0.0.3"), kUser, kPassword);
    QVERIFY2(camera.start(), qPrintable(camera.error()));
    StreamRun run(camera.url(1, 1));
    run.thread.setReadTime(1000);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 10, kBound_ms);
    if (kill)
        camera.kill();
    else
        camera.pause();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.restarts.load(), 1);
    QCOMPARE(run.errors.load(), 0);
    QCOMPARE(run.finished.load(), 1);
    if (!kill)
        camera.resume();
}

void FFmpegThreadRtspTest::hardwareWithoutDeviceFallsBack_data()
{
    QTest::addColumn<QString>("hardware");
    QTest::newRow("dxva2") << "dxva2"; // never on Linux
    QTest::newRow("qsv") << "qsv"; // no Intel GPU here
}

void FFmpegThreadRtspTest::hardwareWithoutDeviceFallsBack()
{
    QFETCH(QString, hardware);
    StreamRun run(m_server->url(1, 1));
    run.thread.setHardware(hardware);
    const int lines = DebugLines::count("open the m_strHardware device error");
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 25 && run.target.presented > 0, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
    QCOMPARE(run.images(), 0);
    QCOMPARE(DebugLines::count("open the m_strHardware device error"), lines + 1);
    QCOMPARE(run.thread.getHardware(), hardware);
    const qint64 given = FreedPorts::lastCounters().packetsGiven; // a picture at a time
    QVERIFY(given > 0 && given < run.thread.getVideoPacketCount());
}

void FFmpegThreadRtspTest::mjpegWithHardwareNameDecodesInSoftware()
{
    StreamRun run(m_server->url(1, 2));
    run.thread.setHardware(QStringLiteral("dxva2"));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.images() >= 5, kBound_ms);
    QCOMPARE(run.thread.getHardware(), QStringLiteral("none"));
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
}

void FFmpegThreadRtspTest::unknownHardwareNameFailsTheOpen()
{
    StreamRun run(m_server->url(1, 1));
    run.thread.setHardware(QStringLiteral("nonsense"));
    const int lines = DebugLines::count("cannot support m_strHardware");
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 1);
    QCOMPARE(run.finished.load(), 1);
    QCOMPARE(DebugLines::count("cannot support m_strHardware"), lines + 1);
}

void FFmpegThreadRtspTest::failedMjpegDecodesAskForSoftware()
{
    FFmpegThread::setCpuDecodeHook(&recordCpuDecodeRequest);
    StreamRun run(m_server->url(1, 2));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.images() >= 3, kBound_ms);
    QVERIFY(!run.thread.getChangeHardwareFlag());
    // A name set after the open sends MJPEG down the hardware path, whose pictures then come out
    // of system memory: each decode counts as failed.
    run.thread.setHardware(QStringLiteral("dxva2"));
    QTRY_VERIFY_WITH_TIMEOUT(s_hookCalls >= 2, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    FFmpegThread::setCpuDecodeHook(nullptr);
    QVERIFY(run.thread.getChangeHardwareFlag());
    QCOMPARE(run.thread.getChangeHardwareName(), QStringLiteral("none"));
    std::lock_guard<std::mutex> locker(s_hookLock);
    for (int i = 1; i < s_hookPackets.size(); ++i)
        QCOMPARE(s_hookPackets.at(i) - s_hookPackets.at(i - 1), qint64(30));
}

void FFmpegThreadRtspTest::pauseAndSeekLeaveALiveStreamAlone()
{
    StreamRun run(m_server->url(1, 1));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 5, kBound_ms);
    run.thread.pause();
    run.thread.setPosition(1000);
    QVERIFY(!run.thread.getIsPause());
    const qint64 packets = run.thread.getVideoPacketCount();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= packets + 25, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
}

void FFmpegThreadRtspTest::playOpensTheSameThreadAgain()
{
    StreamRun run(m_server->url(1, 2));
    for (int round = 1; round <= 3; ++round) {
        const int before = run.images();
        run.open();
        QTRY_VERIFY_WITH_TIMEOUT(run.started == round && run.images() >= before + 3, kBound_ms);
        QCOMPARE(run.thread.getVideoWidth(), 640);
        QCOMPARE(run.thread.getVideoHeight(), 360);
        QVERIFY(run.thread.getIsOk());
        QVERIFY(run.end(kBound_ms));
        QCOMPARE(run.started.load(), round);
        QCOMPARE(run.finished.load(), round);
        // Every field back at its default for the next open.
        QCOMPARE(run.thread.getVideoWidth(), 640);
        QCOMPARE(run.thread.getVideoHeight(), 480);
        QVERIFY(!run.thread.getIsOk());
        QVERIFY(!run.thread.getIsStop());
        QVERIFY(!run.thread.getIsPause());
    }
    QCOMPARE(run.errors.load(), 0);
}

void FFmpegThreadRtspTest::stopAtAnyMomentEndsCleanly()
{
    // Stops land in the probe, the open, the decoder set-up and the read loop.
    StreamRun run(m_server->url(1, 1));
    run.thread.setCheckConn(true);
    const int delays_ms[] = { 0, 1, 5, 20, 50, 100, 200, 400, 800 };
    int rounds = 0;
    for (int delay_ms : delays_ms) {
        for (const QString &url : { m_server->url(1, 1), m_server->url(1, 2) }) {
            run.thread.setUrl(url);
            run.open();
            QTest::qWait(delay_ms);
            QVERIFY(run.end(kBound_ms));
            QCOMPARE(run.finished.load(), ++rounds);
        }
    }
}

QTEST_MAIN(FFmpegThreadRtspTest)
#include "ffmpeg_thread_rtsp_test.moc"
