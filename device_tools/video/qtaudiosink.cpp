/*
 * Plays raw PCM on the default output device through QAudioOutput in push mode: open() starts the
 * output and keeps the device that write() feeds. Before a successful open(), write() and
 * setVolume() do nothing.
 */
#include "device_tools/video/qtaudiosink.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>

QtAudioSink::QtAudioSink() = default;

QtAudioSink::~QtAudioSink()
{
    if (m_output)
        m_output->stop();
}

bool QtAudioSink::open(int sampleRate, int bytesPerSample, int channels)
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    QAudioFormat format = device.preferredFormat();
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(sampleRate);
    // Two bytes per sample give 16 bits.
    format.setSampleSize(bytesPerSample * 8);
    format.setChannelCount(channels);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    if (device.isNull() || !device.isFormatSupported(format))
        return false;
    m_output = std::make_unique<QAudioOutput>(device, format);
    // Must precede start(), after which Qt ignores it. At 48000 Hz, 16-bit stereo, this holds
    // about 3.4 seconds.
    m_output->setBufferSize(655360);
    m_output->setVolume(1.0);
    m_device = m_output->start();
    return m_device != nullptr;
}

void QtAudioSink::write(const char *data, qint64 size)
{
    if (m_device)
        m_device->write(data, size);
}

void QtAudioSink::setVolume(qreal volume)
{
    if (m_output)
        m_output->setVolume(volume);
}
