// Recording names, raw AAC headers, where an MP4 recording may start and recorded time stamps.
#include "device_tools/video/accessunitjoiner.h"
#include "device_tools/video/recordformat.h"
#include "device_tools/video/recordtimeline.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// One packet of the given bytes and times.
AccessUnitJoiner::PacketPtr makePacket(const QByteArray &data, qint64 pts, qint64 dts)
{
    AccessUnitJoiner::PacketPtr packet(av_packet_alloc());
    if (av_new_packet(packet.get(), data.size()) == 0)
        memcpy(packet->data, data.constData(), size_t(data.size()));
    packet->pts = pts;
    packet->dts = dts;
    return packet;
}

} // namespace

class RecordFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void fileNameAndFolder_data();
    void fileNameAndFolder();
    void adtsHeader_data();
    void adtsHeader();
    void recordingStart_data();
    void recordingStart();
    void joinedPictures_data();
    void joinedPictures();
    void bFrameStreamStart_data();
    void bFrameStreamStart();
    void leadingPictures();
    void timeLine_data();
    void timeLine();
    void picturesKeepTheirOrder_data();
    void picturesKeepTheirOrder();

private:
    QString encoded(const QStringList &encoder);
    QTemporaryDir m_encoded;
    QHash<QStringList, QString> m_files;
};

void RecordFormatTest::fileNameAndFolder_data()
{
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("underBase");
    QTest::addColumn<QString>("name");
    QTest::newRow("relative") << "video_save"
                              << "Ch3" << true << "Ch3_2025-08-19-10-20-30.mp4";
    QTest::newRow("absolute") << ""
                              << "Ch3" << false << "Ch3_2025-08-19-10-20-30.mp4";
    QTest::newRow("flag with separators") << "rec"
                                          << "../x/y" << true << ".._x_y_2025-08-19-10-20-30.mp4";
}

void RecordFormatTest::fileNameAndFolder()
{
    QFETCH(QString, savePath);
    QFETCH(QString, flag);
    QFETCH(bool, underBase);
    QFETCH(QString, name);
    QTemporaryDir base;
    QTemporaryDir other;
    const QString path = savePath.isEmpty() ? other.path() : savePath;
    const QDateTime now(QDate(2025, 8, 19), QTime(10, 20, 30));
    const QString file = RecordFormat::fileName(path, flag, now, base.path());
    const QString folder = underBase ? QStringLiteral("%1/%2/2025-08-19").arg(base.path(), path)
                                     : QStringLiteral("%1/2025-08-19").arg(path);
    QCOMPARE(file, QStringLiteral("%1/%2").arg(folder, name));
    QVERIFY(QDir(folder).exists());
}

void RecordFormatTest::adtsHeader_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<quint8>("byte2");
    QTest::addColumn<quint8>("channelBits");
    QTest::newRow("44100 stereo") << 44100 << 2 << quint8(0x50) << quint8(0x80);
    QTest::newRow("16000 mono") << 16000 << 1 << quint8(0x60) << quint8(0x40);
    QTest::newRow("8000 mono") << 8000 << 1 << quint8(0x6C) << quint8(0x40);
}

void RecordFormatTest::adtsHeader()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(quint8, byte2);
    QFETCH(quint8, channelBits);
    for (const int payload : { 0, 100, 2040, 2041, 3000, 8000 }) {
        const int length = payload + 7;
        const QByteArray header = RecordFormat::adtsHeader(FF_PROFILE_AAC_LOW, rate, channels, payload);
        QCOMPARE(header.size(), 7);
        QCOMPARE(quint8(header[0]), quint8(0xFF));
        QCOMPARE(quint8(header[1]), quint8(0xF1));
        QCOMPARE(quint8(header[2]), byte2);
        QCOMPARE(quint8(header[3]), quint8(channelBits + (length >> 11)));
        QCOMPARE(quint8(header[4]), quint8((length >> 3) & 0xFF));
        QCOMPARE(quint8(header[5]), quint8(((length & 7) << 5) + 0x1F));
        QCOMPARE(quint8(header[6]), quint8(0xFC));
    }
}

void RecordFormatTest::recordingStart_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("setsKnown");
    QTest::addColumn<bool>("starts");
    const int h264 = AV_CODEC_ID_H264;
    const int hevc = AV_CODEC_ID_HEVC;
    const QByteArray pad(4, '\x11');
    const QByteArray idr = QByteArray::fromHex("0000016511"); // H.264 IDR slice
    const QByteArray cra = QByteArray::fromHex("0000012a01"); // H.265 CRA slice
    // A key picture starts once its parameter sets are known, from the stream or in the packet.
    QTest::newRow("264 idr, sets known") << h264 << idr + pad << true << true;
    QTest::newRow("264 idr, sets unknown") << h264 << idr + pad << false << false;
    QTest::newRow("264 sps, 4-byte code, idr")
        << h264 << QByteArray::fromHex("0000000167") + pad + idr << false << true;
    QTest::newRow("264 pps, 3-byte code, idr")
        << h264 << QByteArray::fromHex("00000168") + pad + idr << false << true;
    QTest::newRow("264 sps after the idr")
        << h264 << QByteArray::fromHex("000001651111000001671111") << false << true;
    QTest::newRow("264 sps before a non-idr slice")
        << h264 << QByteArray::fromHex("0000000167") + pad + QByteArray::fromHex("0000014111") << true
        << false;
    // size 13: i runs to 8; a 4-byte code at 8 puts the type byte last
    QTest::newRow("264 type byte last")
        << h264 << idr + QByteArray::fromHex("1111110000000167") << false << true;
    QTest::newRow("264 code past the last position")
        << h264 << idr + QByteArray::fromHex("1111111100000167") << false << false;
    QTest::newRow("264 under 6 bytes") << h264 << QByteArray::fromHex("0000000165") << true << false;
    QTest::newRow("265 idr, sets known") << hevc << QByteArray::fromHex("000000012601") + pad << true << true;
    QTest::newRow("265 cra, sets known") << hevc << cra + pad << true << true;
    QTest::newRow("265 bla, sets known") << hevc << QByteArray::fromHex("0000012001") + pad << true << true;
    QTest::newRow("265 cra, sets unknown") << hevc << cra + pad << false << false;
    QTest::newRow("265 vps, cra") << hevc << QByteArray::fromHex("000000014001") + pad + cra << false << true;
    QTest::newRow("265 sps 3-byte, cra")
        << hevc << QByteArray::fromHex("0000014201") + pad + cra << false << true;
    QTest::newRow("265 pps, cra") << hevc << QByteArray::fromHex("000000014401") + pad + cra << false << true;
    QTest::newRow("265 trailing picture, sets known")
        << hevc << QByteArray::fromHex("0000000102") + pad << true << false;
    // size 14: i runs to 8; the second header byte must lie inside the packet
    QTest::newRow("265 second byte last")
        << hevc << cra + QByteArray::fromHex("111111000000014001") << false << true;
    QTest::newRow("265 under 6 bytes") << hevc << QByteArray::fromHex("0000012a01") << true << false;
    QTest::newRow("mjpeg") << int(AV_CODEC_ID_MJPEG) << QByteArray::fromHex("ffd8ffe00010") << false << true;
    QTest::newRow("mjpeg under 6 bytes")
        << int(AV_CODEC_ID_MJPEG) << QByteArray::fromHex("ffd8ff") << true << false;
}

void RecordFormatTest::recordingStart()
{
    QFETCH(int, codec);
    QFETCH(QByteArray, packet);
    QFETCH(bool, setsKnown);
    QFETCH(bool, starts);
    QCOMPARE(RecordFormat::startsRecording(AVCodecID(codec),
                                           reinterpret_cast<const uint8_t *>(packet.constData()),
                                           packet.size(), setsKnown),
             starts);
}

// The joiner gives out whole pictures with times: a session's first picture may come before the
// stream's clock and takes the time one picture before the next instead of going unwritten; a
// delimiter or parameter sets alone belong to the picture that follows them. Each keeps the arrival
// time of its first packet.
void RecordFormatTest::joinedPictures_data()
{
    QTest::addColumn<QByteArrayList>("packets");
    QTest::addColumn<QList<qint64>>("times"); // of each packet: pts and dts, then duration
    QTest::addColumn<int>("size"); // of the first picture given out
    QTest::addColumn<QList<qint64>>("first"); // its pts, dts and duration
    const qint64 none = AV_NOPTS_VALUE;
    const QByteArray idr = QByteArray::fromHex("00000001658811"); // each a first slice
    const QByteArray trailing = QByteArray::fromHex("00000001418811");
    const QByteArray delimiter = QByteArray::fromHex("0000000109f0");
    QTest::newRow("untimed, own duration")
        << QByteArrayList { idr, trailing } << QList<qint64> { none, 3600, 10000, 0 } << 7
        << QList<qint64> { 6400, 6400, 3600 };
    QTest::newRow("untimed, the next one's duration")
        << QByteArrayList { idr, trailing } << QList<qint64> { none, 0, 10000, 3000 } << 7
        << QList<qint64> { 7000, 7000, 3000 };
    QTest::newRow("untimed, no duration anywhere")
        << QByteArrayList { idr, trailing } << QList<qint64> { none, 0, 10000, 0 } << 7
        << QList<qint64> { none, none, 0 };
    QTest::newRow("delimiter alone, untimed") << QByteArrayList { delimiter, idr, trailing }
                                              << QList<qint64> { none, 3600, 10000, 3600, 13600, 3600 } << 13
                                              << QList<qint64> { 10000, 10000, 3600 };
}

void RecordFormatTest::joinedPictures()
{
    QFETCH(QByteArrayList, packets);
    QFETCH(QList<qint64>, times);
    QFETCH(int, size);
    QFETCH(QList<qint64>, first);
    AccessUnitJoiner joiner;
    std::vector<AccessUnitJoiner::PacketPtr> done;
    for (int i = 0; i < packets.size() && done.empty(); ++i) {
        const AccessUnitJoiner::PacketPtr packet = makePacket(packets[i], times[2 * i], times[2 * i]);
        packet->duration = times[2 * i + 1];
        RecordFormat::stampArrival(packet.get(), 1000 + i);
        done = joiner.push(packet.get(), AV_CODEC_ID_H264);
    }
    QCOMPARE(done.size(), size_t(1));
    QCOMPARE(done[0]->size, size);
    QCOMPARE((QList<qint64> { done[0]->pts, done[0]->dts, done[0]->duration }), first);
    // A picture arrived with its first packet, not with the next picture that gives it out.
    QCOMPARE(RecordFormat::arrivalOf(done[0].get()), qint64(1000));
}

// The first pictures of a stream with B-frames, one packet each, as the RTSP demuxer gives them: the
// key picture without any time, the next ones with a presentation time only until it has seen
// enough to work out decoding times. Pictures 3600 apart.
void RecordFormatTest::bFrameStreamStart_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<QList<qint64>>("times"); // pts and dts of each picture after the key picture
    const qint64 none = AV_NOPTS_VALUE;
    QTest::newRow("H.264, one B-frame, then two")
        << int(AV_CODEC_ID_H264)
        << QList<qint64> { 8114, none, 4514, none, 11714, 4514, 22514, 8114, 15314, 11714, 18914, 15314 };
    QTest::newRow("H.265, two B-frames")
        << int(AV_CODEC_ID_HEVC)
        << QList<qint64> { 26485, none, 22885, none, 19285, 19285, 37285, 22885, 33685, 26485, 30085, 30085 };
    QTest::newRow("H.264, three B-frames in a pyramid")
        << int(AV_CODEC_ID_H264)
        << QList<qint64> { 15400, none, 8200, none, 4600, none, 11800, 4600, 29800, 8200, 22600, 11800 };
}

// Decoding times increase, every presentation time stays as sent, and the key picture is presented
// one picture before the others.
void RecordFormatTest::bFrameStreamStart()
{
    QFETCH(int, codec);
    QFETCH(QList<qint64>, times);
    const bool h264 = codec == AV_CODEC_ID_H264;
    const QByteArray key = QByteArray::fromHex(h264 ? "000000016588" : "00000001260180");
    const QByteArray other = QByteArray::fromHex(h264 ? "000000014188" : "00000001020180");
    const AVRational base { 1, 90000 };
    AccessUnitJoiner joiner;
    RecordTimeline timeline;
    timeline.addStream(base, base, false);
    std::vector<RecordTimeline::PacketPtr> written;
    QList<qint64> sent; // presentation times of the pictures given out, as sent
    for (int i = -1; i < times.size() / 2; ++i) {
        const qint64 none = AV_NOPTS_VALUE;
        const AccessUnitJoiner::PacketPtr packet
            = makePacket(i < 0 ? key : other, i < 0 ? none : times[2 * i], i < 0 ? none : times[2 * i + 1]);
        packet->duration = 3600;
        for (const AccessUnitJoiner::PacketPtr &picture : joiner.push(packet.get(), AVCodecID(codec))) {
            sent.append(sent.isEmpty() ? none : times[2 * (sent.size() - 1)]);
            for (RecordTimeline::PacketPtr &out : timeline.push(picture.get(), 0, AV_NOPTS_VALUE))
                written.push_back(std::move(out));
        }
    }
    for (RecordTimeline::PacketPtr &out : timeline.flush())
        written.push_back(std::move(out));
    QCOMPARE(int(written.size()), times.size() / 2); // the last picture waits for the next
    QList<qint64> pts;
    for (const RecordTimeline::PacketPtr &out : written)
        pts.append(out->pts);
    for (int i = 1; i < pts.size(); ++i) {
        const QString where
            = QStringLiteral("picture %1: pts %2 dts %3").arg(i).arg(pts[i]).arg(written[size_t(i)]->dts);
        QVERIFY2(written[size_t(i)]->dts > written[size_t(i) - 1]->dts && pts[i] >= written[size_t(i)]->dts,
                 qPrintable(where));
        QVERIFY2(pts[i] - sent[i] == pts[1] - sent[1], qPrintable(where));
        QVERIFY2(pts[i] - 3600 >= pts[0], qPrintable(where));
    }
    QVERIFY(pts[0] >= written[0]->dts);
    QVERIFY(std::count(pts.begin(), pts.end(), pts[0] + 3600) == 1);
}

// What follows a recording's H.265 start picture: its leading pictures that refer to pictures before
// it are left out until a picture that does not lead it; parameter sets alone change nothing.
void RecordFormatTest::leadingPictures()
{
    const struct
    {
        int codec;
        const char *packet;
        bool leftOut;
    } packets[] = {
        { AV_CODEC_ID_H264, "00000110018811", false }, // the same bytes in H.264 are no RASL picture
        { AV_CODEC_ID_HEVC, "00000110018811", true }, // RASL_N
        { AV_CODEC_ID_HEVC, "00000140018800000112018811", true }, // VPS, then RASL_R
        { AV_CODEC_ID_HEVC, "0000010c018811", false }, // RADL_N
        { AV_CODEC_ID_HEVC, "00000112018811", true }, // RASL_R
        { AV_CODEC_ID_HEVC, "00000140018811", false }, // VPS alone
        { AV_CODEC_ID_HEVC, "00000102018811", false }, // TRAIL_R: no leading picture after it
        { AV_CODEC_ID_HEVC, "00000110018811", false },
    };
    bool leading = true;
    for (const auto &p : packets) {
        const QByteArray data = QByteArray::fromHex(p.packet);
        QCOMPARE(RecordFormat::undecodableLeading(AVCodecID(p.codec),
                                                  reinterpret_cast<const uint8_t *>(data.constData()),
                                                  data.size(), &leading),
                 p.leftOut);
    }
    QVERIFY(!leading);
}

namespace {

constexpr double kPicture_s = 0.04; // 25 pictures a second
constexpr double kSound_s = 0.128; // AAC at 16000 Hz, 2048 samples a packet
constexpr int kGop = 25;
const AVRational kVideoBase { 1, 90000 };
const AVRational kAudioBase { 1, 16000 };
// The most of a stream that may come after a packet still held: its window, the first pictures and
// a burst.
constexpr double kHeldMost_s = 6.0;

// What a camera, and the way from it, do to a recording's packets.
struct Shape
{
    int bFrames = 0; // between reference pictures: 0, 2, or 3 in a pyramid
    bool audio = true;
    double length_s = 20.0;
    // The camera's clock steps by by_s: an encoder restart at at_s (a key picture), or a sender report
    // the demuxer applies to the packets it hands out from at_s on. Streams: 1 video, 2 audio.
    struct Step
    {
        double at_s;
        double by_s;
        bool report;
        int streams;
    };
    QList<Step> steps;
    double pauseAt_s = -1.0; // nothing sent for pause_s while the clock runs on
    double pause_s = 0.0;
    // Reads held for length_s from at_s; the backlog then comes at once, or over drain_s.
    struct Stall
    {
        double at_s;
        double length_s;
        double drain_s;
    };
    QList<Stall> stalls;
    double dropped_s = 0.0; // video the camera dropped from the first stall's start
    double lateAt_s
        = -1.0; // the first picture taken from here on is handed out late_s late, the rest behind it
    double late_s = 0.0;
    double lastBeforePause_s = -1.0; // the demuxer hands out the last picture before the pause so far in
    double videoUntil_s = 1e9; // the camera sends no picture from here on
    double jitter_s = 0.0; // delay added at random, up to this
    double drift = 0.0; // the camera clock's rate less one
    bool arrivals = true; // read where nothing paces the reads: the packets carry arrival times
    int lostAfterKey = 0; // pictures the camera lost right after its first key picture
    double stillUntil_s = 0.0; // one picture a second until here (a still scene), then 25
    bool timedByNext = false; // pictures without a duration: the joiner takes the time to the next
    double sound_s = kSound_s; // samples a sound packet
};

// A packet as the demuxer hands it out, and when the camera took it.
struct Traced
{
    bool video;
    double captured_s;
    double handedOut_s;
    qint64 pts;
    qint64 dts; // as the demuxer guesses it
};

qint64 ticks(double seconds, AVRational base)
{
    return qint64(std::llround(seconds * base.den / base.num));
}

// Presentation index within a key picture interval of the picture decoded at position k.
int shownAt(int k, int bFrames)
{
    if (k == 0 || bFrames == 0)
        return k;
    const int group = (k - 1) / (bFrames + 1) * (bFrames + 1);
    const int within = (k - 1) % (bFrames + 1);
    static const int two[] = { 3, 1, 2 };
    static const int pyramid[] = { 4, 2, 1, 3 };
    return group + (bFrames == 2 ? two[within] : pyramid[within]);
}

QList<Traced> trace(const Shape &shape)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.0, shape.jitter_s);
    const auto sent = [&](double t) { return t < shape.pauseAt_s || t >= shape.pauseAt_s + shape.pause_s; };
    const auto arrive = [&](double sentAt, double *last) {
        double at = sentAt + 0.005 + (shape.jitter_s > 0 ? jitter(random) : 0.0);
        for (const Shape::Stall &stall : shape.stalls) {
            // Held from the stall's start, then delivered faster than sent until caught up.
            const double end_s = stall.at_s + stall.length_s;
            if (at >= stall.at_s && at < end_s + stall.drain_s)
                at = end_s + (at - stall.at_s) * stall.drain_s / (stall.length_s + stall.drain_s);
        }
        at = std::max(*last, at);
        *last = at;
        return at;
    };
    const auto clock = [&](double captured, double handedOut, int stream) {
        double camera = captured * (1.0 + shape.drift);
        for (const Shape::Step &step : shape.steps) {
            if ((step.streams & stream) && (step.report ? handedOut : captured) >= step.at_s)
                camera += step.by_s;
        }
        return camera;
    };
    QList<Traced> packets;
    // Video in decoding order, sent one picture a picture time, bFrames pictures late; the demuxer
    // hands a picture out when the next one arrives.
    QList<QPair<double, double>> pictures; // captured, arrived
    double last = 0.0;
    bool lateSent = shape.lateAt_s < 0;
    for (int n = 0; n * kPicture_s < shape.length_s; ++n) {
        const int start = n / kGop * kGop;
        const double captured = (start + shownAt(n - start, shape.bFrames)) * kPicture_s;
        const double stallAt_s = shape.stalls.isEmpty() ? -1.0 : shape.stalls.first().at_s;
        const bool dropped = captured >= stallAt_s && captured < stallAt_s + shape.dropped_s;
        const bool lost = n >= 1 && n <= shape.lostAfterKey;
        const bool still = captured < shape.stillUntil_s && std::llround(captured / kPicture_s) % 25 != 0;
        if (!sent(captured) || dropped || lost || still || captured >= shape.videoUntil_s)
            continue;
        // The demuxer hands a picture out when the next one arrives: that one comes late.
        const bool late = !pictures.isEmpty() && pictures.last().first >= shape.lateAt_s && !lateSent;
        lateSent = lateSent || late;
        const double sentAt = (n + shape.bFrames) * kPicture_s + (late ? shape.late_s : 0.0);
        pictures.append({ captured, arrive(sentAt, &last) });
    }
    const int delay = shape.bFrames == 0 ? 0 : shape.bFrames == 2 ? 1 : 2;
    // FFmpeg's guess: the smallest of the delay + 1 largest presentation times so far.
    std::vector<qint64> largest(size_t(delay + 1), AV_NOPTS_VALUE);
    for (int i = 0; i + 1 < pictures.size(); ++i) {
        Traced packet { true, pictures[i].first, pictures[i + 1].second, 0, 0 };
        if (shape.lastBeforePause_s >= 0 && pictures[i + 1].first > shape.pauseAt_s
            && pictures[i].first < shape.pauseAt_s)
            packet.handedOut_s = std::min(packet.handedOut_s, shape.pauseAt_s + shape.lastBeforePause_s);
        packet.pts = ticks(clock(packet.captured_s, packet.handedOut_s, 1), kVideoBase);
        largest[0] = packet.pts;
        for (int k = 0; k < delay && largest[size_t(k)] > largest[size_t(k) + 1]; ++k)
            std::swap(largest[size_t(k)], largest[size_t(k) + 1]);
        packet.dts = largest[0];
        packets.append(packet);
    }
    last = 0.0;
    for (int m = 0; shape.audio && m * shape.sound_s < shape.length_s; ++m) {
        const double captured = m * shape.sound_s;
        if (!sent(captured))
            continue;
        Traced packet { false, captured, arrive(captured + shape.sound_s, &last), 0, 0 };
        packet.pts = packet.dts = ticks(clock(packet.captured_s, packet.handedOut_s, 2), kAudioBase);
        packets.append(packet);
    }
    std::stable_sort(packets.begin(), packets.end(),
                     [](const Traced &a, const Traced &b) { return a.handedOut_s < b.handedOut_s; });
    return packets;
}

int firstPicture(const QList<Traced> &traced)
{
    return int(std::find_if(traced.begin(), traced.end(), [](const Traced &t) { return t.video; })
               - traced.begin());
}

struct Written
{
    int id;
    qint64 pts, dts, duration;
};

// Every invariant of a recording's time line that the written packets break, in words.
QStringList breaches(const Shape &shape, const QList<Traced> &traced,
                     const std::vector<Written> (&written)[2])
{
    QStringList found;
    const double drift_s = std::abs(shape.drift) * shape.length_s;
    double recorded_s = 0.0;
    double length_s = 0.0;
    std::vector<std::pair<double, double>> offsets[2]; // captured, written less captured
    for (int s = 0; s < 2; ++s) {
        const std::vector<Written> &mine = written[s];
        const bool video = s == 0;
        // Sound is recorded from the first picture on.
        const double start_s = traced[firstPicture(traced)].handedOut_s;
        const int sent = int(std::count_if(traced.begin(), traced.end(), [video, start_s](const Traced &t) {
            return t.video == video && t.handedOut_s >= start_s;
        }));
        // The joiner gives out a picture once the next begins: the last one stays.
        if (int(mine.size()) != sent - (video ? 1 : 0))
            found << QStringLiteral("stream %1: %2 of %3 packets written").arg(s).arg(mine.size()).arg(sent);
        if (mine.empty())
            continue;
        const double unit = av_q2d(video ? kVideoBase : kAudioBase);
        const double interval = video ? kPicture_s : shape.sound_s;
        const int delay = !video || shape.bFrames == 0 ? 0 : shape.bFrames == 2 ? 1 : 2;
        const double widest = (video ? shape.bFrames + delay + 1 : 1) * interval;
        int squeezes = 0;
        double squeezedAt_s = 0.0;
        double largestLead = 0.0;
        for (size_t i = 0; i < mine.size(); ++i) {
            if (i > 0 && (mine[i].dts - mine[i - 1].dts) * unit < interval / 2 && squeezes++ == 0)
                squeezedAt_s = mine[i].dts * unit;
            if (i > 0 && mine[i].dts - mine[i - 1].dts > std::numeric_limits<qint32>::max())
                found << QStringLiteral("stream %1: a decoding step beyond 32 bits").arg(s);
            const double lead = (mine[i].pts - mine[i].dts) * unit;
            if (lead < 0 || lead > widest + unit)
                largestLead = std::max(largestLead, std::abs(lead));
            const Traced &t = traced[mine[i].id];
            offsets[s].push_back({ t.captured_s, mine[i].pts * unit - t.captured_s });
            recorded_s = std::max(recorded_s, t.captured_s + interval);
        }
        if (squeezes > 0)
            found << QStringLiteral("stream %1: %2 decoding steps under half a picture, the first at %3 s")
                         .arg(s)
                         .arg(squeezes)
                         .arg(squeezedAt_s);
        if (largestLead > 0)
            found << QStringLiteral("stream %1: pts - dts %2 s").arg(s).arg(largestLead);
        std::vector<Written> shown = mine;
        std::sort(shown.begin(), shown.end(),
                  [](const Written &a, const Written &b) { return a.pts < b.pts; });
        int backSteps = 0;
        double gap_s = 0.0;
        for (size_t i = 1; i < shown.size(); ++i) {
            backSteps += traced[shown[i].id].captured_s <= traced[shown[i - 1].id].captured_s ? 1 : 0;
            gap_s = std::max(gap_s, (shown[i].pts - shown[i - 1].pts - shown[i - 1].duration) * unit);
        }
        if (backSteps > 0)
            found << QStringLiteral("stream %1: %2 pictures shown out of the camera's order")
                         .arg(s)
                         .arg(backSteps);
        // A picture timed by the next one lasts until it: no gap.
        const double lost_s = shape.timedByNext ? 0.0 : shape.lostAfterKey * kPicture_s;
        const double still_s = shape.stillUntil_s > 0 && !shape.timedByNext ? 1.0 - kPicture_s : 0.0;
        const double expectedGap_s
            = shape.pause_s + (video ? std::max({ shape.dropped_s, lost_s, still_s }) : 0.0);
        if (std::abs(gap_s - expectedGap_s) > 0.1)
            found << QStringLiteral("stream %1: largest gap %2 s, %3 s expected")
                         .arg(s)
                         .arg(gap_s)
                         .arg(expectedGap_s);
        length_s = std::max(length_s, (shown.back().pts + shown.back().duration - shown.front().pts) * unit);
        const auto spread
            = std::minmax_element(offsets[s].begin(), offsets[s].end(),
                                  [](const auto &a, const auto &b) { return a.second < b.second; });
        if (spread.second->second - spread.first->second > 0.1 + drift_s)
            found << QStringLiteral("stream %1: written against taken moves %2 s (at %3 s and %4 s)")
                         .arg(s)
                         .arg(spread.second->second - spread.first->second)
                         .arg(spread.first->first)
                         .arg(spread.second->first);
    }
    // The real time from the first picture taken to the end of the last packet: the time recorded,
    // less what each packet spent on its way.
    recorded_s -= traced[firstPicture(traced)].captured_s;
    if (std::abs(length_s - recorded_s) > 0.1 + drift_s)
        found << QStringLiteral("%1 s written for %2 s recorded").arg(length_s).arg(recorded_s);
    // Sound and picture taken together are written together.
    std::sort(offsets[0].begin(), offsets[0].end());
    double apart_s = 0.0;
    for (const auto &sound : offsets[1]) {
        auto picture
            = std::lower_bound(offsets[0].begin(), offsets[0].end(), std::make_pair(sound.first, -1e9));
        if (picture != offsets[0].end() && picture->first - sound.first < kPicture_s)
            apart_s = std::max(apart_s, std::abs(picture->second - sound.second));
    }
    if (apart_s > 0.1)
        found << QStringLiteral("sound and picture taken together written %1 s apart").arg(apart_s);
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Shape)

// The time line of a recording over packet traces of each shape a camera's clock and the way to it
// take. Every row holds every invariant: decoding times increase by at least half a picture, no
// picture presented later than its reorder allows or out of the camera's order, the written length
// is the time recorded, a pause or a dropped stretch stays a gap of its length, and what the camera
// took together is written together.
void RecordFormatTest::timeLine_data()
{
    QTest::addColumn<Shape>("shape");
    const auto add = [](const QString &name, Shape shape, const QList<int> &bFrames) {
        for (const int b : bFrames) {
            shape.bFrames = b;
            const QString kind = b == 0 ? QStringLiteral("no B-frames")
                : b == 2                ? QStringLiteral("2 B-frames")
                                        : QStringLiteral("3-B pyramid");
            QTest::newRow(qPrintable(name + QStringLiteral(", ") + kind)) << shape;
        }
    };
    const QList<int> all { 0, 2, 3 };
    const QList<int> twoFrames { 0, 2 };
    Shape shape;
    shape.steps = { { 6.0, -7.2, false, 3 } };
    add("back 7.2 s", shape, all);
    // An encoder restart: the demuxer jumps with the new RTP time stamps and comes back to the
    // sender reports' time line at each stream's next report.
    shape.steps = { { 6.0, 3600.0, false, 3 }, { 8.53, -3600.0, true, 1 }, { 9.37, -3600.0, true, 2 } };
    add("forward 3600 s, back at the next report", shape, all);
    // A report moving the sound 0.08 s on within a window of the restart.
    shape.steps.prepend({ 5.1, 0.08, true, 2 });
    add("audio 0.08 s on, then forward 3600 s and back", shape, twoFrames);
    for (const double by : { -0.9, -0.5, -0.2, 0.2, 0.5, 0.9 }) {
        shape.steps = { { 6.0, by, false, 3 } };
        add(QStringLiteral("step %1 s").arg(by), shape, all);
    }
    shape.steps = { { 6.0, -0.9, false, 1 } };
    add("video alone steps back 0.9 s", shape, all);
    shape.steps = { { 3.0, 1.85, true, 2 } };
    add("the first report moves the audio 1.85 s", shape, all);
    // Without arrival times a step back still shows.
    shape.arrivals = false;
    shape.steps = { { 6.0, -7.2, false, 3 } };
    add("no arrival times, back 7.2 s", shape, all);
    shape = {};
    shape.audio = false;
    shape.steps = { { 6.0, 3600.0, false, 1 } };
    add("video only, forward 3600 s that stays", shape, all);
    shape = {};
    shape.pauseAt_s = 5.0;
    shape.pause_s = 2.0;
    add("pause 2 s", shape, all);
    shape.pause_s = 10.0;
    shape.length_s = 25.0;
    add("pause 10 s", shape, all);
    shape = {};
    shape.stalls = { { 8.0, 3.0, 0.0 } };
    add("stall 3 s", shape, all);
    shape.dropped_s = 2.0;
    add("stall 3 s, 2 s of video dropped", shape, all);
    shape = {};
    shape.jitter_s = 0.3;
    shape.length_s = 60.0;
    add("jitter up to 0.3 s", shape, twoFrames);
    shape = {};
    shape.length_s = 3 * 3600.0;
    shape.drift = 2e-4;
    add("clock 200 ppm fast, 3 h", shape, all);
    shape.drift = -2e-4;
    add("clock 200 ppm slow, 3 h", shape, all);
    // Lateness is never a step: a step whose first picture comes late is taken at that picture.
    for (const double by : { 3600.0, 7.2, -7.2, 0.5, -0.5 }) {
        for (const double late : { 0.06, 0.1, 0.2 }) {
            shape = {};
            shape.steps = { { 6.0, by, false, 3 } };
            shape.lateAt_s = 6.0;
            shape.late_s = late;
            add(QStringLiteral("step %1 s, its first picture %2 s late").arg(by).arg(late), shape, all);
        }
    }
    // The demuxer back on the sender reports' time line soon after a restart.
    for (const double after : { 0.3, 0.8, 1.45 }) {
        shape = {};
        shape.steps = { { 6.0, -7.2, false, 3 }, { 6.0 + after, 7.2, true, 3 } };
        add(QStringLiteral("back 7.2 s, returned %1 s later").arg(after), shape, all);
    }
    shape = {};
    shape.steps = { { 6.0, 7.2, false, 3 }, { 6.6, 3600.0, true, 3 } };
    add("forward 7.2 s, then 3600 s 0.6 s later", shape, all);
    // The demuxer's times moving on early in a recording (in the middle of a key picture interval).
    for (const double at : { 0.1, 0.5, 1.2 }) {
        shape = {};
        shape.steps = { { at, 86.0, true, 3 } };
        add(QStringLiteral("forward 86 s %1 s in").arg(at), shape, all);
    }
    // The camera frozen, its backlog delivered slowly; reads stalling again and again.
    shape = {};
    shape.length_s = 24.0;
    shape.stalls = { { 5.0, 8.0, 4.0 } };
    add("frozen 8 s, the backlog over 4 s", shape, all);
    shape = {};
    for (int i = 0; i < 6; ++i)
        shape.stalls.append({ 3.0 + 2.8 * i, 0.2 + 0.12 * i, 0.0 });
    add("read stalls of 0.2 to 0.8 s", shape, all);
    shape = {};
    shape.stalls = { { 0.0, 2.0, 0.0 } };
    add("starts during a 2 s backlog", shape, all);
    shape.stalls = { { 8.0, 3.0, 0.0 } };
    shape.steps = { { 9.0, 0.5, false, 3 } };
    add("a 3 s burst carrying a 0.5 s step", shape, all);
    shape.steps = {};
    shape.pauseAt_s = 9.0;
    shape.pause_s = 0.5;
    add("a 3 s burst carrying a 0.5 s pause", shape, all);
    shape = {};
    shape.pauseAt_s = 5.0;
    shape.pause_s = 10.0;
    shape.length_s = 25.0;
    shape.lastBeforePause_s = 5.0;
    add("pause 10 s, the picture before it handed out 5 s in", shape, all);
    shape = {};
    shape.drift = 0.01;
    add("clock 1 % fast", shape, all);
    shape.drift = -0.01;
    add("clock 1 % slow", shape, all);
    shape = {};
    shape.videoUntil_s = 0.8;
    add("video stops 0.8 s in, sound goes on", shape, { 0 });
    // Without arrival times a jump no pause explains continues the stream.
    shape = {};
    shape.arrivals = false;
    for (const double by : { 3600.0, 2147483648.0 / 16000, 8589934592.0 / 90000 }) {
        shape.steps = { { 6.0, by, false, 3 } };
        add(QStringLiteral("no arrival times, forward %1 s").arg(by), shape, all);
    }
    // An encoder restart (at a key picture) in the last packets before the stop: too few packets
    // after it tell a step from a pause, and the stream goes on.
    for (const double before : { 0.03, 0.07, 0.13, 0.17, 0.2, 0.25, 0.45 }) {
        for (const double by : { 3600.0, 48000.0 }) {
            shape = {};
            shape.length_s = 19.0 + before;
            shape.steps = { { 19.0, by, false, 3 } };
            // (the trace cuts a 3-B pyramid short at the stop)
            add(QStringLiteral("forward %1 s, %2 s before the stop").arg(by).arg(before), shape, twoFrames);
        }
    }
    // Uneven first pictures: the picture interval is the pictures', not the first one's duration.
    // Pictures timed by the next one, as the joiner times them when the demuxer gives none.
    for (const int lost : { 2, 3, 5, 10 }) {
        shape = {};
        shape.sound_s = 0.02;
        shape.timedByNext = true;
        shape.lostAfterKey = lost;
        add(QStringLiteral("%1 pictures lost after the first key picture").arg(lost), shape, { 0 });
    }
    shape = {};
    shape.sound_s = 0.02;
    shape.timedByNext = true;
    shape.stillUntil_s = 3.0;
    add("one picture a second for 3 s, then 25", shape, { 0 });
    // A step whose first picture comes almost the step late: the jump beyond the stream's spacing
    // is the candidate, the arrivals after it tell the step.
    for (const auto &late :
         { std::make_pair(0.3, 0.2), std::make_pair(0.5, 0.4), std::make_pair(1.0, 0.9) }) {
        shape = {};
        shape.steps = { { 6.0, late.first, false, 3 } };
        shape.lateAt_s = 6.0;
        shape.late_s = late.second;
        add(QStringLiteral("step %1 s, its first picture %2 s late").arg(late.first).arg(late.second), shape,
            all);
    }
}

void RecordFormatTest::timeLine()
{
    QFETCH(Shape, shape);
    const QList<Traced> traced = trace(shape);
    RecordTimeline timeline;
    timeline.addStream(kVideoBase, kVideoBase, false);
    if (shape.audio)
        timeline.addStream(kAudioBase, kAudioBase, true);
    AccessUnitJoiner joiner;
    std::vector<Written> written[2];
    std::vector<char> done(size_t(traced.size()), 0);
    const auto keep = [&written, &done](std::vector<RecordTimeline::PacketPtr> packets) {
        for (const RecordTimeline::PacketPtr &packet : packets) {
            int id = 0;
            memcpy(&id, packet->data + packet->size - int(sizeof id), sizeof id);
            written[packet->stream_index].push_back({ id, packet->pts, packet->dts, packet->duration });
            done[size_t(id)] = 1;
        }
    };
    // Packets given to the time line, oldest first, until written, with how many of their stream
    // were given before them: none is held while many seconds of its stream come after it.
    std::deque<std::pair<int, int>> given[2];
    int count[2] = { 0, 0 };
    double heldLongest_s = 0.0;
    const auto held = [&](int id, int stream) {
        given[stream].emplace_back(id, count[stream]++);
        while (!given[stream].empty() && done[size_t(given[stream].front().first)])
            given[stream].pop_front();
        const double interval_s = stream == 0 ? kPicture_s : shape.sound_s;
        if (!given[stream].empty())
            heldLongest_s
                = std::max(heldLongest_s, (count[stream] - given[stream].front().second) * interval_s);
    };
    for (int id = 0; id < traced.size(); ++id) {
        const Traced &t = traced[id];
        const bool key = t.video && std::llround(t.captured_s / kPicture_s) % kGop == 0;
        QByteArray data
            = t.video ? QByteArray::fromHex(key ? "000000016588" : "000000014188") : QByteArray(4, '\0');
        data.append(reinterpret_cast<const char *>(&id), sizeof id);
        const AccessUnitJoiner::PacketPtr packet = makePacket(data, t.pts, t.dts);
        packet->duration = !t.video ? ticks(shape.sound_s, kAudioBase)
            : shape.timedByNext     ? 0
                                    : ticks(kPicture_s, kVideoBase);
        const qint64 arrival_us = shape.arrivals ? std::llround(t.handedOut_s * 1e6) : AV_NOPTS_VALUE;
        RecordFormat::stampArrival(packet.get(), arrival_us);
        if (!t.video) {
            if (id > firstPicture(traced)) {
                keep(timeline.push(packet.get(), 1, arrival_us));
                held(id, 1);
            }
            continue;
        }
        for (const AccessUnitJoiner::PacketPtr &picture : joiner.push(packet.get(), AV_CODEC_ID_H264)) {
            keep(timeline.push(picture.get(), 0, RecordFormat::arrivalOf(picture.get())));
            int pictureId = 0;
            memcpy(&pictureId, picture->data + picture->size - int(sizeof pictureId), sizeof pictureId);
            held(pictureId, 0);
        }
    }
    keep(timeline.flush());
    QStringList found = breaches(shape, traced, written);
    if (heldLongest_s > kHeldMost_s)
        found << QStringLiteral("a packet held while %1 s of its stream came after it").arg(heldLongest_s);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

namespace {

struct InputFree
{
    void operator()(AVFormatContext *input) const { avformat_close_input(&input); }
};

// The video packets of a file in decoding order, and its parameters.
std::vector<RecordTimeline::PacketPtr> readPictures(const QString &file, AVCodecParameters *codec)
{
    std::vector<RecordTimeline::PacketPtr> pictures;
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, QFile::encodeName(file).constData(), nullptr, nullptr) < 0)
        return pictures;
    const std::unique_ptr<AVFormatContext, InputFree> input(opened);
    const int video = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0 || avcodec_parameters_copy(codec, input->streams[video]->codecpar) < 0)
        return pictures;
    for (;;) {
        RecordTimeline::PacketPtr packet(av_packet_alloc());
        if (av_read_frame(input.get(), packet.get()) < 0)
            break;
        if (packet->stream_index == video)
            pictures.push_back(std::move(packet));
    }
    return pictures;
}

} // namespace

// 100 pictures of a moving test picture at 25 a second, encoded once per encoder.
QString RecordFormatTest::encoded(const QStringList &encoder)
{
    if (m_files.contains(encoder))
        return m_files.value(encoder);
    const QString file = m_encoded.filePath(QStringLiteral("pictures%1.ts").arg(m_files.size()));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList { "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x96:rate=25",
                                         "-frames:v", "100", "-g", "25" }
                     + encoder + QStringList { "-f", "mpegts", file });
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return {};
    m_files.insert(encoder, file);
    return file;
}

void RecordFormatTest::picturesKeepTheirOrder_data()
{
    QTest::addColumn<QStringList>("encoder");
    QTest::addColumn<double>("jump_s");
    QTest::addColumn<bool>("restart"); // from a key picture on, else from a B-frame on
    const QStringList h264 { "-c:v", "libx264", "-bf", "3", "-x264-params", "b-adapt=0:b-pyramid=normal" };
    const QStringList h265 { "-c:v", "libx265", "-x265-params", "bframes=2:b-adapt=0:log-level=error" };
    for (const double jump_s : { 0.09, -0.09, 0.04, -0.04, 0.12, 1.85, -0.5 }) {
        QTest::addRow("H.264, 3-B pyramid, %+.2f s", jump_s) << h264 << jump_s << false;
        QTest::addRow("H.265, 2 B, %+.2f s", jump_s) << h265 << jump_s << false;
    }
    // An encoder restart a little back: within the pictures' reorder.
    for (const double jump_s : { -0.08, -0.12, -0.15 }) {
        QTest::addRow("H.264, 3-B pyramid, restart %+.2f s", jump_s) << h264 << jump_s << true;
        QTest::addRow("H.265, 2 B, restart %+.2f s", jump_s) << h265 << jump_s << true;
    }
    // Eight pictures the camera never encoded: the decoding times close up to the pictures after
    // the gap without two of them coming together.
    const QStringList dropped { "-vf", "select='not(between(n,40,47))'", "-fps_mode", "passthrough" };
    QTest::newRow("H.264, 3-B pyramid, 8 pictures dropped") << dropped + h264 << 0.0 << false;
    QTest::newRow("H.265, 2 B, 8 pictures dropped") << dropped + h265 << 0.0 << false;
}

// Real B-frame pictures whose demuxer times move by jump_s from a B-frame on (a sender report
// arriving between a reference and its B-frames, too small to be a step of the camera's clock), or
// from a key picture on (an encoder restart): the file shows them in the order their headers give,
// with strictly rising decoding times.
void RecordFormatTest::picturesKeepTheirOrder()
{
    QFETCH(QStringList, encoder);
    QFETCH(double, jump_s);
    QFETCH(bool, restart);
    const QString file = encoded(encoder);
    QVERIFY(!file.isEmpty());
    const std::unique_ptr<AVCodecParameters, void (*)(AVCodecParameters *)> codec(
        avcodec_parameters_alloc(), [](AVCodecParameters *p) { avcodec_parameters_free(&p); });
    const std::vector<RecordTimeline::PacketPtr> pictures = readPictures(file, codec.get());
    QVERIFY(pictures.size() >= 90);
    const qint64 interval = ticks(kPicture_s, kVideoBase);
    // The first B-frame past the third key picture, 2.4 s on: shown before a picture decoded ahead of
    // it; or the key picture after.
    size_t jumpAt = 0;
    qint64 highest = 0;
    for (size_t i = 0; i < pictures.size() && jumpAt == 0; ++i) {
        const bool key = pictures[i]->flags & AV_PKT_FLAG_KEY;
        if (i > 60 && (restart ? key : pictures[i]->pts < highest))
            jumpAt = i;
        highest = std::max<qint64>(highest, pictures[i]->pts);
    }
    QVERIFY(jumpAt > 0);

    RecordTimeline timeline;
    timeline.addStream(kVideoBase, kVideoBase, false, codec.get());
    std::vector<std::pair<qint64, RecordTimeline::PacketPtr>> written; // the picture's own time
    const auto keep = [&written, &pictures](std::vector<RecordTimeline::PacketPtr> packets) {
        for (RecordTimeline::PacketPtr &packet : packets)
            written.emplace_back(pictures[written.size()]->pts, std::move(packet));
    };
    qint64 taken = AV_NOPTS_VALUE; // the latest picture the camera took: it sends each once taken
    for (size_t i = 0; i < pictures.size(); ++i) {
        RecordTimeline::PacketPtr packet(av_packet_clone(pictures[i].get()));
        const qint64 moved = i >= jumpAt ? ticks(jump_s, kVideoBase) : 0;
        packet->pts += moved;
        packet->dts += moved;
        packet->duration = interval;
        taken = std::max<qint64>(taken, pictures[i]->pts);
        keep(timeline.push(packet.get(), 0, av_rescale_q(taken, kVideoBase, { 1, 1000000 }) + 100000));
    }
    keep(timeline.flush());
    QCOMPARE(int(written.size()), int(pictures.size()));
    for (size_t i = 1; i < written.size(); ++i) {
        const qint64 step = written[i].second->dts - written[i - 1].second->dts;
        QVERIFY2(step >= interval / 2,
                 qPrintable(QStringLiteral("picture %1 decoded %2 after the one before it").arg(i).arg(step)));
        QVERIFY(written[i].second->pts >= written[i].second->dts);
    }
    std::sort(written.begin(), written.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 1; i < written.size(); ++i) {
        const qint64 step = written[i].second->pts - written[i - 1].second->pts;
        QVERIFY2(step >= interval / 2,
                 qPrintable(QStringLiteral("picture %1 shown %2 after the one before it").arg(i).arg(step)));
    }
    const qint64 span = written.back().second->pts - written.front().second->pts;
    QVERIFY(std::abs(span - (written.back().first - written.front().first)) <= ticks(0.1, kVideoBase));
}

QTEST_GUILESS_MAIN(RecordFormatTest)
#include "record_format_test.moc"
