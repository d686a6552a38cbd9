// The privacy mask page offscreen against simulated cameras on 127.0.0.2 and .3 (their RTSP ports
// closed: the rectangles work without a picture): rectangles placed on a turned picture and what
// reaches the cameras, Clear, what goes back untouched, channels and streams, the load guard.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/page_support/videocamera.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/video/ffmpeg_widget/widgetmouse.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"
#include "device_tools/pages/media/formparammask.h"
#include "device_tools/pages/media/formparamroi.h"
#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/parammask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace eventfixtures;

namespace {

const char kGet[] = "/cgi/media.cgi?get=mask";
const char kSet[] = "/cgi/media.cgi?set=mask";

// A mask element of that channel: masking on, area i at (10 + i, 20 + i, 30, 40) with pan, tilt,
// zoom and flag values that differ per area; area "4" reaches past the picture's corner.
QByteArray MaskElement(int ch)
{
    QByteArray xml = "<mask ch=\"" + QByteArray::number(ch) + "\" on=\"1\">\n";
    for (int i = 0; i < 8; ++i)
        xml += QByteArray("<area x=\"%1\" y=\"%2\" width=\"%w\" height=\"%h\" pan=\"%3\" tilt=\"%4\" "
                          "zoom=\"%5\" areaflag=\"%6\" />\n")
                   .replace("%1", QByteArray::number(i == 3 ? 95 : 10 + i))
                   .replace("%2", QByteArray::number(i == 3 ? 97 : 20 + i))
                   .replace("%w", i == 3 ? "10" : "30")
                   .replace("%h", i == 3 ? "10" : "40")
                   .replace("%3", QByteArray::number(100 + i))
                   .replace("%4", QByteArray::number(200 + i))
                   .replace("%5", QByteArray::number(300 + i))
                   .replace("%6", QByteArray::number(i % 2));
    return xml + "</mask>\n";
}

QByteArray MaskBody(int channels)
{
    QByteArray elements;
    for (int ch = 0; ch < channels; ++ch)
        elements += MaskElement(ch);
    return Document(elements);
}

NSD_MASK_CFG_S Read(const QByteArray &xml, int channel = 0)
{
    NSD_MASK_CFG_S record;
    if (!Parsed<NETSDK::CParamMask>(xml, channel, &record))
        qWarning("unreadable mask document");
    return record;
}

struct Camera
{
    int channels = 1;
    int streams = 3;
    int rotate = 0;
    int mirror = 0;
};

struct Page : PageUnderTest<FormParamMask>
{
    explicit Page(PageFleet &f)
        : PageUnderTest<FormParamMask>(f.Mac(0))
        , fleet(f)
    {
        page.resize(846, 700);
    }
    int Sets(int camera = 0) { return fleet.Camera(camera).log().http(kSet).size(); }
    NSD_MASK_CFG_S LastSet(int camera = 0, int channel = 0)
    {
        return Read(fleet.Camera(camera).log().http(kSet).last().data, channel);
    }
    void ClearLogs()
    {
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
    }
    FFmpegWidget *Preview() { return page.Preview(); }
    // The preview's rectangle in percent of its width and height: left, top, right, bottom.
    QVector<double> Shown()
    {
        const FFmpegWidget::AreaState a = Preview()->areaState();
        return { a.areaRect[0] * 100 / a.wr(), a.areaRect[1] * 100 / a.hr(), a.areaRect[2] * 100 / a.wr(),
                 a.areaRect[3] * 100 / a.hr() };
    }
    // Drags a rectangle over the picture between two points in percent of the preview.
    void Draw(QPointF from, QPointF to)
    {
        const auto at = [this](QPointF p) {
            return QPoint(qRound(p.x() * Preview()->width() / 100),
                          qRound(p.y() * Preview()->height() / 100));
        };
        drag(Preview(), at(from), at(to));
    }
    void Click(const char *button) { Widget<QPushButton>(button)->click(); }

    PageFleet &fleet;
    MessageBoxRecorder boxes;
};

bool Near(double value, double expected)
{
    return qAbs(value - expected) <= 1.0;
}

} // namespace

class MaskPageTest : public PageTest
{
    Q_OBJECT

private:
    // Cameras .2 and .3 as given, both ticked, .2 current.
    bool Start(PageFleet &fleet, const Camera &camera = {})
    {
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                config.channelCount = camera.channels;
                config.fixtureBodies[kGet] = MaskBody(camera.channels);
                config.fixtureBodies[VideoCamera::kGet]
                    = VideoCamera::Body(camera.channels,
                                        { { "rotate", QString::number(camera.rotate) },
                                          { "mirror", QString::number(camera.mirror) } });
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
        PageTest::initTestCase();
        quietGrabWarnings();
    }

    // On a picture turned by 90°, the record's rectangle is shown where the camera shows it; an
    // untouched save sends the record back byte for byte, a redrawing over the same place within
    // one unit.
    void rectangleOnATurnedPicture()
    {
        PageFleet fleet;
        Camera camera;
        camera.rotate = 1;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QVERIFY(p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        QCOMPARE(p.Items("comboBox_areaId"), (QStringList { "1=0", "2=1", "3=2", "4=3" }));
        const QVector<double> shown = p.Shown();
        QVERIFY2(Near(shown[0], 40) && Near(shown[2], 80) && Near(shown[1], 10) && Near(shown[3], 40),
                 qPrintable(QString("%1 %2 %3 %4").arg(shown[0]).arg(shown[1]).arg(shown[2]).arg(shown[3])));

        const NSD_MASK_CFG_S read = Read(MaskBody(1));
        p.ClearLogs();
        p.Save();
        QCOMPARE(p.Sets(0), 1);
        QCOMPARE(p.Sets(1), 1);
        for (int camera : { 0, 1 }) {
            const NSD_MASK_CFG_S sent = p.LastSet(camera);
            QVERIFY(std::memcmp(&sent, &read, sizeof sent) == 0);
        }
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));

        p.Draw({ 40, 10 }, { 80, 40 });
        p.Save();
        const NSD_RECT_S drawn = p.LastSet().area[0];
        QVERIFY(Near(drawn.x, 10) && Near(drawn.y, 20) && Near(drawn.width, 30) && Near(drawn.height, 40));
    }

    // What a drawing or Clear stores under each turn and mirroring, on every ticked camera.
    void drawingAndClearByTurn_data()
    {
        QTest::addColumn<int>("rotate");
        QTest::addColumn<int>("mirror");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QRect>("low"); // the least x, y, width and height expected
        QTest::addColumn<QRect>("high"); // the most
        QTest::newRow("180°, top-left quarter drawn")
            << 2 << 0 << false << QRect(50, 50, 40, 40) << QRect(60, 60, 50, 50);
        QTest::newRow("upright, top-left quarter drawn")
            << 0 << 0 << false << QRect(0, 0, 40, 40) << QRect(10, 10, 50, 50);
        QTest::newRow("upright, mirrored, top-left quarter drawn")
            << 0 << 1 << false << QRect(50, 0, 40, 40) << QRect(60, 10, 50, 50);
        QTest::newRow("upright, cleared") << 0 << 0 << true << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
        QTest::newRow("180°, cleared") << 2 << 0 << true << QRect(100, 100, 0, 0) << QRect(100, 100, 0, 0);
    }
    void drawingAndClearByTurn()
    {
        QFETCH(int, rotate);
        QFETCH(int, mirror);
        QFETCH(bool, clear);
        QFETCH(QRect, low);
        QFETCH(QRect, high);
        PageFleet fleet;
        Camera camera;
        camera.rotate = rotate;
        camera.mirror = mirror;
        QVERIFY(Start(fleet, camera));
        DeviceToolsApp::SetAllChecked(true);
        Page p(fleet);
        QVERIFY(p.Load());
        p.Widget<QComboBox>("comboBox_areaId")->setCurrentIndex(2);
        p.ClearLogs();
        if (clear) {
            p.Click("pushButton_clear");
        } else {
            p.Draw({ 5, 5 }, { 50, 50 });
            p.Save();
        }
        const NSD_MASK_CFG_S read = Read(MaskBody(1));
        for (int cam : { 0, 1 }) {
            QCOMPARE(p.Sets(cam), 1);
            NSD_MASK_CFG_S sent = p.LastSet(cam);
            const NSD_RECT_S r = sent.area[2];
            const QString got = QString("%1 %2 %3 %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
            QVERIFY2(r.x >= low.x() && r.x <= high.x() && r.y >= low.y() && r.y <= high.y(), qPrintable(got));
            QVERIFY2(r.width >= low.width() && r.width <= high.width() && r.height >= low.height()
                         && r.height <= high.height(),
                     qPrintable(got));
            QVERIFY2(r.x + r.width <= 100 && r.y + r.height <= 100, qPrintable(got));
            // Nothing else of the record changes.
            sent.area[2] = read.area[2];
            QVERIFY(std::memcmp(&sent, &read, sizeof sent) == 0);
        }
    }

    // A drawing from a point at half a percent to past the picture's corner, on a picture turned by
    // 180°: each edge rounded up must not carry the rectangle past the frame.
    void drawingToTheCornerStaysInTheFrame()
    {
        PageFleet fleet;
        Camera camera;
        camera.rotate = 2;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        p.Preview()->setFixedSize(800, 600);
        QVERIFY(WaitFor([&] { return p.Preview()->areaState().width == 800; }));
        drag(p.Preview(), QPoint(244, 183), QPoint(900, 700)); // from 30.5 %, 30.5 %
        p.ClearLogs();
        p.Save();
        const NSD_RECT_S r = p.LastSet().area[0];
        const QString got = QString("%1 %2 %3 %4").arg(r.x).arg(r.y).arg(r.width).arg(r.height);
        QVERIFY2(r.x == 0 && r.y == 0 && r.width >= 69 && r.width <= 70 && r.height >= 69 && r.height <= 70,
                 qPrintable(got));
    }

    // A drawing on area "1" is dropped when another area is selected before Save, and that area
    // goes back as read even where the picture cannot show it; "Enable" goes with every save.
    void selectingAnotherAreaDropsTheDrawing()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        p.Draw({ 60, 60 }, { 90, 90 });
        p.Widget<QComboBox>("comboBox_areaId")->setCurrentIndex(3);
        QVERIFY(Near(p.Shown()[0], 95) && Near(p.Shown()[1], 97));
        p.Widget<QCheckBox>("checkBox_enable")->setChecked(false);
        p.ClearLogs();
        p.Save();
        NSD_MASK_CFG_S expected = Read(MaskBody(1));
        expected.on = 0;
        const NSD_MASK_CFG_S sent = p.LastSet();
        QVERIFY(std::memcmp(&sent, &expected, sizeof sent) == 0);
    }

    // The channel row and the preview's channel and stream by the camera's counts; Refresh returns
    // to the first channel.
    void channelsAndStreams_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("streams");
        QTest::addColumn<QString>("address"); // the preview's channel and stream
        QTest::newRow("one channel, 3 streams") << 1 << 3 << "/media/live/1/2";
        QTest::newRow("one channel, 2 streams") << 1 << 2 << "/media/live/1/1";
        QTest::newRow("two channels, 1 stream") << 2 << 1 << "/media/live/1/1";
    }
    void channelsAndStreams()
    {
        QFETCH(int, channels);
        QFETCH(int, streams);
        QFETCH(QString, address);
        PageFleet fleet;
        Camera camera;
        camera.channels = channels;
        camera.streams = streams;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.Widget<QWidget>("widget_chn")->isVisible(), channels > 1);
        QVERIFY2(p.Preview()->getUrl().endsWith(address), qPrintable(p.page.PreviewUrl()));
        QVERIFY(!p.page.PreviewUrl().contains("secret"));
        if (channels < 2)
            return;

        const QPointer<FFmpegWidget> before = p.Preview();
        p.Widget<QComboBox>("comboBox_chn")->setCurrentIndex(1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 1; }));
        QVERIFY(!before); // deleted with the former channel
        QVERIFY(p.Preview()->getUrl().endsWith("/media/live/2/1"));
        p.ClearLogs();
        p.Save();
        QCOMPARE(fleet.Camera(0).log().http(kSet).last().data.count("<mask "), 1);
        QCOMPARE(p.LastSet(0, 1).on, quint8(1));

        p.Click("pushButton_refresh");
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 0; }));
        QCOMPARE(p.Widget<QComboBox>("comboBox_chn")->currentIndex(), 0);
        QVERIFY(p.Preview()->getUrl().endsWith("/media/live/1/1"));
    }

    // An unreadable video record leaves the picture closed, with its message; the masks are still
    // read and can be saved.
    void videoRecordUnreadable()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        fleet.Camera(0).setFault(VideoCamera::kGet, *SimFault::parse("code:1"));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(p.page.PreviewUrl().isEmpty());
        p.ClearLogs();
        p.Save();
        QCOMPARE(p.Sets(0), 1);
    }

    // In the Configurations tab: shown, the page plays and loads; left for another page, its
    // preview is gone and Save sends nothing; shown again, it loads anew.
    void inTheConfigurationsTab()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        MessageBoxRecorder boxes;
        FormTabParam tab;
        tab.resize(1200, 800);
        tab.show();
        tab.AddOrUpdateDevice(fleet.Mac(0));
        ClickFirstDevice(tab);
        auto *mask = tab.findChild<FormParamMask *>();
        ShowPage(tab, mask);
        QVERIFY(WaitFor([&] { return mask->IsLoaded(); }));
        QVERIFY(mask->Preview()->getUrl().endsWith("/media/live/1/2"));

        ShowPage(tab, tab.findChild<FormParamRoi *>());
        QVERIFY(!mask->Preview());
        fleet.Camera(0).log().clear();
        PageWidget<QPushButton>(mask, "pushButton_save")->click();
        PageWidget<QPushButton>(mask, "pushButton_clear")->click();
        QCOMPARE(fleet.Camera(0).log().http(kSet).size(), 0);

        ShowPage(tab, mask);
        QVERIFY(WaitFor([&] { return mask->IsLoaded() && mask->Preview(); }));
        PageWidget<QPushButton>(mask, "pushButton_save")->click();
        QCOMPARE(fleet.Camera(0).log().http(kSet).size(), 1);
        QCOMPARE(boxes.count(), 0);
    }

    // After a failed read the area selector shows nothing new and Save and Clear send nothing; a
    // closed preview sends nothing either.
    void nothingSentWithoutARecord()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        p.ClearLogs();
        p.Click("pushButton_refresh");
        QVERIFY(WaitFor([&] { return p.boxes.count() == 1; }));
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.page.IsLoaded());
        const QVector<double> before = p.Shown();
        p.Widget<QComboBox>("comboBox_areaId")->setCurrentIndex(3);
        QCOMPARE(p.Shown(), before);
        p.Save();
        p.Click("pushButton_clear");
        QCOMPARE(p.Sets(0) + p.Sets(1), 0);
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(p.boxes.count(), 1);

        fleet.Camera(0).clearFaults();
        QVERIFY(p.Load());
        emit p.page.CloseVideo();
        QVERIFY(!p.Preview());
        p.Save();
        p.Click("pushButton_clear");
        QCOMPARE(p.Sets(0) + p.Sets(1), 0);
    }
};

QTEST_MAIN(MaskPageTest)
#include "mask_page_test.moc"
