// The stitching page offscreen: the distance range by firmware and capability, then the page
// against simulated cameras on 127.0.0.2 and .3: the range shown and enforced, the mode carried,
// the preview's channel and stream, and what a closed preview or a failed read leaves unsent.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/page_support/videocamera.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/video/ffmpeg_widget/widgetmouse.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamstitch.h"
#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/paramstitch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace eventfixtures;

namespace {

const char kGet[] = "/cgi/media.cgi?get=stitch";
const char kSet[] = "/cgi/media.cgi?set=stitch";
// The boundary for the camera's own range: this exact build still gets the default one. kLater has
// the same version with a build dated one day later.
const char kBase[] = "V1.0.4.2-build:20250508154401";
const char kLater[] = "V1.0.4.2-build:20250509000000"; // builds count by day

// What a test can vary about the cameras. The defaults describe firmware that uses its own range
// of 100 to 20000. The limits are text because capabilities are handed over as text.
struct Camera
{
    QString firmware = QLatin1String(kLater);
    QString min = QStringLiteral("100");
    QString max = QStringLiteral("20000");
    int channels = 1;
    int streams = 3;
};

// Joins the page with its fleet and a recorder for message boxes. It keeps a reference to the
// fleet, so the fleet has to be declared first and outlive it.
struct Page : PageUnderTest<FormParamStitch>
{
    explicit Page(PageFleet &f)
        : PageUnderTest<FormParamStitch>(f.Mac(0))
        , fleet(f)
    {
        page.resize(1021, 700);
    }
    // Adds up both cameras, so 0 proves that neither was written to.
    int Sets() { return fleet.Camera(0).log().http(kSet).size() + fleet.Camera(1).log().http(kSet).size(); }
    // Reads the newest logged write back through the protocol's own parser, so tests compare
    // fields and not text. At least one write must be in the log, since last() needs an entry. An
    // unreadable body gives a warning, and the comparison that follows reports the wrong values.
    NSD_STITCH_CFG_S LastSet(int camera = 0)
    {
        NSD_STITCH_CFG_S record {};
        if (!Parsed<NETSDK::CParamStitch>(fleet.Camera(camera).log().http(kSet).last().data, 0, &record))
            qWarning("unreadable stitching write");
        return record;
    }
    void ClearLogs()
    {
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
    }
    QString Distance() { return Widget<QLineEdit>("lineEdit_distance")->text(); }
    QString Range() { return Widget<QLabel>("label_distanceRange")->text(); }
    QString Url() { return page.Preview()->getUrl(); }

    PageFleet &fleet;
    MessageBoxRecorder boxes;
};

} // namespace

class StitchPageTest : public PageTest
{
    Q_OBJECT

private:
    // Both cameras get the same configuration, so a save can be checked alike on each. It has to
    // succeed before a Page is built, because the page takes its address from the fleet.
    bool Start(PageFleet &fleet, const Camera &camera = {})
    {
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                config.channelCount = camera.channels;
                config.firmware = camera.firmware;
                config.capabilities[QStringLiteral("sys_cap_stitch_distance_min")] = camera.min;
                config.capabilities[QStringLiteral("sys_cap_stitch_distance_max")] = camera.max;
                // The stored record that later checks rely on: distance 1000 is what a refused
                // entry returns to, and mode 3 has to come back unchanged in a write.
                config.fixtureBodies[kGet]
                    = Document("<stitch distance=\"1000\" stream=\"0\" mode=\"3\" />\n");
                config.fixtureBodies[VideoCamera::kSysInfo]
                    = VideoCamera::SysInfo(camera.channels, camera.streams);
            }))
            return false;
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        return true;
    }

private slots:
    void initTestCase()
    {
        // This slot takes the place of the base class's one, so the common setup has to be called
        // explicitly.
        PageTest::initTestCase();
        quietGrabWarnings();
    }

    // The camera's range only on firmware strictly newer than V1.0.4.2 and only when it is usable.
    void rangeByFirmwareAndCapability_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("expectedMin");
        QTest::addColumn<int>("expectedMax");
        QTest::newRow("the base build itself") << kBase << 100 << 20000 << 1 << 50000;
        // The build date is later than that of the boundary, but the version is lower. The version
        // is compared first, so the default range applies.
        QTest::newRow("an earlier version") << "V1.0.4.1-build:20260101000000" << 100 << 20000 << 1 << 50000;
        QTest::newRow("a later build") << kLater << 100 << 20000 << 100 << 20000;
        // The reverse case: an older build date with a higher version uses the camera's range. A
        // minimum of 0 is accepted as long as the maximum is above it.
        QTest::newRow("a later version") << "V1.0.4.3-build:20250101000000" << 0 << 300 << 0 << 300;
        // Cameras that report 0 for both ends fall back to the default range, as do those with the
        // ends reversed.
        QTest::newRow("empty range") << kLater << 0 << 0 << 1 << 50000;
        QTest::newRow("reversed range") << kLater << 500 << 100 << 1 << 50000;
        QTest::newRow("no firmware text") << "" << 100 << 20000 << 1 << 50000;
    }
    void rangeByFirmwareAndCapability()
    {
        QFETCH(QString, firmware);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, expectedMin);
        QFETCH(int, expectedMax);
        const FormParamStitch::Range range = FormParamStitch::RangeFor(firmware, min, max);
        QCOMPARE(range.min, expectedMin);
        QCOMPARE(range.max, expectedMax);
    }

    // Before any load: the default range, and the field takes at most five digits.
    void fieldBeforeLoad()
    {
        FormParamStitch page(nullptr);
        auto *edit = PageWidget<QLineEdit>(&page, "lineEdit_distance");
        QCOMPARE(PageWidget<QLabel>(&page, "label_distanceRange")->text(), QString("(1-50000)mm"));
        // Key by key, "a" and "-" are refused and the digits go in until five are there: 1, 2, 3,
        // 4, 5. The rest, 6 to 9, finds the field full.
        QTest::keyClicks(edit, "12a-3456789");
        QCOMPARE(edit->text(), QString("12345"));
    }

    // The ends of the camera's range are sent with the mode read; one past either end, or an
    // emptied field, is refused with the stored distance back and nothing sent.
    void distanceChecked_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("minimum") << kLater << "100"
                                 << "20000"
                                 << "(100-20000)mm"
                                 << "100" << true;
        QTest::newRow("maximum") << kLater << "100"
                                 << "20000"
                                 << "(100-20000)mm"
                                 << "20000" << true;
        QTest::newRow("below") << kLater << "100"
                               << "20000"
                               << "(100-20000)mm"
                               << "99" << false;
        QTest::newRow("above") << kLater << "100"
                               << "20000"
                               << "(100-20000)mm"
                               << "20001" << false;
        QTest::newRow("empty") << kLater << "100"
                               << "20000"
                               << "(100-20000)mm"
                               << "" << false;
        // 30000 lies above the camera's 20000 but within the default range, so it is accepted only
        // if the capability is ignored on this firmware.
        QTest::newRow("base build, above the camera's") << kBase << "100"
                                                        << "20000"
                                                        << "(1-50000)mm"
                                                        << "30000" << true;
        // Five digits, so the field itself lets it in and the check at Save has to refuse it.
        QTest::newRow("base build, above the default") << kBase << "100"
                                                       << "20000"
                                                       << "(1-50000)mm"
                                                       << "50001" << false;
        QTest::newRow("empty capability") << kLater << "0"
                                          << "0"
                                          << "(1-50000)mm"
                                          << "1" << true;
        // No number is both at least 500 and at most 100. Taken literally, this range would refuse
        // every distance, including the 300 typed here.
        QTest::newRow("reversed capability") << kLater << "500"
                                             << "100"
                                             << "(1-50000)mm"
                                             << "300" << true;
    }
    void distanceChecked()
    {
        QFETCH(QString, firmware);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, range);
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        PageFleet fleet;
        Camera camera;
        camera.firmware = firmware;
        camera.min = min;
        camera.max = max;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.Range(), range);
        // The stored 1000 lies within the range of every row, so it is shown unchanged and differs
        // from each typed value.
        QCOMPARE(p.Distance(), QString("1000"));
        p.ClearLogs();
        p.Type("lineEdit_distance", typed);
        p.Save();
        // A refusal leaves both logs without a write, shows the tip in red and puts the stored
        // distance back, so the page does not keep a value that was not sent.
        if (!sent) {
            QCOMPARE(p.Sets(), 0);
            QCOMPARE(p.Tip()->text(), QString("The distance param in error!"));
            QVERIFY(p.Tip()->styleSheet().contains("255,0,0"));
            QCOMPARE(p.Distance(), QString("1000"));
            return;
        }
        // Two writes in total; the loop then finds one at each camera. Checking the count first
        // also ensures that LastSet() has an entry to read.
        QCOMPARE(p.Sets(), 2);
        for (int cam : { 0, 1 }) {
            QCOMPARE(p.LastSet(cam).distance, typed.toUInt());
            // The test changes the distance alone, so mode 3 can only come from the record that
            // was read.
            QCOMPARE(p.LastSet(cam).mode, quint8(3));
        }
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
    }

    // Channel 1 whatever the channel count; "MainStream" switches between streams 1 and 2, on a
    // camera of at most two streams always stream 1; "HW Decode" asks for "dxva2".
    void previewChannelAndStream_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("streams");
        QTest::addColumn<QString>("sub"); // the stream shown unticked
        // With three streams the box makes a difference: unticked ends in 1/2, ticked in 1/1.
        QTest::newRow("2 channels, 3 streams") << 2 << 3 << "/media/live/1/2";
        // With two streams both positions of the box end in 1/1, so toggling it must not change
        // the URL.
        QTest::newRow("1 channel, 2 streams") << 1 << 2 << "/media/live/1/1";
    }
    void previewChannelAndStream()
    {
        QFETCH(int, channels);
        QFETCH(int, streams);
        QFETCH(QString, sub);
        PageFleet fleet;
        Camera camera;
        camera.channels = channels;
        camera.streams = streams;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        // Only the end of the URL is compared, as it carries the channel and the stream. The full
        // URL is printed on failure.
        QVERIFY2(p.Url().endsWith(sub), qPrintable(p.page.PreviewUrl()));
        auto *mainStream = p.Widget<QCheckBox>("checkBox_mainStream");
        mainStream->setChecked(true);
        QVERIFY(p.Url().endsWith("/media/live/1/1"));
        mainStream->setChecked(false);
        QVERIFY(p.Url().endsWith(sub));
        // The value before ticking, so that "dxva2" below is known to come from the box.
        QCOMPARE(p.page.Preview()->getHardware(), QString("none"));
        p.Widget<QCheckBox>("checkBox_hwDecode")->setChecked(true);
        QCOMPARE(p.page.Preview()->getHardware(), QString("dxva2"));
        // Changing the decoder must leave the chosen stream alone.
        QVERIFY(p.Url().endsWith(sub));
    }

    // Whatever the next load meets, the two boxes show the stream and decoding the preview uses.
    void switchesKeptByALoad_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("another camera") << "another";
        QTest::newRow("a failed read") << "failed";
        QTest::newRow("an absent camera") << "absent";
    }
    void switchesKeptByALoad()
    {
        QFETCH(QString, next);
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        auto *mainStream = p.Widget<QCheckBox>("checkBox_mainStream");
        auto *hwDecode = p.Widget<QCheckBox>("checkBox_hwDecode");
        // Both boxes are moved away from their initial state, so a load that reset them would be
        // noticed.
        mainStream->setChecked(true);
        hwDecode->setChecked(true);
        // The failing row keeps the camera and breaks its stitching read. The others change the
        // address, either to the second camera or to one that no camera of the fleet has.
        if (next == "failed")
            fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        else
            p.page.SetMac(next == "another" ? fleet.Mac(1) : QStringLiteral("00:00:00:00:00:99"));
        p.page.Load();
        // Of the three cases, the second camera alone gives a complete load, yet the boxes and the
        // decoder have to agree in each of them.
        QCOMPARE(p.page.IsLoaded(), next == "another");
        QVERIFY(mainStream->isChecked() && mainStream->isEnabled());
        QVERIFY(hwDecode->isChecked() && hwDecode->isEnabled());
        QCOMPARE(p.page.Preview()->getHardware(), QString("dxva2"));
        // These cameras have three streams, where an unticked box would end in 1/2. The ending 1/1
        // shows that the ticked box still governs the preview.
        if (next != "absent")
            QVERIFY2(p.Url().endsWith("/media/live/1/1"), qPrintable(p.page.PreviewUrl()));
    }

    // A closed preview or a failed read leaves Save without a request.
    void nothingSentWithoutPreviewOrRecord()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        p.ClearLogs();
        // Closing drops the preview widget while the record stays loaded, so the missing write can
        // be put down to the preview.
        emit p.page.CloseVideo();
        QVERIFY(!p.page.Preview());
        p.Save();
        QCOMPARE(p.Sets(), 0);

        // The second half tests the other condition. The fault is set before the new request, so
        // this read fails.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        emit p.page.RequestParam();
        QVERIFY(WaitFor([&] { return p.boxes.count() == 1; }));
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        // The preview is back although the read failed. The refusal that follows is therefore due
        // to the missing record and not to a closed preview.
        QVERIFY(p.page.Preview());
        // 2000 is within the camera's range, so the range check cannot be what stops the write.
        p.Type("lineEdit_distance", "2000");
        p.Save();
        QCOMPARE(p.Sets(), 0);
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
    }
};

QTEST_MAIN(StitchPageTest)
#include "stitch_page_test.moc"
