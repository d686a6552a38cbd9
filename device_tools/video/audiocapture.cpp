/*
 * Runs a capture thread whose event loop reads the microphone whenever the device signals data,
 * converts the samples if the device uses another format, and posts each block to the owner's
 * thread, where the callback runs. The running flag ties both sides: startCapture sets it before
 * the thread starts, and a block that arrives after it was cleared is dropped. run() opens, reads
 * and closes the input itself, so stopping means ending its event loop and leaving the device
 * alone.
 */
#include "device_tools/video/audiocapture.h"

#include "core_base/postedcall.h"
#include "device_tools/video/audiosource.h"
#include "device_tools/video/pcmconverter.h"
#include "device_tools/video/qtaudiosource.h"

#include <QAudioOutput>
#include <QIODevice>

namespace {

QAudioFormat pcmFormat(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

} // namespace

AudioCapture::AudioCapture(SourceFactory factory)
    : sourceFactory(factory ? std::move(factory)
                            : [] { return std::unique_ptr<AudioSource>(new QtAudioSource); })
{
}

AudioCapture::~AudioCapture()
{
    running = false;
    quit();
    wait();
    // Only after wait() may this thread release what the capture thread used.
    closeDevices();
}

QAudioFormat AudioCapture::captureFormat()
{
    return pcmFormat(8000);
}

int AudioCapture::setCallback(AudioCaptureCallback callback, void *user)
{
    // A null argument keeps the earlier value, so a callback cannot be cleared here.
    if (callback)
        captureCallback = callback;
    if (user)
        callbackUser = user;
    return 0;
}

void AudioCapture::startCapture()
{
    if (running)
        return;
    wait(); // a stopped capture thread may still be releasing its devices
    running = true;
    start(QThread::InheritPriority);
}

void AudioCapture::stopCapture()
{
    if (!running)
        return;
    quit();
    running = false;
}

bool AudioCapture::isRunning() const
{
    return running;
}

void AudioCapture::run()
{
    const RunEnd end(this);
    if (!openInput()) {
        // A failed open may leave a source or a converter behind.
        closeInput();
        running = false;
        return;
    }
    // This object lives on the owner's thread; the direct connection keeps the read on the thread
    // that emits the signal.
    connect(
        inputDevice, &QIODevice::readyRead, inputDevice, [this] { onReadyRead(); }, Qt::DirectConnection);
    exec();
    closeInput();
}

bool AudioCapture::openInput()
{
    inputDevice = nullptr;
    inputFormat = captureFormat();
    audioInput = sourceFactory();
    if (!audioInput)
        return false;
    QAudioFormat used;
    inputDevice = audioInput->start(inputFormat, &used);
    if (!inputDevice)
        return false;
    if (!PcmConverter::sameSamples(used, inputFormat)) {
        converter = std::make_unique<PcmConverter>();
        if (!converter->open(used, inputFormat))
            return false;
    }
    return true;
}

void AudioCapture::onReadyRead()
{
    // Everything waiting goes out now, in blocks: what stayed behind would wait for the next
    // notification and the cameras would hear the sound late and in bursts.
    while (inputDevice) {
        const int limit = converter ? converter->inputBytesFor(kBlockBytes) : kBlockBytes;
        QByteArray buffer(limit, '\0');
        const qint64 read = inputDevice->read(buffer.data(), limit);
        if (read <= 0)
            return;
        buffer.truncate(int(read));
        if (converter)
            buffer = converter->convert(buffer.constData(), buffer.size(), kBlockBytes);
        // The captured copy keeps the bytes alive until the owner's event loop delivers them.
        if (!buffer.isEmpty())
            MERZAN::PostCall(this, [this, buffer] { deliver(buffer); });
        // A short read has emptied the device; a full one may have left more, so the loop goes
        // round again.
        if (read < limit)
            return;
    }
}

void AudioCapture::deliver(const QByteArray &block)
{
    if (running && captureCallback)
        captureCallback(block.constData(), block.size(), callbackUser);
}

void AudioCapture::closeDevices()
{
    closeOutput();
    closeInput();
}

void AudioCapture::closeOutput()
{
    outputDevice = nullptr;
    if (audioOutput) {
        audioOutput->stop();
        audioOutput.reset();
    }
}

void AudioCapture::closeInput()
{
    // The source owns this device, so the pointer would dangle after the reset below.
    inputDevice = nullptr;
    if (audioInput) {
        audioInput->stop();
        audioInput.reset();
    }
    converter.reset();
}

bool AudioCapture::initOutput()
{
    closeOutput();
    outputFormat = pcmFormat(16000);
    audioOutput = std::make_unique<QAudioOutput>(outputFormat);
    outputDevice = audioOutput->start();
    return true;
}
