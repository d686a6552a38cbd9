// The video widget without a stream: defaults, the address hand-over, open, close and restart,
// which pictures it takes, the decoder flags, the self-check, and how a picture is placed.
#include "device_tools/video/ffmpegwidget.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A solid picture saved as PNG in the test's folder.
QString solidPng(const QTemporaryDir &dir, const QSize &size, const QColor &color)
{
    // RGB32 has no transparency and PNG keeps every pixel exactly, so a test can compare drawn
    // colours with the fill colour for equality. The file name holds only the size: a second
    // picture of the same size in the same folder would overwrite the first, whatever its colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(QStringLiteral("solid_%1x%2.png").arg(size.width()).arg(size.height()));
    image.save(path, "PNG");
    return path;
}

} // namespace

// Every test builds its own widget, so no widget state passes from one to the next; they share
// only the folder and the 100 x 50 red picture made in initTestCase(). That picture's path serves
// as an address that opens without a stream thread.
class FFmpegWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void propertyDefaults_data();
    void propertyDefaults();
    void renderTargetIsHandedOverOnce();
    void restartOpensAfterItsDelay_data();
    void restartOpensAfterItsDelay();
    void closeWithoutThreadOnlyClears();
    void closeCancelsADelayedOpen();
    void restartsWithinTheDelayOpenOneRun();
    void picturesAreDropped_data();
    void picturesAreDropped();
    void pauseAndNextAreOneShot();
    void cpuDecoderFollowsTheDecoderName_data();
    void cpuDecoderFollowsTheDecoderName();
    void checkVideoRestartsAtTheTimeout_data();
    void checkVideoRestartsAtTheTimeout();
    void playFinishOpensWithTheChangedDecoder_data();
    void playFinishOpensWithTheChangedDecoder();
    void openShowsAStillPicture();
    void pictureIsFilledOrCentred_data();
    void pictureIsFilledOrCentred();
    void backgroundTextIsPainted();

private:
    QTemporaryDir m_dir;
    QString m_png;
};

void FFmpegWidgetTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_png = solidPng(m_dir, QSize(100, 50), Qt::red);
}

void FFmpegWidgetTest::propertyDefaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("copyImage") << "copyImage" << QVariant(false);
    QTest::newRow("checkLive") << "checkLive" << QVariant(false);
    QTest::newRow("drawImage") << "drawImage" << QVariant(true);
    QTest::newRow("fillImage") << "fillImage" << QVariant(true);
    QTest::newRow("flowEnable") << "flowEnable" << QVariant(false);
    QTest::newRow("flowBgColor") << "flowBgColor" << QVariant(QColor("#000000"));
    QTest::newRow("flowPressColor") << "flowPressColor" << QVariant(QColor("#5EC7D9"));
    QTest::newRow("timeout") << "timeout" << QVariant(20);
    QTest::newRow("borderWidth") << "borderWidth" << QVariant(1);
    QTest::newRow("borderColor") << "borderColor" << QVariant(QColor("#000000"));
    QTest::newRow("focusColor") << "focusColor" << QVariant(QColor("#FF0000"));
    QTest::newRow("bgColor") << "bgColor" << QVariant(QColor(Qt::transparent));
    QTest::newRow("bgText") << "bgText" << QVariant(QStringLiteral("CH"));
    QTest::newRow("bgImage") << "bgImage" << QVariant(QImage());
    QTest::newRow("osd1Visible") << "osd1Visible" << QVariant(false);
    QTest::newRow("osd1FontSize") << "osd1FontSize" << QVariant(12);
    QTest::newRow("osd1Text") << "osd1Text" << QVariant(QStringLiteral("Channel name"));
    QTest::newRow("osd1Color") << "osd1Color" << QVariant(QColor("#FF0000"));
    QTest::newRow("osd1Image") << "osd1Image" << QVariant(QImage());
    QTest::newRow("osd1Format") << "osd1Format" << QVariant(int(FFmpegWidget::OSDFormat_DateTime));
    QTest::newRow("osd1Position") << "osd1Position" << QVariant(int(FFmpegWidget::OSDPosition_Right_Top));
    QTest::newRow("osd2Visible") << "osd2Visible" << QVariant(false);
    QTest::newRow("osd2FontSize") << "osd2FontSize" << QVariant(12);
    QTest::newRow("osd2Text") << "osd2Text" << QVariant(QStringLiteral("Channel name"));
    QTest::newRow("osd2Color") << "osd2Color" << QVariant(QColor("#FF0000"));
    QTest::newRow("osd2Image") << "osd2Image" << QVariant(QImage());
    QTest::newRow("osd2Format") << "osd2Format" << QVariant(int(FFmpegWidget::OSDFormat_Text));
    QTest::newRow("osd2Position") << "osd2Position" << QVariant(int(FFmpegWidget::OSDPosition_Left_Bottom));
}

void FFmpegWidgetTest::propertyDefaults()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    FFmpegWidget widget;
    const QMetaObject *meta = widget.metaObject();
    const int index = meta->indexOfProperty(qPrintable(name));
    QVERIFY(index >= 0);
    QVERIFY(meta->property(index).isWritable());
    QVariant actual = widget.property(qPrintable(name));
    // An enum property may come back as a variant of the enum's own type, while the rows hold
    // plain ints such as int(OSDFormat_Text); converting makes both sides the same type.
    if (meta->property(index).isEnumType())
        actual = QVariant(actual.toInt());
    QCOMPARE(actual, value);
}

void FFmpegWidgetTest::renderTargetIsHandedOverOnce()
{
    FFmpegWidget widget;
    FFmpegThread *thread = widget.getThread();
    widget.setUrl(QString());
    QVERIFY(!widget.getRenderWindowSet());
    QVERIFY(thread->renderWindow == nullptr);
    widget.setUrl(QStringLiteral("rtsp://127.0.0.2:1/media/live/1/1"));
    QVERIFY(widget.getRenderWindowSet());
    QVERIFY(thread->renderWindow == static_cast<PlayLibRenderTarget *>(&widget));
    thread->renderWindow = nullptr; // a later address must not hand it over again
    widget.setUrl(QStringLiteral("rtsp://127.0.0.2:1/media/live/1/2"));
    QVERIFY(thread->renderWindow == nullptr);
    QCOMPARE(widget.getUrl(), QStringLiteral("rtsp://127.0.0.2:1/media/live/1/2"));
}

// A delay of zero or less opens inside the call itself; a positive one leaves the open for later.
void FFmpegWidgetTest::restartOpensAfterItsDelay_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("-5") << -5 << true;
    QTest::newRow("default 100") << 100 << false;
}

void FFmpegWidgetTest::restartOpensAfterItsDelay()
{
    QFETCH(int, delay);
    QFETCH(bool, atOnce);
    FFmpegWidget widget;
    // The row of 100 leaves the argument out, so it is the default value that is tested; passing
    // 100 here would hide a changed default.
    if (delay == 100)
        widget.restart(m_png);
    else
        widget.restart(m_png, delay);
    // No events have run since restart(), so a picture can be here only if the open happened
    // within the call.
    QCOMPARE(!widget.getImage().isNull(), atOnce);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.getImage().isNull(), 5000);
    QVERIFY(!widget.getThread()->isRunning());
}

void FFmpegWidgetTest::closeWithoutThreadOnlyClears()
{
    FFmpegWidget widget;
    widget.setUrl(m_png);
    widget.open();
    QVERIFY(!widget.getImage().isNull());
    widget.close();
    QVERIFY(widget.getImage().isNull());
    QVERIFY(!widget.getThread()->isRunning());
    QCOMPARE(widget.getUrl(), m_png);
}

void FFmpegWidgetTest::closeCancelsADelayedOpen()
{
    FFmpegWidget widget;
    widget.restart(m_png, 30);
    widget.close();
    // The wait of 200 ms is well beyond the delay of 30 ms and runs events, so an open that
    // close() had left pending would show its picture by then.
    QTest::qWait(200);
    QVERIFY(widget.getImage().isNull());
}

// Two restarts inside the delay start one run, so that run's end is not taken for a stale one:
// here the end switches to the changed decoder and opens again.
void FFmpegWidgetTest::restartsWithinTheDelayOpenOneRun()
{
    FFmpegWidget widget;
    // The name and the flag both start on the hardware side, so getCPUDecoder() is false until the
    // end of the run puts "none" in place of "dxva2". That makes it the sign awaited below that
    // the end was handled.
    widget.setHardware(QStringLiteral("dxva2"));
    widget.setCPUDecoder(false);
    widget.setChangeHardwareName(QStringLiteral("none"));
    widget.setChangeHardwareFlag(true);
    const QString refused = QStringLiteral("rtsp://127.0.0.2:1/media/live/1/1");
    widget.restart(refused, 20);
    // Comes before any event has run, so the first delayed open is still pending and has to be
    // replaced rather than joined by a second one.
    widget.restart(refused, 20);
    QTRY_VERIFY_WITH_TIMEOUT(widget.getCPUDecoder(), 15000);
    QVERIFY(!widget.getChangeHardwareFlag());
    widget.close();
}

void FFmpegWidgetTest::picturesAreDropped_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("taken");
    QTest::newRow("all set") << "" << true;
    QTest::newRow("paused") << "isPause" << false;
    QTest::newRow("hidden") << "hidden" << false;
    QTest::newRow("drawImage false") << "drawImage" << false;
    QTest::newRow("no running thread") << "thread" << false;
}

void FFmpegWidgetTest::picturesAreDropped()
{
    QFETCH(QString, condition);
    QFETCH(bool, taken);
    FFmpegWidget widget;
    widget.resize(320, 240);
    // A multi-window thread counts as running without a thread of its own.
    widget.setMultiMode(condition != QLatin1String("thread"), 320, 240);
    widget.setProperty("isPause", condition == QLatin1String("isPause"));
    widget.setDrawImage(condition != QLatin1String("drawImage"));
    if (condition != QLatin1String("hidden")) {
        widget.show();
        // The widget has to be really visible before the picture comes; otherwise the rows other
        // than "hidden" could be refused for that reason instead of their own.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::green);
    widget.updateImage(picture);
    QCOMPARE(!widget.getImage().isNull(), taken);
}

// Neither call is a toggle: a second pause() stays paused and a next() without a pause changes
// nothing. The repeated calls are what tells this from a flip of the flag, which would end the
// pause at the second pause().
void FFmpegWidgetTest::pauseAndNextAreOneShot()
{
    FFmpegWidget widget;
    widget.next();
    QVERIFY(!widget.property("isPause").toBool());
    widget.pause();
    QVERIFY(widget.property("isPause").toBool());
    widget.pause();
    QVERIFY(widget.property("isPause").toBool());
    widget.next();
    QVERIFY(!widget.property("isPause").toBool());
    widget.next();
    QVERIFY(!widget.property("isPause").toBool());
}

// The name "none" forces the CPU decoder even where the flag was set to false; with another name
// the flag decides. The comparison is case-sensitive, so "None" counts as another name and leaves
// the flag at false.
void FFmpegWidgetTest::cpuDecoderFollowsTheDecoderName_data()
{
    QTest::addColumn<QString>("hardware");
    QTest::addColumn<bool>("cpu");
    QTest::addColumn<bool>("expected");
    QTest::newRow("none, false") << "none" << false << true;
    QTest::newRow("none, true") << "none" << true << true;
    QTest::newRow("dxva2, false") << "dxva2" << false << false;
    QTest::newRow("dxva2, true") << "dxva2" << true << true;
    QTest::newRow("None is not none") << "None" << false << false;
}

void FFmpegWidgetTest::cpuDecoderFollowsTheDecoderName()
{
    QFETCH(QString, hardware);
    QFETCH(bool, cpu);
    QFETCH(bool, expected);
    FFmpegWidget widget;
    QVERIFY(widget.setCPUDecoder(cpu));
    widget.setHardware(hardware);
    QCOMPARE(widget.getCPUDecoder(), expected);
}

// The limit is the default timeout of 20 s and is inclusive: 20 silent seconds restart, 19 do not.
void FFmpegWidgetTest::checkVideoRestartsAtTheTimeout_data()
{
    QTest::addColumn<int>("silent_s");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("at the timeout") << 20 << true;
    QTest::newRow("one second earlier") << 19 << false;
}

void FFmpegWidgetTest::checkVideoRestartsAtTheTimeout()
{
    QFETCH(int, silent_s);
    QFETCH(bool, restarts);
    FFmpegWidget widget;
    widget.setUrl(m_png);
    widget.open();
    QVERIFY(!widget.getImage().isNull());
    // Moving the last read time into the past stands for the silence, so nothing has to wait 20 s.
    // In the 19 s row the test has almost a second before the count would reach 20.
    widget.getThread()->setLastReadTime(QDateTime::currentDateTime().addSecs(-silent_s));
    widget.checkVideo();
    // A restart closes at once (the picture goes) and opens again after 100 ms.
    QCOMPARE(widget.getImage().isNull(), restarts);
    QTRY_VERIFY_WITH_TIMEOUT(!widget.getImage().isNull(), 5000);
}

void FFmpegWidgetTest::playFinishOpensWithTheChangedDecoder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cpuAfter");
    QTest::newRow("none") << "none" << true;
    QTest::newRow("vaapi") << "vaapi" << false;
}

// playFinsh() is called directly in place of a run's end. With a change pending it takes over the
// new decoder name, drops the flag and opens the address again, so the change happens once.
void FFmpegWidgetTest::playFinishOpensWithTheChangedDecoder()
{
    QFETCH(QString, name);
    QFETCH(bool, cpuAfter);
    FFmpegWidget widget;
    widget.setUrl(m_png);
    widget.setHardware(QStringLiteral("dxva2"));
    widget.setCPUDecoder(false);
    widget.setChangeHardwareName(name);
    widget.setChangeHardwareFlag(true);
    widget.playFinsh();
    QCOMPARE(widget.getHardware(), name);
    QVERIFY(!widget.getChangeHardwareFlag());
    QVERIFY(!widget.getImage().isNull()); // opened again: the address is a still picture
    // Going back to "dxva2" shows what the change left in the flag beneath the name: "none" has
    // turned it to true and it stays so, while "vaapi" left the false set above.
    widget.setHardware(QStringLiteral("dxva2"));
    QCOMPARE(widget.getCPUDecoder(), cpuAfter);

    // Without a pending change nothing opens.
    widget.clear();
    widget.playFinsh();
    QVERIFY(widget.getImage().isNull());
}

void FFmpegWidgetTest::openShowsAStillPicture()
{
    FFmpegWidget widget;
    widget.setUrl(m_png);
    widget.open();
    QCOMPARE(widget.getImage().size(), QSize(100, 50));
    QVERIFY(!widget.getThread()->isRunning());

    // A path that is not a regular file is never read as a picture.
    FFmpegWidget device;
    device.setUrl(m_dir.path());
    device.setCheckTime(1000);
    device.open();
    QVERIFY(device.getImage().isNull());
    device.close();
}

void FFmpegWidgetTest::pictureIsFilledOrCentred_data()
{
    QTest::addColumn<bool>("fill");
    QTest::newRow("filled") << true;
    QTest::newRow("centred") << false;
}

void FFmpegWidgetTest::pictureIsFilledOrCentred()
{
    QFETCH(bool, fill);
    FFmpegWidget widget;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Qt::blue);
    widget.setPalette(palette);
    widget.resize(400, 300);
    widget.setFillImage(fill);
    widget.setUrl(m_png);
    widget.open();
    const QImage shot = widget.grabWidget();
    QCOMPARE(shot.size(), QSize(400, 300));
    const int b = widget.getBorderWidth();
    QRect area;
    if (fill) {
        // With the default border of 1, b / 2 is 0 and the picture takes 399 x 299 pixels from (0,
        // 0) to (398, 298). Column 399 and row 299 stay background, which is why the corner (399,
        // 299) is blue in both cases.
        area = QRect(b / 2, b / 2, 400 - b, 300 - b);
    } else {
        // With a border of 1, 100 x 50 grows within 399 x 299 to 399 x 199: the width is the limit
        // and 199.5 is cut. The left edge is 199 - 199 = 0 and the top is 149 - 99 = 50, so the
        // picture fills rows 50 to 248, and rows 49 and 249 must be blue.
        const QSize scaled = QSize(100, 50).scaled(400 - b, 300 - b, Qt::KeepAspectRatio);
        area = QRect(QPoint(399 / 2 - scaled.width() / 2, 299 / 2 - scaled.height() / 2), scaled);
    }
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    QCOMPARE(shot.pixel(area.topLeft()), red);
    QCOMPARE(shot.pixel(area.bottomRight()), red);
    QCOMPARE(shot.pixel(area.center()), red);
    QCOMPARE(shot.pixel(399, 299), blue);
    if (!fill) {
        QCOMPARE(shot.pixel(area.left(), area.top() - 1), blue);
        QCOMPARE(shot.pixel(area.left(), area.bottom() + 1), blue);
    }
}

void FFmpegWidgetTest::backgroundTextIsPainted()
{
    FFmpegWidget widget;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
    widget.resize(200, 100);
    const QImage shot = widget.grabWidget();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Half grey is the limit, so the pale smoothed edges of the letters do not count as
            // text. Each dark pixel must lie in columns 61 to 139 and rows 31 to 69 around the
            // centre (100, 50).
            if (qGray(shot.pixel(x, y)) < 128) {
                ++dark;
                QVERIFY(qAbs(x - 100) < 40 && qAbs(y - 50) < 20); // the text sits in the middle
            }
        }
    }
    // Without this a blank picture would pass, as the position check above runs only for dark
    // pixels.
    QVERIFY(dark > 0);
    widget.setBgText(QString());
    widget.update();
    const QImage empty = widget.grabWidget();
    QCOMPARE(empty.pixel(100, 50), qRgb(255, 255, 255));
}

QTEST_MAIN(FFmpegWidgetTest)
#include "ffmpeg_widget_test.moc"
