// Recording names, raw AAC headers, where an MP4 recording may start and recorded time stamps.
#include "device_tools/video/accessunitjoiner.h"
#include "device_tools/video/recordformat.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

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
    void packetTimes();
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
// delimiter or parameter sets alone belong to the picture that follows them.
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
    AccessUnitJoiner::PacketPtr done;
    for (int i = 0; i < packets.size() && !done; ++i) {
        AccessUnitJoiner::PacketPtr packet(av_packet_alloc());
        QCOMPARE(av_new_packet(packet.get(), packets[i].size()), 0);
        memcpy(packet->data, packets[i].constData(), size_t(packets[i].size()));
        packet->pts = packet->dts = times[2 * i];
        packet->duration = times[2 * i + 1];
        done = joiner.push(packet.get(), AV_CODEC_ID_H264);
    }
    QVERIFY(done);
    QCOMPARE(done->size, size);
    QCOMPARE((QList<qint64> { done->pts, done->dts, done->duration }), first);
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
        QCOMPARE(RecordFormat::relativeTimes(packet, AVRational { 1, 90000 }, AVRational { 1, 45000 }, &base,
                                             &pts, &dts),
                 c.written);
        if (c.written)
            QCOMPARE((QList<qint64> { pts, dts }), (QList<qint64> { c.outPts, c.outDts }));
    }
    av_packet_free(&packet);
    QCOMPARE(base.value, qint64(9000));
}

QTEST_GUILESS_MAIN(RecordFormatTest)
#include "record_format_test.moc"
