#include "device_tools/pages/voicefilecheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

} // namespace

TEST(VoiceFileCheck, FirstBytes)
{
    const QByteArray id3 = QByteArray("ID3", 3) + Bytes({ 4, 0, 0, 0, 0, 0x02, 0x01 });
    const QByteArray frame = Bytes({ 0xFF, 0xFB, 0x90, 0x64 }); // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
    const struct
    {
        const char *what;
        QByteArray head;
        bool mp3;
    } cases[] = {
        { "empty", QByteArray(), false },
        { "ID3v2.4 tag", id3, true },
        { "ID3v2.3 tag with frames after it", QByteArray("ID3", 3) + Bytes({ 3, 0, 0, 0, 0, 0, 0x7F }) + "TIT2",
          true },
        { "ID3 cut inside its header", id3.left(9), false },
        { "ID3 size byte with its top bit set", QByteArray("ID3", 3) + Bytes({ 4, 0, 0, 0x80, 0, 0, 0 }), false },
        { "ID3 version 0xFF", QByteArray("ID3", 3) + Bytes({ 0xFF, 0, 0, 0, 0, 0, 0 }), false },
        { "frame header", frame, true },
        { "frame header of MPEG-2 layer II", Bytes({ 0xFF, 0xF4, 0x40, 0x00 }), true },
        { "frame header cut to three bytes", frame.left(3), false },
        { "reserved version", Bytes({ 0xFF, 0xEB, 0x90, 0x64 }), false },
        { "reserved layer", Bytes({ 0xFF, 0xF9, 0x90, 0x64 }), false },
        { "bad bit rate", Bytes({ 0xFF, 0xFB, 0xF0, 0x64 }), false },
        { "reserved sample rate", Bytes({ 0xFF, 0xFB, 0x9C, 0x64 }), false },
        { "sync bits short of eleven", Bytes({ 0xFF, 0xDB, 0x90, 0x64 }), false },
        { "WAV", QByteArray("RIFF\x24\x08\x00\x00WAVEfmt ", 16), false },
        { "text", QByteArray("just a text file named .mp3"), false },
        { "zero bytes", QByteArray(20, '\0'), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(VoiceFileCheck::LooksLikeMp3(c.head), c.mp3) << c.what;
}

TEST(VoiceFileCheck, Files)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char *name, const QByteArray &content) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    EXPECT_FALSE(VoiceFileCheck::FileLooksLikeMp3(write("empty.mp3", QByteArray())));
    EXPECT_FALSE(VoiceFileCheck::FileLooksLikeMp3(write("text.mp3", QByteArray(500, 'x'))));
    EXPECT_TRUE(VoiceFileCheck::FileLooksLikeMp3(write("ok.mp3", Bytes({ 0xFF, 0xFB, 0x90, 0x64 }) + QByteArray(500, 0))));
    EXPECT_FALSE(VoiceFileCheck::FileLooksLikeMp3(dir.filePath("absent.mp3")));
}
