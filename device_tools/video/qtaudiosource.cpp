/*
 * Captures from the default input device and hands the caller a QIODevice to read from. The
 * QAudioInput owns that device, so the pointer is good only until stop(), the next start() or
 * destruction.
 */
#include "device_tools/video/qtaudiosource.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>

namespace {

// Sizes the capture buffer too: 100 ms at 8000 Hz, mono, 16 bits is 1600 bytes.
constexpr int kPeriod_ms = 100;

} // namespace

QtAudioSource::QtAudioSource() = default;

QtAudioSource::~QtAudioSource()
{
    stop();
}

QIODevice *QtAudioSource::start(const QAudioFormat &wanted, QAudioFormat *used)
{
    stop();
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull())
        return nullptr;
    const QAudioFormat format = device.isFormatSupported(wanted) ? wanted : device.nearestFormat(wanted);
    *used = format;
    m_input = std::make_unique<QAudioInput>(device, format);
    // The back end's own period is a second or more; talk needs the sound in short blocks.
    m_input->setBufferSize(format.bytesForDuration(kPeriod_ms * 1000));
    m_input->setNotifyInterval(kPeriod_ms);
    QIODevice *input = m_input->start();
    if (!input || m_input->error() != QAudio::NoError) {
        m_input.reset();
        return nullptr;
    }
    return input;
}

void QtAudioSource::stop()
{
    if (!m_input)
        return;
    m_input->stop();
    m_input.reset();
}
