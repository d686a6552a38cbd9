// convert_bench [N]: the live grid's picture conversion alone, on one thread: a 640 x 360 YUV 4:2:0
// picture (the RTSP test server's size) to the 255 x 143 RGB32 picture a cell of the 25-cell grid
// draws, N times (2000) each way: libswscale straight into RGB at the cell's size (the old path) and
// PlayLibConverter (scaled in planar YUV at that size, then converted). Prints key=value lines: the
// thread's CPU time per picture in microseconds, and the same at the even height 144.
#include "device_tools/video/paddedpicture.h"
#include "device_tools/video/playlib/playlibconverter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

double ThreadCpuUs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double UsPerPicture(int count, const std::function<void()> &convert)
{
    convert(); // contexts and memory made outside the count
    const double start = ThreadCpuUs();
    for (int i = 0; i < count; ++i)
        convert();
    return (ThreadCpuUs() - start) / count;
}

AVFrame *TestPicture()
{
    AVFrame *frame = av_frame_alloc();
    frame->width = 640;
    frame->height = 360;
    frame->format = AV_PIX_FMT_YUV420P;
    if (av_frame_get_buffer(frame, 32) < 0)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? frame->height / 2 : frame->height;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < frame->linesize[plane]; ++x)
                frame->data[plane][y * frame->linesize[plane] + x] = uint8_t(x * 3 + y * (plane + 1));
        }
    }
    return frame;
}

// The old path: one scale straight into RGB32 at the drawn size.
double Straight(const AVFrame *frame, int width, int height, int count)
{
    SwsContext *scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), width,
                                        height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // Padded: libswscale writes past the end of a row-packed picture at this width.
    PaddedPicture picture;
    if (!picture.reset(AV_PIX_FMT_RGB32, width, height))
        return 0;
    const double us = UsPerPicture(count, [&] {
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, picture.planes(), picture.strides());
    });
    sws_freeContext(scaler);
    return us;
}

double Converter(const AVFrame *frame, int width, int height, int count)
{
    PlayLibConverter converter;
    return UsPerPicture(count, [&] { converter.convert(frame, QSize(width, height)); });
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    AVFrame *frame = TestPicture();
    if (!frame) {
        std::fprintf(stderr, "convert_bench: no picture memory\n");
        return 1;
    }
    std::printf("straight_rgb_us=%.1f\n", Straight(frame, 255, 143, count));
    std::printf("converter_us=%.1f\n", Converter(frame, 255, 143, count));
    std::printf("straight_rgb_even_us=%.1f\n", Straight(frame, 255, 144, count));
    std::printf("converter_even_us=%.1f\n", Converter(frame, 255, 144, count));
    av_frame_free(&frame);
    return 0;
}
