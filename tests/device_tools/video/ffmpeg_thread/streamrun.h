#pragma once

// One stream thread under test: its signals counted from the thread that emits them, the pictures'
// sizes kept, a render target for the playback layer, every debug line of the process collected,
// and the playback layer's counters of each freed port.
//
//     StreamRun run(url);
//     run.open();
//     QTRY_VERIFY_WITH_TIMEOUT(run.started > 0, kBound_ms);

#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/playlib/playlib.h"

#include <QStringList>
#include <QVector>

#include <atomic>
#include <cstdio>
#include <mutex>

// Every debug line of the process, kept for the tests to search.
class DebugLines
{
public:
    static void install()
    {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            // A fatal message ends the process: say why.
            if (type == QtFatalMsg)
                fprintf(stderr, "FATAL: %s\n", qPrintable(text));
            std::lock_guard<std::mutex> locker(lock());
            store().append(text);
        });
    }
    static QStringList all()
    {
        std::lock_guard<std::mutex> locker(lock());
        return store();
    }
    static int count(const QString &part)
    {
        int n = 0;
        for (const QString &line : all())
            n += line.contains(part) ? 1 : 0;
        return n;
    }

private:
    static std::mutex &lock()
    {
        static std::mutex mutex;
        return mutex;
    }
    static QStringList &store()
    {
        static QStringList lines;
        return lines;
    }
};

// The counters of the last port the playback layer freed.
class FreedPorts
{
public:
    static void install()
    {
        PlayLib_SetCountersHook([](int, const PlayLibCounters &counters) {
            std::lock_guard<std::mutex> locker(lock());
            last() = counters;
            ++freed();
        });
    }
    static PlayLibCounters lastCounters()
    {
        std::lock_guard<std::mutex> locker(lock());
        return last();
    }
    static int count()
    {
        std::lock_guard<std::mutex> locker(lock());
        return freed();
    }

private:
    static std::mutex &lock()
    {
        static std::mutex mutex;
        return mutex;
    }
    static PlayLibCounters &last()
    {
        static PlayLibCounters counters;
        return counters;
    }
    static int &freed()
    {
        static int n = 0;
        return n;
    }
};

class CountingTarget : public PlayLibRenderTarget
{
public:
    QSize targetPixelSize() const override { return {}; }
    void present(const QImage &) override { ++presented; }
    std::atomic<int> presented { 0 };
};

class StreamRun
{
public:
    explicit StreamRun(const QString &url)
    {
        thread.renderWindow = &target;
        thread.setPlayAudio(false);
        thread.setImageFlag(FFmpegThread::ImageFlag_RealTime);
        // A loaded machine may need long for a first session of the test server's encoders.
        thread.setCheckTime(30000);
        thread.setUrl(url);
        const auto direct = Qt::DirectConnection;
        QObject::connect(
            &thread, &FFmpegThread::receivePlayStart, &thread, [this] { ++started; }, direct);
        QObject::connect(
            &thread, &FFmpegThread::receivePlayError, &thread, [this] { ++errors; }, direct);
        QObject::connect(
            &thread, &FFmpegThread::receivePlayFinsh, &thread, [this] { ++finished; }, direct);
        QObject::connect(
            &thread, &FFmpegThread::restartPlay, &thread,
            [this] {
                if (restarts++ == 0)
                    packetsAtFirstRestart = thread.getVideoPacketCount();
            },
            direct);
        QObject::connect(
            &thread, &FFmpegThread::fileLengthReceive, &thread,
            [this](qlonglong length) { fileLength = length; }, direct);
        QObject::connect(
            &thread, &FFmpegThread::receiveImage, &thread,
            [this](const QImage &image) {
                std::lock_guard<std::mutex> locker(lock);
                sizes.append(image.size());
                rotations.append(thread.getRotate());
            },
            direct);
    }
    ~StreamRun()
    {
        thread.stop();
        thread.wait();
    }

    void open()
    {
        thread.play();
        thread.start();
    }
    // Stops and waits (bounded); true when the thread has ended.
    bool end(int bound_ms)
    {
        thread.stop();
        return thread.wait(bound_ms);
    }
    int images()
    {
        std::lock_guard<std::mutex> locker(lock);
        return sizes.size();
    }
    QVector<QSize> imageSizes()
    {
        std::lock_guard<std::mutex> locker(lock);
        return sizes;
    }
    QVector<int> imageRotations()
    {
        std::lock_guard<std::mutex> locker(lock);
        return rotations;
    }

    CountingTarget target;
    FFmpegThread thread;
    std::atomic<int> started { 0 };
    std::atomic<int> errors { 0 };
    std::atomic<int> finished { 0 };
    std::atomic<int> restarts { 0 };
    std::atomic<qint64> packetsAtFirstRestart { -1 };
    std::atomic<qlonglong> fileLength { -1 };

private:
    std::mutex lock;
    QVector<QSize> sizes;
    QVector<int> rotations;
};
