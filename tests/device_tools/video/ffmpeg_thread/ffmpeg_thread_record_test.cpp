// Recording, snapshots and audio output of the stream thread against the RTSP test server on
// loopback: every recorded file is probed and decoded by FFmpeg's own tools; audio goes to a sink
// that keeps what it is given.
#include "device_tools/video/audiosink.h"
#include "device_tools/video/playlib/playlibnal.h"
#include "mediafixtures.h"
#include "mediaprobe.h"
#include "rtsptestserver.h"
#include "streamrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include <csignal>
#include <sys/resource.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
constexpr int kBound_ms = 45000;

QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput() + process.readAllStandardError();
}

bool firstVideoPacketIsKey(const QString &file)
{
    int code = 0;
    const QByteArray out = runTool(QStringLiteral("ffprobe"),
                                   { "-v", "error", "-select_streams", "v", "-show_packets",
                                     "-read_intervals", "%+#1", "-of", "json", file },
                                   &code);
    const QJsonArray packets = QJsonDocument::fromJson(out).object().value("packets").toArray();
    return !packets.isEmpty() && packets.first().toObject().value("flags").toString().contains('K');
}

// Presentation and decoding time of each video packet of the file, in file order.
QVector<QPair<qint64, qint64>> videoPacketTimes(const QString &file)
{
    int code = 0;
    const QByteArray out = runTool(
        QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v", "-show_entries", "packet=pts,dts", "-of", "json", file },
        &code);
    QVector<QPair<qint64, qint64>> times;
    for (const QJsonValue &packet : QJsonDocument::fromJson(out).object().value("packets").toArray())
        times.append({ qint64(packet.toObject().value("pts").toDouble(-1)),
                       qint64(packet.toObject().value("dts").toDouble(-1)) });
    return times;
}

// Presentation times of the file's decoded video pictures, in the order the decoder shows them.
QVector<qint64> shownPictureTimes(const QString &file)
{
    int code = 0;
    const QByteArray out = runTool(
        QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v", "-show_entries", "frame=pts", "-of", "json", file }, &code);
    QVector<qint64> times;
    for (const QJsonValue &frame : QJsonDocument::fromJson(out).object().value("frames").toArray())
        times.append(qint64(frame.toObject().value("pts").toDouble(-1)));
    return times;
}

// Everything ffmpeg says at error level while decoding the whole file, and every two video packets
// of one presentation time; empty when it decodes clean. The pictures keep the file's own times:
// rounded to the nominal frame rate, two pictures less than a frame apart would collide.
QByteArray errorLevelLog(const QString &file)
{
    int code = 0;
    QByteArray log = runTool(QStringLiteral("ffmpeg"),
                             { "-nostdin", "-v", "error", "-i", file, "-fps_mode", "passthrough",
                               "-enc_time_base", "-1", "-f", "null", "-" },
                             &code);
    log = code == 0 ? log.trimmed() : "exit " + QByteArray::number(code) + ": " + log;
    const QVector<QPair<qint64, qint64>> times = videoPacketTimes(file);
    QHash<qint64, int> packetAt;
    for (int i = 0; i < times.size(); ++i) {
        const auto earlier = packetAt.constFind(times[i].first);
        if (earlier != packetAt.constEnd())
            log += QStringLiteral("\nvideo packets %1 (dts %2) and %3 (dts %4) both at pts %5")
                       .arg(*earlier)
                       .arg(times[*earlier].second)
                       .arg(i)
                       .arg(times[i].second)
                       .arg(times[i].first)
                       .toUtf8();
        else
            packetAt.insert(times[i].first, i);
    }
    return log.trimmed();
}

// The NAL unit type of the first slice of the file's first video packet, or -1.
int firstSliceTypeOf(const QString &file)
{
    AVFormatContext *input = nullptr;
    if (avformat_open_input(&input, file.toUtf8().constData(), nullptr, nullptr) < 0)
        return -1;
    int type = -1;
    AVPacket *packet = av_packet_alloc();
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    while (video >= 0 && packet && av_read_frame(input, packet) >= 0) {
        const bool found = packet->stream_index == video;
        if (found) {
            const AVCodecParameters *parameters = input->streams[video]->codecpar;
            const QByteArray extradata(reinterpret_cast<const char *>(parameters->extradata),
                                       parameters->extradata_size);
            type = PlayLibNal::firstSliceType(
                QByteArray(reinterpret_cast<const char *>(packet->data), packet->size), parameters->codec_id,
                PlayLibNal::lengthSize(parameters->codec_id, extradata));
        }
        av_packet_unref(packet);
        if (found)
            break;
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    return type;
}

// For each key-frame packet of the file's H.264 stream, the number of IDR slice NAL units in it;
// *videoPackets: all video packets.
QVector<int> idrSlicesOfKeyPackets(const QString &file, int *videoPackets)
{
    *videoPackets = 0;
    QVector<int> counts;
    AVFormatContext *input = nullptr;
    if (avformat_open_input(&input, file.toUtf8().constData(), nullptr, nullptr) < 0)
        return counts;
    const int video = avformat_find_stream_info(input, nullptr) >= 0
        ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
        : -1;
    const AVCodecParameters *parameters = video >= 0 ? input->streams[video]->codecpar : nullptr;
    // MP4 keeps length-prefixed NAL units; the prefix size is in the avcC record.
    const int prefix = parameters && parameters->extradata_size > 4 && parameters->extradata[0] == 1
        ? (parameters->extradata[4] & 3) + 1
        : 0;
    AVPacket *packet = av_packet_alloc();
    while (prefix > 0 && packet && av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == video)
            ++*videoPackets;
        if (packet->stream_index == video && (packet->flags & AV_PKT_FLAG_KEY)) {
            int idr = 0;
            for (int at = 0; at + prefix < packet->size;) {
                int length = 0;
                for (int k = 0; k < prefix; ++k)
                    length = (length << 8) | packet->data[at + k];
                idr += (packet->data[at + prefix] & 0x1F) == 5 ? 1 : 0;
                at += prefix + length;
            }
            counts.append(idr);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    return counts;
}

QJsonObject streamOf(const QJsonObject &probed, const QString &type)
{
    for (const QJsonValue &stream : probed.value("streams").toArray()) {
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    }
    return {};
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    QStringList files;
    QDir dir(folder);
    for (const QString &day : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &name : QDir(dir.filePath(day)).entryList({ pattern }, QDir::Files, QDir::Name))
            files.append(QStringLiteral("%1/%2/%3").arg(folder, day, name));
    }
    for (const QString &name : dir.entryList({ pattern }, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

// What the test sinks were given, over all of them.
struct SinkLog
{
    std::atomic<int> created { 0 };
    std::atomic<int> rate { 0 };
    std::atomic<int> bytesPerSample { 0 };
    std::atomic<int> channels { 0 };
    std::atomic<qint64> bytes { 0 };
    std::atomic<bool> oddWrite { false };
    std::atomic<int> volume_percent { -1 };
    bool refuse = false;
};
SinkLog s_sink;

class TestSink : public AudioSink
{
public:
    bool open(int sampleRate, int bytesPerSample, int channels) override
    {
        ++s_sink.created;
        s_sink.rate = sampleRate;
        s_sink.bytesPerSample = bytesPerSample;
        s_sink.channels = channels;
        return !s_sink.refuse;
    }
    void write(const char *, qint64 size) override
    {
        s_sink.bytes += size;
        if (size % 4 != 0)
            s_sink.oddWrite = true;
    }
    void setVolume(qreal volume) override { s_sink.volume_percent = qRound(volume * 100); }
};

void resetSink(bool refuse)
{
    s_sink.created = 0;
    s_sink.rate = 0;
    s_sink.bytes = 0;
    s_sink.oddWrite = false;
    s_sink.volume_percent = -1;
    s_sink.refuse = refuse;
}

// The largest step between the video's presentation times, in order, in seconds; -1 without a
// time base.
double largestShownStep_s(const QString &file, const QJsonObject &video)
{
    const QStringList timeBase = video.value("time_base").toString().split('/');
    if (timeBase.size() != 2)
        return -1;
    const double unit_s = timeBase[0].toDouble() / timeBase[1].toDouble();
    QVector<qint64> shown;
    for (const QPair<qint64, qint64> &times : videoPacketTimes(file))
        shown.append(times.first);
    std::sort(shown.begin(), shown.end());
    qint64 largest = 0;
    for (int i = 1; i < shown.size(); ++i)
        largest = std::max(largest, shown[i] - shown[i - 1]);
    return largest * unit_s;
}

} // namespace

class FFmpegThreadRecordTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordsOneMp4_data();
    void recordsOneMp4();
    void recordingsFromTheOpenKeepTheirLength();
    void rotatesToNewFiles();
    void multiSliceKeyFramesKeepEverySlice();
    void recordingsStartAtTheFirstKeyPicture();
    void bFrameStreamsRecordWhole();
    void bFrameRecordingsKeepEveryTime_data();
    void bFrameRecordingsKeepEveryTime();
    void openGopRecordingsLeaveOutUndecodablePictures();
    void timeLineFollowsTheCamera_data();
    void timeLineFollowsTheCamera();
    void longKeyPictureIntervalsStartAtAKeyPicture();
    void failedWriteEndsTheRecording();
    void reopensContinueInNewFiles();
    void stopsAtTheSaveTime();
    void snapshots_data();
    void snapshots();
    void audioReachesTheSink_data();
    void audioReachesTheSink();
    void refusedDeviceLeavesVideoPlaying();
    void noAudioWhenSwitchedOff();
    void rtmpRecordsRawFiles_data();
    void rtmpRecordsRawFiles();

private:
    void checkMp4(const QString &file, const QString &videoCodec);
    void recordFromOpen(const QString &url, const QString &file, int wait_ms);
    void recordFromMidStream(StreamRun &run, const QString &file, int wait_ms);
    std::unique_ptr<RtspTestServer> m_server;
};

void FFmpegThreadRecordTest::initTestCase()
{
    DebugLines::install();
    FFmpegThread::setAudioSinkFactory([] { return std::make_unique<TestSink>(); });
    m_server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), kUser, kPassword);
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

void FFmpegThreadRecordTest::cleanupTestCase()
{
    m_server.reset();
}

void FFmpegThreadRecordTest::checkMp4(const QString &file, const QString &videoCodec)
{
    const QJsonObject probed = ProbeMedia(file);
    QVERIFY2(!probed.isEmpty(), qPrintable(file));
    const QJsonObject video = streamOf(probed, "video");
    QCOMPARE(video.value("codec_name").toString(), videoCodec);
    QCOMPARE(video.value("width").toInt(), 640);
    QCOMPARE(video.value("height").toInt(), 360);
    const QString errors = DecodeErrors(file);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY2(firstVideoPacketIsKey(file), qPrintable(file));
    // One whole picture per packet: never two pictures in one, never a picture that decodes to none.
    const QJsonObject counted = streamOf(ProbeMedia(file, { "-count_frames", "-count_packets" }), "video");
    QCOMPARE(counted.value("nb_read_frames").toString(), counted.value("nb_read_packets").toString());
}

// Opens the stream without recording and starts recording into file wait_ms after it plays: past
// the key picture that begins each session.
void FFmpegThreadRecordTest::recordFromMidStream(StreamRun &run, const QString &file, int wait_ms)
{
    run.thread.setFileName(file);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0 && run.thread.getVideoPacketCount() > 0, kBound_ms);
    QTest::qWait(wait_ms);
    run.thread.setSaveFile(true);
    run.thread.startSave();
}

// Records the stream from its open for wait_ms into file, and on until wait_ms of pictures (25 a
// second) were shown: a busy machine gets them later than the wall clock says. No write may be
// refused.
void FFmpegThreadRecordTest::recordFromOpen(const QString &url, const QString &file, int wait_ms)
{
    StreamRun run(url);
    run.thread.setSaveFile(true);
    run.thread.setFileName(file);
    run.open();
    // A first session of the test server's encoders may need long on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0 && run.thread.getVideoPacketCount() > 0, 2 * kBound_ms);
    QTest::qWait(wait_ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.target.presented >= wait_ms / 40, kBound_ms);
    QVERIFY(run.thread.getSaveFile());
    run.thread.stopSave();
    QVERIFY(run.end(kBound_ms));
}

void FFmpegThreadRecordTest::recordsOneMp4_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<int>("audioRate");
    QTest::newRow("H.264 with G.711") << 1 << "h264"
                                      << "pcm_alaw" << 8000;
    QTest::newRow("H.265 with AAC") << 3 << "hevc"
                                    << "aac" << 16000;
    QTest::newRow("MJPEG") << 2 << "mjpeg"
                           << "" << 0;
}

void FFmpegThreadRecordTest::recordsOneMp4()
{
    QFETCH(int, stream);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);
    QFETCH(int, audioRate);
    QTemporaryDir folder;
    const QString file = folder.filePath("one.mp4");
    StreamRun run(m_server->url(1, stream));
    run.thread.setSaveFile(true);
    run.thread.setFileName(file);
    // The camera takes each picture after the open (its first one when asked to play) and the
    // last one written before the stop: the file spans at most the time between the two.
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0 && run.thread.getVideoPacketCount() > 0, kBound_ms);
    QTest::qWait(5000);
    run.thread.stopSave();
    const double recorded_s = sinceOpen.elapsed() / 1000.0;
    QVERIFY(run.end(kBound_ms));
    checkMp4(file, videoCodec);
    const QJsonObject probed = ProbeMedia(file);
    const double duration = probed.value("format").toObject().value("duration").toString().toDouble();
    // A loaded machine (the sanitizer builds) writes what it has read, some pictures behind; its
    // last packet lasts up to 64 ms (1024 AAC samples at 16 kHz).
    QVERIFY2(
        duration >= 3.5 && duration <= recorded_s + 0.064,
        qPrintable(QStringLiteral("%1 s for %2 s from the open to the stop").arg(duration).arg(recorded_s)));
    const QJsonObject audio = streamOf(probed, "audio");
    QCOMPARE(audio.value("codec_name").toString(), audioCodec);
    if (audioRate > 0)
        QCOMPARE(audio.value("sample_rate").toString().toInt(), audioRate);
}

// A recording from the open spans the stream's first RTCP sync, where the demuxer may move the
// stream's times on: the file lasts as long as its pictures, audio with video, without a frozen gap.
void FFmpegThreadRecordTest::recordingsFromTheOpenKeepTheirLength()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("open.mp4");
    recordFromOpen(m_server->url(1, 1), file, 7000);
    if (QTest::currentTestFailed())
        return;
    checkMp4(file, "h264");
    const QByteArray decoded = errorLevelLog(file);
    QVERIFY2(decoded.isEmpty(), decoded.constData());
    const QJsonObject probed = ProbeMedia(file, { "-count_packets" });
    const QJsonObject video = streamOf(probed, "video");
    const double recorded_s
        = video.value("nb_read_packets").toString().toDouble() / 25; // 25 pictures a second
    QVERIFY2(recorded_s >= 6.0, qPrintable(QString::number(recorded_s)));
    for (const QString &type : { QStringLiteral("video"), QStringLiteral("audio") }) {
        const double seconds = streamOf(probed, type).value("duration").toString().toDouble();
        QVERIFY2(std::abs(seconds - recorded_s) <= 0.2,
                 qPrintable(QStringLiteral("%1 %2 s of %3 s").arg(type).arg(seconds).arg(recorded_s)));
    }
    const double largest_s = largestShownStep_s(file, video);
    QVERIFY2(largest_s >= 0 && largest_s < 0.5, qPrintable(QString::number(largest_s)));
}

void FFmpegThreadRecordTest::rotatesToNewFiles()
{
    QTemporaryDir folder;
    StreamRun run(m_server->url(1, 1));
    run.thread.setSaveFile(true);
    // Each file starts at a key picture (one a second): 3 s leave room for a loaded machine.
    run.thread.setSaveInterval(3);
    run.thread.setSavePath(folder.path());
    run.thread.setFileFlag(QStringLiteral("Ch2"));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0, kBound_ms);
    QTRY_VERIFY_WITH_TIMEOUT(filesIn(folder.path(), "Ch2_*.mp4").size() >= 3, kBound_ms);
    run.thread.stopSave();
    QVERIFY(run.end(kBound_ms));
    const QStringList files = filesIn(folder.path(), "Ch2_*.mp4");
    // A rotation within the same second reuses its name; the last file may be cut short.
    for (const QString &file : files.mid(0, 2))
        checkMp4(file, "h264");
}

// A camera that cuts each picture into four slices sends them as four packets of one time.
void FFmpegThreadRecordTest::multiSliceKeyFramesKeepEverySlice()
{
    RtspTestServer sliced(QStringLiteral("127.0.0.3"), kUser, kPassword);
    sliced.setSlices(4);
    QVERIFY2(sliced.start(), qPrintable(sliced.error()));
    QTemporaryDir folder;
    const QString file = folder.filePath("sliced.mp4");
    recordFromOpen(sliced.url(1, 1), file, 5000);
    if (QTest::currentTestFailed())
        return;
    checkMp4(file, "h264");
    int packets = 0;
    const QVector<int> slices = idrSlicesOfKeyPackets(file, &packets);
    // The stop may fall inside a picture: such a picture is left out, so every one kept is whole.
    const QStringList decodeAll = { "-v", "info", "-i", file, "-f", "null", "-" };
    QVERIFY2(slices.size() >= 2, qPrintable(QString::number(slices.size())));
    QStringList counts;
    for (int count : slices)
        counts << QString::number(count);
    QVERIFY2(slices.count(4) == slices.size(), qPrintable(counts.join(' ')));
    int code = 0;
    const QByteArray log = runTool(QStringLiteral("ffmpeg"), decodeAll, &code);
    QCOMPARE(code, 0);
    QByteArrayList concealed;
    for (const QByteArray &line : log.split('\n')) {
        if (line.contains("concealing") || line.contains("error"))
            concealed << line;
    }
    QVERIFY2(concealed.isEmpty(),
             (counts.join(' ').toUtf8() + " / " + QByteArray::number(packets) + " packets\n"
              + concealed.join('\n'))
                 .constData());
}

// Recordings begun well into a stream, and their continuations after a reopen, start at the next
// key picture, wherever the parameter sets come from: the H.265 stream sends them only in the SDP
// and in its first key picture, the sliced H.264 one before every IDR slice. Both run at once.
void FFmpegThreadRecordTest::recordingsStartAtTheFirstKeyPicture()
{
    RtspTestServer server(QStringLiteral("127.0.0.4"), kUser, kPassword);
    server.setSlices(4);
    server.setHeadersOnPlay(false);
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTemporaryDir folder;
    const struct
    {
        int stream;
        QString codec;
    } streams[] = { { 3, "hevc" }, { 1, "h264" } };
    std::vector<std::unique_ptr<StreamRun>> runs;
    for (const auto &stream : streams) {
        runs.push_back(std::make_unique<StreamRun>(server.url(1, stream.stream)));
        runs.back()->thread.setFileName(folder.filePath(QStringLiteral("cam%1.mp4").arg(stream.stream)));
        runs.back()->open();
    }
    // A busy machine gets the camera's pictures later than the wall clock says: each wait lasts
    // until its span of pictures (25 a second) has been shown since the wait began.
    std::vector<int> shown(runs.size());
    const auto markShown = [&] {
        for (size_t i = 0; i < runs.size(); ++i)
            shown[i] = runs[i]->target.presented;
    };
    markShown();
    for (const auto &run : runs)
        QTRY_VERIFY_WITH_TIMEOUT(run->started > 0, kBound_ms);
    QTest::qWait(2000);
    for (size_t i = 0; i < runs.size(); ++i)
        QTRY_VERIFY_WITH_TIMEOUT(runs[i]->target.presented >= shown[i] + 50, kBound_ms);
    markShown();
    for (const auto &run : runs) {
        run->thread.setSaveFile(true);
        run->thread.startSave();
    }
    QTest::qWait(12500);
    for (size_t i = 0; i < runs.size(); ++i)
        QTRY_VERIFY_WITH_TIMEOUT(runs[i]->target.presented >= shown[i] + 313, kBound_ms);
    for (const auto &run : runs)
        QVERIFY(run->end(kBound_ms));
    markShown();
    for (const auto &run : runs)
        run->open();
    for (const auto &run : runs)
        QTRY_VERIFY_WITH_TIMEOUT(run->started > 1, kBound_ms);
    QTest::qWait(3000);
    for (size_t i = 0; i < runs.size(); ++i)
        QTRY_VERIFY_WITH_TIMEOUT(runs[i]->target.presented >= shown[i] + 75, kBound_ms);
    for (const auto &run : runs) {
        run->thread.stopSave();
        QVERIFY(run->end(kBound_ms));
    }
    for (const auto &stream : streams) {
        const QString first = folder.filePath(QStringLiteral("cam%1.mp4").arg(stream.stream));
        const QString next = folder.filePath(QStringLiteral("cam%1_1.mp4").arg(stream.stream));
        // At most a key picture interval (1 s) lost at each start.
        for (const auto &file : { std::make_pair(first, 11.0), std::make_pair(next, 2.0) }) {
            checkMp4(file.first, stream.codec);
            const double seconds
                = streamOf(ProbeMedia(file.first), "video").value("duration").toString().toDouble();
            QVERIFY2(seconds >= file.second,
                     qPrintable(QStringLiteral("%1: %2 s").arg(file.first).arg(seconds)));
        }
    }
}

// A camera that sends B-frames: its pictures come in decoding order, their presentation times go back
// and forth. The recording keeps both times.
void FFmpegThreadRecordTest::bFrameStreamsRecordWhole()
{
    RtspTestServer server(QStringLiteral("127.0.0.5"), kUser, kPassword);
    server.setBFrames(true);
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTemporaryDir folder;
    const QString file = folder.filePath("bframes.mp4");
    recordFromOpen(server.url(1, 1), file, 10000);
    if (QTest::currentTestFailed())
        return;
    checkMp4(file, "h264");
    const QJsonObject video = streamOf(ProbeMedia(file), "video");
    QVERIFY(video.value("has_b_frames").toInt() > 0);
    const double seconds = video.value("duration").toString().toDouble();
    QVERIFY2(seconds >= 9.0, qPrintable(QString::number(seconds)));
    const QVector<QPair<qint64, qint64>> times = videoPacketTimes(file);
    QVERIFY(times.size() >= 225);
    bool reordered = false;
    for (int i = 0; i < times.size(); ++i) {
        const QString where
            = QStringLiteral("packet %1: pts %2 dts %3").arg(i).arg(times[i].first).arg(times[i].second);
        QVERIFY2(times[i].first >= times[i].second, qPrintable(where));
        QVERIFY2(i == 0 || times[i].second > times[i - 1].second, qPrintable(where));
        reordered = reordered || (i > 0 && times[i].first < times[i - 1].first);
    }
    QVERIFY(reordered);
    const QByteArray decoded = errorLevelLog(file);
    QVERIFY2(decoded.isEmpty(), decoded.constData());
}

void FFmpegThreadRecordTest::bFrameRecordingsKeepEveryTime_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<QString>("codec");
    QTest::newRow("H.264") << 1 << "h264";
    QTest::newRow("H.265") << 3 << "hevc";
}

// A camera that sends each B-frame picture as one packet: the demuxer gives the first pictures of
// each session a presentation time only. The recording from the open and its continuation after a
// reopen show every picture in order from the first.
void FFmpegThreadRecordTest::bFrameRecordingsKeepEveryTime()
{
    QFETCH(int, stream);
    QFETCH(QString, codec);
    RtspTestServer server(QStringLiteral("127.0.0.7"), kUser, kPassword);
    server.setSlices(1);
    server.setBFrames(true);
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTemporaryDir folder;
    StreamRun run(server.url(1, stream));
    run.thread.setSaveFile(true);
    run.thread.setFileName(folder.filePath("cam.mp4"));
    for (int pass = 0; pass < 2; ++pass) {
        run.open();
        QTRY_VERIFY_WITH_TIMEOUT(run.started > pass && run.thread.getVideoPacketCount() >= 75, kBound_ms);
        QVERIFY(run.end(kBound_ms));
    }
    for (const QString &name : QStringList { "cam.mp4", "cam_1.mp4" }) {
        const QString file = folder.filePath(name);
        checkMp4(file, codec);
        QVERIFY(streamOf(ProbeMedia(file), "video").value("has_b_frames").toInt() > 0);
        const QByteArray decoded = errorLevelLog(file);
        QVERIFY2(decoded.isEmpty(), decoded.constData());
        const QVector<qint64> shown = shownPictureTimes(file);
        QVERIFY(shown.size() >= 50);
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(shown[i] > shown[i - 1],
                     qPrintable(QStringLiteral("%1: picture %2 at %3 after %4")
                                    .arg(name)
                                    .arg(i)
                                    .arg(shown[i])
                                    .arg(shown[i - 1])));
    }
}

void FFmpegThreadRecordTest::timeLineFollowsTheCamera_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<double>("step_s");
    QTest::addColumn<double>("pause_s");
    QTest::addColumn<double>("late_s"); // the step's first picture held back
    QTest::addColumn<int>("stop_ms"); // from the step or pause to the stop
    QTest::addColumn<int>("lost"); // pictures lost right after the key picture that starts the session
    QTest::newRow("H.265 + AAC, encoders restart an hour on")
        << 3 << "hevc" << 3600.0 << 0.0 << 0.0 << 10000 << 0;
    QTest::newRow("H.264 + G.711, 2 s pause") << 1 << "h264" << 0.0 << 2.0 << 0.0 << 10000 << 0;
    QTest::newRow("H.264 + G.711, an hour on, the first picture 0.2 s late")
        << 1 << "h264" << 3600.0 << 0.0 << 0.2 << 10000 << 0;
    QTest::newRow("H.264 + G.711, an hour on 0.2 s before the stop")
        << 1 << "h264" << 3600.0 << 0.0 << 0.0 << 200 << 0;
    QTest::newRow("H.264 + G.711, 3 pictures lost after the first key picture")
        << 1 << "h264" << 0.0 << 0.0 << 0.0 << 10000 << 3;
}

// A camera with B-frames and sound restarts its encoders, its RTP time stamps an hour on until each
// stream's next sender report (the first stepped picture perhaps late), or sends nothing for 2 s
// while its clock runs on, or stops the recording 0.2 s after a restart, or loses pictures after its
// first key picture. The recording declares the time it was recorded, a pause stays a gap of its
// length, sound and pictures end together, and it decodes clean.
void FFmpegThreadRecordTest::timeLineFollowsTheCamera()
{
    QFETCH(int, stream);
    QFETCH(QString, codec);
    QFETCH(double, step_s);
    QFETCH(double, pause_s);
    QFETCH(double, late_s);
    QFETCH(int, stop_ms);
    QFETCH(int, lost);
    RtspTestServer server(QStringLiteral("127.0.0.9"), kUser, kPassword);
    server.setLostPictures(lost);
    server.setBFrames(true);
    server.setClockStep(step_s);
    server.setStepLateness(late_s);
    server.setSendingPause(pause_s);
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTemporaryDir folder;
    const QString file = folder.filePath("camera.mp4");
    StreamRun run(server.url(1, stream));
    run.thread.setSaveFile(true);
    run.thread.setFileName(file);
    // The camera takes its first picture after the open and before the test sees it: the time
    // recorded lies between the test's waits and the time from the open to the stop. The waits
    // are counted as asked, not as the clock ran: when the process stalls, a wait overruns and
    // the reader has not read what the camera sent meanwhile by the stop.
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0 && run.thread.getVideoPacketCount() > 0, kBound_ms);
    constexpr int kBeforeFault_ms = 4000;
    QTest::qWait(kBeforeFault_ms);
    if (step_s != 0.0)
        server.restartEncoders();
    else
        server.stopSending();
    QTest::qWait(stop_ms); // past the streams' next sender reports, or before them
    run.thread.stopSave();
    const double waited_s = (kBeforeFault_ms + stop_ms) / 1000.0;
    const double open_s = sinceOpen.elapsed() / 1000.0;
    QVERIFY(run.end(kBound_ms));
    checkMp4(file, codec);
    const QByteArray decoded = errorLevelLog(file);
    QVERIFY2(decoded.isEmpty(), decoded.constData());
    const QJsonObject probed = ProbeMedia(file);
    QStringList declared { probed.value("format").toObject().value("duration").toString() };
    for (const QJsonValue &s : probed.value("streams").toArray())
        declared << s.toObject().value("duration").toString();
    for (const QString &seconds : declared)
        QVERIFY2(seconds.toDouble() >= waited_s - 1.0 && seconds.toDouble() <= open_s + 1.0,
                 qPrintable(QStringLiteral("%1 s declared for %2 to %3 s recorded")
                                .arg(seconds)
                                .arg(waited_s)
                                .arg(open_s)));
    // The last picture read is left out (its slices may be cut), and the B-frames sent after the
    // reference picture before it are not read yet; the stop comes up to a picture after that read.
    // Sound ends up to two pictures and the B-frames later.
    const auto end = [&probed](const char *type) {
        const QJsonObject s = streamOf(probed, type);
        return s.value("start_time").toString().toDouble() + s.value("duration").toString().toDouble();
    };
    const double apart_s = end("audio") - end("video");
    // The camera's AAC encoder still holds up to one frame of sound (1024 samples) when the stop
    // comes: sound ends up to that much earlier.
    const QJsonObject sound = streamOf(probed, "audio");
    const double rate = sound.value("sample_rate").toString().toDouble();
    const double held_s = sound.value("codec_name").toString() == QLatin1String("aac") && rate > 0
                              ? 1024.0 / rate
                              : 0.0;
    constexpr double kPicture_s = 0.04;
    constexpr int kBFrames = 2; // the test server's
#if defined(__SANITIZE_THREAD__)
    // Beside the rest of the ThreadSanitizer suite, sound has ended up to 0.29 s after the
    // pictures; a step taken wrong moves it further.
    constexpr double kLoad_s = 0.2;
#else
    constexpr double kLoad_s = 0.0;
#endif
    QVERIFY2(apart_s >= -0.1 - held_s && apart_s <= (2 + kBFrames) * kPicture_s + 0.02 + kLoad_s,
             qPrintable(QStringLiteral("sound ends %1 s after the pictures").arg(apart_s)));
    const double largest_s = largestShownStep_s(file, streamOf(probed, "video"));
    QVERIFY(largest_s >= 0);
    const double gap_s = largest_s - kPicture_s; // beyond one picture's time
    QVERIFY2(std::abs(gap_s - pause_s) <= 0.2,
             qPrintable(QStringLiteral("largest gap %1 s for a %2 s pause").arg(gap_s).arg(pause_s)));
}

// An H.265 camera with B-frames and open key picture intervals: a recording begun mid-stream starts at
// a CRA picture, whose leading pictures that refer to pictures before it cannot be decoded. With 23
// pictures between key pictures, each CRA has two of them.
void FFmpegThreadRecordTest::openGopRecordingsLeaveOutUndecodablePictures()
{
    RtspTestServer server(QStringLiteral("127.0.0.8"), kUser, kPassword);
    server.setBFrames(true);
    server.setKeyPictureInterval(24);
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTemporaryDir folder;
    const QString file = folder.filePath("cra.mp4");
    StreamRun run(server.url(1, 3));
    recordFromMidStream(run, file, 1500);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(4000);
    run.thread.stopSave();
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(firstSliceTypeOf(file), 21); // CRA
    checkMp4(file, "hevc");
    const QByteArray decoded = errorLevelLog(file);
    QVERIFY2(decoded.isEmpty(), decoded.constData());
}

// A camera with a 15 s key picture interval: a recording begun 1 s after a key picture waits for the
// next one instead of starting on a picture that cannot be decoded.
void FFmpegThreadRecordTest::longKeyPictureIntervalsStartAtAKeyPicture()
{
    RtspTestServer server(QStringLiteral("127.0.0.6"), kUser, kPassword);
    server.setKeyPictureInterval(15 * 25);
    QVERIFY2(server.start(), qPrintable(server.error()));
    QTemporaryDir folder;
    const QString file = folder.filePath("gop.mp4");
    StreamRun run(server.url(1, 1));
    recordFromMidStream(run, file, 1000);
    if (QTest::currentTestFailed())
        return;
    // Stopped before the next key picture: nothing recorded, no file left.
    const QString nothing = QStringLiteral("nothing recorded in %1").arg(file);
    QTest::qWait(1000);
    run.thread.stopSave();
    QVERIFY(!QFile::exists(file));
    QCOMPARE(DebugLines::count(nothing), 1);
    run.thread.setSaveFile(true);
    run.thread.startSave();
    QTest::qWait(17000);
    run.thread.stopSave();
    QVERIFY(run.end(kBound_ms));
    checkMp4(file, "h264");
    const double seconds = streamOf(ProbeMedia(file), "video").value("duration").toString().toDouble();
    // From the next key picture, 15 s after the session's first, to the stop.
    QVERIFY2(seconds >= 1.0, qPrintable(QString::number(seconds)));
}

// A file that cannot grow (the process's file size limit): the recording ends with a log line,
// its state says so, and the stream plays on.
void FFmpegThreadRecordTest::failedWriteEndsTheRecording()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("full.mp4");
    const int before = DebugLines::count(QStringLiteral("record write error"));
    rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = 200000;
    std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    StreamRun run(m_server->url(1, 1));
    run.thread.setSaveFile(true);
    run.thread.setFileName(file);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0, kBound_ms);
    QTRY_VERIFY_WITH_TIMEOUT(!run.thread.getSaveFile(), kBound_ms);
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(DebugLines::count(QStringLiteral("record write error")) > before);
    const qint64 packets = run.thread.getVideoPacketCount();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() > packets + 25, kBound_ms);
    QVERIFY(QFileInfo(file).size() <= 200000);
    QVERIFY(run.end(kBound_ms));
}

// Each open of a recording stream continues in a file of its own; a stopped recording stays
// stopped, its file untouched, across later opens.
void FFmpegThreadRecordTest::reopensContinueInNewFiles()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("cam.mp4");
    StreamRun run(m_server->url(1, 1));
    run.thread.setSaveFile(true);
    run.thread.setFileName(file);
    for (int pass = 0; pass < 2; ++pass) {
        run.open();
        QTRY_VERIFY_WITH_TIMEOUT(run.started > pass && run.thread.getVideoPacketCount() >= 75, kBound_ms);
        QVERIFY(run.end(kBound_ms));
    }
    const QStringList names = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(names, QStringList({ "cam.mp4", "cam_1.mp4" }));
    for (const QString &name : names)
        checkMp4(folder.filePath(name), "h264");
    run.thread.stopSave();
    QVERIFY(!run.thread.getSaveFile());
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray before = kept.readAll();
    kept.close();
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 2 && run.thread.getVideoPacketCount() >= 50, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), names);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll() == before);
}

void FFmpegThreadRecordTest::stopsAtTheSaveTime()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("timed.mp4");
    StreamRun run(m_server->url(1, 1));
    run.thread.setSaveFile(true);
    run.thread.setFileName(file);
    run.thread.setSaveTime(QDateTime::currentDateTime().addSecs(3));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.started > 0, kBound_ms);
    QTRY_COMPARE_WITH_TIMEOUT(run.thread.getSaveTime().date().year(), 1970, kBound_ms);
    QCOMPARE(run.thread.getSaveTime().toString("yyyy-MM-dd HH:mm:ss"), QStringLiteral("1970-01-01 00:00:00"));
    // The file is closed and complete while the stream still plays.
    QTRY_VERIFY_WITH_TIMEOUT(DecodeErrors(file).isEmpty(), kBound_ms);
    checkMp4(file, "h264");
    const qint64 size = QFileInfo(file).size();
    QTest::qWait(1000);
    QCOMPARE(QFileInfo(file).size(), size);
    QVERIFY(run.thread.isRunning());
    QVERIFY(run.end(kBound_ms));
}

void FFmpegThreadRecordTest::snapshots_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<bool>("jpeg");
    QTest::newRow("H.264") << 1 << true;
    QTest::newRow("H.265") << 3 << true;
    QTest::newRow("MJPEG") << 2 << false;
}

void FFmpegThreadRecordTest::snapshots()
{
    QFETCH(int, stream);
    QFETCH(bool, jpeg);
    QTemporaryDir folder;
    const QString early = folder.filePath("early.jpg");
    const QString file = folder.filePath("snap.jpg");
    StreamRun run(m_server->url(1, stream));
    QVERIFY(!run.thread.snapEx(early));
    QVERIFY(!QFile::exists(early));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 20, kBound_ms);
    if (jpeg)
        QTRY_VERIFY_WITH_TIMEOUT(run.thread.snapEx(file), kBound_ms);
    else
        QVERIFY(run.thread.snapEx(file));
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(QFile::exists(file), jpeg);
    if (jpeg)
        QCOMPARE(QImage(file).size(), QSize(640, 360));
}

void FFmpegThreadRecordTest::audioReachesTheSink_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("rate");
    QTest::newRow("G.711 8000 Hz mono") << 1 << 8000;
    QTest::newRow("AAC 16000 Hz mono") << 3 << 16000;
}

void FFmpegThreadRecordTest::audioReachesTheSink()
{
    QFETCH(int, stream);
    QFETCH(int, rate);
    resetSink(false);
    StreamRun run(m_server->url(1, stream));
    run.thread.setPlayAudio(true);
    run.thread.setVolume(70);
    std::atomic<int> reportedVolume { -1 };
    QObject::connect(
        &run.thread, &FFmpegThread::fileVolumeReceive, &run.thread,
        [&reportedVolume](int volume, bool) { reportedVolume = volume; }, Qt::DirectConnection);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(s_sink.bytes > 8000, kBound_ms);
    QCOMPARE(s_sink.created.load(), 1);
    QCOMPARE(s_sink.rate.load(), rate);
    QCOMPARE(s_sink.bytesPerSample.load(), 2);
    QCOMPARE(s_sink.channels.load(), 2);
    QVERIFY(!s_sink.oddWrite);
    QCOMPARE(reportedVolume.load(), 70);
    const struct
    {
        int volume;
        bool muted;
        int expected;
    } steps[] = { { 50, false, 50 }, { 50, true, 0 }, { 50, false, 50 } };
    for (const auto &step : steps) {
        run.thread.setVolume(step.volume);
        run.thread.setMuted(step.muted);
        QTRY_COMPARE_WITH_TIMEOUT(s_sink.volume_percent.load(), step.expected, kBound_ms);
    }
    QVERIFY(run.end(kBound_ms));
}

void FFmpegThreadRecordTest::refusedDeviceLeavesVideoPlaying()
{
    resetSink(true);
    const QString line = QStringLiteral("Raw audio format not supported by backend, cannot play audio.");
    const int before = DebugLines::count(line);
    StreamRun run(m_server->url(1, 1));
    run.thread.setPlayAudio(true);
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 50 && run.target.presented > 0, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(DebugLines::count(line), before + 1);
    QCOMPARE(s_sink.bytes.load(), qint64(0));
    QCOMPARE(run.errors.load(), 0);
    resetSink(false);
}

void FFmpegThreadRecordTest::noAudioWhenSwitchedOff()
{
    resetSink(false);
    QTemporaryDir folder;
    StreamRun run(m_server->url(1, 3));
    run.thread.setSaveFile(true);
    run.thread.setSaveMp4(false);
    run.thread.setFileName(folder.filePath("raw.h264"));
    run.open();
    QTRY_VERIFY_WITH_TIMEOUT(run.thread.getVideoPacketCount() >= 50, kBound_ms);
    QVERIFY(run.end(kBound_ms));
    QCOMPARE(s_sink.created.load(), 0);
    QVERIFY(QFileInfo(folder.filePath("raw.h264")).size() > 0);
    QVERIFY(!QFile::exists(folder.filePath("raw.aac")));
}

void FFmpegThreadRecordTest::rtmpRecordsRawFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("aac");
    QTest::newRow("AAC 16000 Hz") << "h264_aac16k.flv" << true;
    QTest::newRow("G.711") << "h264_alaw.flv" << false;
}

// The thread listens for RTMP; ffmpeg publishes a fixture to it. The recording is raw: the video as
// an elementary stream named as given, the AAC audio as ADTS beside it.
void FFmpegThreadRecordTest::rtmpRecordsRawFiles()
{
    QFETCH(QString, fixture);
    QFETCH(bool, aac);
    resetSink(false);
    QTemporaryDir folder;
    quint16 port = 0;
    {
        QTcpServer probePort;
        QVERIFY(probePort.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        port = probePort.serverPort();
    }
    const QString url = QStringLiteral("rtmp://127.0.0.1:%1/live/s").arg(port);
    StreamRun run(url);
    run.thread.setOption("listen", "1");
    run.thread.setPlayAudio(true);
    run.thread.setSaveFile(true);
    run.thread.setFileName(folder.filePath("X.h264"));
    run.open();

    // The publisher retries until the thread listens.
    QProcess publisher;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            publisher.start(QStringLiteral("ffmpeg"),
                            { "-nostdin", "-v", "error", "-re", "-i", MediaFixture(fixture), "-c", "copy",
                              "-f", "flv", url });
            publisher.waitForFinished(200);
            return publisher.state() == QProcess::Running;
        }(),
        kBound_ms);
    QVERIFY(publisher.waitForFinished(kBound_ms));
    QCOMPARE(publisher.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(run.finished + run.restarts > 0, kBound_ms);
    QVERIFY(run.end(kBound_ms));

    const QString video = folder.filePath("X.h264");
    const QJsonObject probedVideo = streamOf(ProbeMedia(video), "video");
    QCOMPARE(probedVideo.value("codec_name").toString(), QString("h264"));
    QCOMPARE(probedVideo.value("width").toInt(), 320);
    QCOMPARE(probedVideo.value("height").toInt(), 240);
    const QString errors = DecodeErrors(video);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY(!QFile::exists(folder.filePath("X.mp4")));

    const QString audio = folder.filePath("X.aac");
    QCOMPARE(QFile::exists(audio), aac);
    if (!aac)
        return;
    int code = 0;
    const QByteArray counted
        = runTool(QStringLiteral("ffprobe"),
                  { "-v", "error", "-count_packets", "-show_streams", "-of", "json", audio }, &code);
    const QJsonObject stream
        = QJsonDocument::fromJson(counted).object().value("streams").toArray().first().toObject();
    QCOMPARE(stream.value("codec_name").toString(), QString("aac"));
    QCOMPARE(stream.value("sample_rate").toString().toInt(), 16000);
    QCOMPARE(stream.value("channels").toInt(), 1);
    // 1024 samples per AAC frame; the fixture lasts 3 s.
    const double seconds = stream.value("nb_read_packets").toString().toDouble() * 1024 / 16000;
    QVERIFY2(seconds >= 2.7 && seconds <= 3.3, qPrintable(QString::number(seconds)));
}

QTEST_MAIN(FFmpegThreadRecordTest)
#include "ffmpeg_thread_record_test.moc"
