#include "device_tools/pages/voicefilecheck.h"

#include <QFile>

namespace {

quint8 At(const QByteArray &bytes, int i)
{
    return static_cast<quint8>(bytes.at(i));
}

// "ID3", a version byte and revision below 0xFF, flags, then a size of four 7-bit bytes.
bool IsId3Header(const QByteArray &head)
{
    if (head.size() < VoiceFileCheck::kHeadBytes || !head.startsWith("ID3"))
        return false;
    if (At(head, 3) == 0xFF || At(head, 4) == 0xFF)
        return false;
    for (int i = 6; i < 10; ++i) {
        if (At(head, i) & 0x80)
            return false;
    }
    return true;
}

// Eleven set sync bits, then a version, layer, bit rate and sample rate that are not reserved.
bool IsMpegFrameHeader(const QByteArray &head)
{
    if (head.size() < 4 || At(head, 0) != 0xFF || (At(head, 1) & 0xE0) != 0xE0)
        return false;
    const int version = (At(head, 1) >> 3) & 0x03;
    const int layer = (At(head, 1) >> 1) & 0x03;
    const int bitRate = At(head, 2) >> 4;
    const int sampleRate = (At(head, 2) >> 2) & 0x03;
    return version != 1 && layer != 0 && bitRate != 0x0F && sampleRate != 0x03;
}

} // namespace

bool VoiceFileCheck::LooksLikeMp3(const QByteArray &head)
{
    return IsId3Header(head) || IsMpegFrameHeader(head);
}

bool VoiceFileCheck::FileLooksLikeMp3(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LooksLikeMp3(file.read(kHeadBytes));
}
