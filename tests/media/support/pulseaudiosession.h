#pragma once

// A PulseAudio server of the test's own, without a desktop: a null output and an 8000 Hz sine
// microphone (440 Hz), under a private runtime folder. While it runs, this process's Qt Multimedia
// finds them as the default devices. Call start() before the first use of Qt Multimedia.
//
//     PulseAudioSession audio;
//     if (!audio.start())
//         QSKIP(qPrintable(audio.error()));

#include <QString>
#include <QTemporaryDir>

class PulseAudioSession
{
public:
    PulseAudioSession() = default;
    ~PulseAudioSession();
    PulseAudioSession(const PulseAudioSession &) = delete;
    PulseAudioSession &operator=(const PulseAudioSession &) = delete;

    bool start();
    // Ends the server by the pid in its runtime folder: SIGTERM, then SIGKILL.
    void stop();

    qint64 pid() const { return m_pid; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_runtime;
    qint64 m_pid = 0;
    QString m_error;
};
