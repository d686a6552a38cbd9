#pragma once

// Where the microphone capture reads from: the default input device, or a test's stand-in.
// Created, started, read and released on the capture thread only.

#include <QAudioFormat>

class QIODevice;

class AudioSource
{
public:
    virtual ~AudioSource() = default;
    // Starts capturing in `wanted`, or in the device's nearest format, written to *used. The
    // device to read from (owned by the source, pull mode), or null when there is no input.
    virtual QIODevice *start(const QAudioFormat &wanted, QAudioFormat *used) = 0;
    virtual void stop() = 0;
};
