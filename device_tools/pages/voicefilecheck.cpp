#include "device_tools/pages/voicefilecheck.h"

#include <QFile>

#include <functional>

namespace {

constexpr int kId3HeaderBytes = 10;
constexpr int kFrameHeaderBytes = 4;

// The bytes of the file at an offset; fewer (or none) where the file ends.
using Reader = std::function<QByteArray(qint64 offset, int length)>;

quint8 At(const QByteArray &bytes, int i)
{
    return static_cast<quint8>(bytes.at(i));
}

// The whole size of the ID3v2 tag that head starts with ("ID3", a version byte and revision
// below 0xFF, flags, a size of four 7-bit bytes, a footer when flagged); 0 when it starts none.
qint64 Id3TagBytes(const QByteArray &head)
{
    if (head.size() < kId3HeaderBytes || !head.startsWith("ID3") || At(head, 3) == 0xFF
        || At(head, 4) == 0xFF)
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (At(head, i) & 0x80)
            return 0;
        size = (size << 7) | At(head, i);
    }
    const bool footer = At(head, 5) & 0x10;
    return kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
}

// One MPEG audio frame header as far as the frame's length goes.
struct FrameHeader
{
    int version = 0; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer = 0; // 3 layer I, 2 layer II, 1 layer III
    int sampleRate = 0; // Hz
    int length = 0; // bytes, header included; 0 when the header is none
};

// Eleven set sync bits, then a version, layer, bit rate and sample rate that are not reserved
// (nor a free bit rate, whose frames have no length of their own).
FrameHeader ReadFrameHeader(const QByteArray &bytes, int at)
{
    FrameHeader header;
    if (at < 0 || bytes.size() - at < kFrameHeaderBytes || At(bytes, at) != 0xFF
        || (At(bytes, at + 1) & 0xE0) != 0xE0)
        return header;
    const int version = (At(bytes, at + 1) >> 3) & 0x03;
    const int layer = (At(bytes, at + 1) >> 1) & 0x03;
    const int bitRateIndex = At(bytes, at + 2) >> 4;
    const int rateIndex = (At(bytes, at + 2) >> 2) & 0x03;
    const int padding = (At(bytes, at + 2) >> 1) & 0x01;
    if (version == 1 || layer == 0 || bitRateIndex == 0 || bitRateIndex == 0x0F || rateIndex == 0x03)
        return header;

    static const int kBitRates[5][15] = {
        // kbit/s by bit-rate index: MPEG-1 layers I, II, III, then MPEG-2 and 2.5 layer I, II and III
        { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 },
        { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 },
        { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 },
        { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 },
        { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 },
    };
    static const int kSampleRates[3] = { 44100, 48000, 32000 }; // MPEG-1; halved for 2, quartered for 2.5
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    const int bitRate = kBitRates[table][bitRateIndex] * 1000;
    const int sampleRate = kSampleRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);

    header.version = version;
    header.layer = layer;
    header.sampleRate = sampleRate;
    if (layer == 3)
        header.length = (12 * bitRate / sampleRate + padding) * 4;
    else if (layer == 1 && !mpeg1)
        header.length = 72 * bitRate / sampleRate + padding;
    else
        header.length = 144 * bitRate / sampleRate + padding;
    return header;
}

// After any ID3v2 tags, two whole frames of one stream, the second where the first ends.
bool HasTwoFrames(const Reader &read)
{
    qint64 offset = 0;
    for (qint64 tag = Id3TagBytes(read(0, kId3HeaderBytes)); tag > 0;
         tag = Id3TagBytes(read(offset, kId3HeaderBytes)))
        offset += tag;
    const QByteArray frames = read(offset, 2 * VoiceFileCheck::kMaxFrameBytes);
    const FrameHeader first = ReadFrameHeader(frames, 0);
    if (first.length == 0)
        return false;
    const FrameHeader second = ReadFrameHeader(frames, first.length);
    return second.length > 0 && second.version == first.version && second.layer == first.layer
        && second.sampleRate == first.sampleRate && first.length + second.length <= frames.size();
}

} // namespace

bool VoiceFileCheck::LooksLikeMp3(const QByteArray &bytes)
{
    return HasTwoFrames([&bytes](qint64 offset, int length) {
        return offset >= bytes.size() ? QByteArray() : bytes.mid(int(offset), length);
    });
}

bool VoiceFileCheck::FileLooksLikeMp3(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return HasTwoFrames([&file](qint64 offset, int length) {
        return offset < file.size() && file.seek(offset) ? file.read(length) : QByteArray();
    });
}
