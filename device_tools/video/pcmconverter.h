#pragma once

// Converts captured PCM of any rate, channel count and sample type to one target format of signed
// 16-bit little-endian samples (libswresample). Used on one thread at a time.

#include <QAudioFormat>
#include <QByteArray>

#include <memory>

struct SwrContext;

class PcmConverter
{
public:
    PcmConverter();
    ~PcmConverter();
    PcmConverter(const PcmConverter &) = delete;
    PcmConverter &operator=(const PcmConverter &) = delete;

    // False for a format it cannot take (not PCM, big-endian, an unknown sample type or size).
    bool open(const QAudioFormat &from, const QAudioFormat &to);
    // The input bytes (whole frames) that convert to at most maxOutputBytes.
    int inputBytesFor(int maxOutputBytes) const;
    // Converts whole input frames; at most maxOutputBytes come out, the rest stays buffered.
    QByteArray convert(const char *data, int bytes, int maxOutputBytes);

    // The same format as far as the samples go.
    static bool sameSamples(const QAudioFormat &a, const QAudioFormat &b);

private:
    struct SwrFree
    {
        void operator()(SwrContext *context) const;
    };
    std::unique_ptr<SwrContext, SwrFree> m_context;
    QAudioFormat m_from;
    QAudioFormat m_to;
};
