// The test utility's PulseAudio server: Qt Multimedia finds its null output and its sine
// microphone as the default devices, the microphone delivers the tone, and the server ends by its pid.
#include "pulseaudiosession.h"
#include "testprocess.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

TEST(PulseAudioSession, DefaultDevicesAndTone)
{
    PulseAudioSession audio;
    // A machine where the server cannot start skips the test instead of failing it.
    if (!audio.start())
        GTEST_SKIP() << "no PulseAudio here: " << qPrintable(audio.error());
    // Kept here because the last check needs the pid after the server has been stopped.
    const qint64 pid = audio.pid();
    ASSERT_TRUE(ProcessAlive(pid));

    const QAudioDeviceInfo input = QAudioDeviceInfo::defaultInputDevice();
    const QAudioDeviceInfo output = QAudioDeviceInfo::defaultOutputDevice();
    ASSERT_FALSE(input.isNull());
    ASSERT_FALSE(output.isNull());
    EXPECT_EQ(input.deviceName(), QStringLiteral("microphone.monitor"));
    EXPECT_EQ(output.deviceName(), QStringLiteral("null"));

    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    ASSERT_TRUE(input.isFormatSupported(format));
    {
        // The inner scope destroys the audio input before audio.stop() ends the server it records
        // from.
        QAudioInput microphone(input, format);
        QIODevice *device = microphone.start();
        ASSERT_NE(device, nullptr);
        QByteArray captured;
        QDeadlineTimer bound(10000);
        // 1600 bytes are 800 samples of 2 bytes, a tenth of a second at 8000 Hz. The deadline ends
        // the loop when no sound arrives.
        while (captured.size() < 1600 && !bound.hasExpired()) {
            // The capture needs a running event loop, and the test has none of its own.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            captured += device->readAll();
        }
        microphone.stop();
        ASSERT_GE(captured.size(), 1600) << "the microphone delivered too little";
        // The cast relies on the format set above, signed 16 bits, and on a little-endian host.
        const auto *samples = reinterpret_cast<const qint16 *>(captured.constData());
        // Samples are widened to int before qAbs, so -32768 has a positive counterpart. An odd
        // last byte is left out by the division.
        int peak = 0;
        for (int i = 0; i < captured.size() / 2; ++i)
            peak = qMax(peak, qAbs(int(samples[i])));
        EXPECT_GT(peak, 1000) << "the microphone is silent";
    }

    audio.stop();
    EXPECT_FALSE(ProcessAlive(pid));
}

} // namespace
