// The playback layer with the packets of the media fixtures, demuxed here by libavformat.
#include "device_tools/video/playlib/playlib.h"
#include "device_tools/video/playlib/playlibconverter.h"
#include "device_tools/video/playlib/playlibnal.h"
#include "device_tools/video/playlib/playlibpacketqueue.h"
#include "mediafixtures.h"

#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

struct Packet
{
    QByteArray data;
    bool key = false;
};

// The video packets of a fixture, its codec parameters and how many pictures a plain decoder of
// our own makes of them.
struct Demuxed
{
    ~Demuxed() { avcodec_parameters_free(&parameters); }
    QVector<Packet> packets;
    AVCodecParameters *parameters = nullptr;
    int pictures = 0;
};

std::shared_ptr<Demuxed> demux(const QString &file)
{
    auto out = std::make_shared<Demuxed>();
    AVFormatContext *input = nullptr;
    if (avformat_open_input(&input, file.toUtf8().constData(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(input, nullptr);
    const int video = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    out->parameters = avcodec_parameters_alloc();
    avcodec_parameters_copy(out->parameters, input->streams[video]->codecpar);
    const AVCodec *codec = avcodec_find_decoder(out->parameters->codec_id);
    AVCodecContext *decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, out->parameters);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0)
            ++out->pictures;
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == video) {
            out->packets.append({ QByteArray(reinterpret_cast<const char *>(packet->data), packet->size),
                                  (packet->flags & AV_PKT_FLAG_KEY) != 0 });
            avcodec_send_packet(decoder, packet);
            drain();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return out;
}

class TestTarget : public PlayLibRenderTarget
{
public:
    QSize targetPixelSize() const override { return QSize(width, height); }
    void present(const QImage &picture) override
    {
        entered = true;
        if (slow_ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(slow_ms));
        std::lock_guard<std::mutex> lock(mutex);
        last = picture;
        ++presented;
    }
    QImage lastPicture()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return last;
    }

    std::atomic<int> width { 0 };
    std::atomic<int> height { 0 };
    std::atomic<int> slow_ms { 0 };
    std::atomic<bool> entered { false };
    std::atomic<int> presented { 0 };
    std::mutex mutex;
    QImage last;
};

// What the draw callback saw; it paints a red square in the picture's corner.
struct Recorder
{
    std::atomic<int> calls { 0 };
    std::atomic<int> onGuiThread { 0 };
    std::atomic<int> wrongSize { 0 };
    std::atomic<int> width { 0 };
    std::atomic<int> height { 0 };
    std::thread::id guiThread = std::this_thread::get_id();
};

void drawCallback(int, PlayLibDrawContext *context, void *user)
{
    auto *recorder = static_cast<Recorder *>(user);
    ++recorder->calls;
    if (std::this_thread::get_id() == recorder->guiThread)
        ++recorder->onGuiThread;
    auto *image = context->painter ? dynamic_cast<QImage *>(context->painter->device()) : nullptr;
    if (!image || image->size() != context->pixelSize)
        ++recorder->wrongSize;
    recorder->width = context->pixelSize.width();
    recorder->height = context->pixelSize.height();
    if (context->painter)
        context->painter->fillRect(0, 0, 8, 8, Qt::red);
}

// One port, opened and played the way the stream thread does it.
class Port
{
public:
    Port(TestTarget *target, Recorder *recorder, const AVCodecParameters *parameters, int budget = 0,
         bool hardware = false)
    {
        PlayLib_GetFreePort(&number);
        PlayLib_SetStreamMode(number, 0);
        PlayLib_OpenStream(number, nullptr, 0, budget);
        if (parameters)
            PlayLib_SetCodecParameters(number, parameters);
        PlayLib_SetEngine(number, hardware ? 5 : 1, hardware ? 5 : 0);
        PlayLib_SetOption4(number, 4);
        PlayLib_SetDrawCallback(number, &drawCallback, recorder);
        PlayLib_Play(number, target);
    }
    ~Port()
    {
        PlayLib_Stop(number);
        PlayLib_CloseStream(number);
        PlayLib_FreePort(number);
    }
    int feed(const QVector<Packet> &packets, int from = 0, int to = -1) const
    {
        int accepted = 0;
        for (int i = from; i < (to < 0 ? packets.size() : to); ++i)
            accepted += PlayLib_InputData(
                number, reinterpret_cast<const uchar *>(packets[i].data.constData()), packets[i].data.size());
        return accepted;
    }
    PlayLibCounters counters() const
    {
        PlayLibCounters c;
        PlayLib_GetCounters(number, &c);
        return c;
    }

    int number = 0;
};

AVBufferRef *noDevice(AVHWDeviceType)
{
    return nullptr;
}

constexpr int kBound_ms = 30000;

} // namespace

class PlayLibTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        av_log_set_level(AV_LOG_FATAL); // the damaged-input cases make the decoder complain at length
        for (const char *file : { "clip.h264", "clip.h265", "clip.mp4" })
            QVERIFY2(QFileInfo::exists(MediaFixture(file)), file);
    }

    void picturesAndCallbacks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("withParameters");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("H.264 Annex B, 160x120 target")
            << "clip.h264" << false << QSize(160, 120) << QSize(160, 120);
        QTest::newRow("H.265 Annex B, 0x0 target") << "clip.h265" << false << QSize(0, 0) << QSize(320, 240);
        QTest::newRow("MP4 with its parameters") << "clip.mp4" << true << QSize(160, 120) << QSize(160, 120);
    }

    void picturesAndCallbacks()
    {
        QFETCH(QString, file);
        QFETCH(bool, withParameters);
        QFETCH(QSize, target);
        QFETCH(QSize, drawn);
        const auto stream = demux(MediaFixture(file));
        QVERIFY(stream->pictures > 50);
        TestTarget screen;
        screen.width = target.width();
        screen.height = target.height();
        Recorder recorder;
        Port port(&screen, &recorder, withParameters ? stream->parameters : nullptr);
        QCOMPARE(port.feed(stream->packets), stream->packets.size());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.calls.load(), stream->pictures, kBound_ms);
        QTRY_COMPARE_WITH_TIMEOUT(screen.presented.load(), stream->pictures, kBound_ms);
        QCOMPARE(port.counters().picturesDecoded, qint64(stream->pictures));
        QCOMPARE(recorder.onGuiThread.load(), 0);
        QCOMPARE(recorder.wrongSize.load(), 0);
        QCOMPARE(QSize(recorder.width, recorder.height), drawn);
        const QImage picture = screen.lastPicture();
        QCOMPARE(picture.size(), drawn);
        QCOMPARE(picture.pixelColor(3, 3), QColor(Qt::red));
        QVERIFY(picture.pixelColor(drawn.width() / 2, drawn.height() / 2) != QColor(Qt::red));
    }

    void jpegSnapshots()
    {
        const auto stream = demux(MediaFixture("clip.h264"));
        TestTarget screen;
        Recorder recorder;
        Port port(&screen, &recorder, nullptr);
        QByteArray buffer(320 * 240 * 3 / 2, 0);
        auto *bytes = reinterpret_cast<uchar *>(buffer.data());
        int written = 0;
        QVERIFY(!PlayLib_GetJpeg(port.number, bytes, buffer.size(), &written, 100));

        port.feed(stream->packets, 0, 10);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.calls.load(), 10, kBound_ms);
        QVERIFY(!PlayLib_GetJpeg(port.number, bytes, 8, &written, 100));
        QVERIFY(PlayLib_GetJpeg(port.number, bytes, buffer.size(), &written, 100));
        const int best = written;
        QImage snapshot;
        QVERIFY(snapshot.loadFromData(bytes, written, "JPG"));
        QCOMPARE(snapshot.size(), QSize(320, 240));

        // The quality-100 JPEG does not fit one byte less; a lower quality does.
        QVERIFY(PlayLib_GetJpeg(port.number, bytes, best - 1, &written, 100));
        QVERIFY(written < best);
        QVERIFY(snapshot.loadFromData(bytes, written, "JPG"));
    }

    void nothingAfterStop()
    {
        const auto stream = demux(MediaFixture("clip.h264"));
        TestTarget screen;
        Recorder recorder;
        Port port(&screen, &recorder, nullptr);
        port.feed(stream->packets, 0, 30);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.calls > 0, kBound_ms);
        QVERIFY(PlayLib_Stop(port.number));
        const int calls = recorder.calls;
        QElapsedTimer still;
        still.start();
        while (still.elapsed() < 200) {
            QCOMPARE(port.feed(stream->packets, 30, 31), 0);
            QTest::qWait(10);
        }
        QCOMPARE(recorder.calls.load(), calls);
    }

    void stopWhilePresenting()
    {
        const auto stream = demux(MediaFixture("clip.h264"));
        TestTarget screen;
        screen.slow_ms = 300;
        Recorder recorder;
        Port port(&screen, &recorder, nullptr);
        port.feed(stream->packets, 0, 20);
        QTRY_VERIFY_WITH_TIMEOUT(screen.entered.load(), kBound_ms);
        QVERIFY(PlayLib_Stop(port.number)); // returns once the present in progress has
        const int presented = screen.presented;
        QTest::qWait(350);
        QCOMPARE(screen.presented.load(), presented);
    }

    void damagedInputAndRecovery()
    {
        const auto stream = demux(MediaFixture("clip.h264"));
        TestTarget screen;
        Recorder recorder;
        Port port(&screen, &recorder, nullptr);
        QRandomGenerator random(28);
        QByteArray noise(4000, 0);
        for (char &c : noise)
            c = char(random.bounded(256));
        const auto *noiseBytes = reinterpret_cast<const uchar *>(noise.constData());
        QVERIFY(!PlayLib_InputData(port.number, noiseBytes, noise.size())); // no codec recognised yet
        QVERIFY(!PlayLib_InputData(port.number, noiseBytes, 0));
        QVERIFY(!PlayLib_InputData(port.number, nullptr, 100));

        QCOMPARE(port.feed(stream->packets, 0, 10), 10);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.calls.load(), 10, kBound_ms);
        for (int i = 10; i < 20; ++i) {
            const QByteArray &packet = stream->packets[i].data;
            PlayLib_InputData(port.number, reinterpret_cast<const uchar *>(packet.constData()),
                              packet.size() / 2);
            PlayLib_InputData(port.number, noiseBytes + i * 100, 1000);
        }
        int key = 20;
        while (!stream->packets[key].key)
            ++key;
        const int before = port.counters().picturesDecoded;
        QCOMPARE(port.feed(stream->packets, key), stream->packets.size() - key);
        QTRY_VERIFY_WITH_TIMEOUT(port.counters().picturesDecoded >= before + stream->packets.size() - key,
                                 kBound_ms);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.calls.load(), int(port.counters().picturesDecoded), kBound_ms);
    }

    void budgetRefusesAndResumesAtKey()
    {
        const auto stream = demux(MediaFixture("clip.h264"));
        TestTarget screen;
        screen.slow_ms = 2; // decoding far slower than the input
        Recorder recorder;
        Port port(&screen, &recorder, nullptr, 1000);
        int given = 0;
        for (int pass = 0; pass < 40; ++pass) {
            port.feed(stream->packets);
            given += stream->packets.size();
        }
        const PlayLibCounters c = port.counters();
        QCOMPARE(c.packetsGiven, qint64(given));
        QVERIFY(c.packetsAccepted < c.packetsGiven);
        QVERIFY(c.packetsAccepted > stream->packets.size());
        QTRY_COMPARE_WITH_TIMEOUT(port.counters().picturesDecoded, c.packetsAccepted, kBound_ms);
    }

    void queueDropsToTheNextKey()
    {
        PlayLibPacketQueue queue;
        queue.setBudget(10);
        QVERIFY(!queue.push("aaaa", false)); // a chain starts at a key picture
        QVERIFY(queue.push("KKKK", true));
        QVERIFY(queue.push("bbbb", false));
        QVERIFY(!queue.push("cccc", false)); // 12 bytes would exceed 10
        QVERIFY(!queue.push("d", false)); // would fit, but the chain is broken
        QByteArray packet;
        QVERIFY(queue.pop(&packet));
        QCOMPARE(packet, QByteArray("KKKK"));
        QVERIFY(!queue.push("eeee", false));
        QVERIFY(queue.push("LLLL", true));
        QVERIFY(queue.pop(&packet));
        QCOMPARE(packet, QByteArray("bbbb"));
        QVERIFY(queue.pop(&packet));
        QCOMPARE(packet, QByteArray("LLLL"));
        QVERIFY(!queue.push(QByteArray(11, 'K'), true));
        queue.stop();
        QVERIFY(!queue.pop(&packet));
        QVERIFY(!queue.push("MMMM", true));
    }

    void nalTypesMatchTheDemuxer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("codec");
        QTest::newRow("H.264 Annex B") << "clip.h264" << int(AV_CODEC_ID_H264);
        QTest::newRow("H.265 Annex B") << "clip.h265" << int(AV_CODEC_ID_HEVC);
        QTest::newRow("H.264 in MP4, length-prefixed") << "clip.mp4" << int(AV_CODEC_ID_H264);
    }

    void nalTypesMatchTheDemuxer()
    {
        QFETCH(QString, file);
        QFETCH(int, codec);
        const auto stream = demux(MediaFixture(file));
        const QByteArray extradata(reinterpret_cast<const char *>(stream->parameters->extradata),
                                   stream->parameters->extradata_size);
        const int lengthSize = PlayLibNal::lengthSize(AVCodecID(codec), extradata);
        QCOMPARE(lengthSize, file.endsWith(".mp4") ? 4 : 0);
        if (lengthSize == 0)
            QCOMPARE(int(PlayLibNal::sniffCodec(stream->packets.first().data)), codec);
        int keys = 0;
        for (const Packet &packet : stream->packets) {
            QCOMPARE(PlayLibNal::isKeyPacket(packet.data, AVCodecID(codec), lengthSize), packet.key);
            keys += packet.key;
        }
        QVERIFY(keys >= 3);
        QCOMPARE(int(PlayLibNal::sniffCodec(QByteArray(64, '\x5a'))), int(AV_CODEC_ID_NONE));
    }

    // A picture white on the left half and black on the right, as the decoder hands it out.
    void conversionSizes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("own size (snapshots)") << int(AV_PIX_FMT_YUV420P) << QSize(320, 240);
        QTest::newRow("a cell of the grid") << int(AV_PIX_FMT_YUV420P) << QSize(124, 94);
        QTest::newRow("odd sizes") << int(AV_PIX_FMT_YUV420P) << QSize(251, 141);
        QTest::newRow("width not a multiple of 8") << int(AV_PIX_FMT_YUV420P) << QSize(250, 142);
        QTest::newRow("larger than the stream") << int(AV_PIX_FMT_YUV420P) << QSize(653, 481);
        QTest::newRow("full range, shrunk") << int(AV_PIX_FMT_YUVJ420P) << QSize(157, 99);
        QTest::newRow("full range, own size") << int(AV_PIX_FMT_YUVJ420P) << QSize(320, 240);
        QTest::newRow("NV12 (hardware), shrunk") << int(AV_PIX_FMT_NV12) << QSize(202, 150);
    }

    void conversionSizes()
    {
        QFETCH(int, format);
        QFETCH(QSize, size);
        const bool full = format == AV_PIX_FMT_YUVJ420P;
        std::unique_ptr<AVFrame, void (*)(AVFrame *)> frame(av_frame_alloc(),
                                                            [](AVFrame *f) { av_frame_free(&f); });
        frame->width = 320;
        frame->height = 240;
        frame->format = format;
        QCOMPARE(av_frame_get_buffer(frame.get(), 0), 0);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x)
                frame->data[0][y * frame->linesize[0] + x] = x < 160 ? (full ? 255 : 235) : (full ? 0 : 16);
        }
        const int chromaPlanes = format == AV_PIX_FMT_NV12 ? 1 : 2;
        for (int plane = 1; plane <= chromaPlanes; ++plane)
            memset(frame->data[plane], 128, size_t(frame->linesize[plane]) * 120);

        // Each picture's colours where it is white and where it is black, every corner (the last
        // column and row included) converted.
        const int w = size.width(), h = size.height();
        const auto check = [&](const QImage &image, bool inverted) {
            QCOMPARE(image.size(), size);
            QCOMPARE(image.format(), QImage::Format_RGB32);
            for (const QPoint &left : { QPoint(0, 0), QPoint(0, h - 1), QPoint(w / 2 - 3, h / 2) })
                QVERIFY2((qGray(image.pixel(left)) > 245) != inverted,
                         qPrintable(QString("%1,%2").arg(left.x()).arg(left.y())));
            for (const QPoint &right : { QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(w / 2 + 3, h / 2) })
                QVERIFY2((qGray(image.pixel(right)) < 10) != inverted,
                         qPrintable(QString("%1,%2").arg(right.x()).arg(right.y())));
        };
        PlayLibConverter converter;
        const QImage first = converter.convert(frame.get(), size);
        check(first, false);
        // A picture still held is never written over by the next one.
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x)
                frame->data[0][y * frame->linesize[0] + x] ^= full ? 0xff : (235 ^ 16);
        }
        QImage second = converter.convert(frame.get(), size);
        check(second, true);
        check(first, false);
        // Memory let go is used again.
        const uchar *memory = second.constBits();
        second = QImage();
        check(converter.convert(frame.get(), size), true);
        QCOMPARE(converter.convert(frame.get(), size).constBits(), memory);
        QVERIFY(converter.convert(frame.get(), QSize(0, 10)).isNull());
        QVERIFY(converter.convert(nullptr, size).isNull());
    }

    void unknownPortsDoNothing()
    {
        int freed = 0;
        QVERIFY(PlayLib_GetFreePort(&freed));
        QVERIFY(freed >= 1);
        int other = 0;
        QVERIFY(PlayLib_GetFreePort(&other));
        QVERIFY(other != freed);
        QVERIFY(PlayLib_FreePort(freed));
        QVERIFY(!PlayLib_GetFreePort(nullptr));
        TestTarget screen;
        uchar bytes[16] = { 0, 0, 0, 1, 0x65 };
        int written = 0;
        PlayLibCounters counters;
        for (int port : { 0, -1, 9999, freed }) {
            QVERIFY(!PlayLib_SetStreamMode(port, 0));
            QVERIFY(!PlayLib_OpenStream(port, nullptr, 0, 1000));
            QVERIFY(!PlayLib_SetEngine(port, 1, 0));
            QVERIFY(!PlayLib_SetOption4(port, 4));
            QVERIFY(!PlayLib_SetDrawCallback(port, &drawCallback, nullptr));
            QVERIFY(!PlayLib_Play(port, &screen));
            QVERIFY(!PlayLib_InputData(port, bytes, sizeof bytes));
            QVERIFY(!PlayLib_GetJpeg(port, bytes, sizeof bytes, &written, 100));
            QVERIFY(!PlayLib_Stop(port));
            QVERIFY(!PlayLib_CloseStream(port));
            QVERIFY(!PlayLib_FreePort(port));
            QVERIFY(!PlayLib_GetCounters(port, &counters));
        }
        QVERIFY(PlayLib_FreePort(other));
        QVERIFY(!PlayLib_InputData(other, bytes, sizeof bytes)); // never opened nor played
    }

    void hardwareEngine()
    {
        const auto stream = demux(MediaFixture("clip.mp4"));
        // Plays the whole stream on the hardware engine; returns how many pictures came from hardware.
        auto play = [&stream]() -> qint64 {
            TestTarget screen;
            Recorder recorder;
            Port port(&screen, &recorder, stream->parameters, 0, true);
            port.feed(stream->packets);
            if (!QTest::qWaitFor([&] { return recorder.calls == stream->pictures; }, kBound_ms))
                return -1;
            return port.counters().hardwarePictures;
        };
        PlayLib_SetDeviceFactory(&noDevice);
        const qint64 withoutDevice = play();
        PlayLib_SetDeviceFactory(nullptr);
        QCOMPARE(withoutDevice, 0); // software pictures, all of them

        AVBufferRef *device = PlayLibDecoder::createDevice(AV_HWDEVICE_TYPE_VAAPI);
        if (!device)
            QSKIP("no VAAPI device on this machine: the hardware path is not exercised");
        av_buffer_unref(&device);
        QCOMPARE(play(), qint64(stream->pictures));
    }

    void manyPortsAtOnce()
    {
        const auto stream = demux(MediaFixture("clip.h264"));
        constexpr int kPorts = 25;
        TestTarget screens[kPorts];
        Recorder recorders[kPorts];
        std::vector<std::unique_ptr<Port>> ports;
        for (int i = 0; i < kPorts; ++i) {
            screens[i].width = 64;
            screens[i].height = 48;
            ports.push_back(std::make_unique<Port>(&screens[i], &recorders[i], nullptr));
        }
        for (int at = 0; at < stream->packets.size(); ++at) {
            for (const auto &port : ports)
                port->feed(stream->packets, at, at + 1);
        }
        for (int i = 0; i < kPorts; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(recorders[i].calls.load(), stream->pictures, kBound_ms);
        ports.clear();
    }
};

QTEST_MAIN(PlayLibTest)
#include "playlib_test.moc"
