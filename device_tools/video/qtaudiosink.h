/*
 * Holds the audio output through a unique_ptr to a type only declared here, so the destructor has
 * to be defined where QAudioOutput is complete.
 */
#pragma once

// The default audio output device, in push mode.

#include "device_tools/video/audiosink.h"

#include <memory>

class QAudioOutput;
class QIODevice;

class QtAudioSink : public AudioSink
{
public:
    QtAudioSink();
    ~QtAudioSink() override;

    bool open(int sampleRate, int bytesPerSample, int channels) override;
    void write(const char *data, qint64 size) override;
    void setVolume(qreal volume) override;

private:
    std::unique_ptr<QAudioOutput> m_output;
    QIODevice *m_device = nullptr;
};
