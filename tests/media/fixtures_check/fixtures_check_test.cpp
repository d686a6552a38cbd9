// The fixtures the build made are what the media tests take them for, as ffprobe sees them.
#include "mediafixtures.h"
#include "mediaprobe.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Returns the first stream of the type in ffprobe's order, or an empty object when there is none.
// Looking up a missing key in that object gives an empty string or 0, so callers can compare
// without testing for absence first.
QJsonObject firstStream(const QJsonObject &info, const QString &type)
{
    for (const QJsonValue &stream : info.value("streams").toArray()) {
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    }
    return {};
}

// One row of expectations. An empty codec name with zero numbers says that the file must have no
// stream of that kind, which matches what firstStream() yields for it.
struct Expected
{
    const char *file;
    const char *video;
    int width;
    int height;
    const char *audio;
    int sampleRate;
    int channels;
};

TEST(MediaFixtures, CodecsAndSizes)
{
    // size_change.mjpeg is listed with its first size only, and rotate90.mov with its stored size,
    // since the rotation is kept apart as side data. The next test covers both changes.
    const Expected table[] = {
        { "clip.mp4", "h264", 320, 240, "aac", 16000, 1 },
        { "clip.h264", "h264", 320, 240, "", 0, 0 },
        { "clip6s.h264", "h264", 320, 240, "", 0, 0 },
        { "bframes.h264", "h264", 320, 240, "", 0, 0 },
        { "clip.h265", "hevc", 320, 240, "", 0, 0 },
        { "clip.aac", "", 0, 0, "aac", 16000, 1 },
        { "h264_aac16k.flv", "h264", 320, 240, "aac", 16000, 1 },
        { "h264_alaw.flv", "h264", 320, 240, "pcm_alaw", 8000, 1 },
        { "size_change.mjpeg", "mjpeg", 320, 240, "", 0, 0 },
        { "start30.mp4", "h264", 320, 240, "", 0, 0 },
        { "rotate90.mov", "mjpeg", 320, 240, "", 0, 0 },
    };
    for (const Expected &e : table) {
        const QJsonObject info = ProbeMedia(MediaFixture(e.file));
        ASSERT_FALSE(info.isEmpty()) << e.file << " is missing or unreadable";
        const QJsonObject video = firstStream(info, "video");
        const QJsonObject audio = firstStream(info, "audio");
        EXPECT_EQ(video.value("codec_name").toString(), QString(e.video)) << e.file;
        EXPECT_EQ(video.value("width").toInt(), e.width) << e.file;
        EXPECT_EQ(video.value("height").toInt(), e.height) << e.file;
        EXPECT_EQ(audio.value("codec_name").toString(), QString(e.audio)) << e.file;
        // ffprobe writes the sample rate as a JSON string but the channel count as a number.
        // QJsonValue::toInt() gives 0 for a string, hence the detour through toString().
        EXPECT_EQ(audio.value("sample_rate").toString().toInt(), e.sampleRate) << e.file;
        EXPECT_EQ(audio.value("channels").toInt(), e.channels) << e.file;
    }
}

TEST(MediaFixtures, TimingRotationAndSizeChange)
{
    const QJsonObject late = ProbeMedia(MediaFixture("start30.mp4"));
    EXPECT_NEAR(late.value("format").toObject().value("start_time").toString().toDouble(), 30.0, 0.1);
    const QJsonObject clip = ProbeMedia(MediaFixture("clip.mp4"));
    EXPECT_NEAR(clip.value("format").toObject().value("duration").toString().toDouble(), 3.0, 0.2);

    // Stays 0 when no display matrix is found, which fails the check below. Only the size of the
    // angle is compared, so -90 and 90 both pass.
    int rotation = 0;
    const QJsonObject turned = firstStream(ProbeMedia(MediaFixture("rotate90.mov")), "video");
    for (const QJsonValue &data : turned.value("side_data_list").toArray()) {
        if (data.toObject().value("side_data_type").toString() == "Display Matrix")
            rotation = data.toObject().value("rotation").toInt();
    }
    EXPECT_EQ(qAbs(rotation), 90);

    QProcess frames;
    // The stream entry holds a single size, so the change shows only when every frame is decoded.
    // ffprobe prints one "width,height" row for each.
    frames.start("ffprobe",
                 { "-v", "error", "-show_entries", "frame=width,height", "-of", "csv=p=0",
                   MediaFixture("size_change.mjpeg") });
    ASSERT_TRUE(frames.waitForFinished(30000));
    const QStringList sizes
        = QString::fromUtf8(frames.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Whole rows are compared: 25 pictures of the first size and 25 of the second.
    EXPECT_EQ(sizes.count("320,240"), 25);
    EXPECT_EQ(sizes.count("640,360"), 25);
}

TEST(MediaFixtures, RawPictures)
{
    // A 4:2:0 picture has 76800 luma bytes and 38400 chroma bytes, 115200 in all, so two make
    // 230400. NV12 only interleaves the chroma, so both files have the same size.
    for (const char *file : { "frames.yuv", "frames.nv12" })
        EXPECT_EQ(QFileInfo(MediaFixture(file)).size(), 2 * 320 * 240 * 3 / 2) << file;
}

} // namespace
