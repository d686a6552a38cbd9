#pragma once

#include <QByteArray>
#include <QString>

// What a voice prompt must look like before it goes to a camera or into an export: an MP3 by
// its first bytes, an ID3v2 tag or an MPEG audio frame header. The name's suffix proves nothing.
class VoiceFileCheck
{
public:
    // Bytes enough to judge a file by its start.
    static constexpr int kHeadBytes = 10;

    // The start of a file (at least kHeadBytes where the file has them) is an ID3v2 tag
    // header or an MPEG audio frame header; false for an empty file.
    static bool LooksLikeMp3(const QByteArray &head);
    // The same for a file on disk; false when it cannot be read.
    static bool FileLooksLikeMp3(const QString &path);
};
