// Conversions into a padded picture stay inside it: the picture ends right before a page that may
// not be touched, so one byte written past its end stops the test.
#include "device_tools/video/paddedpicture.h"

#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Memory of a given size whose end touches a page without access.
class GuardedMemory
{
public:
    explicit GuardedMemory(size_t bytes)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_span = (bytes + page - 1) / page * page + page;
        void *map = mmap(nullptr, m_span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            return;
        m_map = static_cast<uint8_t *>(map);
        if (mprotect(m_map + m_span - page, page, PROT_NONE) == 0)
            m_data = m_map + m_span - page - bytes;
    }
    ~GuardedMemory()
    {
        if (m_map)
            munmap(m_map, m_span);
    }
    uint8_t *data() const { return m_data; }

private:
    uint8_t *m_map = nullptr;
    uint8_t *m_data = nullptr;
    size_t m_span = 0;
};

struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

std::unique_ptr<AVFrame, FrameFree> sourcePicture(AVPixelFormat format, int width, int height)
{
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    const AVPixFmtDescriptor *description = av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const int rows = plane == 0 ? height : AV_CEIL_RSHIFT(height, description->log2_chroma_h);
        memset(frame->data[plane], 60 + 50 * plane, size_t(frame->linesize[plane]) * size_t(rows));
    }
    return frame;
}

} // namespace

class PaddedPictureTest : public QObject
{
    Q_OBJECT
private slots:
    void conversionsStayInside_data();
    void conversionsStayInside();
    void ownedPicture();
};

void PaddedPictureTest::conversionsStayInside_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    // What the program converts into: 32-bit pixels (MJPEG pictures, drawn pictures) and planar
    // 4:2:0 in both ranges (pictures scaled before they are drawn).
    QList<AVPixelFormat> formats = { AV_PIX_FMT_BGRA, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P };
    if (AV_PIX_FMT_RGB32 != AV_PIX_FMT_BGRA)
        formats << AV_PIX_FMT_RGB32;
    for (AVPixelFormat format : formats) {
        for (int width : { 424, 641, 642, 648, 650, 856, 1366 })
            QTest::addRow("%s %d", av_get_pix_fmt_name(format), width) << int(format) << width;
    }
}

void PaddedPictureTest::conversionsStayInside()
{
    QFETCH(int, format);
    QFETCH(int, width);
    const auto target = AVPixelFormat(format);
    // Decoded MJPEG, H.264 in both ranges, and a hardware picture in system memory.
    const AVPixelFormat sources[]
        = { AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_NV12 };
    const int filters[] = { SWS_FAST_BILINEAR, SWS_BILINEAR, SWS_BICUBIC, SWS_AREA };
    for (int height : { 368, 367 }) {
        int strides[4] = {};
        size_t bytes = 0;
        QVERIFY(PaddedPicture::layout(target, width, height, strides, &bytes));
        GuardedMemory memory(bytes);
        QVERIFY(memory.data());
        uint8_t *planes[4] = {};
        QVERIFY(PaddedPicture::arrange(memory.data(), target, width, height, planes, strides));
        for (AVPixelFormat source : sources) {
            // The same size, a larger and a smaller source.
            for (const QSize &from : { QSize(width, height), QSize(width * 2 + 6, height * 2),
                                       QSize(width / 2 + 2, height / 2 + 1) }) {
                const auto picture = sourcePicture(source, from.width(), from.height());
                QVERIFY(picture);
                for (int filter : filters) {
                    SwsContext *context = sws_getContext(from.width(), from.height(), source, width, height,
                                                         target, filter, nullptr, nullptr, nullptr);
                    QVERIFY(context);
                    const int rows = sws_scale(context, picture->data, picture->linesize, 0, from.height(),
                                               planes, strides);
                    sws_freeContext(context);
                    QCOMPARE(rows, height);
                }
            }
        }
    }
}

void PaddedPictureTest::ownedPicture()
{
    PaddedPicture picture;
    QVERIFY(picture.isNull());
    QVERIFY(!picture.reset(AV_PIX_FMT_BGRA, 0, 10));
    QVERIFY(!picture.reset(AV_PIX_FMT_NONE, 10, 10));
    QVERIFY(picture.isNull());
    QVERIFY(picture.reset(AV_PIX_FMT_YUV420P, 641, 361));
    const uint8_t *first = picture.planes()[0];
    QVERIFY(picture.reset(AV_PIX_FMT_YUV420P, 641, 361));
    QCOMPARE(picture.planes()[0], first); // the same size keeps its memory
    const int visible[3] = { 641, 321, 321 };
    for (int plane = 0; plane < 3; ++plane) {
        QCOMPARE(reinterpret_cast<uintptr_t>(picture.planes()[plane]) % PaddedPicture::kAlign, uintptr_t(0));
        QCOMPARE(picture.strides()[plane] % PaddedPicture::kAlign, 0);
        QVERIFY(picture.strides()[plane] >= visible[plane]);
    }
    picture.clear();
    QVERIFY(picture.isNull());
    QCOMPARE(picture.planes()[0], nullptr);
}

QTEST_GUILESS_MAIN(PaddedPictureTest)
#include "padded_picture_test.moc"
