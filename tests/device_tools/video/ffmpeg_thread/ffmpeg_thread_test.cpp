// The stream thread without a camera: address parsing, probe target, open options, the hardware
// table and the time-stamp shift; then media files with pictures, rotation, size changes, the end
// of a file with and without repeat, and a capture device that cannot be opened.
#include "mediafixtures.h"
#include "streamrun.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libswresample/swresample.h>
}

namespace {

constexpr int kBound_ms = 45000;

} // namespace

class FFmpegThreadTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setUrlFlags_data();
    void setUrlFlags();
    void probeTarget_data();
    void probeTarget();
    void openOptions_data();
    void openOptions();
    void setOptionKeysGiveWayToTheFixedOnes();
    void hardwareTable_data();
    void hardwareTable();
    void hwGetFormatTakesOnlyTheWantedFormat();
    void startTimeShift_data();
    void startTimeShift();
    void emptyAddressFailsTheOpen();
    void displayRotation_data();
    void displayRotation();
    void rotatedMjpegComesOutTurned();
    void sizeChangeAsksForARestartAndReadsOn();
    void fileEndsWithoutRepeat();
    void fileRepeatsFromTheStart();
    void pacedFilePlaysThrough();
    void deviceThatCannotOpen();
    void longAudioFrameStaysInTheBuffer();
};

void FFmpegThreadTest::initTestCase()
{
    DebugLines::install();
    FreedPorts::install();
}

void FFmpegThreadTest::setUrlFlags_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("device");
    QTest::addColumn<QSize>("size");

    const QSize standard(640, 480);
    QTest::newRow("rtsp") << "rtsp://127.0.0.2/media/live/1/1"
                          << "rtsp://127.0.0.2/media/live/1/1" << true << false << standard;
    QTest::newRow("RTMP capitals") << "RTMP://127.0.0.2/live/s"
                                   << "RTMP://127.0.0.2/live/s" << true << false << standard;
    QTest::newRow("http") << "http://127.0.0.2/a.mp4"
                          << "http://127.0.0.2/a.mp4" << true << false << standard;
    QTest::newRow("file") << "/tmp/a.mp4"
                          << "/tmp/a.mp4" << false << false << standard;
    QTest::newRow("device name") << "video=Camera|1280x720|25"
                                 << "video=Camera" << false << true << QSize(1280, 720);
    QTest::newRow("dev path") << "/dev/video0|320x240"
                              << "/dev/video0" << false << true << QSize(320, 240);
    QTest::newRow("VIDEO is no device") << "VIDEO=Camera|1280x720"
                                        << "VIDEO=Camera|1280x720" << false << false << standard;
    QTest::newRow("no x keeps the size") << "video=Cam|720p|25"
                                         << "video=Cam|720p|25" << false << true << standard;
    QTest::newRow("x only in the name") << "video=Box|720|25"
                                        << "video=Box" << false << true << standard;
}

void FFmpegThreadTest::setUrlFlags()
{
    QFETCH(QString, url);
    FFmpegThread thread;
    thread.setUrl(url);
    QTEST(thread.getUrl(), "address");
    QTEST(thread.getIsLive(), "live");
    QTEST(thread.getIsDevice(), "device");
    QTEST(QSize(thread.getVideoWidth(), thread.getVideoHeight()), "size");
}

void FFmpegThreadTest::probeTarget_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("credentials and port") << "rtsp://admin:secret@192.168.1.20:8554/media/live/1/1"
                                          << "192.168.1.20" << 8554;
    QTest::newRow("nothing") << "rtsp://192.168.1.20/media/live/1/1"
                             << "192.168.1.20" << 554;
    QTest::newRow("port only") << "rtsp://192.168.1.20:10554/media/live/1/1"
                               << "192.168.1.20" << 10554;
    QTest::newRow("user without colon") << "rtsp://admin@192.168.1.20:8554/x"
                                        << "192.168.1.20" << 8554;
    QTest::newRow("password like an address") << "rtsp://admin:10.0.0.1%3A99@192.168.1.20:8554/x"
                                              << "192.168.1.20" << 8554;
    QTest::newRow("password with colons, no port") << "rtsp://admin:a:b:c@192.168.1.20/x"
                                                   << "192.168.1.20" << 554;
}

void FFmpegThreadTest::probeTarget()
{
    QFETCH(QString, url);
    QString host;
    int port = 0;
    FFmpegThread::probeTarget(url, &host, &port);
    QTEST(host, "host");
    QTEST(port, "port");
}

void FFmpegThreadTest::openOptions_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QString common = QStringLiteral("buffer_size,rtsp_transport,max_delay,threads");
    QTest::newRow("rtsp") << "rtsp://127.0.0.2/media/live/1/1" << (common + ",timeout").split(',')
                          << QStringList { "video_size", "framerate" };
    QTest::newRow("RTSP capitals") << "RTSP://127.0.0.2/x" << QStringList { "timeout" } << QStringList {};
    QTest::newRow("rtmp") << "rtmp://127.0.0.2/live/s" << common.split(',') << QStringList { "timeout" };
    QTest::newRow("http") << "http://127.0.0.2/a.mp4" << common.split(',') << QStringList { "timeout" };
    QTest::newRow("file") << "/tmp/a.mp4" << common.split(',') << QStringList { "timeout", "video_size" };
    QTest::newRow("device") << "video=Camera|1280x720|25" << QStringList { "video_size", "framerate" }
                            << QStringList { "timeout" };
}

void FFmpegThreadTest::openOptions()
{
    QFETCH(QString, url);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    FFmpegThread thread;
    thread.setHardware(QStringLiteral("dxva2"));
    thread.setUrl(url);
    thread.initOption();
    const QMap<QString, QString> options = thread.getOptions();
    for (const QString &key : present)
        QVERIFY2(options.contains(key), qPrintable(key));
    for (const QString &key : absent)
        QVERIFY2(!options.contains(key), qPrintable(key));
    if (options.contains("timeout"))
        QCOMPARE(options.value("timeout"), QStringLiteral("3000000"));
    if (thread.getIsDevice()) {
        QCOMPARE(options.value("video_size"), QStringLiteral("1280x720"));
        QCOMPARE(options.value("framerate"), QStringLiteral("25"));
        QCOMPARE(thread.getHardware(), QStringLiteral("none"));
    } else {
        QCOMPARE(thread.getHardware(), QStringLiteral("dxva2"));
    }
    QVERIFY(thread.getCallback());
}

void FFmpegThreadTest::setOptionKeysGiveWayToTheFixedOnes()
{
    FFmpegThread thread;
    thread.setUrl(QStringLiteral("rtsp://127.0.0.2/media/live/1/1"));
    thread.setTransport(QStringLiteral("udp"));
    thread.setOption("rtsp_transport", "http");
    thread.setOption("timeout", "1");
    thread.setOption("user_agent", "probe");
    thread.initOption();
    const QMap<QString, QString> options = thread.getOptions();
    QCOMPARE(options.value("rtsp_transport"), QStringLiteral("udp"));
    QCOMPARE(options.value("timeout"), QStringLiteral("3000000"));
    QCOMPARE(options.value("user_agent"), QStringLiteral("probe"));
}

void FFmpegThreadTest::hardwareTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("format");

    QTest::newRow("vdpau") << "vdpau" << true << int(AV_PIX_FMT_VDPAU);
    QTest::newRow("cuda") << "cuda" << true << int(AV_PIX_FMT_NONE);
    QTest::newRow("vaapi") << "vaapi" << true << int(AV_PIX_FMT_VAAPI);
    QTest::newRow("dxva2") << "dxva2" << true << int(AV_PIX_FMT_DXVA2_VLD);
    QTest::newRow("videotoolbox") << "videotoolbox" << true << int(AV_PIX_FMT_VIDEOTOOLBOX);
    QTest::newRow("d3d11va") << "d3d11va" << true << int(AV_PIX_FMT_D3D11);
    QTest::newRow("drm") << "drm" << false << int(AV_PIX_FMT_NONE);
    QTest::newRow("vulkan") << "vulkan" << false << int(AV_PIX_FMT_NONE);
    QTest::newRow("nonsense") << "nonsense" << false << int(AV_PIX_FMT_NONE);
}

void FFmpegThreadTest::hardwareTable()
{
    QFETCH(QString, name);
    AVPixelFormat format = AV_PIX_FMT_YUV420P;
    QTEST(FFmpegThread::hardwarePixelFormat(name, &format), "supported");
    QTEST(int(format), "format");
}

void FFmpegThreadTest::hwGetFormatTakesOnlyTheWantedFormat()
{
    AVCodecContext *context = avcodec_alloc_context3(nullptr);
    QVERIFY(context);
    AVPixelFormat wanted = AV_PIX_FMT_VAAPI;
    context->opaque = &wanted;
    const AVPixelFormat offered[] = { AV_PIX_FMT_YUV420P, AV_PIX_FMT_VAAPI, AV_PIX_FMT_NONE };
    QCOMPARE(FFmpegThread::hwGetFormat(context, offered), AV_PIX_FMT_VAAPI);
    wanted = AV_PIX_FMT_DXVA2_VLD;
    QCOMPARE(FFmpegThread::hwGetFormat(context, offered), AV_PIX_FMT_NONE);
    QVERIFY(DebugLines::count("Failed to get HW surface format") >= 1);
    wanted = AV_PIX_FMT_NONE; // the CUDA case: nothing is ever chosen
    QCOMPARE(FFmpegThread::hwGetFormat(context, offered), AV_PIX_FMT_NONE);
    avcodec_free_context(&context);
}

void FFmpegThreadTest::startTimeShift_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("pts");
    QTest::addColumn<qint64>("dts");
    QTest::addColumn<qint64>("shiftedPts");
    QTest::addColumn<qint64>("shiftedDts");

    const qint64 none = AV_NOPTS_VALUE;
    // A B-frame stream's decoding time lies below the presentation time: both move alike.
    QTest::newRow("5000000 shifts") << qint64(5000000) << qint64(5003600) << qint64(5000000) << qint64(3600)
                                    << qint64(0);
    QTest::newRow("no decoding time takes the presentation time")
        << qint64(5000000) << qint64(5003600) << none << qint64(3600) << qint64(3600);
    QTest::newRow("1000000 does not")
        << qint64(1000000) << qint64(1003600) << qint64(1000000) << qint64(1003600) << qint64(1000000);
    QTest::newRow("no time stays without") << qint64(5000000) << none << none << none << none;
    QTest::newRow("no start time") << none << qint64(3600) << qint64(3600) << qint64(3600) << qint64(3600);
}

void FFmpegThreadTest::startTimeShift()
{
    QFETCH(qint64, start);
    AVPacket *packet = av_packet_alloc();
    QFETCH(qint64, pts);
    QFETCH(qint64, dts);
    packet->pts = pts;
    packet->dts = dts;
    FFmpegThread::shiftStartTime(packet, start);
    const qint64 shiftedPts = packet->pts;
    const qint64 shiftedDts = packet->dts;
    av_packet_free(&packet);
    QTEST(shiftedPts, "shiftedPts");
    QTEST(shiftedDts, "shiftedDts");
}

void FFmpegThreadTest::emptyAddressFailsTheOpen()
{
    StreamRun run { QString() };
    const int attempts = FFmpegThread::openAttempts();
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 1);
    QCOMPARE(run.finished.load(), 1);
    QCOMPARE(FFmpegThread::openAttempts(), attempts);
}

void FFmpegThreadTest::displayRotation_data()
{
    QTest::addColumn<double>("matrixAngle"); // what av_display_rotation_get reads from the matrix
    QTest::addColumn<int>("rotation");

    QTest::newRow("tagged rotate 90") << -90.0 << 90;
    QTest::newRow("tagged rotate 270") << 90.0 << 270;
    QTest::newRow("upside down") << -180.0 << 180;
    QTest::newRow("none") << 0.0 << 0;
}

void FFmpegThreadTest::displayRotation()
{
    QFETCH(double, matrixAngle);
    AVFormatContext *context = avformat_alloc_context();
    AVStream *stream = avformat_new_stream(context, nullptr);
    QVERIFY(stream);
    QCOMPARE(FFmpegThread::displayRotation(stream), 0);
    auto *matrix = reinterpret_cast<int32_t *>(
        av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
    QVERIFY(matrix);
    // Which way the setter turns has changed between FFmpeg versions; the reading is what counts.
    av_display_rotation_set(matrix, -matrixAngle);
    if (std::lround(av_display_rotation_get(matrix)) != std::lround(matrixAngle))
        av_display_rotation_set(matrix, matrixAngle);
    QCOMPARE(std::lround(av_display_rotation_get(matrix)), std::lround(matrixAngle));
    const int rotation = FFmpegThread::displayRotation(stream);
    avformat_free_context(context);
    QTEST(rotation, "rotation");
}

void FFmpegThreadTest::rotatedMjpegComesOutTurned()
{
    // FFmpeg 5.1's stream copy stores the fixture's "rotate=90" as a counter-clockwise matrix of
    // +90 degrees, which reads back as a quarter turn the other way.
    StreamRun run(MediaFixture("rotate90.mov"));
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
    QVERIFY(run.images() > 0);
    for (const QSize &size : run.imageSizes())
        QCOMPARE(size, QSize(240, 320));
    for (int rotation : run.imageRotations())
        QCOMPARE(rotation, 270);
}

void FFmpegThreadTest::sizeChangeAsksForARestartAndReadsOn()
{
    StreamRun run(MediaFixture("size_change.mjpeg"));
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
    QVERIFY(run.restarts > 0);
    // Every picture handed out has the size the stream opened with; the first restart came with
    // the first larger picture and the thread went on reading after it.
    QVERIFY(run.images() > 0);
    for (const QSize &size : run.imageSizes())
        QCOMPARE(size, QSize(320, 240));
    QCOMPARE(run.packetsAtFirstRestart.load(), qint64(run.images() + 1));
    QVERIFY(run.thread.getVideoPacketCount() > run.packetsAtFirstRestart);
}

void FFmpegThreadTest::fileEndsWithoutRepeat()
{
    StreamRun run(MediaFixture("clip.mp4"));
    const int freed = FreedPorts::count();
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.started.load(), 1);
    QCOMPARE(run.errors.load(), 0);
    QCOMPARE(run.finished.load(), 1);
    QCOMPARE(run.fileLength.load(), 3000LL);
    QCOMPARE(run.images(), 0);
    QCOMPARE(FreedPorts::count(), freed + 1);
    QCOMPARE(FreedPorts::lastCounters().packetsGiven, run.thread.getVideoPacketCount());
    QCOMPARE(run.thread.getVideoPacketCount(), 75);
}

void FFmpegThreadTest::fileRepeatsFromTheStart()
{
    StreamRun run(MediaFixture("clip.mp4"));
    run.thread.setPlayRepeat(true);
    const int repeats = DebugLines::count(" repeat ");
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(DebugLines::count(" repeat ") >= repeats + 2, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
    QVERIFY(run.thread.getVideoPacketCount() >= 2 * 75);
}

void FFmpegThreadTest::pacedFilePlaysThrough()
{
    StreamRun run(MediaFixture("clip.mp4"));
    run.thread.setImageFlag(FFmpegThread::ImageFlag_FastBilinear);
    std::atomic<qlonglong> position { -1 };
    QObject::connect(
        &run.thread, &FFmpegThread::filePositionReceive, &run.thread,
        [&position](qlonglong ms) { position = ms; }, Qt::DirectConnection);
    run.open();
    // The pacers start from the owner's event loop and release the packets at the file's pace.
    QTRY_VERIFY_WITH_TIMEOUT(run.finished == 1, kBound_ms);
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 0);
    QCOMPARE(FreedPorts::lastCounters().packetsGiven, 75);
    QVERIFY(position > 0 && position <= 3000);
}

void FFmpegThreadTest::deviceThatCannotOpen()
{
    StreamRun run(QStringLiteral("/dev/quorvex-no-such-camera|1280x720|25"));
    const int attempts = FFmpegThread::openAttempts();
    run.open();
    QVERIFY(run.thread.wait(kBound_ms));
    QCOMPARE(run.errors.load(), 1);
    QCOMPARE(run.finished.load(), 1);
    QCOMPARE(FFmpegThread::openAttempts(), attempts + 1);
    QVERIFY(DebugLines::count("open input error") >= 1);
}

// A frame of 100000 mono samples gives more stereo bytes than the output buffer holds: the
// conversion fills the buffer and no more (an overrun is caught under ASan and by the guard).
void FFmpegThreadTest::longAudioFrameStaysInTheBuffer()
{
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext *resampler = nullptr;
    QCOMPARE(swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, 8000, &mono, AV_SAMPLE_FMT_S16, 8000,
                                 0, nullptr),
             0);
    std::unique_ptr<SwrContext, void (*)(SwrContext *)> owner(resampler, [](SwrContext *s) { swr_free(&s); });
    QCOMPARE(swr_init(resampler), 0);

    std::unique_ptr<AVFrame, void (*)(AVFrame *)> frame(av_frame_alloc(),
                                                        [](AVFrame *f) { av_frame_free(&f); });
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = 8000;
    frame->nb_samples = 100000;
    QCOMPARE(av_channel_layout_copy(&frame->ch_layout, &mono), 0);
    QCOMPARE(av_frame_get_buffer(frame.get(), 0), 0);
    std::fill_n(frame->data[0], 100000 * 2, uint8_t(0x11));

    const int size = FFmpegThread::audioBufferBytes();
    QCOMPARE(size, 288000);
    std::vector<uint8_t> buffer(size_t(size) + 64, 0xAB);
    const int written = FFmpegThread::convertAudio(resampler, frame.get(), buffer.data());
    QCOMPARE(written, size);
    QVERIFY(std::all_of(buffer.begin() + size, buffer.end(), [](uint8_t b) { return b == 0xAB; }));
}

QTEST_MAIN(FFmpegThreadTest)
#include "ffmpeg_thread_test.moc"
