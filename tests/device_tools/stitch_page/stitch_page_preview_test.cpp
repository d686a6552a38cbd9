// The stitching page's preview against the RTSP test server on the simulated camera's address: the
// picture of channel 1 plays, and still plays after "HW Decode" (software fallback here).
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/previewplays.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/video/ffmpeg_widget/widgetmouse.h"

#include "rtsptestserver.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamstitch.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The limit of a single wait. qWaitFor returns as soon as the picture plays, so the full time is
// spent only on a failure.
constexpr int kBound_ms = 45000;

} // namespace

class StitchPagePreviewTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    std::unique_ptr<RtspTestServer> m_server;

private slots:
    void initTestCase()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        quietGrabWarnings();
        // A static setting shared by the process, so it is changed before the page creates its
        // preview.
        AppSettings::IsOpenAudio = false;
        m_server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), QStringLiteral("admin"),
                                                    QStringLiteral("secret"));
        // The server has to run before the test starts, because its port goes into the camera's
        // RTSP answer. A failure here keeps the test from running.
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void hardwareDecodeStillPlays()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            // Two channels are offered so that the URL check below can tell that the preview stays
            // on channel 1.
            config.channelCount = 2;
            config.fixtureBodies["/cgi/devicemanage.cgi?get=sysinfo"] = eventfixtures::Document(
                "<sysinfo id=\"IPC0000002\" channelnum=\"2\" streamnum=\"3\" facetype=\"6\" />\n");
            // The page learns the port from this answer, which leads its preview to the test
            // server.
            config.fixtureBodies["/cgi/network.cgi?get=rtsp"]
                = eventfixtures::Document("<rtsp port=\"" + QByteArray::number(m_server->port()) + "\" />\n");
        }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        MessageBoxRecorder boxes;
        PageUnderTest<FormParamStitch> p(fleet.Mac(0));
        p.page.resize(1021, 700);
        QVERIFY(p.Load());
        FFmpegWidget *preview = p.page.Preview();
        QVERIFY(preview->getUrl().endsWith("/media/live/1/2"));
        QVERIFY(QTest::qWaitFor([&] { return PreviewPlays(preview); }, kBound_ms));
        p.Widget<QCheckBox>("checkBox_hwDecode")->setChecked(true);
        // The widget reports the decoder asked for. It stays "dxva2" even where decoding falls
        // back to software.
        QCOMPARE(preview->getHardware(), QString("dxva2"));
        QVERIFY(QTest::qWaitFor([&] { return PreviewPlays(preview); }, kBound_ms));
        // Neither the load nor the change of decoder may bring up a message box.
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(StitchPagePreviewTest)
#include "stitch_page_preview_test.moc"
