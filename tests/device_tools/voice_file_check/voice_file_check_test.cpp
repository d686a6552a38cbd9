/*
 * Checks that the MP3 test in VoiceFileCheck gives the wanted answer for bytes in memory and for
 * the same bytes read from a file. One list feeds both tests, the cases shared with the callers
 * and then the table here, so a new row is tried both ways. The rows here ask for two frames in a
 * row, the second starting exactly where the first one's header says it ends. kFrame must stay
 * above the table, which copies it during static initialisation.
 */
#include "device_tools/pages/voicefilecheck.h"

#include "tests/device_tools/support/mp3bytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Takes int because braces refuse to narrow a computed int, such as size & 0x7F, to char.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// An ID3v2.4 tag whose body is size bytes of text; with a footer when flagged.
QByteArray Id3Tag(int size, bool footer = false)
{
    // The size is stored seven bits to a byte and only the last two bytes are filled, so size must
    // stay below 16384. 300 becomes 2 and 44, as 2 * 128 + 44 = 300. Cut to 200 bytes, that tag of
    // 310 claims to end 110 bytes into the frame behind it.
    return QByteArray("ID3", 3) + Bytes({ 4, 0, footer ? 0x10 : 0, 0, 0, (size >> 7) & 0x7F, size & 0x7F })
        + QByteArray(size, 't') + (footer ? QByteArray("3DI", 3) + QByteArray(7, '\0') : QByteArray());
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes, 418 with padding.
const QByteArray kFrame = Mp3Frame("\xFF\xFB\x90\x64", 417);

// Beyond the cases every caller is tried with.
const Mp3Case kCases[] = {
    { "one frame, then zeros", kFrame + QByteArray(1000, '\0'), false },
    { "ID3 alone", Id3Tag(0), false },
    { "ID3 with a footer, then two frames", Id3Tag(20, true) + kFrame + kFrame, true },
    { "two ID3 tags, then two frames", Id3Tag(5) + Id3Tag(6) + kFrame + kFrame, true },
    { "ID3 whose size misses the frames", Id3Tag(300).left(200) + kFrame + kFrame, false },
    { "second frame cut short", kFrame + kFrame.left(416), false },
    { "second header a byte late", kFrame + '\0' + kFrame, false },
    { "padded frame, 418 bytes", Mp3Frame("\xFF\xFB\x92\x64", 418) + kFrame, true },
    { "padded frame taken as 417 bytes", Mp3Frame("\xFF\xFB\x92\x64", 417) + kFrame, false },
    { "second frame of another sample rate", kFrame + Mp3Frame("\xFF\xFB\x94\x64", 384), false },
    { "MPEG-1 layer I, 32 kbit/s at 44.1 kHz: 32 bytes", Mp3Frame("\xFF\xFF\x10\x00", 32).repeated(2), true },
    { "MPEG-2 layer II, 32 kbit/s at 22.05 kHz: 208 bytes", Mp3Frame("\xFF\xF4\x40\x00", 208).repeated(2),
      true },
    { "MPEG-2 layer III, 8 kbit/s at 24 kHz: 24 bytes", Mp3Bytes(48), true },
    { "MPEG-2.5 layer III, 8 kbit/s at 8 kHz: 72 bytes", Mp3Frame("\xFF\xE3\x18\x00", 72).repeated(2), true },
    { "reserved version", Mp3Frame("\xFF\xEB\x90\x64", 417).repeated(2), false },
    { "reserved layer", Mp3Frame("\xFF\xF9\x90\x64", 417).repeated(2), false },
    { "free bit rate", Mp3Frame("\xFF\xFB\x00\x64", 417).repeated(2), false },
    { "bad bit rate", Mp3Frame("\xFF\xFB\xF0\x64", 417).repeated(2), false },
    { "reserved sample rate", Mp3Frame("\xFF\xFB\x9C\x64", 417).repeated(2), false },
    { "sync bits short of eleven", Mp3Frame("\xFF\xDB\x90\x64", 417).repeated(2), false },
    { "WAV", QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16) + QByteArray(2000, '\0'), false },
    { "zero bytes", QByteArray(2000, '\0'), false },
};

QList<Mp3Case> AllCases()
{
    QList<Mp3Case> cases = Mp3CallerCases();
    for (const Mp3Case &c : kCases)
        cases << c;
    return cases;
}

TEST(VoiceFileCheck, Bytes)
{
    for (const Mp3Case &c : AllCases())
        EXPECT_EQ(VoiceFileCheck::LooksLikeMp3(c.bytes), c.mp3) << c.what;
}

TEST(VoiceFileCheck, Files)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Mp3Case &c : AllCases()) {
        QFile file(dir.filePath(QStringLiteral("voice.mp3")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        // Closed first, so that buffered bytes are on disk when the check opens the file by name.
        file.close();
        EXPECT_EQ(VoiceFileCheck::FileLooksLikeMp3(file.fileName()), c.mp3) << c.what;
    }
    // A file that cannot be opened counts as no MP3.
    EXPECT_FALSE(VoiceFileCheck::FileLooksLikeMp3(dir.filePath("absent.mp3")));
}

} // namespace
