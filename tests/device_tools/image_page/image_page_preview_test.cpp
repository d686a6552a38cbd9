// The image page's live preview against the RTSP test server on the simulated camera's address:
// the address it asks for, the stream and decoder boxes, closing and showing again. The common
// account's password holds the characters an address must encode.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/previewplays.h"
#include "tests/device_tools/support/loglines.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "rtsptestserver.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

const QString kUser = QStringLiteral("admin");
// The @ and the colon separate the parts of an address, and the percent sign starts an escape, so
// a missing or doubled encoding would give a different password when the address is read back.
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
const char kSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";
const char kRtspGet[] = "/cgi/network.cgi?get=rtsp";
// Upper limit for waiting; the waits end as soon as their condition holds.
constexpr int kBound_ms = 45000;

// The stream count decides which stream the page plays: with 3 streams it takes stream 2, with 2
// streams it takes stream 1.
QByteArray SysInfo(int streams)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo id=\"IPC0000002\" "
                          "channelnum=\"1\" streamnum=\"%1\" facetype=\"6\" />\n</root>\n")
        .arg(streams)
        .toUtf8();
}

QByteArray Rtsp(quint16 port)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtsp port=\"" + QByteArray::number(port)
        + "\" />\n</root>\n";
}

// Two pictures of the shown preview 200 ms apart differ.
bool Moves(FFmpegWidget *preview)
{
    // Without this wait two grabs before the first frame could be compared, which says nothing
    // about playing.
    if (!QTest::qWaitFor([&] { return PreviewPlays(preview); }, kBound_ms))
        return false;
    QTest::qWait(100);
    const QImage first = preview->grabWidget();
    QTest::qWait(200);
    return first != preview->grabWidget();
}

struct Page
{
    explicit Page(const QString &mac)
    {
        page.SetMac(mac);
        page.resize(1000, 700);
        page.show();
    }
    bool Load()
    {
        emit page.RequestParam();
        return WaitForLoad(page);
    }
    QCheckBox *Box(const char *name) { return PageWidget<QCheckBox>(&page, name); }
    // Declared before the page, so it is constructed first and destroyed last and can record boxes
    // during the page's whole life.
    MessageBoxRecorder boxes;
    FormParamImg page { nullptr };
};

} // namespace

class ImagePagePreviewTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RtspTestServer> m_server;
    std::unique_ptr<LogLines> m_log;

    // One camera on 127.0.0.2 with the common account and its RTSP port at the test server.
    bool Start(PageFleet &fleet, int streams, quint16 rtspPort)
    {
        DeviceToolsApp::SetAccount(kUser, kPassword);
        const bool started = fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.password = kPassword;
            config.fixtureBodies[kSysInfo] = SysInfo(streams);
            config.fixtureBodies[kRtspGet] = Rtsp(rtspPort);
        });
        if (started)
            DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        return started;
    }

private slots:
    void initTestCase()
    {
        // Created before the server and the cameras, so the password search at the end covers
        // their log lines too.
        m_log = std::make_unique<LogLines>();
        AppSettings::IsOpenAudio = false;
        m_server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), kUser, kPassword);
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }

    void cleanupTestCase()
    {
        // The server goes first, so that lines logged while it stops are still searched.
        m_server.reset();
        // Looks for the password in clear and for the start of its encoded form, in which the @ of
        // "p@ss" becomes %40.
        const QString line = m_log->anyContains({ kPassword, QStringLiteral("p%40ss") });
        // Released before the check because a failing QVERIFY2 returns from the function at once.
        m_log.reset();
        QVERIFY2(line.isEmpty(), qPrintable(line));
    }

    void previewPlaysTheCamerasStream_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<int>("stream");
        QTest::newRow("sub stream") << 3 << 2;
        QTest::newRow("two streams: the main one") << 2 << 1;
    }
    void previewPlaysTheCamerasStream()
    {
        QFETCH(int, streamnum);
        PageFleet fleet;
        QVERIFY(Start(fleet, streamnum, m_server->port()));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        FFmpegWidget *preview = p.page.Preview();
        QVERIFY(preview);
        // Parsing the address back undoes the encoding, so the comparisons below hold the plain
        // user and password.
        const RtspAddress address(preview->getUrl());
        QCOMPARE(address.user(), kUser);
        QCOMPARE(address.password(), kPassword);
        QCOMPARE(address.ip(), fleet.Camera(0).ip());
        QCOMPARE(address.port(), int(m_server->port()));
        QCOMPARE(address.getChannel(), 1);
        // QTEST compares with the value of the named data column, here 2 for three streams and 1
        // for two.
        QTEST(address.getStream(), "stream");
        QTEST(preview->getLastSteramId(), "stream");
        QCOMPARE(preview->getHardware(), QString("none"));
        QCOMPARE(preview->getPlayAudio(), false);
        QVERIFY(preview->getFillImage());
        QVERIFY(Moves(preview));
    }

    void streamAndDecoderBoxes()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, m_server->port()));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        FFmpegWidget *preview = p.page.Preview();

        p.Box("checkBox_mainStream")->setChecked(true);
        QCOMPARE(RtspAddress(preview->getUrl()).getStream(), 1);
        QVERIFY(Moves(preview));

        p.Box("checkBox_hwDecode")->setChecked(true);
        QCOMPARE(preview->getHardware(), QString("dxva2"));
        // Changing the decoder must keep the stream chosen by the other box.
        QCOMPARE(RtspAddress(preview->getUrl()).getStream(), 1);
        QVERIFY(Moves(preview)); // software decoding where the device is missing

        // A load unticks both boxes and plays the sub stream in software again.
        QVERIFY(p.Load());
        QVERIFY(!p.Box("checkBox_mainStream")->isChecked());
        QVERIFY(!p.Box("checkBox_hwDecode")->isChecked());
        QCOMPARE(preview->getHardware(), QString("none"));
        QCOMPARE(RtspAddress(preview->getUrl()).getStream(), 2);
    }

    void closeVideoAndShowAgain()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, m_server->port()));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // A QPointer becomes null when its object is destroyed, so the checks after closing can
        // look at the old widget and thread without touching freed memory.
        QPointer<FFmpegWidget> first = p.page.Preview();
        QVERIFY(Moves(first));
        QPointer<FFmpegThread> thread = first->getThread();

        emit p.page.CloseVideo();
        QVERIFY(!p.page.Preview());
        // No event loop runs between the signal and this check, so the widget must be gone when
        // the signal returns; a deferred deletion would fail here.
        QVERIFY(first.isNull());
        // The thread object may either be deleted or still exist, but it must not be running any
        // more.
        QVERIFY(thread.isNull() || !thread->isRunning());

        QVERIFY(p.Load());
        QVERIFY(p.page.Preview());
        QVERIFY(Moves(p.page.Preview()));
    }

    void closeVideoWithTheRtspPortClosed()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, 1)); // nothing listens on port 1
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Gives the preview time to begin its attempt to connect, so that closing meets an attempt
        // in progress.
        QTest::qWait(300);
        QElapsedTimer timer;
        timer.start();
        emit p.page.CloseVideo();
        QVERIFY(!p.page.Preview());
        // Closing may take a while when no server answers, but it has to end within the bound.
        QVERIFY(timer.elapsed() < kBound_ms);
    }
};

QTEST_MAIN(ImagePagePreviewTest)
#include "image_page_preview_test.moc"
