#pragma once

#include <QByteArray>
#include <QString>

// What a voice prompt must look like before it goes to a camera or into an export: an MP3, that
// is after any ID3v2 tags two whole MPEG audio frames, the second where the first one ends. The
// name's suffix proves nothing.
class VoiceFileCheck
{
public:
    // The longest MPEG audio frame (MPEG-2.5 layer II, 160 kbit/s at 8 kHz, padded).
    static constexpr int kMaxFrameBytes = 2881;

    // The bytes of a file from its start; false for an empty one.
    static bool LooksLikeMp3(const QByteArray &bytes);
    // The same for a file on disk; false when it cannot be read.
    static bool FileLooksLikeMp3(const QString &path);
};
