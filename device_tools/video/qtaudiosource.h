#pragma once

// The system's default audio input (Qt Multimedia; PulseAudio on Linux).

#include "device_tools/video/audiosource.h"

#include <memory>

class QAudioInput;

class QtAudioSource : public AudioSource
{
public:
    QtAudioSource();
    ~QtAudioSource() override;

    QIODevice *start(const QAudioFormat &wanted, QAudioFormat *used) override;
    void stop() override;

private:
    std::unique_ptr<QAudioInput> m_input;
};
