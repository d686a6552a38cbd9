#pragma once

// The pure parts of a stream thread's recording: file names, raw AAC headers, where an MP4
// recording may start, and when a recorded packet arrived.

#include <QByteArray>
#include <QDateTime>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
}

class RecordFormat
{
public:
    // "<folder>/<date>/<flag>_<date-time>.mp4"; a relative save path lies under the base folder.
    // The date folder is created. The flag cannot lead out of the folder.
    static QString fileName(const QString &savePath, const QString &flag, const QDateTime &now,
                            const QString &baseFolder);
    // Creates the first of wanted, then "<stem>_1.<ext>", "<stem>_2.<ext>", ... that does not exist
    // yet (with its ".aac" sibling free too when asked) as an empty file and returns its name, so
    // that no recording ever replaces another file; empty when none can be created.
    static QString claimNewFile(const QString &wanted, bool withAacSibling);
    // The raw AAC file that goes with a raw video recording: the same name ending in ".aac".
    static QString aacSibling(const QString &videoFile);
    // The 7-byte ADTS header of an AAC frame of payloadSize bytes.
    static QByteArray adtsHeader(int profile, int sampleRate, int channels, int payloadSize);
    // A video packet that may start an MP4 recording: an H.264 or H.265 key picture (IDR; IDR, CRA
    // or BLA) whose parameter sets are known (setsKnown: from the stream's codec parameters) or come
    // in the packet, or any MJPEG picture. Annex B data.
    static bool startsRecording(AVCodecID codec, const uint8_t *data, int size, bool setsKnown);
    // Whether a video packet that follows the picture a recording started at is one of that
    // picture's leading pictures that refer to pictures before it (H.265 RASL), which cannot be
    // decoded from the recording and are left out. *leading is set at the start and cleared by the
    // first picture that does not lead the start picture: none of its leading pictures come after it.
    static bool undecodableLeading(AVCodecID codec, const uint8_t *data, int size, bool *leading);
    // The byte of silence of a PCM codec whose samples are one byte each or a multiple of it, or -1.
    static int silenceByte(AVCodecID codec);
    // A packet read from a real-time source carries when it arrived into every copy and every
    // picture joined from it (the picture's first packet's); AV_NOPTS_VALUE when it carries none.
    static void stampArrival(AVPacket *packet, qint64 arrival_us);
    static qint64 arrivalOf(const AVPacket *packet);
};
