// Microphone capture through a scripted source: block sizes, callback rules, the thread's life,
// a missing device and the conversion of a device format to 8000 Hz mono 16-bit.
#include "mediaprobe.h"

#include "device_tools/video/audiocapture.h"
#include "device_tools/video/audiosource.h"

#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// A microphone whose data arrives by a script: one chunk per tick, each with a notification.
class ScriptedDevice : public QIODevice
{
public:
    ScriptedDevice() { open(QIODevice::ReadOnly); }
    void push(const QByteArray &chunk)
    {
        // The bytes are queued before the signal goes out, so a directly connected reader finds
        // them. An empty chunk still raises a notification, with nothing behind it.
        m_data += chunk;
        emit readyRead();
    }
    qint64 bytesAvailable() const override { return m_data.size() + QIODevice::bytesAvailable(); }

protected:
    // Hands out at most what is queued, and 0 rather than an error when the queue is empty: the
    // script may still push more.
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 n = qMin<qint64>(size, m_data.size());
        std::memcpy(data, m_data.constData(), size_t(n));
        m_data.remove(0, int(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
};

// Set up by the test before the capture starts and shared by every source made from it, so it must
// outlive the capture.
struct Script
{
    QAudioFormat format; // what the device offers; invalid: no device
    QList<QByteArray> chunks;
    std::atomic<int> starts { 0 };
};

class ScriptedSource : public AudioSource
{
public:
    explicit ScriptedSource(Script *script)
        : m_script(script)
    {
    }
    // The requested format is ignored and the script's is reported through used, which stays
    // untouched when there is no device. The returned device still belongs to this source and
    // lives until stop().
    QIODevice *start(const QAudioFormat &, QAudioFormat *used) override
    {
        // Counted before the format check, so a failed open counts as a start too.
        ++m_script->starts;
        if (!m_script->format.isValid())
            return nullptr;
        *used = m_script->format;
        // Device and timer are made here and not in the constructor, so that they belong to the
        // thread that calls start(); a QTimer fires only in its own thread's event loop.
        m_device = std::make_unique<ScriptedDevice>();
        m_timer = std::make_unique<QTimer>();
        // Once the chunks run out the timer ticks on without a notification. A new source begins
        // again at the first chunk.
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
            if (m_next < m_script->chunks.size())
                m_device->push(m_script->chunks.at(m_next++));
        });
        m_timer->start(5);
        return m_device.get();
    }
    void stop() override
    {
        // The timer goes first because its handler uses m_device.
        m_timer.reset();
        m_device.reset();
    }

private:
    Script *m_script;
    std::unique_ptr<ScriptedDevice> m_device;
    // Declared after m_device and so destroyed before it, the same order as in stop().
    std::unique_ptr<QTimer> m_timer;
    int m_next = 0;
};

struct Received
{
    QList<QByteArray> blocks;
    QThread *thread = nullptr;
    int total() const
    {
        int n = 0;
        for (const QByteArray &b : blocks)
            n += b.size();
        return n;
    }
};

// The user pointer must be a live Received. The bytes are copied, so nothing depends on the
// caller's buffer after the return.
int collect(const char *data, int length, void *user)
{
    auto *received = static_cast<Received *>(user);
    received->blocks << QByteArray(data, length);
    received->thread = QThread::currentThread();
    return 0;
}

// Each call of the factory gives a fresh source on the same script, so starts adds up over
// restarts.
std::unique_ptr<AudioCapture> makeCapture(Script *script)
{
    return std::make_unique<AudioCapture>([script] { return std::make_unique<ScriptedSource>(script); });
}

// Every field is filled in because QAudioFormat::isValid() is false while the rate, channels,
// size, type or codec is missing.
QAudioFormat pcm(int rate, int channels, int bits, QAudioFormat::SampleType type)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleSize(bits);
    format.setSampleType(type);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

} // namespace

class AudioCaptureTest : public QObject
{
    Q_OBJECT
private slots:
    void blocksOfAtMost4096()
    {
        Script script;
        script.format = AudioCapture::captureFormat();
        // 6000 bytes make one full block of 4096 and a rest of 1904, which must arrive without
        // waiting for more data. The empty chunk adds a notification that has nothing to read.
        script.chunks = { QByteArray(6000, '\x05'), QByteArray() };
        auto capture = makeCapture(&script);
        Received received;
        capture->setCallback(&collect, &received);
        capture->startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(received.blocks.size(), 2, 20000);
        QCOMPARE(received.blocks.at(0).size(), 4096);
        QCOMPARE(received.blocks.at(1).size(), 1904);
        // Blocks arrive on the thread that runs the test, which is why Received needs no lock.
        QCOMPARE(received.thread, QThread::currentThread());
        QVERIFY(capture->isRunning());
        capture->stopCapture();
        QVERIFY(!capture->isRunning());
    }

    // A notification that finds several blocks waiting sends them all, not one per notification:
    // a back end that notifies seldom would otherwise leave most of the sound behind.
    void readsAllThatIsWaiting()
    {
        Script script;
        script.format = AudioCapture::captureFormat();
        // A single chunk means a single notification with data, so the total reaches 16000 only if
        // that one notification drains everything.
        script.chunks = { QByteArray(16000, '\x03') };
        auto capture = makeCapture(&script);
        Received received;
        capture->setCallback(&collect, &received);
        capture->startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(received.total(), 16000, 20000);
        for (const QByteArray &block : qAsConst(received.blocks))
            QVERIFY(block.size() <= AudioCapture::kBlockBytes);
        capture->stopCapture();
    }

    void nullCallbackArgumentsKeepEarlierValues()
    {
        Script script;
        script.format = AudioCapture::captureFormat();
        script.chunks = { QByteArray(100, '\x01') };
        auto capture = makeCapture(&script);
        Received received;
        capture->setCallback(&collect, &received);
        // Had the nulls replaced the earlier values, no block would reach received below.
        QCOMPARE(capture->setCallback(nullptr, nullptr), 0);
        capture->startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(received.blocks.size(), 1, 20000);
        capture->stopCapture();
    }

    void startTwiceStartsOneThreadAndStopWhileIdleDoesNothing()
    {
        Script script;
        script.format = AudioCapture::captureFormat();
        auto capture = makeCapture(&script);
        capture->stopCapture();
        QVERIFY(!capture->isRunning());
        capture->startCapture();
        capture->startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(script.starts.load(), 1, 20000);
        // The check above passes at the first start; this wait gives a wrong second one time to
        // show.
        QTest::qWait(50);
        QCOMPARE(script.starts.load(), 1);
        capture->stopCapture();
        capture->stopCapture();
        // Started again after a stop, the capture opens the device again.
        capture->startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(script.starts.load(), 2, 20000);
        QVERIFY(capture->isRunning());
    }

    void noDeviceEndsTheCaptureWithoutBlocks_data()
    {
        QTest::addColumn<QAudioFormat>("format");
        QTest::newRow("no device") << QAudioFormat();
        QAudioFormat notPcm = pcm(8000, 1, 16, QAudioFormat::SignedInt);
        notPcm.setCodec(QStringLiteral("audio/x-alaw"));
        // This format is valid, so the source does open and push its chunk; the capture itself has
        // to turn it down for its codec.
        QTest::newRow("nearest format not PCM") << notPcm;
    }
    void noDeviceEndsTheCaptureWithoutBlocks()
    {
        QFETCH(QAudioFormat, format);
        Script script;
        script.format = format;
        script.chunks = { QByteArray(512, '\x01') };
        auto capture = makeCapture(&script);
        Received received;
        capture->setCallback(&collect, &received);
        capture->startCapture();
        QTRY_VERIFY_WITH_TIMEOUT(!capture->isRunning(), 20000);
        // Ten ticks of the source's 5 ms timer, in which a stray block would turn up.
        QTest::qWait(50);
        QVERIFY(received.blocks.isEmpty());
        // The next start tries again.
        capture->startCapture();
        QTRY_COMPARE_WITH_TIMEOUT(script.starts.load(), 2, 20000);
    }

    // 44100 Hz stereo float in tenths of a second: 8000 Hz mono 16-bit out, the tone kept.
    void convertsTheDeviceFormat()
    {
        Script script;
        script.format = pcm(44100, 2, 32, QAudioFormat::Float);
        const int frames = 4410;
        for (int chunk = 0; chunk < 10; ++chunk) {
            // A frame is two 4-byte floats, 8 bytes.
            QByteArray bytes(frames * 8, Qt::Uninitialized);
            auto *samples = reinterpret_cast<float *>(bytes.data());
            for (int i = 0; i < frames; ++i) {
                // Time runs on across the chunks, so the sine has no jump at their edges that
                // would add zero crossings.
                const double t = (chunk * frames + i) / 44100.0;
                samples[2 * i] = samples[2 * i + 1] = float(0.5 * std::sin(2 * M_PI * 440 * t));
            }
            script.chunks << bytes;
        }
        auto capture = makeCapture(&script);
        Received received;
        capture->setCallback(&collect, &received);
        capture->startCapture();
        // Ten chunks of 4410 frames are 1 s, which is 8000 samples or 16000 bytes at the output.
        // One block of slack is allowed, and the wait below lets the remainder arrive.
        QTRY_VERIFY_WITH_TIMEOUT(received.total() >= 16000 - AudioCapture::kBlockBytes, 20000);
        QTest::qWait(100);
        QByteArray all;
        for (const QByteArray &block : qAsConst(received.blocks)) {
            QVERIFY(block.size() <= AudioCapture::kBlockBytes);
            all += block;
        }
        QVERIFY2(qAbs(all.size() - 16000) <= AudioCapture::kBlockBytes,
                 qPrintable(QString::number(all.size())));
        QCOMPARE(all.size() % 2, 0);
        // A 440 Hz tone crosses zero twice a period, 880 times a second; 44 is a tolerance of 5 %.
        const double crossings = ZeroCrossingsPerSecond(all, 8000);
        QVERIFY2(qAbs(crossings - 880) <= 44, qPrintable(QString::number(crossings)));
    }

    // Destroyed while blocks flow: the thread ends and nothing arrives afterwards.
    void destroyWhileCapturing()
    {
        Script script;
        script.format = AudioCapture::captureFormat();
        // At 5 ms a chunk the script lasts about a second, so chunks are still due when the
        // capture is destroyed after two blocks.
        for (int i = 0; i < 200; ++i)
            script.chunks << QByteArray(320, char(i));
        Received received;
        {
            auto capture = makeCapture(&script);
            capture->setCallback(&collect, &received);
            capture->startCapture();
            QTRY_VERIFY_WITH_TIMEOUT(received.blocks.size() >= 2, 20000);
        }
        // Read before events are processed again, so a block still queued from the destroyed
        // capture would raise the count during the wait.
        const int seen = received.blocks.size();
        QTest::qWait(50);
        QCOMPARE(received.blocks.size(), seen);
    }

    void playbackPathStarts()
    {
        // The script stays empty because the capture is never started here.
        Script script;
        auto capture = makeCapture(&script);
        QVERIFY(capture->initOutput());
    }
};

QTEST_MAIN(AudioCaptureTest)
#include "audio_capture_test.moc"
