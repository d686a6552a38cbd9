#pragma once

// Where a stream thread's decoded audio goes: 16-bit interleaved samples pushed as bytes. Created,
// written and released on one thread, the one that decodes the audio.

#include <QtGlobal>

class AudioSink
{
public:
    virtual ~AudioSink() = default;
    // False when the device refuses the format.
    virtual bool open(int sampleRate, int bytesPerSample, int channels) = 0;
    virtual void write(const char *data, qint64 size) = 0;
    virtual void setVolume(qreal volume) = 0;
};
