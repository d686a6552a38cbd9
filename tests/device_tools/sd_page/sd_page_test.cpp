// The "TF Card" page against simulated cameras on loopback: the card's values polled from a
// load until a stop, the format of the ticked cameras and the end that the current camera's
// polled state tells.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/system/formparamsd.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml.h>

namespace {

const char kGet[] = "/cgi/storage.cgi?get=sd";
const char kFormat[] = "/cgi/storage.cgi?act=sd_format";
constexpr int kFastMs = 40; // poll interval where the rhythm itself is not tested

// The card a camera reports from now on.
void SetCard(SimCamera &camera, int total, int free)
{
    camera.params().editElement(QLatin1String(kGet), "sd", [&](TiXmlElement *sd) {
        sd->SetAttribute("total", total);
        sd->SetAttribute("free", free);
    });
}

int Reads(PageFleet &fleet, int position)
{
    return fleet.Camera(position).log().http(QLatin1String(kGet)).size();
}

struct Page : PageUnderTest<FormParamSd>
{
    explicit Page(const QString &mac, int intervalMs = kFastMs)
        : PageUnderTest(mac)
    {
        page.UpdateThread().SetIntervalMs(intervalMs);
    }
    // A load, seen through the poller it starts (the page saves nothing, so it keeps no mark).
    bool Start()
    {
        emit page.RequestParam();
        return WaitFor([this] { return page.UpdateThread().isRunning(); });
    }
    QString Total() { return Widget<QLineEdit>("lineEdit_total")->text(); }
    QString Free() { return Widget<QLineEdit>("lineEdit_availableSpace")->text(); }
    void Format() { Widget<QPushButton>("pushButton_formatting")->click(); }
};

} // namespace

class SdPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // One read a second while the page is shown; a stop ends the reads at once.
    void pollsEverySecondUntilStopped()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0), CUpdateSdInfoThread::kIntervalMs);
        QVERIFY(p.Start());
        QCOMPARE(p.Total(), QString("30436"));
        QCOMPARE(p.Free(), QString("28120"));
        QTRY_VERIFY_WITH_TIMEOUT(Reads(fleet, 0) >= 4, 5000);
        emit p.page.StopUpdateSdInfo();
        QVERIFY(!p.page.UpdateThread().isRunning());
        const auto reads = fleet.Camera(0).log().http(QLatin1String(kGet));
        // The load's own read is followed at once by the poller's first.
        for (int i = 2; i < reads.size(); ++i)
            QVERIFY2(reads[i].timeMs - reads[i - 1].timeMs >= 900, qPrintable(QString::number(i)));
        QTest::qWait(300);
        QCOMPARE(Reads(fleet, 0), reads.size());
    }

    // The boxes follow the camera until it goes offline, then keep the last values.
    void valuesFollowTheCameraUntilItGoesOffline()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Start());
        SetCard(fleet.Camera(0), 2000, 1500);
        QTRY_COMPARE(p.Free(), QString("1500"));
        QCOMPARE(p.Total(), QString("2000"));
        const DevicePtr device = fleet.Device(0);
        device->OnNetEvent(nullptr, fleet.Camera(0).httpPort(), 0);
        QTRY_VERIFY(!p.page.UpdateThread().isRunning());
        SetCard(fleet.Camera(0), 2000, 900);
        QTest::qWait(5 * kFastMs);
        QCOMPARE(p.Free(), QString("1500"));
        QCOMPARE(boxes.count(), 0);
    }

    // Two ticked cameras format; only the current one's polled state ends "Formatting...".
    void formatEndsByTheCurrentCamera_data()
    {
        QTest::addColumn<int>("currentReads"); // polls the current camera's format runs for
        QTest::addColumn<int>("otherReads");
        QTest::addColumn<bool>("ends");
        QTest::newRow("current ends after three polls") << 3 << 1000000 << true;
        QTest::newRow("done at the first poll") << 0 << 1000000 << true;
        QTest::newRow("current still formatting") << 1000000 << 0 << false;
    }

    void formatEndsByTheCurrentCamera()
    {
        QFETCH(int, currentReads);
        QFETCH(int, otherReads);
        QFETCH(bool, ends);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [&](int position, SimCameraConfig &config) {
            config.sdFormatReads = position == 0 ? currentReads : otherReads;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Start());
        const int before = Reads(fleet, 0);
        p.Format();
        QCOMPARE(p.Tip()->text(), QString("Formatting..."));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(0,170,255);}"));
        for (int position = 0; position < 2; ++position)
            QCOMPARE(fleet.Camera(position).log().http(QLatin1String(kFormat)).size(), 1);
        if (ends) {
            QTRY_COMPARE(p.Tip()->text(), QString("Formatting successfully!"));
            QVERIFY(!p.page.IsFormatting());
            QCOMPARE(p.Free(), p.Total()); // the formatted card is empty
            QVERIFY(Reads(fleet, 0) - before >= currentReads + 1);
        } else {
            QTRY_VERIFY(Reads(fleet, 0) - before >= 10);
            QCOMPARE(p.Tip()->text(), QString("Formatting..."));
            QTest::qWait(ParamPage::kTipResetMs + 200); // no tip timer ends it either
            QCOMPARE(p.Tip()->text(), QString("Formatting..."));
        }
    }

    // Leaving the tab or "Refresh" during "Formatting..." clears it; no success follows.
    void stopOrRefreshForgetsTheFormat_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::newRow("stop") << false;
        QTest::newRow("refresh") << true;
    }

    void stopOrRefreshForgetsTheFormat()
    {
        QFETCH(bool, refresh);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) { config.sdFormatReads = 3; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Start());
        p.Format();
        QCOMPARE(p.Tip()->text(), QString("Formatting..."));
        const int before = Reads(fleet, 0);
        if (refresh)
            p.Widget<QPushButton>("pushButton_refresh")->click();
        else
            emit p.page.StopUpdateSdInfo();
        QTRY_COMPARE(p.Tip()->text(), QString());
        QVERIFY(!p.page.IsFormatting());
        if (refresh)
            QTRY_VERIFY(Reads(fleet, 0) - before >= 6); // the camera's format has long ended
        else
            QTest::qWait(6 * kFastMs);
        QCOMPARE(p.Tip()->text(), QString());
        QCOMPARE(p.page.UpdateThread().isRunning(), refresh);
    }

    // Refusals and failures: nothing ticked, a camera refusing the format, a failed load.
    void refusals()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        DeviceToolsApp::SetAllChecked(false);
        p.Format();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Camera(0).log().http(QLatin1String(kFormat)).size(), 0);

        DeviceToolsApp::SetAllChecked(true);
        fleet.Camera(1).setFault(QLatin1String(kFormat), *SimFault::parse("code:532274"));
        p.Format();
        QCOMPARE(p.Tip()->text(), QString("Formatting failure!"));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
        QVERIFY(!p.page.IsFormatting());
        QTRY_COMPARE(p.Tip()->text(), QString());

        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        p.page.Load();
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.page.UpdateThread().isRunning());
    }
};

QTEST_MAIN(SdPageTest)
#include "sd_page_test.moc"
