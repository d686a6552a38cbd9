/*
 * Keeps no state between calls: what must last lies with the caller, in the file system or in the
 * packet. fileName() only builds a name and its folder, and claimNewFile() turns such a name into
 * a file that exists. startsRecording() accepts the first packet, and undecodableLeading() then
 * filters those behind it through a flag the caller holds. stampArrival() and arrivalOf() pass a
 * time along in the packet's opaque_ref.
 */
#include "device_tools/video/recordformat.h"

#include "device_tools/video/playlib/playlibnal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

namespace {

int samplingIndex(int sampleRate)
{
    // The position in this table is the value written to the ADTS header, so the order must not
    // change.
    static const int rates[]
        = { 96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350 };
    for (int i = 0; i < int(sizeof rates / sizeof rates[0]); ++i) {
        if (rates[i] == sampleRate)
            return i;
    }
    // A rate not in the table is declared as 44100 Hz.
    return 4;
}

// A NAL unit of a parameter set follows a start code at or after position i.
bool parameterSetAt(AVCodecID codec, const uint8_t *data, int size, int i)
{
    int nal = -1;
    if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
        nal = i + 3;
    else if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 0 && data[i + 3] == 1)
        nal = i + 4;
    if (nal < 0 || nal >= size)
        return false;
    if (codec == AV_CODEC_ID_H264) {
        const int type = data[nal] & 0x1F;
        // SPS or PPS: a NAL byte of 0x67 gives 7. The H.265 types below, 32 to 34, are VPS, SPS
        // and PPS.
        return type == 7 || type == 8;
    }
    const int type = (data[nal] >> 1) & 0x3F;
    return nal + 1 < size && type >= 32 && type <= 34;
}

} // namespace

QString RecordFormat::fileName(const QString &savePath, const QString &flag, const QDateTime &now,
                               const QString &baseFolder)
{
    QString folder = QStringLiteral("%1/%2").arg(savePath, now.toString(QStringLiteral("yyyy-MM-dd")));
    if (!savePath.startsWith(QLatin1Char('/')) && !savePath.contains(QLatin1String(":/")))
        folder = QStringLiteral("%1/%2").arg(baseFolder, folder);
    QDir().mkpath(folder);
    QString safeFlag = flag;
    safeFlag.replace(QRegularExpression(QStringLiteral("[/\\\\:]")), QStringLiteral("_"));
    return QStringLiteral("%1/%2_%3.mp4")
        .arg(folder, safeFlag, now.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")));
}

QString RecordFormat::claimNewFile(const QString &wanted, bool withAacSibling)
{
    const QFileInfo info(wanted);
    const QString stem = info.dir().filePath(info.completeBaseName());
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 0; n < 10000; ++n) {
        const QString name = n == 0 ? wanted : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(extension);
        // Skipped before anything is created, so a taken sibling leaves no empty video file
        // behind.
        if (withAacSibling && QFile::exists(aacSibling(name)))
            continue;
        QFile file(name);
        // NewOnly checks and creates in one step, so two recordings cannot claim the same name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!file.exists())
            return QString(); // not a name taken: the folder cannot take a file at all
    }
    return QString();
}

QString RecordFormat::aacSibling(const QString &videoFile)
{
    const QFileInfo info(videoFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".aac"));
}

QByteArray RecordFormat::adtsHeader(int profile, int sampleRate, int channels, int payloadSize)
{
    const int objectType = profile >= 0 && profile <= 3 ? profile : FF_PROFILE_AAC_LOW;
    const int channelConfig = channels >= 1 && channels <= 7 ? channels : 2;
    // The length counts the header and is spread over bytes 3 to 5 as 2, 8 and 3 bits. A payload
    // of 200 gives 207: 0, 25 and 7, so byte 5 is 0xFF.
    const int length = payloadSize + 7;
    QByteArray header(7, '\0');
    header[0] = char(0xFF);
    header[1] = char(0xF1);
    // AAC LC (1) at 44100 Hz (index 4) in stereo gives 0x50 here and 0x80 as the base of the next
    // byte.
    header[2] = char((objectType << 6) | (samplingIndex(sampleRate) << 2) | (channelConfig >> 2));
    header[3] = char(((channelConfig & 3) << 6) + ((length >> 11) & 3));
    header[4] = char((length >> 3) & 0xFF);
    header[5] = char(((length & 7) << 5) + 0x1F);
    header[6] = char(0xFC);
    return header;
}

bool RecordFormat::startsRecording(AVCodecID codec, const uint8_t *data, int size, bool setsKnown)
{
    if (!data || size < 6)
        return false;
    if (codec == AV_CODEC_ID_MJPEG)
        return true;
    if (codec != AV_CODEC_ID_H264 && codec != AV_CODEC_ID_HEVC)
        return false;
    if (!PlayLibNal::isKeyPacket(QByteArray::fromRawData(reinterpret_cast<const char *>(data), size), codec,
                                 0))
        return false;
    if (setsKnown)
        return true;
    // Keeps parameterSetAt() inside the data: it reads up to i + 4, the NAL byte behind a 4-byte
    // start code, and H.265 needs one byte more for its two-byte NAL header.
    const int last = codec == AV_CODEC_ID_H264 ? size - 4 : size - 5;
    for (int i = 0; i < last; ++i) {
        if (parameterSetAt(codec, data, size, i))
            return true;
    }
    return false;
}

bool RecordFormat::undecodableLeading(AVCodecID codec, const uint8_t *data, int size, bool *leading)
{
    // Once *leading is cleared, later calls return here until the caller sets it again.
    if (!*leading || codec != AV_CODEC_ID_HEVC || !data)
        return false;
    const int type = PlayLibNal::firstSliceType(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), size), codec, 0);
    // RADL_N, RADL_R, RASL_N, RASL_R
    if (type < 0 || type == 6 || type == 7)
        return false;
    // RASL pictures are dropped with *leading left set, as more may follow; RADL pictures above
    // are kept, since they do not refer to pictures before the start.
    if (type == 8 || type == 9)
        return true;
    *leading = false;
    return false;
}

int RecordFormat::silenceByte(AVCodecID codec)
{
    switch (codec) {
    case AV_CODEC_ID_PCM_ALAW:
        return 0xD5;
    case AV_CODEC_ID_PCM_MULAW:
        return 0xFF;
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_PCM_S16BE:
        return 0;
    default:
        return -1;
    }
}

void RecordFormat::stampArrival(AVPacket *packet, qint64 arrival_us)
{
    // Releases an earlier stamp first, or its buffer would leak. If the allocation fails, the
    // packet simply carries no arrival time.
    av_buffer_unref(&packet->opaque_ref);
    packet->opaque_ref = av_buffer_alloc(sizeof arrival_us);
    if (packet->opaque_ref)
        memcpy(packet->opaque_ref->data, &arrival_us, sizeof arrival_us);
}

qint64 RecordFormat::arrivalOf(const AVPacket *packet)
{
    qint64 arrival_us = AV_NOPTS_VALUE;
    // The size check keeps a buffer of another length from being read as a time.
    if (packet->opaque_ref && packet->opaque_ref->size == sizeof arrival_us)
        memcpy(&arrival_us, packet->opaque_ref->data, sizeof arrival_us);
    return arrival_us;
}
