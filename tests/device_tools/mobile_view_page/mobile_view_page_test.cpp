// The "P2P Mobile View" page: the switch read and saved to every ticked camera, the cloud-id
// poller that asks the current camera until it has an id, the id shown as text and QR code only
// for the camera and the load it was found for, and every way the poller is stopped.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"
#include "device_tools/pages/platform/formparammobileview.h"
#include "device_tools/pages/platform/formparamonvif.h"
#include "device_tools/pages/system/formparamreboot.h"
#include "device_tools/widgets/qrcodeimage.h"

#include <tinyxml.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

const char kGet[] = "/cgi/network.cgi?get=mobile";
const char kSet[] = "/cgi/network.cgi?set=mobile";
const char kGetCuid[] = "/cgi/network.cgi?get=mobile_cuid";
constexpr int kFastMs = 20; // the poll interval of most tests

QByteArray MobileBody(int on, const QByteArray &cuid)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<mobile on=\"" + QByteArray::number(on)
        + "\" sendalarm=\"1\" cuid=\"" + cuid + "\" />\n</root>\n";
}

QByteArray CuidBody(const QByteArray &base64)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<cuid>" + base64 + "</cuid>\n</root>\n";
}

// A camera with mobile viewing on (or off) whose id reads answer from the script, the last
// answer again for every later read.
std::function<void(SimCameraConfig &)> Camera(int on, const QByteArray &cuid, const QList<QByteArray> &ids)
{
    return [=](SimCameraConfig &config) {
        config.fixtureBodies[kGet] = MobileBody(on, cuid);
        QList<QByteArray> script;
        for (const QByteArray &id : ids)
            script << CuidBody(id);
        config.answerScripts[kGetCuid] = script;
    };
}

PageFleet::Change All(const std::function<void(SimCameraConfig &)> &camera)
{
    return [camera](int, SimCameraConfig &config) { camera(config); };
}

struct Page : PageUnderTest<FormParamMobileView>
{
    explicit Page(const QString &mac, int intervalMs = kFastMs)
        : PageUnderTest(mac)
    {
        page.UpdateThread().SetIntervalMs(intervalMs);
    }
    QWidget *QrArea() { return Widget<QWidget>("widget_qrcode"); }
    QCheckBox *Box() { return Widget<QCheckBox>("checkBox_open"); }
    QString Uid() { return Widget<QLineEdit>("lineEdit_uid")->text(); }
    QImage Code() { return Widget<QLabel>("label_qrcode")->pixmap(Qt::ReturnByValue).toImage(); }
    bool Polling() { return page.UpdateThread().isRunning(); }
};

int CuidReads(SimCamera &camera)
{
    return camera.log().http(kGetCuid).size();
}

// The picture the page shows for text, in the label's format.
QImage CodeOf(const QString &text)
{
    return QPixmap::fromImage(qrCodeImage(text, QSize(200, 200))).toImage();
}

} // namespace

class MobileViewPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // The id comes with the third read: three reads, then the kind-79 id on the UID line, the
    // decoded id as QR code, and no further read.
    void idFromTheThirdReadIsShownAndPollingEnds()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD-0001", { "", "", "YWJj" }))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Box()->isChecked());
        QTRY_VERIFY(p.QrArea()->isVisible());
        QCOMPARE(CuidReads(fleet.Camera(0)), 3);
        QCOMPARE(p.Uid(), QString("CLOUD-0001"));
        QCOMPARE(p.Code(), CodeOf("abc"));
        QTRY_VERIFY(!p.Polling());
        QTest::qWait(10 * kFastMs);
        QCOMPARE(CuidReads(fleet.Camera(0)), 3);

        // The box shows or hides the code at once; nothing is written until "Save".
        p.Box()->click();
        QVERIFY(!p.QrArea()->isVisible());
        p.Box()->click();
        QVERIFY(p.QrArea()->isVisible());
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // on other than 1 reads as off: box clear, no code, no poller; an untouched save sends the
    // value back as read, a ticked box sends 1.
    void otherValuesReadAsOffAndGoBack()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(2, "CLOUD-0001", { "YWJj" }))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Box()->isChecked());
        QVERIFY(!p.QrArea()->isVisible());
        QVERIFY(!p.Polling());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "on"), QString("2"));
        QCOMPARE(CuidReads(fleet.Camera(0)), 0);
    }

    // Ticking and saving: the success tip, a reload that starts the poller and shows the code;
    // clearing and saving: after the reload the code is hidden and no poller runs.
    void saveReloadsAndStartsOrEndsPolling()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(0, "CLOUD-0001", { "", "YWJj" }))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Polling());
        p.Box()->click();
        QCOMPARE(CuidReads(fleet.Camera(0)), 0); // a click only shows
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "on"), QString("1"));
        QTRY_VERIFY(p.QrArea()->isVisible());
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 3); // load, reload, the id's own read
        QCOMPARE(p.Code(), CodeOf("abc"));

        p.Box()->click();
        p.Save();
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "on"), QString("0"));
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 4);
        QTRY_VERIFY(!p.QrArea()->isVisible());
        QVERIFY(!p.Polling());
    }

    // Three ticked cameras all receive on; only the current one is read again.
    void saveReachesEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }, All(Camera(0, "CLOUD", { "" }))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Box()->click();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1, 2 })
            QCOMPARE(WrittenAttribute(fleet.Camera(camera).log().http(kSet).last(), "on"), QString("1"));
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 2);
        QTRY_VERIFY(p.Polling());
        QCOMPARE(fleet.Camera(1).log().http(kGet).size(), 0);
        QCOMPARE(fleet.Camera(2).log().http(kGet).size(), 0);
    }

    // A save without a load of the current camera sends nothing.
    void saveRefusedWithoutLoad()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD", { "" }))));
        SimFault refused;
        refused.code = 532226;
        fleet.Camera(0).setFault(kGet, refused);
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        emit p.page.RequestParam();
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.Polling());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // Each way the poller is stopped: it ends, and no read follows.
    void pollerStops_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the tab's stop") << "stop";
        QTest::newRow("a reload") << "reload";
        QTest::newRow("the page destroyed") << "destroy";
        QTest::newRow("the camera leaves the registry") << "remove";
    }
    void pollerStops()
    {
        QFETCH(QString, how);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD", { "" }))));
        auto p = std::make_unique<Page>(fleet.Mac(0));
        QVERIFY(p->Load());
        QTRY_VERIFY(CuidReads(fleet.Camera(0)) >= 2);
        if (how == "stop") {
            emit p->page.StopUpdateCuidInfo();
            QVERIFY(!p->Polling());
        } else if (how == "reload") {
            fleet.Camera(0).params().editElement(
                kGet, "mobile", [](TiXmlElement *mobile) { mobile->SetAttribute("on", "0"); });
            p->page.Load();
            QVERIFY(!p->Polling());
        } else if (how == "destroy") {
            p.reset();
        } else {
            DeviceToolsApp::RemoveAllDevice();
            QTRY_VERIFY(!p->Polling());
        }
        const int reads = CuidReads(fleet.Camera(0));
        QTest::qWait(10 * kFastMs);
        QCOMPARE(CuidReads(fleet.Camera(0)), reads);
    }

    // The Configurations tab stops the poller when its platform group shows another page or it
    // shows another group, and the page starts it again when it is shown.
    void configurationsTabStopsIt()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD", { "" }))));
        FormTabParam tab;
        ShowTabWithDevice(tab, fleet.Mac(0));
        auto *mobile = tab.findChild<FormParamMobileView *>();
        mobile->UpdateThread().SetIntervalMs(kFastMs);

        ShowPage(tab, mobile);
        QTRY_VERIFY(mobile->UpdateThread().isRunning());
        ShowPage(tab, tab.findChild<FormParamOnvif *>());
        QVERIFY(!mobile->UpdateThread().isRunning());
        ShowPage(tab, mobile);
        QTRY_VERIFY(mobile->UpdateThread().isRunning());
        ShowPage(tab, tab.findChild<FormParamReboot *>());
        QVERIFY(!mobile->UpdateThread().isRunning());
        const int reads = CuidReads(fleet.Camera(0));
        QTest::qWait(10 * kFastMs);
        QCOMPARE(CuidReads(fleet.Camera(0)), reads);
    }

    // With a 60 s pause the stop does not wait it out.
    void stopDoesNotWaitOutThePause()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD", { "" }))));
        Page p(fleet.Mac(0), 60000);
        QVERIFY(p.Load());
        QTRY_COMPARE(CuidReads(fleet.Camera(0)), 1);
        QElapsedTimer clock;
        clock.start();
        p.page.UpdateThread().StopUpdate();
        QVERIFY(p.page.UpdateThread().isFinished());
        QVERIFY(clock.elapsed() < 30000);
    }

    // An id found for one load and camera is dropped once the page was given another camera,
    // stopped or reloaded before it arrived.
    void lateIdDropped_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("another camera") << "other";
        QTest::newRow("stopped") << "stop";
        QTest::newRow("reloaded") << "reload";
    }
    void lateIdDropped()
    {
        QFETCH(QString, then);
        PageFleet fleet;
        // Camera 0 has its id at the first read only; camera 1 has none.
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            Camera(1, "CLOUD-" + QByteArray::number(position), { position == 0 ? "YWJj" : "", "" })(config);
        }));
        Page p(fleet.Mac(0));
        p.page.Load();
        // The report is on its way; the GUI thread has not taken it yet.
        QVERIFY(fleet.Camera(0).log().waitForCount([](const SimLogEntry &e) { return e.key == kGetCuid; }, 1,
                                                   5000));
        QVERIFY(p.page.UpdateThread().wait(5000));
        if (then == "other") {
            p.page.SetMac(fleet.Mac(1));
        } else if (then == "stop") {
            emit p.page.StopUpdateCuidInfo();
        } else {
            p.page.Load();
        }
        QTest::qWait(10 * kFastMs);
        QVERIFY(!p.QrArea()->isVisible());
        QCOMPARE(p.Uid(), QString());
        QVERIFY(p.Code().isNull());
    }

    // A camera dropped while its id is read: the poller ends after that read without touching
    // the device again.
    void cameraDroppedDuringASlowRead()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD", { "" }))));
        SimFault slow;
        slow.delayMs = 300;
        fleet.Camera(0).setFault(kGetCuid, slow);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTest::qWait(100); // inside the first read
        DeviceToolsApp::RemoveAllDevice();
        QTRY_VERIFY(!p.Polling());
        QCOMPARE(CuidReads(fleet.Camera(0)), 1);
    }

    // A text the code cannot hold: the critical box, the UID line filled, the area shown.
    void codeThatCannotBeMade()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, All(Camera(1, "CLOUD-0001", { "" }))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        MessageBoxRecorder boxes;
        emit p.page.UpdateCuidInfo(QByteArray(3000, 'x').toBase64());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Error"));
        QCOMPARE(boxes.last().text, QString("QR code generation failure!"));
        QCOMPARE(boxes.last().type, 2);
        QCOMPARE(p.Uid(), QString("CLOUD-0001"));
        QVERIFY(p.QrArea()->isVisible());
    }
};

QTEST_MAIN(MobileViewPageTest)
#include "mobile_view_page_test.moc"
