// The PTZ Control page's live picture from the RTSP test server on the camera's address, with a
// password an address must encode: pictures that move, CloseVideo() ending the video thread, and
// no log line that holds the password.
#include "tests/device_tools/ptz_page/ptzpagefixture.h"

#include "rtsptestserver.h"

#include "device_tools/appsettings.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"

#include <QMutex>
#include <QPointer>

using namespace ptzfixture;

namespace {

constexpr int kBound_ms = 45000;

QMutex g_linesLock;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void KeepLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&g_linesLock);
        g_lines << text;
    }
    g_previous(type, context, text);
}

bool Plays(FFmpegWidget *preview)
{
    return preview->getThread()->IsMjpegFormat() ? !preview->getImage().isNull()
                                                 : !preview->presentedPicture().isNull();
}

} // namespace

class PtzPagePreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(KeepLine); }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        QMutexLocker locker(&g_linesLock);
        for (const QString &line : qAsConst(g_lines))
            QVERIFY2(!line.contains(kPassword) && !line.contains(QStringLiteral("p%40ss")), qPrintable(line));
    }

    void playsAndCloses()
    {
        AppSettings::IsOpenAudio = false;
        RtspTestServer server(QStringLiteral("127.0.0.2"), kUser, kPassword);
        QVERIFY2(server.start(), qPrintable(server.error()));
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](SimCameraConfig &config) { Setup(config, 3, server.port()); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QPointer<FFmpegWidget> preview = p.page.Preview();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitFor([&] { return Plays(preview); }, kBound_ms));
        QTest::qWait(100);
        const QImage first = preview->grabWidget();
        QTest::qWait(200);
        QVERIFY(first != preview->grabWidget());

        FFmpegThread *thread = preview->getThread();
        QVERIFY(thread->isRunning());
        QSignalSpy finished(thread, &QThread::finished);
        emit p.page.CloseVideo();
        QVERIFY(!p.page.Preview());
        QVERIFY(preview.isNull());
        QCOMPARE(finished.count(), 1);
    }
};

QTEST_MAIN(PtzPagePreviewTest)
#include "ptz_page_preview_test.moc"
