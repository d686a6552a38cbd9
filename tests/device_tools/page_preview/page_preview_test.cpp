// The page preview helper: the address it gives the widget (account, IP, RTSP port, channel and
// stream), the widget's settings, a picture from the RTSP test server, and no preview for a search
// record whose IP is no dotted IPv4 address.
#include "tests/device_tools/page_support/pagefleet.h"

#include "rtsptestserver.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

const QString kUser = QStringLiteral("admin");
// Full of characters that mean something in a URL, so it comes back intact only if it is encoded
// when the address is built.
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
const char kSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";
const char kRtspGet[] = "/cgi/network.cgi?get=rtsp";
constexpr int kBound_ms = 45000;

// The streams argument ends up in streamnum, the count from which the preview picks a stream. The
// channelnum of 2 matches channelCount in Start.
QByteArray SysInfo(int streams)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo id=\"IPC0000002\" "
                          "channelnum=\"2\" streamnum=\"%1\" facetype=\"6\" />\n</root>\n")
        .arg(streams)
        .toUtf8();
}

QByteArray Rtsp(quint16 port)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtsp port=\"" + QByteArray::number(port)
        + "\" />\n</root>\n";
}

// One camera on 127.0.0.2 with the common account, streamnum streams and its RTSP port.
bool Start(PageFleet &fleet, int streams, quint16 rtspPort)
{
    // The account has to match the password given to the camera below, or the login would fail.
    DeviceToolsApp::SetAccount(kUser, kPassword);
    return fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
        config.password = kPassword;
        config.channelCount = 2;
        config.fixtureBodies[kSysInfo] = SysInfo(streams);
        config.fixtureBodies[kRtspGet] = Rtsp(rtspPort);
    });
}

// Reads the whole search record, changes the IP and writes it back, so the other fields and the
// port stay as they were.
void SetSearchIp(PageFleet &fleet, const char *ip)
{
    DeviceSearchRecord search {};
    fleet.Device(0)->GetSearchInfo(&search);
    // Clearing first matters: the copy below stops one byte short of the field, so the final zero
    // comes from here when the text fills it.
    std::memset(search.ip, 0, sizeof search.ip);
    std::strncpy(search.ip, ip, sizeof search.ip - 1);
    fleet.Device(0)->UpdateSearchInfo(&search, search.port);
}

} // namespace

class PagePreviewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; the getPlayAudio check below relies on this setting.
    void initTestCase() { AppSettings::IsOpenAudio = true; }

    // An asked value of 0 leaves the choice to the preview: stream 2 with three streams, stream 1
    // with two. Any other number here is used as it is, even with four streams.
    void addressAndWidgetSettings_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("stream");
        QTest::newRow("three streams: the sub stream") << 3 << 0 << 0 << 2;
        QTest::newRow("two streams: the main one") << 2 << 1 << 0 << 1;
        QTest::newRow("the page's own choice") << 4 << 1 << 1 << 1;
    }
    void addressAndWidgetSettings()
    {
        QFETCH(int, streamnum);
        QFETCH(int, channel);
        QFETCH(int, asked);
        PageFleet fleet;
        const quint16 closed = 1; // nothing listens there
        QVERIFY(Start(fleet, streamnum, closed));
        FFmpegWidget widget(nullptr);
        PagePreview preview(&widget);
        // Open succeeds although nothing answers on the port: it reports that the preview was
        // started, not that a picture arrived.
        QVERIFY(preview.Open(fleet.Mac(0), channel, asked));

        // The URL is taken apart again, so each part is compared decoded.
        const RtspAddress address(widget.getUrl());
        QCOMPARE(address.user(), kUser);
        QCOMPARE(address.password(), kPassword); // "@", ":" and "/" travel encoded
        QCOMPARE(address.ip(), fleet.Camera(0).ip());
        QCOMPARE(address.port(), int(closed));
        // Channels count from 0 in the program and from 1 in the address: channel 0 becomes 1, so
        // the first row's URL ends in /media/live/1/2.
        QCOMPARE(address.getChannel(), channel + 1);
        QTEST(address.getStream(), "stream");
        QTEST(widget.getLastSteramId(), "stream");
        QCOMPARE(widget.getHardware(), QString("none"));
        QVERIFY(widget.getPlayAudio());
        QVERIFY(widget.getFillImage());
        QCOMPARE(widget.getScreenRatio(), UiHelper::screenScale(true));
        // "p%40ss" is how the password's start "p@ss" looks once encoded; the URL meant for logs
        // must not carry it.
        QVERIFY(!preview.LoggableUrl().contains(QStringLiteral("p%40ss")));
        QVERIFY(preview.LoggableUrl().endsWith(
            QStringLiteral("/media/live/%1/%2").arg(channel + 1).arg(address.getStream())));
        preview.Close();
        // Checked without waiting: the thread must have ended by the time Close returns.
        QVERIFY(!widget.getThread()->isRunning());
    }

    void playsTheTestServersPicture()
    {
        // The server uses the camera's IP and account, because the preview builds its address from
        // those; its port reaches the preview through the camera's RTSP answer.
        RtspTestServer server(QStringLiteral("127.0.0.2"), kUser, kPassword);
        QVERIFY2(server.start(), qPrintable(server.error()));
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, server.port()));
        FFmpegWidget widget(nullptr);
        widget.resize(320, 240);
        widget.show();
        PagePreview preview(&widget);
        // Set before Open, which hands the choice to the widget.
        preview.SetHardware(QStringLiteral("dxva2"));
        QVERIFY(preview.Open(fleet.Mac(0), 0));
        QCOMPARE(widget.getHardware(), QString("dxva2"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Where the picture shows up depends on the format: MJPEG frames are read from
                // getImage, others from presentedPicture. qWaitFor keeps the event loop running,
                // up to 45 seconds.
                return widget.getThread()->IsMjpegFormat() ? !widget.getImage().isNull()
                                                           : !widget.presentedPicture().isNull();
            },
            kBound_ms));
        preview.Close();
        QVERIFY(!widget.getThread()->isRunning());
    }

    // The IP of a discovery answer that is no dotted IPv4 text opens nothing, and stops what played.
    void noPreviewWithoutDottedIpv4_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::newRow("host name") << "cam.example";
        QTest::newRow("user part") << "x@127.0.0.2";
        QTest::newRow("path") << "127.0.0.2/x";
        // Has the shape of an IPv4 address but a part above 255, so checking for digits and dots
        // alone would let it through.
        QTest::newRow("part over 255") << "127.0.0.256";
        QTest::newRow("empty") << "";
    }
    void noPreviewWithoutDottedIpv4()
    {
        QFETCH(QString, ip);
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, 1));
        FFmpegWidget widget(nullptr);
        PagePreview preview(&widget);
        // A first Open with the good IP starts the thread, so the checks below show that a refused
        // Open also stops a running preview and clears its address.
        QVERIFY(preview.Open(fleet.Mac(0), 0));
        SetSearchIp(fleet, qPrintable(ip));
        QVERIFY(!preview.Open(fleet.Mac(0), 0));
        QVERIFY(!widget.getThread()->isRunning());
        QVERIFY(preview.LoggableUrl().isEmpty());
        QVERIFY(!PagePreview::AddressOf(*fleet.Device(0), 0));
    }

    // An unknown key, or a camera logged out, leaves the widget alone.
    void absentOrLoggedOutTouchesNothing()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, 1));
        FFmpegWidget widget(nullptr);
        // A marker address that no Open would produce; finding it unchanged shows that the widget
        // wasn't touched.
        widget.setUrl(QStringLiteral("rtsp://127.0.0.9/x"));
        PagePreview preview(&widget);
        QVERIFY(!preview.Open(QStringLiteral("00:11:22:33:44:55"), 0));
        QCOMPARE(widget.getUrl(), QString("rtsp://127.0.0.9/x"));
        // The camera is stopped before the device is closed, so there is nothing left to log in to
        // again.
        fleet.Camera(0).stop();
        fleet.Device(0)->Close();
        QVERIFY(!preview.Open(fleet.Mac(0), 0));
        QCOMPARE(widget.getUrl(), QString("rtsp://127.0.0.9/x"));
    }
};

QTEST_MAIN(PagePreviewTest)
#include "page_preview_test.moc"
