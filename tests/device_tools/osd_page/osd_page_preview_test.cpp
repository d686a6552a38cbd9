// The OSD page's preview against the RTSP test server on the simulated camera's address: the
// decoder box still plays (software fallback), and a box dragged over the playing picture saves.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/previewplays.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/video/ffmpeg_widget/widgetmouse.h"

#include "rtsptestserver.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamosd.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/paramosd.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char kSet[] = "/cgi/media.cgi?set=osd";
// Upper limit for each wait; qWaitFor returns as soon as its condition holds, so the full 45
// seconds is spent only on a failure.
constexpr int kBound_ms = 45000;

} // namespace

class OsdPagePreviewTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    std::unique_ptr<RtspTestServer> m_server;

private slots:
    void initTestCase()
    {
        // PUBLIC is set for the whole process, and the directory behind it is deleted with
        // m_public, so it has to outlive the pages.
        qputenv("PUBLIC", m_public.path().toUtf8());
        quietGrabWarnings();
        AppSettings::IsOpenAudio = false;
        m_server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), QStringLiteral("admin"),
                                                    QStringLiteral("secret"));
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void hardwareDecodeStillPlaysAndADragSaves()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies["/cgi/devicemanage.cgi?get=sysinfo"] = eventfixtures::Document(
                "<sysinfo id=\"IPC0000002\" channelnum=\"1\" streamnum=\"3\" facetype=\"6\" />\n");
            // The camera announces the port the running server reports, so the server must have
            // started before the fleet is configured.
            config.fixtureBodies["/cgi/network.cgi?get=rtsp"]
                = eventfixtures::Document("<rtsp port=\"" + QByteArray::number(m_server->port()) + "\" />\n");
        }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        MessageBoxRecorder boxes;
        PageUnderTest<FormParamOsd> p(fleet.Mac(0));
        p.page.resize(1000, 700);
        QVERIFY(p.Load());
        p.Widget<QCheckBox>("checkBox_hwDecode")->setChecked(true);
        FFmpegWidget *preview = p.page.Preview();
        // This checks only the decoder that was asked for; whether pictures really arrive is what
        // the PreviewPlays wait below shows.
        QCOMPARE(preview->getHardware(), QString("dxva2"));
        QVERIFY(preview->getUrl().endsWith("/media/live/1/2"));
        QVERIFY(QTest::qWaitFor([&] { return PreviewPlays(preview); }, kBound_ms));

        // The fixture's date box at 2 %, 3 %: dragged to the right while the picture plays.
        fleet.Camera(0).log().clear();
        // Turns the box's percentages into pixels and goes 3 further, to press inside the box and
        // not on its edge: in a 600 by 400 preview, (12 + 3, 12 + 3).
        const QPoint from(2 * preview->width() / 100 + 3, 3 * preview->height() / 100 + 3);
        press(preview, from);
        moveTo(preview, from + QPoint(preview->width() / 4, 0), Qt::LeftButton);
        release(preview, from + QPoint(preview->width() / 4, 0));
        // The write may arrive after the release, so the log is polled until it holds exactly one.
        QVERIFY(QTest::qWaitFor([&] { return fleet.Camera(0).log().http(kSet).size() == 1; }, kBound_ms));
        NSD_OSD_CFG_S sent;
        QVERIFY(
            eventfixtures::Parsed<NETSDK::CParamOsd>(fleet.Camera(0).log().http(kSet).last().data, 0, &sent));
        // A quarter of the width is 25 points, so x goes from 2 to about 27; the range leaves room
        // for rounding between pixels and percent, while y must stay at 3.
        QVERIFY(sent.date.x >= 20 && sent.date.x <= 30);
        QCOMPARE(sent.date.y, quint16(3));
        QVERIFY(PreviewPlays(preview));
    }
};

QTEST_MAIN(OsdPagePreviewTest)
#include "osd_page_preview_test.moc"
