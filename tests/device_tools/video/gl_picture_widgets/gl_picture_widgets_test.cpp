// The OpenGL picture widgets on Mesa: solid frames come out in the conversion's colour, empty
// widgets paint the window colour, and raw-file playback runs to its end.
#include "device_tools/video/nv12widget.h"
#include "device_tools/video/rgbwidget.h"
#include "device_tools/video/yuvwidget.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

QRgb centre(QOpenGLWidget *widget)
{
    const QImage image = widget->grabFramebuffer();
    return image.pixel(image.width() / 2, image.height() / 2);
}

bool near(QRgb actual, QColor expected, int tolerance = 3)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance
        && qAbs(qGreen(actual) - expected.green()) <= tolerance
        && qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

QByteArray describe(QRgb actual, QColor expected)
{
    return QStringLiteral("got %1,%2,%3 expected %4,%5,%6")
        .arg(qRed(actual))
        .arg(qGreen(actual))
        .arg(qBlue(actual))
        .arg(expected.red())
        .arg(expected.green())
        .arg(expected.blue())
        .toLatin1();
}

int level(double value)
{
    return qBound(0, int(std::lround(value * 255)), 255);
}

// The shaders' conversions, samples in 0..255.
QColor yuvColour(int y, int u, int v)
{
    const double fy = y / 255.0, fu = u / 255.0 - 0.5, fv = v / 255.0 - 0.5;
    return QColor(level(fy + 1.540 * fv), level(fy - 0.138 * fu - 0.459 * fv), level(fy + 1.816 * fu));
}

QColor nv12Colour(int y, int u, int v)
{
    const double fy = y / 255.0, fu = u / 255.0 - 0.5, fv = v / 255.0 - 0.5;
    return QColor(level(fy + 1.4075 * fv), level(fy - 0.3455 * fu - 0.7169 * fv), level(fy + 1.779 * fu));
}

template<class W> std::unique_ptr<W> shown()
{
    auto widget = std::make_unique<W>();
    widget->resize(160, 120);
    widget->show();
    return widget;
}

QString writeFrames(const QTemporaryDir &dir, const QString &name, const QList<QByteArray> &frames)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    for (const QByteArray &frame : frames)
        file.write(frame);
    return file.fileName();
}

QByteArray yuv420(int y, int u, int v, int width = kWidth, int height = kHeight)
{
    return QByteArray(width * height, char(y)) + QByteArray(width * height / 4, char(u))
        + QByteArray(width * height / 4, char(v));
}

} // namespace

class GlPictureWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        auto probe = shown<RgbWidget>();
        QVERIFY(QTest::qWaitForWindowExposed(probe.get()));
        if (!probe->context() || !probe->context()->isValid())
            QSKIP("no OpenGL context here");
    }

    void emptyWidgetsPaintTheWindowColour()
    {
        const QColor window = QWidget().palette().color(QPalette::Window);
        auto rgb = shown<RgbWidget>();
        auto yuv = shown<YuvWidget>();
        auto nv12 = shown<Nv12Widget>();
        QVERIFY(near(centre(rgb.get()), window));
        QVERIFY(near(centre(yuv.get()), window));
        QVERIFY(near(centre(nv12.get()), window));

        std::vector<quint8> pixels(kWidth * kHeight * 3, 200);
        rgb->updateFrame(kWidth, kHeight, pixels.data(), RgbWidget::Rgb24);
        QVERIFY(!near(centre(rgb.get()), window));
        rgb->clear();
        QVERIFY2(near(centre(rgb.get()), window), describe(centre(rgb.get()), window));

        QByteArray frame = yuv420(200, 128, 128);
        auto *base = reinterpret_cast<quint8 *>(frame.data());
        yuv->updateFrame(kWidth, kHeight, base, base + kWidth * kHeight, base + kWidth * kHeight * 5 / 4, 0,
                         0, 0);
        QVERIFY(!near(centre(yuv.get()), window));
        yuv->clear();
        QVERIFY(near(centre(yuv.get()), window));
        nv12->updateFrame(kWidth, kHeight, base, base + kWidth * kHeight, 0, 0);
        QVERIFY(!near(centre(nv12.get()), window));
        nv12->clear();
        QVERIFY(near(centre(nv12.get()), window));
    }

    void rgbFrames()
    {
        auto widget = shown<RgbWidget>();
        std::vector<quint8> rgb;
        for (int i = 0; i < kWidth * kHeight; ++i)
            rgb.insert(rgb.end(), { 200, 40, 90 });
        widget->updateFrame(kWidth, kHeight, rgb.data(), RgbWidget::Rgb24);
        QVERIFY2(near(centre(widget.get()), QColor(200, 40, 90)),
                 describe(centre(widget.get()), QColor(200, 40, 90)));

        std::vector<quint8> rgba;
        for (int i = 0; i < kWidth * kHeight; ++i)
            rgba.insert(rgba.end(), { 10, 220, 130, 255 });
        widget->updateFrame(kWidth, kHeight, rgba.data(), RgbWidget::Rgba32);
        QVERIFY(near(centre(widget.get()), QColor(10, 220, 130)));

        QImage picture(kWidth, kHeight, QImage::Format_ARGB32);
        picture.fill(QColor(250, 100, 0));
        widget->setImage(picture);
        QVERIFY(near(centre(widget.get()), QColor(250, 100, 0)));
    }

    void rgbPictureFile()
    {
        QTemporaryDir dir;
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 240));
        const QString file = dir.filePath("solid.png");
        QVERIFY(picture.save(file));
        auto widget = shown<RgbWidget>();
        QSignalSpy finished(widget.get(), &RgbWidget::playFinsh);
        widget->play(file, 0);
        QCOMPARE(finished.count(), 1);
        QVERIFY(near(centre(widget.get()), QColor(30, 60, 240)));
        // A file that cannot be loaded: no signal, the earlier picture stays.
        widget->play(dir.filePath("missing.png"), 25);
        QCOMPARE(finished.count(), 1);
        QVERIFY(near(centre(widget.get()), QColor(30, 60, 240)));
    }

    void yuvFrames_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<bool>("yuyv");
        QTest::newRow("4:2:0 grey") << 128 << 128 << 128 << false;
        QTest::newRow("4:2:0 reddish") << 110 << 100 << 180 << false;
        QTest::newRow("4:2:2 bluish") << 90 << 170 << 110 << true;
    }
    void yuvFrames()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(bool, yuyv);
        auto widget = shown<YuvWidget>();
        widget->setYuyv(yuyv);
        const int chromaHeight = yuyv ? kHeight : kHeight / 2;
        // Rows padded to 80 bytes: the line sizes carry the stride.
        const int stride = 80;
        std::vector<quint8> luma(stride * kHeight, quint8(y));
        std::vector<quint8> cb(stride * chromaHeight, quint8(u));
        std::vector<quint8> cr(stride * chromaHeight, quint8(v));
        widget->updateFrame(kWidth, kHeight, luma.data(), cb.data(), cr.data(), stride, stride, stride);
        const QColor expected = yuvColour(y, u, v);
        QVERIFY2(near(centre(widget.get()), expected), describe(centre(widget.get()), expected));
    }

    void nv12Frames_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::newRow("grey") << 128 << 128 << 128;
        QTest::newRow("greenish") << 150 << 90 << 100;
    }
    void nv12Frames()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        auto widget = shown<Nv12Widget>();
        std::vector<quint8> luma(kWidth * kHeight, quint8(y));
        std::vector<quint8> chroma;
        for (int i = 0; i < kWidth * kHeight / 4; ++i)
            chroma.insert(chroma.end(), { quint8(u), quint8(v) });
        widget->updateFrame(kWidth, kHeight, luma.data(), chroma.data(), kWidth, kWidth);
        const QColor expected = nv12Colour(y, u, v);
        QVERIFY2(near(centre(widget.get()), expected), describe(centre(widget.get()), expected));
    }

    // setFrameSize alone does not repaint.
    void frameSizeAloneDoesNotRepaint()
    {
        auto widget = shown<RgbWidget>();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QSignalSpy swaps(widget.get(), &QOpenGLWidget::frameSwapped);
        QTest::qWait(100);
        swaps.clear();
        widget->setFrameSize(kWidth, kHeight);
        QVERIFY(!swaps.wait(300));
        std::vector<quint8> rgb(kWidth * kHeight * 3, 77);
        widget->updateTextures(rgb.data(), RgbWidget::Rgb24);
        QVERIFY(swaps.wait(30000));
    }

    // Three frames and a partial fourth: each shown in turn, the partial one over the third, then the end.
    void yuvFilePlayback()
    {
        QTemporaryDir dir;
        const QByteArray partial = QByteArray(kWidth * kHeight / 2, char(40));
        const QString file
            = writeFrames(dir, "frames.yuv",
                          { yuv420(60, 128, 128), yuv420(120, 128, 128), yuv420(180, 128, 128), partial });
        auto widget = shown<YuvWidget>();
        QSignalSpy finished(widget.get(), &YuvWidget::playFinsh);
        widget->setFrameSize(kWidth, kHeight);
        widget->play(file, 10);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.count(), 1);
        // The last picture: the partial frame's luma over the top half, the centre row still the third
        // frame's.
        const QImage last = widget->grabFramebuffer();
        QVERIFY(near(last.pixel(last.width() / 2, last.height() / 8), yuvColour(40, 128, 128)));
        QVERIFY(near(last.pixel(last.width() / 2, last.height() * 7 / 8), yuvColour(180, 128, 128)));
    }

    void nv12FilePlayback()
    {
        QTemporaryDir dir;
        QList<QByteArray> frames;
        for (int y : { 50, 100, 150 })
            frames << yuv420(y, 128, 128);
        const QString file = writeFrames(dir, "frames.nv12", frames);
        auto widget = shown<Nv12Widget>();
        QSignalSpy finished(widget.get(), &Nv12Widget::playFinsh);
        widget->setFrameSize(kWidth, kHeight);
        widget->play(file, 25);
        QVERIFY(finished.wait(60000));
        QVERIFY(near(centre(widget.get()), nv12Colour(150, 128, 128)));
    }

    // 4:2:2 file playback reads frames of width x height x 2 bytes.
    void yuv422FilePlayback()
    {
        QTemporaryDir dir;
        const QByteArray frame = QByteArray(kWidth * kHeight, char(100))
            + QByteArray(kWidth * kHeight / 2, char(170)) + QByteArray(kWidth * kHeight / 2, char(90));
        const QString file = writeFrames(dir, "frames422.yuv", { frame, frame });
        auto widget = shown<YuvWidget>();
        QSignalSpy finished(widget.get(), &YuvWidget::playFinsh);
        widget->setYuyv(true);
        widget->setFrameSize(kWidth, kHeight);
        widget->play(file, 25);
        QVERIFY(finished.wait(60000));
        const QColor expected = yuvColour(100, 170, 90);
        QVERIFY2(near(centre(widget.get()), expected), describe(centre(widget.get()), expected));
    }

    void stopAndZeroRate()
    {
        QTemporaryDir dir;
        const QString file = writeFrames(dir, "one.yuv", { yuv420(90, 128, 128) });
        auto yuv = shown<YuvWidget>();
        auto nv12 = shown<Nv12Widget>();
        QSignalSpy yuvFinished(yuv.get(), &YuvWidget::playFinsh);
        QSignalSpy nv12Finished(nv12.get(), &Nv12Widget::playFinsh);
        // Nothing plays: stop still reports the end.
        yuv->stop();
        nv12->stop();
        QCOMPARE(yuvFinished.count(), 1);
        QCOMPARE(nv12Finished.count(), 1);
        // Frame rate 0: nothing happens.
        yuv->setFrameSize(kWidth, kHeight);
        yuv->play(file, 0);
        nv12->setFrameSize(kWidth, kHeight);
        nv12->play(file, 0);
        QVERIFY(!yuvFinished.wait(300));
        QCOMPARE(nv12Finished.count(), 1);
        // Stopped while playing: the end once, and the window colour.
        yuv->play(file, 1);
        yuv->stop();
        QCOMPARE(yuvFinished.count(), 2);
        QVERIFY(!yuvFinished.wait(1500));
        QVERIFY(near(centre(yuv.get()), QWidget().palette().color(QPalette::Window)));
    }
};

QTEST_MAIN(GlPictureWidgetsTest)
#include "gl_picture_widgets_test.moc"
