// The region-of-interest page offscreen against simulated cameras on 127.0.0.2 and .3: the stream
// list by the camera's stream count, the record of the chosen stream read and written, the return
// to stream 1, and the guard after failed reads.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/page_support/videocamera.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/video/ffmpeg_widget/widgetmouse.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamroi.h"
#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/paramroi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace eventfixtures;

namespace {

// Drives the page through its own widgets and judges it by the requests the cameras logged, the
// preview's URL and rectangle, and the message boxes. RoiBody supplies numbers that tell streams
// and regions apart, Start puts them on a pair of cameras, and Read turns the same document into
// the record a write is compared with. A test runs Start, builds a Page, loads it, and clears the
// logs before the step whose requests it counts.
const char kGet[] = "/cgi/media.cgi?get=roi";
const char kSet[] = "/cgi/media.cgi?set=roi";

// One element per channel and stream 1 to 3: on for stream 1 only, region i of stream s at
// (10 * s + i, 5 + i, 20, 10).
QByteArray RoiBody(int channels)
{
    QByteArray xml;
    for (int ch = 0; ch < channels; ++ch) {
        for (int stream = 1; stream <= 3; ++stream) {
            xml += "<roi ch=\"" + QByteArray::number(ch) + "\" stream=\"" + QByteArray::number(stream)
                + "\" on=\"" + (stream == 1 ? "1" : "0") + "\">\n";
            // The tens of x give the stream and the units the region, so a left edge alone shows
            // which record is drawn: region 5 of stream 2 has x = 10 * 2 + 5 = 25.
            for (int i = 0; i < 8; ++i)
                xml += "<area x=\"" + QByteArray::number(10 * stream + i) + "\" y=\""
                    + QByteArray::number(5 + i) + "\" width=\"20\" height=\"10\" />\n";
            xml += "</roi>\n";
        }
    }
    return Document(xml);
}

// Expected records go through the same parser as the page's writes, so the two can be compared as
// structs. A document that cannot be parsed gives just a warning here, and the comparison in the
// test has to show the failure.
NSD_ROI_CFG_S Read(const QByteArray &xml, int stream, int channel = 0)
{
    NSD_ROI_CFG_S record;
    if (!Parsed<NETSDK::CParamRoi>(xml, channel, &record, stream))
        qWarning("unreadable region document");
    return record;
}

// Works on camera 0 and keeps a reference to the fleet, so the fleet has to be declared first in a
// test and outlive the page.
struct Page : PageUnderTest<FormParamRoi>
{
    explicit Page(PageFleet &f)
        : PageUnderTest<FormParamRoi>(f.Mac(0))
        , fleet(f)
    {
        page.resize(911, 700);
    }
    // Adds up both cameras, so one save sent to the pair counts as 2.
    int Sets() { return fleet.Camera(0).log().http(kSet).size() + fleet.Camera(1).log().http(kSet).size(); }
    // Needs at least one logged write, because last() must not be called on an empty list.
    QByteArray LastSet() { return fleet.Camera(0).log().http(kSet).last().data; }
    void ClearLogs()
    {
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
    }
    FFmpegWidget *Preview() { return page.Preview(); }
    // The left edge of the preview's rectangle in whole percent.
    int ShownLeft()
    {
        const FFmpegWidget::AreaState a = Preview()->areaState();
        // Rounding to a whole percent allows an exact comparison with the x values from RoiBody,
        // such as 10 for region 0 of stream 1.
        return qRound(a.areaRect[0] * 100 / a.wr());
    }
    void Pick(const char *combo, int index) { Widget<QComboBox>(combo)->setCurrentIndex(index); }
    void Click(const char *button) { Widget<QPushButton>(button)->click(); }

    PageFleet &fleet;
    MessageBoxRecorder boxes;
};

} // namespace

class RoiPageTest : public PageTest
{
    Q_OBJECT

private:
    // Gives both cameras the same bodies and makes camera 0 the current one. It returns false when
    // the pair does not start, and the tests stop there through QVERIFY.
    bool Start(PageFleet &fleet, int streams, int channels = 1)
    {
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                config.channelCount = channels;
                config.fixtureBodies[kGet] = RoiBody(channels);
                config.fixtureBodies[VideoCamera::kGet] = VideoCamera::Body(channels);
                config.fixtureBodies[VideoCamera::kSysInfo] = VideoCamera::SysInfo(channels, streams);
            }))
            return false;
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        return true;
    }

private slots:
    void initTestCase()
    {
        // This slot hides the one of the base class, so the shared setup has to be called by hand.
        PageTest::initTestCase();
        quietGrabWarnings();
    }

    // The streams offered for a camera's stream count; the page works on stream 1 first.
    void streamList_data()
    {
        QTest::addColumn<int>("streams");
        QTest::addColumn<QStringList>("items");
        // In these rows the list is one shorter than the stream count: 3 streams offer two
        // entries, 2 offer one.
        QTest::newRow("3 streams") << 3 << QStringList { "Stream1=1", "Stream2=2" };
        QTest::newRow("2 streams") << 2 << QStringList { "Stream1=1" };
        // With nothing to choose from, the page is still expected to show, preview and save stream
        // 1.
        QTest::newRow("1 stream") << 1 << QStringList {};
    }
    void streamList()
    {
        QFETCH(int, streams);
        QFETCH(QStringList, items);
        PageFleet fleet;
        QVERIFY(Start(fleet, streams));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_streamId"), items);
        QCOMPARE(p.Widget<QComboBox>("comboBox_areaId")->count(), 8);
        QCOMPARE(p.page.Stream(), 1);
        QVERIFY(p.Preview()->getUrl().endsWith("/media/live/1/1"));
        QVERIFY(p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        QCOMPARE(p.ShownLeft(), 10);
        p.ClearLogs();
        p.Save();
        // Nothing was edited, so the write must carry the record just as it was read, with the
        // switch and all eight regions.
        QVERIFY(LastRecordIs(p, 1, Read(RoiBody(1), 1)));
    }

    // "Stream2" restarts the preview on stream 2 and reads and writes that stream's record, with
    // the selected region drawn and the other seven as read; Refresh and a channel change return
    // to stream 1.
    void secondStreamReadAndWritten()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, 3, 2));
        Page p(fleet);
        QVERIFY(p.Load());
        p.ClearLogs();
        // The checks follow without a wait, so the preview restart and the read of the new record
        // must be finished when the selection call returns.
        p.Pick("comboBox_streamId", 1);
        QCOMPARE(p.page.Stream(), 2);
        QVERIFY(p.Preview()->getUrl().endsWith("/media/live/1/2"));
        QVERIFY(!p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        QCOMPARE(p.ShownLeft(), 20);
        QVERIFY(fleet.Camera(0).log().http(kGet).size() == 1);

        p.Pick("comboBox_areaId", 5);
        QCOMPARE(p.ShownLeft(), 25);
        // Dragging from the top left corner to the middle draws a rectangle that starts at 0 and
        // is about 50 percent wide. The check below allows one percent for rounding to pixels.
        drag(p.Preview(), QPoint(0, 0), QPoint(p.Preview()->width() / 2, p.Preview()->height() / 2));
        p.Save();
        NSD_ROI_CFG_S expected = Read(RoiBody(1), 2);
        NSD_ROI_CFG_S sent {};
        QVERIFY(Parsed<NETSDK::CParamRoi>(p.LastSet(), 0, &sent, 2));
        QVERIFY(qAbs(sent.area[5].width - 50) <= 1 && sent.area[5].x == 0);
        // The redrawn region has been checked by itself. Putting the expected one in its place
        // lets a single memcmp cover the other seven regions and the rest of the record.
        sent.area[5] = expected.area[5];
        QVERIFY(std::memcmp(&sent, &expected, sizeof sent) == 0);
        // The write holds the chosen stream alone, although the document read had an element for
        // each channel and stream.
        QCOMPARE(p.LastSet().count("<roi "), 1);

        p.Click("pushButton_refresh");
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Stream() == 1; }));
        QCOMPARE(p.Widget<QComboBox>("comboBox_streamId")->currentIndex(), 0);
        // Stream 2 is chosen again so that the return to stream 1 below comes from the channel
        // change and not from the earlier Refresh.
        p.Pick("comboBox_streamId", 1);
        p.Pick("comboBox_chn", 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 1; }));
        QCOMPARE(p.page.Stream(), 1);
        // The URL counts channels from 1 while the page counts from 0, so channel 1 appears as 2,
        // followed by the stream.
        QVERIFY(p.Preview()->getUrl().endsWith("/media/live/2/1"));
    }

    // After a failed load the stream selector does nothing while the region selector still shows
    // the buffer's rectangles; after a failed stream read Save sends nothing until a read succeeds.
    void guardAfterFailedReads()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, 3));
        Page p(fleet);
        QVERIFY(p.Load());
        // The fault is set for the region request alone, after a good load, so the page goes from
        // loaded to not loaded.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        p.ClearLogs();
        p.Click("pushButton_refresh");
        QVERIFY(WaitFor([&] { return p.boxes.count() == 1; }));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.page.IsLoaded());
        p.Pick("comboBox_streamId", 1);
        QCOMPARE(p.page.Stream(), 1);
        // The one logged read is the failed Refresh; choosing a stream added none.
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        p.Pick("comboBox_areaId", 3);
        QCOMPARE(p.ShownLeft(), 0); // the zeroed buffer
        p.Save();
        p.Click("pushButton_clear");
        QCOMPARE(p.Sets(), 0);
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));

        fleet.Camera(0).clearFaults();
        // A good load brings the page back, so the next failure is that of the stream read and not
        // a leftover of the first half.
        QVERIFY(p.Load());
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        p.Pick("comboBox_streamId", 1);
        QCOMPARE(p.boxes.count(), 2);
        p.Save();
        QCOMPARE(p.Sets(), 0);
        fleet.Camera(0).clearFaults();
        // Going back to stream 1 reads again, now with success, and that lifts the guard. The save
        // that follows reaches both cameras, hence 2.
        p.Pick("comboBox_streamId", 0);
        p.Save();
        QCOMPARE(p.Sets(), 2);
    }

private:
    // Compares the last write to camera 0, channel 0, byte for byte with the expected record. A
    // write that cannot be parsed for this stream gives false before anything is compared.
    static bool LastRecordIs(Page &p, int stream, const NSD_ROI_CFG_S &expected)
    {
        NSD_ROI_CFG_S sent {};
        return Parsed<NETSDK::CParamRoi>(p.LastSet(), 0, &sent, stream)
            && std::memcmp(&sent, &expected, sizeof sent) == 0;
    }
};

QTEST_MAIN(RoiPageTest)
#include "roi_page_test.moc"
