#pragma once

// MPEG audio for voice-file tests: whole frames one after another, each opened by its header.

#include <QByteArray>
#include <QList>

// One frame: its 4-byte header, zeros to its length.
inline QByteArray Mp3Frame(const char (&header)[5], int length)
{
    QByteArray frame(length, '\0');
    frame.replace(0, 4, QByteArray(header, 4));
    return frame;
}

// size bytes of the smallest frames (MPEG-2 layer III, 8 kbit/s at 24 kHz: 24 bytes each), the
// last one cut where size ends: an MP3 to the voice-file check from 48 bytes on.
inline QByteArray Mp3Bytes(int size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += Mp3Frame("\xFF\xF3\x14\xC4", 24);
    return bytes.left(size);
}

// The files every caller of the voice-file check is tried with: what each is, its bytes and
// whether it is an MP3.
struct Mp3Case
{
    const char *what;
    QByteArray bytes;
    bool mp3;
};

inline QList<Mp3Case> Mp3CallerCases()
{
    const QByteArray frame = Mp3Frame("\xFF\xFB\x90\x64", 417); // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
    // An ID3v2.4 tag of 300 bytes after its header (two 7-bit size bytes: 2 * 128 + 44).
    const QByteArray id3 = QByteArray("ID3\x04\x00\x00\x00\x00\x02\x2C", 10) + QByteArray(300, 't');
    return {
        { "empty", QByteArray(), false },      { "bare header", frame.left(4), false },
        { "one frame only", frame, false },    { "ID3 + text", id3 + QByteArray(2000, 'x'), false },
        { "two frames", frame + frame, true }, { "ID3 then two frames", id3 + frame + frame, true },
    };
}
