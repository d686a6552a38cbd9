#include "device_tools/video/qtaudiosource.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>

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
