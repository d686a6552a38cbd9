// The video widget on live streams of the RTSP test server: the background until the first
// picture, moving pictures in every codec, snapshots, a restart that the stream thread asks for,
// and MJPEG cells while the window's thread is held.
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramosd.h"
#include "device_tools/skin/residentmemory.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"
#include "rtsptestserver.h"
#include "widgetmouse.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
constexpr int kBound_ms = 45000;
const QRgb kBase = qRgb(255, 0, 255);

// A shown 640 x 360 widget whose empty background is magenta, playing without sound.
std::unique_ptr<FFmpegWidget> liveWidget(const QString &url)
{
    auto widget = std::make_unique<FFmpegWidget>();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor(kBase));
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->resize(640, 360);
    widget->setPlayAudio(false);
    widget->setCheckTime(30000);
    widget->setUrl(url);
    widget->show();
    return widget;
}

// The picture the widget draws: the kept one for MJPEG, the presented one otherwise.
QImage shownPicture(FFmpegWidget *widget)
{
    return widget->getThread()->IsMjpegFormat() ? widget->getImage() : widget->presentedPicture();
}

bool hasPicture(FFmpegWidget *widget)
{
    return !shownPicture(widget).isNull();
}

int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    return n;
}

// The pictures one cell's stream thread handed out, in their order, and those the widget showed;
// a picture is known by its cache key, which its shallow copies share.
class PictureLog
{
public:
    explicit PictureLog(FFmpegWidget *widget)
    {
        QObject::connect(
            widget->getThread(), &FFmpegThread::receiveImage, widget->getThread(),
            [this](const QImage &picture) {
                std::lock_guard<std::mutex> locker(m_lock);
                m_handedOut.append(picture.cacheKey());
            },
            Qt::DirectConnection);
        QObject::connect(widget, &FFmpegWidget::receiveImage, widget,
                         [this](const QImage &picture) { m_shown.append(picture.cacheKey()); });
    }
    int shown() const { return m_shown.size(); }
    // Each shown picture came after the one shown before it; false when one is unknown.
    bool shownInOrder()
    {
        std::lock_guard<std::mutex> locker(m_lock);
        int last = -1;
        for (qint64 key : m_shown) {
            const int at = m_handedOut.indexOf(key);
            if (at <= last)
                return false;
            last = at;
        }
        return true;
    }

private:
    std::mutex m_lock;
    QVector<qint64> m_handedOut;
    QVector<qint64> m_shown;
};

} // namespace

class FFmpegWidgetRtspTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void backgroundThenMovingPictures_data();
    void backgroundThenMovingPictures();
    void snapWritesAJpeg_data();
    void snapWritesAJpeg();
    void restartAskedByTheThreadKeepsTheAccount();
    void editingWhileThePictureIsDrawn();
    void heldWindowKeepsOnlyTheNewestPictures();

private:
    std::unique_ptr<RtspTestServer> m_server;
    QTemporaryDir m_dir;
};

void FFmpegWidgetRtspTest::initTestCase()
{
    quietGrabWarnings();
    QVERIFY(m_dir.isValid());
    m_server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), kUser, kPassword);
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

void FFmpegWidgetRtspTest::cleanupTestCase()
{
    m_server.reset();
}

void FFmpegWidgetRtspTest::backgroundThenMovingPictures_data()
{
    QTest::addColumn<int>("stream");
    QTest::newRow("H.264") << 1;
    QTest::newRow("MJPEG") << 2;
    QTest::newRow("H.265") << 3;
}

void FFmpegWidgetRtspTest::backgroundThenMovingPictures()
{
    QFETCH(int, stream);
    auto widget = liveWidget(m_server->url(1, stream));
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    widget->open();
    // Before the first picture: the background text in the middle of the empty background.
    const QImage before = widget->grabWidget();
    QVERIFY(countColour(before, kBase) > 640 * 300);
    QVERIFY(countColour(before, qRgb(0, 0, 0)) > 0);

    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(widget.get()), kBound_ms);
    const QImage first = widget->grabWidget();
    // The next picture the thread delivers after the one drawn (pictures only move on, so the one
    // held now is at least the one drawn) is drawn in its place.
    const QImage drawn = shownPicture(widget.get());
    QTRY_VERIFY_WITH_TIMEOUT(shownPicture(widget.get()) != drawn, kBound_ms);
    const QImage second = widget->grabWidget();
    QVERIFY(first != second);
    if (stream != 2) {
        QCOMPARE(widget->presentedPicture().size(), QSize(640, 360));
        QCOMPARE(countColour(second, kBase), 0); // the picture covers the widget
    } else {
        QCOMPARE(widget->getImage().size(), QSize(640, 360));
    }
    widget->close();
    QVERIFY(!widget->getThread()->isRunning());
    QVERIFY(!hasPicture(widget.get()));
}

void FFmpegWidgetRtspTest::snapWritesAJpeg_data()
{
    QTest::addColumn<int>("stream");
    QTest::newRow("H.264 through the playback layer") << 1;
    QTest::newRow("MJPEG, the kept picture") << 2;
}

void FFmpegWidgetRtspTest::snapWritesAJpeg()
{
    QFETCH(int, stream);
    auto widget = liveWidget(m_server->url(1, stream));
    widget->open();
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(widget.get()), kBound_ms);
    const QString file = m_dir.filePath(QStringLiteral("snap_%1.jpg").arg(stream));
    widget->snap(file);
    QImage saved;
    QVERIFY(saved.load(file, "JPG"));
    QCOMPARE(saved.size(), QSize(640, 360));
}

void FFmpegWidgetRtspTest::restartAskedByTheThreadKeepsTheAccount()
{
    auto widget = liveWidget(m_server->url(1, 1));
    widget->setLastStreamId(3);
    QSignalSpy starts(widget.get(), &FFmpegWidget::receivePlayStart);
    widget->open();
    QTRY_VERIFY_WITH_TIMEOUT(starts.count() == 1, kBound_ms);

    emit widget->getThread()->restartPlay();
    const RtspAddress address(widget->getUrl());
    QCOMPARE(address.getStream(), 3);
    QCOMPARE(address.user(), kUser);
    QCOMPARE(address.password(), kPassword);
    QCOMPARE(address.ip(), m_server->ip());
    QCOMPARE(address.port(), int(m_server->port()));
    // The camera takes the account again: the new stream starts.
    QTRY_VERIFY_WITH_TIMEOUT(starts.count() == 2, kBound_ms);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(widget.get()), kBound_ms);
    QVERIFY(!widget->getThread()->IsMjpegFormat());
}

// The playback layer draws the overlays on its own thread while the mouse edits them here.
void FFmpegWidgetRtspTest::editingWhileThePictureIsDrawn()
{
    auto widget = liveWidget(m_server->url(1, 1));
    widget->open();
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(widget.get()), kBound_ms);
    NSD_OSD_CFG_S osd {};
    osd.date.on = 1;
    osd.title.on = 1;
    osd.title.x = 50;
    osd.title.y = 50;
    widget->setOsdItems(&osd);
    widget->setAreaPolygonEnable(true);
    widget->setMotionGridEnable(true);
    widget->setAreaRectEnable(true);
    widget->setAreaLineEnable(true);
    widget->setOsdItemsEnable(true);
    QImage last = widget->presentedPicture();
    int changes = 0;
    for (int round = 0; round < 10; ++round) {
        widget->clearAreaPolygon();
        widget->clearAreaLine();
        for (int i = 0; i < 5; ++i)
            click(widget.get(), QPoint(100 + 40 * i, 60 + (i % 2) * 120));
        click(widget.get(), QPoint(300, 300), Qt::RightButton);
        drag(widget.get(), QPoint(20 + round, 20), QPoint(400, 200 + round));
        drag(widget.get(), QPoint(10, 10), QPoint(60 + round * 10, 40));
        widget->setAreaRect(10, 10, 20 + round, 20);
        widget->setAreaLineDirection(round % 3);
        QTest::qWait(40);
        const QImage now = widget->presentedPicture();
        changes += now != last ? 1 : 0;
        last = now;
    }
    QVERIFY(changes > 0);
    widget->close();
}

// While the window's thread is held, each MJPEG cell keeps only its newest picture for it; once
// free, every cell moves on with newer pictures.
void FFmpegWidgetRtspTest::heldWindowKeepsOnlyTheNewestPictures()
{
    constexpr int kCells = 4;
    constexpr int kHold_ms = 4000;
    std::vector<std::unique_ptr<FFmpegWidget>> cells;
    std::vector<std::unique_ptr<PictureLog>> logs;
    for (int i = 0; i < kCells; ++i) {
        cells.push_back(liveWidget(m_server->url(1, 2)));
        logs.push_back(std::make_unique<PictureLog>(cells.back().get()));
        // One at a time: the test server can fail several clients that set up one shared stream
        // at once on a slow machine.
        cells.back()->open();
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(cells.back().get()), kBound_ms);
        QVERIFY(m_server->running());
    }
    QTest::qWait(500);
    const QImage picture = cells.front()->getImage();
    const qint64 pictureBytes = picture.sizeInBytes();
    QCOMPARE(picture.size(), QSize(640, 360));

    const qint64 before = ResidentMemory::bytes();
    QThread::msleep(kHold_ms);
    const qint64 grown = ResidentMemory::bytes() - before;
    // The stream threads ran on: 25 pictures a second a cell would queue some 370 MB. A sanitizer
    // keeps freed pictures resident, so there the bound would measure it, not the hand-over.
    const qint64 bound = 2 * kCells * pictureBytes + (48 << 20);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    QVERIFY2(grown <= bound,
             qPrintable(QString("grew %1 MB, bound %2 MB").arg(grown >> 20).arg(bound >> 20)));
#else
    Q_UNUSED(grown)
    Q_UNUSED(bound)
#endif

    std::vector<QImage> held;
    std::vector<int> shownAfterHold;
    for (int i = 0; i < kCells; ++i) {
        held.push_back(cells[i]->getImage());
        shownAfterHold.push_back(logs[i]->shown());
    }
    for (int i = 0; i < kCells; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(logs[i]->shown() >= shownAfterHold[i] + 2, kBound_ms);
        QVERIFY(cells[i]->getImage() != held[i]);
    }
    for (int i = 0; i < kCells; ++i) {
        cells[i]->close();
        QVERIFY(logs[i]->shownInOrder());
    }
}

QTEST_MAIN(FFmpegWidgetRtspTest)
#include "ffmpeg_widget_rtsp_test.moc"
