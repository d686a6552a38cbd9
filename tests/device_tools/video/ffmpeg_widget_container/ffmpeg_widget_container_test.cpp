// The live-view cell frame without a stream: fitting the video widget to the picture, the focus
// border, what it forwards, and the double clicks and keys that must change nothing.
#include "device_tools/video/ffmpegwidgetcontainer.h"

#include <QtTest>

class FFmpegWidgetContainerTest : public QObject
{
    Q_OBJECT
private slots:
    void fittingTable_data();
    void fittingTable();
    void originalScaleWaitsForTheNextLayout();
    void borderFollowsTheFocus();
    void borderWidthGoesToTheVideoWidget();
    void doubleClicksWithoutEffect();
    void escapeOutsideFullScreen();
    void metaObjectHasTheSixtyNineMethods();
};

void FFmpegWidgetContainerTest::fittingTable_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::newRow("704x576 in 400x400") << QSize(704, 576) << QSize(400, 400) << QRect(0, 36, 400, 327);
    QTest::newRow("640x480 in 800x400") << QSize(640, 480) << QSize(800, 400) << QRect(133, 0, 533, 400);
    QTest::newRow("0x0: whole frame") << QSize(0, 0) << QSize(400, 300) << QRect(0, 0, 400, 300);
}

void FFmpegWidgetContainerTest::fittingTable()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    FFmpegWidgetContainer container;
    container.getVideoWiget()->getThread()->setVideoSize(picture.width(), picture.height());
    container.setOriginalScale(true);
    container.resize(frame);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    QCOMPARE(container.getVideoWiget()->geometry(), area);
    QCOMPARE(FFmpegWidgetContainer::fittedArea(frame.width(), frame.height(), picture.width(),
                                               picture.height(), false),
             QRect(QPoint(0, 0), frame));
}

void FFmpegWidgetContainerTest::originalScaleWaitsForTheNextLayout()
{
    FFmpegWidgetContainer container;
    container.getVideoWiget()->getThread()->setVideoSize(640, 480);
    container.resize(800, 400);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    QCOMPARE(container.getVideoWiget()->geometry(), QRect(0, 0, 800, 400));
    container.setOriginalScale(true);
    QCOMPARE(container.getVideoWiget()->geometry(), QRect(0, 0, 800, 400));
    // The stream thread's notice arrives queued, as from another thread.
    QMetaObject::invokeMethod(&container, "TriggerResizeEvent", Qt::QueuedConnection);
    QTRY_COMPARE(container.getVideoWiget()->geometry(), QRect(133, 0, 533, 400));
}

void FFmpegWidgetContainerTest::borderFollowsTheFocus()
{
    QWidget host;
    auto *container = new FFmpegWidgetContainer(&host);
    auto *other = new QWidget(&host);
    other->setFocusPolicy(Qt::StrongFocus);
    container->setGeometry(0, 0, 200, 150);
    other->setGeometry(0, 160, 20, 20);
    host.resize(220, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
    // Focus into the picture moves to the frame.
    container->getVideoWiget()->setFocus();
    QTRY_VERIFY(container->hasFocus());
    QVERIFY(container->isFocus());
    QImage shot = container->grab().toImage();
    QCOMPARE(QColor(shot.pixel(0, 75)), QColor(Qt::red));
    other->setFocus();
    QTRY_VERIFY(!container->isFocus());
    shot = container->grab().toImage();
    QCOMPARE(QColor(shot.pixel(0, 75)), QColor(Qt::black));
}

void FFmpegWidgetContainerTest::borderWidthGoesToTheVideoWidget()
{
    FFmpegWidgetContainer container;
    container.setBorderWidth(5);
    QCOMPARE(container.getVideoWiget()->getBorderWidth(), 5);
    QCOMPARE(container.getBorderWidth(), 2);
}

void FFmpegWidgetContainerTest::doubleClicksWithoutEffect()
{
    QWidget host;
    auto *container = new FFmpegWidgetContainer(&host);
    container->setGeometry(0, 0, 200, 150);
    host.resize(200, 150);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // No address: nothing.
    QTest::mouseDClick(container->getVideoWiget(), Qt::LeftButton);
    QVERIFY(!container->isFullScreen());
    QVERIFY(!container->isWindow());
    // A right double click with an address: nothing either.
    container->setUrl(QStringLiteral("rtsp://u:p@127.0.0.2:9/media/live/1/2"));
    QTest::mouseDClick(container, Qt::RightButton);
    QTest::mouseDClick(container->getVideoWiget(), Qt::RightButton);
    QVERIFY(!container->isFullScreen());
    QVERIFY(!container->isWindow());
    QVERIFY(!container->getVideoWiget()->getThread()->isRunning());
    container->setUrl(QString());
}

void FFmpegWidgetContainerTest::escapeOutsideFullScreen()
{
    QWidget host;
    auto *container = new FFmpegWidgetContainer(&host);
    container->setUrl(QStringLiteral("rtsp://u:p@127.0.0.2:9/media/live/1/2"));
    container->setLastStreamId(2);
    host.show();
    QTest::keyClick(container, Qt::Key_Escape);
    QVERIFY(!container->isFullScreen());
    QVERIFY(!container->isWindow());
    QCOMPARE(container->getUrl(), QStringLiteral("rtsp://u:p@127.0.0.2:9/media/live/1/2"));
    QVERIFY(!container->getVideoWiget()->getThread()->isRunning());
    container->setUrl(QString());
}

void FFmpegWidgetContainerTest::metaObjectHasTheSixtyNineMethods()
{
    const QMetaObject &meta = FFmpegWidgetContainer::staticMetaObject;
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 69);
    const QMetaMethod first = meta.method(meta.methodOffset());
    QCOMPARE(first.methodSignature(), QByteArray("TriggerResizeEvent()"));
    QCOMPARE(first.methodType(), QMetaMethod::Signal);
    QCOMPARE(meta.method(meta.methodOffset() + 68).methodSignature(), QByteArray("onTriggerResizeEvent()"));
    QCOMPARE(meta.method(meta.methodOffset() + 42).methodSignature(), QByteArray("restart(QString)"));
}

QTEST_MAIN(FFmpegWidgetContainerTest)
#include "ffmpeg_widget_container_test.moc"
