// The stream thread's default audio output on a PulseAudio server of the test's own: the output
// opens at the first decoded audio frame and reports the stored volume. Skipped without PulseAudio.
// Run again with QVX_NO_AUDIO_DEVICE set, it plays where no audio server answers: the thread says
// once that it cannot play audio, and the pictures go on.
#include "mediafixtures.h"
#include "pulseaudiosession.h"
#include "streamrun.h"

#include "device_tools/video/qtaudiosink.h"

#include <QtTest>

namespace {
constexpr int kBound_ms = 45000;
} // namespace

class FFmpegAudioOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        DebugLines::install();
        FreedPorts::install();
        if (noDevice()) {
            qputenv("PULSE_SERVER", "unix:/nonexistent/quorvex-no-audio");
            qputenv("ALSA_CONFIG_PATH", "/nonexistent/quorvex-no-audio");
            return;
        }
        if (!m_audio.start())
            QSKIP(qPrintable(m_audio.error()));
    }

    void noDeviceSaysSoOnce()
    {
        if (!noDevice())
            QSKIP("only without an audio device");
        StreamRun run(MediaFixture("clip.mp4"));
        run.thread.setImageFlag(FFmpegThread::ImageFlag_FastBilinear);
        run.thread.setPlayAudio(true);
        const int unsupported = DebugLines::count("not supported");
        run.open();
        QTRY_VERIFY_WITH_TIMEOUT(run.finished == 1, kBound_ms);
        QVERIFY(run.thread.wait(kBound_ms));
        QCOMPARE(DebugLines::count("not supported"), unsupported + 1);
        QCOMPARE(FreedPorts::lastCounters().packetsGiven, 75);
    }

    void sinkTakesWholeSamples()
    {
        if (noDevice())
            QSKIP("needs the audio server");
        QtAudioSink sink;
        QVERIFY(sink.open(16000, 2, 2));
        const QByteArray silence(16000, '\0');
        sink.write(silence.constData(), silence.size());
        sink.setVolume(0.5);
    }

    void fileAudioReportsTheStoredVolume()
    {
        if (noDevice())
            QSKIP("needs the audio server");
        StreamRun run(MediaFixture("clip.mp4"));
        run.thread.setImageFlag(FFmpegThread::ImageFlag_FastBilinear);
        run.thread.setPlayAudio(true);
        run.thread.setVolume(70);
        std::atomic<int> reported { -1 };
        QObject::connect(
            &run.thread, &FFmpegThread::fileVolumeReceive, &run.thread,
            [&reported](int volume, bool muted) { reported = muted ? -2 : volume; }, Qt::DirectConnection);
        const int unsupported = DebugLines::count("not supported");
        run.open();
        QTRY_COMPARE_WITH_TIMEOUT(reported.load(), 70, kBound_ms);
        QVERIFY(run.end(kBound_ms));
        QCOMPARE(DebugLines::count("not supported"), unsupported);
    }

private:
    static bool noDevice() { return qEnvironmentVariableIsSet("QVX_NO_AUDIO_DEVICE"); }
    PulseAudioSession m_audio;
};

QTEST_MAIN(FFmpegAudioOutputTest)
#include "ffmpeg_audio_output_test.moc"
