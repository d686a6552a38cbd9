#pragma once

// The pure parts of a stream thread's recording: file names, raw AAC headers, where an MP4
// recording may start, and the time stamps of recorded packets.

#include <QByteArray>
#include <QDateTime>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
}

class RecordFormat
{
public:
    // Where one stream of a recording stands: the input decoding time written at start (output time
    // base), the last decoding time written and when its packet arrived (AV_NOPTS_VALUE: unknown).
    struct Base
    {
        qint64 value = 0;
        bool set = false;
        qint64 start = 0;
        qint64 last = 0;
        qint64 arrival_us = AV_NOPTS_VALUE;
    };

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
    // Presentation and decoding time of a recorded packet, both relative to the stream's first
    // decoding time (a packet without one takes its presentation time) and converted from one time
    // base to the other. Decoding times strictly increase and no presentation time lies below its
    // decoding time, as the MP4 muxer requires; pictures sent as several packets may leave the
    // demuxer's decoding times equal. False when the packet has no time at all and is not written.
    // A step of the stream's clock starts a new base: more than 1 s back, or, with arrival_us (when
    // the packet was read, steady clock; AV_NOPTS_VALUE: unknown), more than 1 s beyond the time
    // that passed since the last packet arrived. The packet then follows the last one by that time,
    // at least its own duration; its presentation keeps its offset from its decoding time.
    static bool relativeTimes(const AVPacket *packet, qint64 arrival_us, AVRational from, AVRational to,
                              Base *base, qint64 *pts, qint64 *dts);
    // A packet read from a real-time source carries when it arrived into every copy and every
    // picture joined from it (the picture's first packet's); AV_NOPTS_VALUE when it carries none.
    static void stampArrival(AVPacket *packet, qint64 arrival_us);
    static qint64 arrivalOf(const AVPacket *packet);
};
