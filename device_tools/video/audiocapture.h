#pragma once

// Records the default microphone as 8000 Hz mono signed 16-bit PCM and hands each block of at most
// 4096 bytes to a callback on the thread that owns the object (the GUI thread). The capture
// objects live on the capture thread only; each block crosses over as a copy.

#include "core_base/joinedthread.h"

#include <QAudioFormat>

#include <atomic>
#include <functional>
#include <memory>

class AudioSource;
class PcmConverter;
class QAudioOutput;
class QIODevice;

// One captured block: its bytes (valid only during the call), its length and the user value.
using AudioCaptureCallback = int (*)(const char *data, int length, void *user);

class AudioCapture : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    using SourceFactory = std::function<std::unique_ptr<AudioSource>()>;

    static constexpr int kBlockBytes = 4096;

    // The factory runs on the capture thread at each start; the default one takes the system's
    // default input.
    explicit AudioCapture(SourceFactory factory = {});
    ~AudioCapture() override;

    int setCallback(AudioCaptureCallback callback, void *user);
    void startCapture();
    void stopCapture();
    bool isRunning() const;
    // The unused playback path: 16000 Hz mono signed 16-bit, push mode.
    bool initOutput();

    static QAudioFormat captureFormat();

public slots:
    // Capture thread: reads one block and sends it on.
    void onReadyRead();

protected:
    void run() override;

private:
    void closeDevices();
    void closeOutput();
    void closeInput();
    bool openInput();
    void deliver(const QByteArray &block);

    // Playback path: created and released on the owner's thread.
    QAudioFormat outputFormat;
    std::unique_ptr<QAudioOutput> audioOutput;
    QIODevice *outputDevice = nullptr; // owned by audioOutput
    std::atomic<bool> running { false };
    // Owner's thread only.
    AudioCaptureCallback captureCallback = nullptr;
    void *callbackUser = nullptr;
    // Capture thread only.
    QAudioFormat inputFormat;
    std::unique_ptr<AudioSource> audioInput;
    QIODevice *inputDevice = nullptr; // owned by audioInput
    std::unique_ptr<PcmConverter> converter; // set when the device's format is not the capture format
    SourceFactory sourceFactory;
};
