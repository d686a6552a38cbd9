// The PTZ Control page's live picture from the RTSP test server on the camera's address, with a
// password an address must encode: pictures that move, CloseVideo() ending the video thread, and
// no log line that holds the password.
#include "tests/device_tools/page_support/previewplays.h"
#include "tests/device_tools/ptz_page/ptzpagefixture.h"
#include "tests/device_tools/support/loglines.h"

#include "rtsptestserver.h"

#include "device_tools/appsettings.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"

#include <QPointer>
#include <memory>

using namespace ptzfixture;

namespace {

constexpr int kBound_ms = 45000;

} // namespace

class PtzPagePreviewTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LogLines> m_log;

private slots:
    void initTestCase() { m_log = std::make_unique<LogLines>(); }

    void cleanupTestCase()
    {
        const QString line = m_log->anyContains({ kPassword, QStringLiteral("p%40ss") });
        m_log.reset();
        QVERIFY2(line.isEmpty(), qPrintable(line));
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
        QVERIFY(QTest::qWaitFor([&] { return PreviewPlays(preview); }, kBound_ms));
        QTest::qWait(100);
        const QImage first = preview->grabWidget();
        QTest::qWait(200);
        QVERIFY(first != preview->grabWidget());

        FFmpegThread *thread = preview->getThread();
        QVERIFY(thread->isRunning());
        // Counted on this thread: a signal spy would record on the stream's own thread.
        int finished = 0;
        QObject counter;
        connect(thread, &QThread::finished, &counter, [&finished] { ++finished; }, Qt::QueuedConnection);
        emit p.page.CloseVideo();
        QVERIFY(!p.page.Preview());
        QVERIFY(preview.isNull());
        QTRY_COMPARE(finished, 1);
    }
};

QTEST_MAIN(PtzPagePreviewTest)
#include "ptz_page_preview_test.moc"
