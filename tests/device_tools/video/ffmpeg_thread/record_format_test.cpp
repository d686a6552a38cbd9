// Recording names, raw AAC headers, where an MP4 recording may start and recorded time stamps.
#include "device_tools/video/accessunitjoiner.h"
#include "device_tools/video/recordformat.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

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
    void packetTimes();
    void clockSteps_data();
    void clockSteps();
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
    RecordFormat::Base recorded;
    QList<qint64> sent; // presentation times of the pictures written, as sent
    QList<qint64> pts;
    QList<qint64> dts;
    for (int i = -1; i < times.size() / 2; ++i) {
        const qint64 none = AV_NOPTS_VALUE;
        const AccessUnitJoiner::PacketPtr packet
            = makePacket(i < 0 ? key : other, i < 0 ? none : times[2 * i], i < 0 ? none : times[2 * i + 1]);
        packet->duration = 3600;
        for (const AccessUnitJoiner::PacketPtr &picture : joiner.push(packet.get(), AVCodecID(codec))) {
            sent.append(pts.isEmpty() ? none : times[2 * (pts.size() - 1)]);
            pts.append(0);
            dts.append(0);
            QVERIFY(RecordFormat::relativeTimes(picture.get(), AV_NOPTS_VALUE, base, base, &recorded,
                                                &pts.last(), &dts.last()));
        }
    }
    QCOMPARE(pts.size(), times.size() / 2); // the last picture waits for the next
    for (int i = 1; i < pts.size(); ++i) {
        const QString where = QStringLiteral("picture %1: pts %2 dts %3").arg(i).arg(pts[i]).arg(dts[i]);
        QVERIFY2(dts[i] > dts[i - 1] && pts[i] >= dts[i], qPrintable(where));
        QVERIFY2(pts[i] - sent[i] == pts[1] - sent[1], qPrintable(where));
        QVERIFY2(pts[i] - 3600 >= pts[0], qPrintable(where));
    }
    QVERIFY(pts[0] >= dts[0]);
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

void RecordFormatTest::packetTimes()
{
    struct Case
    {
        qint64 pts, dts;
        bool written;
        qint64 outPts, outDts;
    };
    const qint64 none = AV_NOPTS_VALUE;
    // I P B B in decoding order, from 1/90000 into 1/45000: the base is the first decoding time; a
    // decoding time the demuxer repeats (a picture sent as several packets) moves one tick on.
    const Case cases[] = {
        { none, none, false, 0, 0 },          { 16200, 9000, true, 3600, 0 },
        { 27000, 12600, true, 9000, 1800 },   { 19800, 12600, true, 5400, 1801 },
        { 23400, 16200, true, 7200, 3600 },   { none, none, false, 0, 0 },
        { 30600, none, true, 10800, 10800 }, // no decoding time: the presentation time
        { none, 37800, true, 14400, 14400 }, // no presentation time: the decoding time
        { 37800, 37800, true, 14401, 14401 }, // never presented before it is decoded
    };
    RecordFormat::Base base;
    AVPacket *packet = av_packet_alloc();
    for (const Case &c : cases) {
        packet->pts = c.pts;
        packet->dts = c.dts;
        qint64 pts = -1;
        qint64 dts = -1;
        QCOMPARE(RecordFormat::relativeTimes(packet, AV_NOPTS_VALUE, AVRational { 1, 90000 },
                                             AVRational { 1, 45000 }, &base, &pts, &dts),
                 c.written);
        if (c.written)
            QCOMPARE((QList<qint64> { pts, dts }), (QList<qint64> { c.outPts, c.outDts }));
    }
    QCOMPARE(base.value, qint64(9000));

    // With no arrival time known, a step back of more than 1 s starts a new base one packet on;
    // a jump forward is written as it comes, since it cannot be told from a pause.
    struct Step
    {
        qint64 in, out;
    };
    const Step steps[] = {
        { 37800 - 2 * 90000, 14401 + 900 }, // 2 s back, the packet 1800 long
        { 37800 - 2 * 90000 + 3 * 90000, 14401 + 900 + 3 * 45000 }, // then 3 s on
    };
    packet->duration = 1800;
    for (const Step &step : steps) {
        packet->pts = packet->dts = step.in;
        qint64 pts = -1;
        qint64 dts = -1;
        QVERIFY(RecordFormat::relativeTimes(packet, AV_NOPTS_VALUE, AVRational { 1, 90000 },
                                            AVRational { 1, 45000 }, &base, &pts, &dts));
        QCOMPARE((QList<qint64> { pts, dts }), (QList<qint64> { step.out, step.out }));
    }
    av_packet_free(&packet);
}

namespace {

// One stream of a recording as read from the camera: packets every interval_s seconds for 15 s.
struct Stream
{
    AVRational timeBase;
    double interval_s;
    bool bFrames;
    QList<double> step; // when the stream's clock jumps and by how much, seconds; empty: never
};

struct Sent
{
    int stream;
    qint64 pts, dts;
    double arrival_s;
};

// Packets of both streams in the order they arrive. Nothing arrives for pause[1] s from pause[0];
// the clock runs on meanwhile. B-frames: I P B B ... in decoding order, presented one picture late.
QList<Sent> arrivals(const QList<Stream> &streams, const QList<double> &pause)
{
    QList<Sent> sent;
    for (int s = 0; s < streams.size(); ++s) {
        const Stream &stream = streams[s];
        for (int i = 0; i * stream.interval_s < 15.0; ++i) {
            const double at = i * stream.interval_s;
            // Place in presentation order: I0 P3 B1 B2 P6 B4 B5 ...
            const int shown
                = !stream.bFrames || i == 0 ? i : ((i - 1) / 3) * 3 + ((i - 1) % 3 == 0 ? 3 : (i - 1) % 3);
            double clock = at;
            double arrival = 1000.0 + at;
            if (!pause.isEmpty() && at >= pause[0]) {
                clock += pause[1];
                arrival += pause[1];
            }
            if (!stream.step.isEmpty() && at >= stream.step[0])
                clock += stream.step[1];
            const auto ticks = [&](double seconds) {
                return qint64(std::llround(seconds * stream.timeBase.den / stream.timeBase.num));
            };
            const qint64 dts = ticks(clock);
            sent.append(
                { s, dts + ticks((shown - i + (stream.bFrames ? 1 : 0)) * stream.interval_s), dts, arrival });
        }
    }
    std::stable_sort(sent.begin(), sent.end(),
                     [](const Sent &a, const Sent &b) { return a.arrival_s < b.arrival_s; });
    return sent;
}

} // namespace

Q_DECLARE_METATYPE(Stream)

// The camera's clock steps back or forward (a restarted encoder, the demuxer's first RTCP sync): the
// recording goes on by the time that passed between arrivals, each stream on its own, so that it
// lasts as long as it was read and audio stays with video. A real pause stays a pause.
void RecordFormatTest::clockSteps_data()
{
    QTest::addColumn<QList<Stream>>("streams");
    QTest::addColumn<QList<double>>("pause");
    const AVRational video { 1, 90000 };
    const AVRational audio { 1, 8000 };
    QTest::newRow("back 7.2 s") << QList<Stream> { { video, 0.04, false, { 7.2, -7.2 } } }
                                << QList<double> {};
    QTest::newRow("forward 1.85 s at 1.8 s")
        << QList<Stream> { { video, 0.04, false, { 1.8, 1.85 } } } << QList<double> {};
    QTest::newRow("2 s pause") << QList<Stream> { { video, 0.04, false, {} }, { audio, 0.02, false, {} } }
                               << QList<double> { 5.0, 2.0 };
    QTest::newRow("B-frames, back 7.2 s between two B-frames")
        << QList<Stream> { { video, 0.04, true, { 4.04, -7.2 } } } << QList<double> {};
    QTest::newRow("video and audio forward at different times")
        << QList<Stream> { { video, 0.04, false, { 1.8, 1.85 } }, { audio, 0.02, false, { 3.2, 1.94 } } }
        << QList<double> {};
}

void RecordFormatTest::clockSteps()
{
    QFETCH(QList<Stream>, streams);
    QFETCH(QList<double>, pause);
    QVector<RecordFormat::Base> bases(streams.size());
    QVector<QList<Sent>> written(streams.size()); // times as written, arrival as read
    QVector<double> largestArrivalGap_s(streams.size(), 0.0);
    for (const Sent &packet : arrivals(streams, pause)) {
        const Stream &stream = streams[packet.stream];
        AccessUnitJoiner::PacketPtr sent = makePacket(QByteArray(8, '\x11'), packet.pts, packet.dts);
        sent->duration = qint64(std::llround(stream.interval_s * stream.timeBase.den / stream.timeBase.num));
        Sent out { packet.stream, 0, 0, packet.arrival_s };
        QVERIFY(RecordFormat::relativeTimes(sent.get(), qint64(std::llround(packet.arrival_s * 1e6)),
                                            stream.timeBase, stream.timeBase, &bases[packet.stream], &out.pts,
                                            &out.dts));
        QList<Sent> &mine = written[packet.stream];
        const QString where = QStringLiteral("stream %1 at %2 s: pts %3 dts %4")
                                  .arg(packet.stream)
                                  .arg(packet.arrival_s - 1000.0)
                                  .arg(out.pts)
                                  .arg(out.dts);
        if (!mine.isEmpty()) {
            QVERIFY2(out.dts > mine.last().dts, qPrintable(where));
            largestArrivalGap_s[packet.stream]
                = std::max(largestArrivalGap_s[packet.stream], packet.arrival_s - mine.last().arrival_s);
        }
        QVERIFY2(out.pts - out.dts == packet.pts - packet.dts, qPrintable(where));
        mine.append(out);
        // Audio and video written as far apart as they were read.
        if (written.size() == 2 && !written[0].isEmpty() && !written[1].isEmpty()) {
            const double apart_s = av_q2d(streams[0].timeBase) * written[0].last().dts
                - av_q2d(streams[1].timeBase) * written[1].last().dts;
            const double read_s = written[0].last().arrival_s - written[1].last().arrival_s;
            QVERIFY2(std::abs(apart_s - read_s) <= 0.1, qPrintable(where));
        }
    }
    for (int s = 0; s < streams.size(); ++s) {
        const double unit = av_q2d(streams[s].timeBase);
        const QList<Sent> &mine = written[s];
        qint64 first = mine[0].pts;
        qint64 last = mine[0].pts;
        qint64 largestGap = 0;
        for (int i = 1; i < mine.size(); ++i) {
            first = std::min(first, mine[i].pts);
            last = std::max(last, mine[i].pts);
            largestGap = std::max(largestGap, mine[i].dts - mine[i - 1].dts);
        }
        const double span_s = (last - first) * unit;
        const double read_s = mine.last().arrival_s - mine.first().arrival_s;
        const QString lengths = QStringLiteral("stream %1: %2 s written, %3 s read, largest gap %4 s of %5 s")
                                    .arg(s)
                                    .arg(span_s)
                                    .arg(read_s)
                                    .arg(largestGap * unit)
                                    .arg(largestArrivalGap_s[s]);
        QVERIFY2(std::abs(span_s - read_s) <= 0.04, qPrintable(lengths));
        QVERIFY2(std::abs(largestGap * unit - largestArrivalGap_s[s]) <= 0.001, qPrintable(lengths));
    }
}

QTEST_GUILESS_MAIN(RecordFormatTest)
#include "record_format_test.moc"
