#pragma once

// One input opened with libavformat for tests, under a deadline that the interrupt callback
// enforces, so that no open or read blocks a test for longer than its bound.
//
//     FFmpegInput input;
//     ASSERT_EQ(input.open(url, 10000), 0) << input.errorText();
//     EXPECT_EQ(input.codecName(AVMEDIA_TYPE_VIDEO), "h264");

#include <QByteArray>
#include <QString>

#include <chrono>

extern "C" {
#include <libavformat/avformat.h>
}

class FFmpegInput
{
public:
    FFmpegInput() = default;
    ~FFmpegInput();
    FFmpegInput(const FFmpegInput &) = delete;
    FFmpegInput &operator=(const FFmpegInput &) = delete;

    // Opens and probes as the stream engine does for cameras (probe size 50000, analysis 100000 us,
    // RTSP over TCP); returns 0 or the FFmpeg error.
    int open(const QString &url, int timeout_ms);
    // Reads one packet within the deadline; returns 0 or the FFmpeg error.
    int read(int timeout_ms);

    // The first stream of the type: its codec name, or empty when there is none.
    QByteArray codecName(AVMediaType type) const;
    const AVCodecParameters *parameters(AVMediaType type) const;
    QString errorText() const;

private:
    static int interrupted(void *opaque);
    void setDeadline(int timeout_ms);

    AVFormatContext *m_context = nullptr;
    std::chrono::steady_clock::time_point m_deadline {};
    int m_error = 0;
};
