// Exchanges with a camera that once held the window: with the camera's answer to one of their
// requests 3 s late, the window's timer keeps ticking, the cursor is busy and the control that
// started the exchange disabled until its result shows, and the camera receives the same requests.
#include "tests/device_tools/export_tab/exportfiles.h"
#include "tests/device_tools/export_tab/simcamsysinfo.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/tickwatch.h"
#include "tests/device_tools/support/devicetreeprobe.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_protocol/paramkindtable.h"
#include "device_tools/pages/export/formtabparamexport.h"
#include "device_tools/pages/media/formparamimg.h"
#include "device_tools/pages/system/formparampassword.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kLateMs = 3000;

const char kImgSet[] = "/cgi/media.cgi?set=img";
const char kUserEdit[] = "/cgi/devicemanage.cgi?act=user_edit";

// The request key a camera logs for a kind's export.
QString ExportKey(int kind)
{
    return QString::fromLatin1(NETSDK::FindParamKind(kind)->ExportPath()).section('&', 0, 0);
}

// One exchange: what it keeps alive (the only owner), how it starts, when its result shows and
// what it shows.
struct Exchange
{
    QString lateKey; // the request answered late
    QStringList requests; // what the camera receives from the start on
    std::shared_ptr<QObject> keep;
    QWidget *control = nullptr; // disabled while it runs
    std::function<void()> start;
    std::function<bool()> ended;
    std::function<bool()> shown;
};

// The image page loaded, a slider moved (its write on its way) and then "Day profile" chosen: the
// slider's record lands first, then the image record with the new mode, then the records are read
// again.
Exchange DayNightMode(PageFleet &fleet)
{
    auto page = std::make_shared<FormParamImg>(nullptr);
    page->SetMac(fleet.Mac(0));
    page->resize(1000, 900);
    page->show();
    emit page->RequestParam();
    if (!WaitForLoad(*page))
        return {};
    FormParamImg *shown = page.get();
    auto *frame = PageWidget<QFrame>(shown, "frame_img");
    auto *profile = PageWidget<QComboBox>(shown, "comboBox_profile");
    auto *slider = PageWidget<QSlider>(shown, "horizontalSlider_d2nthreshold");
    SimCamera *camera = &fleet.Camera(0);
    return { kImgSet,
             { kImgSet, kImgSet, "/cgi/media.cgi?get=img", "/cgi/media.cgi?get=isp",
               "/cgi/media.cgi?get=ae" },
             page,
             profile,
             [slider, profile] {
                 slider->setValue(45);
                 profile->setCurrentIndex(profile->findText("Day profile"));
             },
             [frame] { return frame->isEnabled(); },
             [shown, profile, camera] {
                 const QList<SimLogEntry> writes = camera->log().http(kImgSet);
                 return shown->ProfileSet() == 0 && profile->currentText() == "Day profile"
                     && writes.size() == 2 && WrittenAttribute(writes[0], "profile") == "0"
                     && WrittenAttribute(writes[1], "profile") == "1"
                     && WrittenAttribute(writes[1], "d2n_threshold") == "45";
             } };
}

// The batch password popup for the camera, confirmed.
Exchange BatchPassword(PageFleet &fleet)
{
    auto host = std::make_shared<QWidget>();
    auto *popup = new FormParamPassword(host.get());
    popup->SetDeviceList({ fleet.Mac(0) });
    host->show();
    PageWidget<QLineEdit>(popup, "lineEdit_password")->setText("NewPass1(");
    PageWidget<QLineEdit>(popup, "lineEdit_verifyPassword")->setText("NewPass1(");
    QWidget *window = host.get();
    auto *confirm = PageWidget<QPushButton>(popup, "pushButton_confirm");
    auto *tip = PageWidget<QLabel>(popup, "label_tipMessage");
    return { kUserEdit,
             { kUserEdit },
             host,
             confirm,
             [confirm] { confirm->click(); },
             [window] { return !window->isVisible(); },
             [tip] { return tip->text() == "Configuration success!"; } };
}

// The Export tab with "Image" ticked: the settings exported kind by kind before the save dialog
// (cancelled here).
Exchange SettingsExport(PageFleet &fleet)
{
    struct Kept : QObject
    {
        FormTabParamExport tab;
        DialogAnswers dialogs;
    };
    auto kept = std::make_shared<Kept>();
    FormTabParamExport *tab = &kept->tab;
    tab->show();
    tab->AddOrUpdateDevice(fleet.Mac(0));
    ClickDeviceItem(tab, DeviceItemOf(tab, fleet.Mac(0)));
    for (const char *group : { "groupBox_customLogo", "groupBox_isp_2a", "groupBox_systemParam" })
        Find<QGroupBox>(tab, group)->setChecked(false);
    Find<QGroupBox>(tab, "groupBox_CustomParam")->setChecked(true);
    for (QCheckBox *box : Find<QGroupBox>(tab, "groupBox_CustomParam")->findChildren<QCheckBox *>())
        box->setChecked(false);
    Box(tab, "checkBox_img")->setChecked(true);
    auto *button = Find<QPushButton>(tab, "pushButton_export");
    const QList<DialogAnswers::Asked> *asked = &kept->dialogs.asked;
    const QStringList exports { ExportKey(6), ExportKey(12), ExportKey(11), ExportKey(14) };
    return { exports.first(),
             exports,
             kept,
             button,
             [button] { button->click(); },
             [button] { return button->isEnabled(); },
             [asked] { return asked->size() == 1; } };
}

using Build = Exchange (*)(PageFleet &);

// One camera that the three exchanges can use, logged in and ticked.
bool StartCamera(PageFleet &fleet)
{
    return fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
        config.firmware = "V1.0.4.6-build:20250901000000";
        config.fixtureBodies["/cgi/devicemanage.cgi?get=sysinfo"] = SysinfoBody({ 27, 6, 0, 1, 3 });
        // The RTSP port closed: the image page's preview never plays.
        config.fixtureBodies["/cgi/network.cgi?get=rtsp"]
            = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtsp port=\"1\" />\n</root>\n";
    });
}

bool Busy(QWidget *control)
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor && !control->isEnabled();
}

// The camera's requests but for logins and keep-alives.
QStringList Requests(SimCamera &camera)
{
    QStringList keys;
    for (const SimLogEntry &entry : camera.log().http()) {
        if (!entry.key.startsWith(QLatin1String("/cgi/auth.cgi")))
            keys << entry.key;
    }
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(Build)

class SlowCameraTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void windowAnswersWhileTheCameraIsLate_data()
    {
        QTest::addColumn<Build>("build");
        QTest::newRow("day-night mode") << Build(&DayNightMode);
        QTest::newRow("batch password") << Build(&BatchPassword);
        QTest::newRow("settings export") << Build(&SettingsExport);
    }
    void windowAnswersWhileTheCameraIsLate()
    {
        QFETCH(Build, build);
        PageFleet fleet;
        QVERIFY(StartCamera(fleet));
        MessageBoxRecorder boxes;
        const Exchange exchange = build(fleet);
        QVERIFY(exchange.start);
        SimCamera &camera = fleet.Camera(0);
        camera.setFault(exchange.lateKey, *SimFault::parse(QStringLiteral("delay:%1").arg(kLateMs)));
        camera.log().clear();

        TickWatch watch;
        exchange.start();
        const bool busy = Busy(exchange.control);
        QVERIFY(QTest::qWaitFor(exchange.ended, 5 * kLateMs));
        const qint64 longest = watch.LongestMs();

        QCOMPARE(Requests(camera), exchange.requests);
        QVERIFY(exchange.shown());
        QCOMPARE(boxes.count(), 0);
        QVERIFY(watch.ElapsedMs() >= kLateMs);
        QVERIFY2(longest < kLateMs / 2, qPrintable(QString::number(longest)));
        QVERIFY(busy);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(exchange.control->isEnabled());
    }

    // The tab closed while the camera is late with the last kind: the tab waits for the export
    // under way and drops its result; neither the busy cursor nor the camera's settings stay.
    void exportTabClosedWhileTheCameraIsLate()
    {
        PageFleet fleet;
        QVERIFY(StartCamera(fleet));
        MessageBoxRecorder boxes;
        Exchange exchange = SettingsExport(fleet);
        QVERIFY(exchange.start);
        SimCamera &camera = fleet.Camera(0);
        camera.setFault(exchange.requests.last(), *SimFault::parse(QStringLiteral("delay:1000")));
        camera.log().clear();
        exchange.start();
        QVERIFY(QTest::qWaitFor([&] { return Requests(camera) == exchange.requests; }, 5000));
        QVERIFY(Busy(exchange.control));
        exchange = {};
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(QDir(WorkPath("000")).entryList(QDir::Files).isEmpty());
        QTest::qWait(100);
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(SlowCameraTest)
#include "slow_camera_test.moc"
