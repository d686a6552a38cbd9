// The "PTZ Control" page against simulated cameras on loopback: the press and release protocol of
// the movement buttons, the speed slider, light, wiper and auto tracking, the tabs and buttons
// fitted to the camera, the remembered sub-tab, the preview's address and settings, the icons, and
// cameras that are absent or not logged in.
#include "tests/device_tools/ptz_page/ptzpagefixture.h"

#include "device_tools/appsettings.h"
#include "device_tools/pages/ptz/formparamptzpreset.h"
#include "device_tools/pages/ptz/formparamptztour.h"
#include "device_tools/pages/ptz/formparamptztrack.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/widgets/iconhelper.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>

#include <cstring>

using namespace ptzfixture;

namespace {

// Drives the page by mouse events, clicks and signals while simulated cameras log what reaches
// them. A typical test starts a PageFleet, opens a Page on one camera's MAC, loads it, clears the
// camera's log, acts, and compares the logged control bodies with a full expected list, so a
// surplus request fails as surely as a missing one. The log is cleared after the load so that only
// the action under test counts. Faults set on a camera or a closed login supply the failure cases.
// Audio and the icon font index are process-wide settings, so tests that depend on them set them
// first.
const char *const kMovementButtons[]
    = { "pushButton_ptzUp", "pushButton_ptzDown", "pushButton_ptzLeft", "pushButton_ptzRight",
        "pushButton_zoomM", "pushButton_zoomA",   "pushButton_focusM",  "pushButton_focusA",
        "pushButton_irisM", "pushButton_irisA" };

// QTabWidget::count() includes tabs hidden with setTabVisible(), so a title is missing here only
// when its tab was really taken out of the widget. The list also keeps the order of the tabs,
// which the callers compare.
QStringList TabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Changes one byte of the device's tab state by reading the whole state, patching the slot and
// writing it all back, so what the other slots remember survives. The index is narrowed to a byte
// and has to lie in 0 to 255.
void SetTabSlot(PageFleet &fleet, int position, int index)
{
    // Value-initialised, so the bytes are defined even if the read leaves them untouched.
    DeviceTabState state {};
    fleet.Device(position)->GetTabState(&state);
    state.bytes[FormParamPtz::kTabSlot] = uint8_t(index);
    fleet.Device(position)->SetTabState(&state);
}

// Reads the slot from the device and not from the widget, so it shows what was stored, whatever
// tab is on screen.
int TabSlot(PageFleet &fleet, int position)
{
    DeviceTabState state {};
    fleet.Device(position)->GetTabState(&state);
    return state.bytes[FormParamPtz::kTabSlot];
}

// The PTZ record with every attribute set apart from the defaults.
const QMap<QString, QString> kPtzRecord = {
    { "protocol", "1" },      { "address", "7" },         { "uart_no", "1" },
    { "watchenable", "1" },   { "watchaction", "4" },     { "watchactiontype", "3" },
    { "watchtime", "45000" }, { "sensortype", "2" },      { "poweractiontype", "5" },
    { "poweraction", "2" },   { "powertime", "9" },       { "zoompos", "1234" },
    { "panpos", "321" },      { "tiltpos", "45" },        { "memoryoperatetype", "1" },
    { "memoryoperate", "6" }, { "autotrackenable", "1" }, { "targetlostreturntime", "12" },
};

// Builds the camera's answer from the map. QMap iterates in key order, so the attributes start
// with address="7" and autotrackenable="1", whatever order the table above has. Values go in
// unescaped: one that holds a quote, an ampersand or a less-than sign would break the element.
QByteArray PtzBody(const QMap<QString, QString> &attrs)
{
    QByteArray element = "<ptz ch=\"0\"";
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        element += " " + it.key().toUtf8() + "=\"" + it.value().toUtf8() + "\"";
    return Document(element + " />\n");
}

// Kept apart from Release() because click() would do both at once, and the tests look at the
// camera between the two. The event is delivered before the call returns.
void Press(QPushButton *button)
{
    QTest::mousePress(button, Qt::LeftButton);
}

// Without a position QTest aims at the centre of the widget, so the release lands inside the
// button that was pressed.
void Release(QPushButton *button)
{
    QTest::mouseRelease(button, Qt::LeftButton);
}

} // namespace

// Each test builds its own fleet and page. The fleet is declared before the page, so the page is
// destroyed first and its cameras and devices are still there while it goes.
class PtzPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The setting is static and outlives a test; previewAddress() turns it on for some of its rows
    // and puts it back.
    void initTestCase() { AppSettings::IsOpenAudio = false; }

    // ---- Movement ----

    void movementButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        // Paired by position with kMovementButtons. The order is easy to get wrong: zoomM is 13
        // and zoomA 12, focusM is 9 and focusA 8, but irisM is 10 and irisA 11.
        const int codes[] = { 0, 1, 2, 3, 13, 12, 9, 8, 10, 11 };
        // The bound has to match both arrays. A new button needs a name, a code and a higher
        // bound; raising the bound alone would read past their ends.
        for (int i = 0; i < 10; ++i)
            QTest::newRow(kMovementButtons[i]) << QString::fromLatin1(kMovementButtons[i]) << codes[i];
    }
    void movementButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // A page starts at speed 100, so 37 shows that the moves use the speed that was set and
        // not the initial one.
        p.page.SetPtzSpeed(37);
        fleet.Camera(0).log().clear();
        QPushButton *pushButton = p.Button(qPrintable(button));
        Press(pushButton);
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(code, 37, 37) });
        Release(pushButton);
        // The stop is code 14 for all ten buttons, and it carries the same speed pair as the
        // movement it ends.
        QCOMPARE(Controls(fleet.Camera(0)),
                 (QList<QByteArray> { Control(code, 37, 37), Control(14, 37, 37) }));
    }

    // idle, moving and settling against press, release and Stop, as the camera sees them.
    void pressReleaseStates()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        SimCamera &camera = fleet.Camera(0);
        QPushButton *up = p.Button("pushButton_ptzUp");
        QPushButton *stop = p.Button("pushButton_ptzStop");
        // The waits below scale with the page's own settling time, while the next check pins it to
        // 300 ms so that a change to it is noticed here.
        const int settle = p.page.SettleMs();
        QCOMPARE(settle, 300);
        camera.log().clear();

        stop->click(); // idle: the stop goes out
        QCOMPARE(Controls(camera), QList<QByteArray> { Control(14, 100, 100) });
        Press(up); // moving
        Press(up); // ignored while moving
        stop->click(); // moving: the stop goes out, the timer does not start
        QVERIFY(!p.page.IsSettling());
        Release(up); // the stop of the release; settling from now on
        // Four entries for five actions: the idle Stop, the first press, the Stop while moving and
        // the release. The second press left no trace.
        QCOMPARE(Controls(camera),
                 (QList<QByteArray> { Control(14, 100, 100), Control(0, 100, 100), Control(14, 100, 100),
                                      Control(14, 100, 100) }));
        QVERIFY(p.page.IsSettling());

        camera.log().clear();
        // Half of the settling time, 150 ms, is used up before the next release. A timer that was
        // not started again would then run out about 150 ms later, which the elapsed check below
        // tells apart from a full 300 ms.
        QTest::qWait(settle / 2);
        Press(up); // settling: nothing
        QElapsedTimer sinceRelease;
        Release(up); // nothing, and the timer starts again
        sinceRelease.start();
        stop->click(); // settling: nothing
        QTRY_VERIFY_WITH_TIMEOUT(!p.page.IsSettling(), 5000);
        // The lower bound is 270 ms, not 300: coarse Qt timers may fire a little early, and
        // sinceRelease starts only after Release() has returned, so it measures slightly less than
        // the timer runs.
        QVERIFY2(sinceRelease.elapsed() >= settle * 9 / 10,
                 qPrintable(QString::number(sinceRelease.elapsed())));
        // The log was cleared during settling, so this covers the press, the release and the Stop
        // above, and also shows that the end of settling sends nothing by itself.
        QVERIFY(Controls(camera).isEmpty());

        Press(up); // idle again
        QCOMPARE(Controls(camera), QList<QByteArray> { Control(0, 100, 100) });
        Release(up);
    }

    // The camera answers late: the stop of a quick press and release reaches it after the movement.
    void stopFollowsTheMovement()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        SimCamera &camera = fleet.Camera(0);
        // Each control request is answered 400 ms late, far longer than the gap between Press()
        // and Release(), so the stop is due while the movement is still unanswered.
        camera.setFault(kControl, *SimFault::parse(QStringLiteral("delay:400")));
        camera.log().clear();
        QPushButton *left = p.Button("pushButton_ptzLeft");
        Press(left);
        Release(left);
        // Polled, because the stop may still be waiting for its turn when Release() returns.
        QTRY_COMPARE_WITH_TIMEOUT(Controls(camera).size(), 2, 5000);
        const QList<SimLogEntry> sent = camera.log().http(kControl);
        QCOMPARE(sent[0].data, Control(2, 100, 100));
        QCOMPARE(sent[1].data, Control(14, 100, 100));
        // Two requests sent side by side would be logged almost together. A gap near the 400 ms
        // delay shows that the second was held back until the first was answered; the 50 ms of
        // slack absorb timing jitter.
        QVERIFY(sent[1].timeMs - sent[0].timeMs >= 350);
    }

    void sliderJumpsToTheClick()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *slider = PageWidget<QSlider>(&p.page, "horizontalSlider_ptzSpeed");
        auto *label = PageWidget<QLabel>(&p.page, "label_ptzSpeedTip");
        QCOMPARE(label->text(), QString("100"));
        // A quarter of the way along gives a value near 25, well away from the starting 100.
        const QPoint at(slider->width() / 4, slider->height() / 2);
        // Uses Qt's own mapping from pixels to values, so the expectation follows the real width:
        // with a width of 200 the click is at x = 50 and the value is 25.
        const int expected = QStyle::sliderValueFromPosition(0, 100, at.x(), slider->width());
        QTest::mousePress(slider, Qt::LeftButton, {}, at);
        QCOMPARE(slider->value(), expected);
        QCOMPARE(p.page.Speed(), expected);
        QCOMPARE(label->text(), QString::number(expected));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
        // With QSlider's default page step of 10, an ordinary click in the groove would move it
        // from 100 to 90 only.
        QVERIFY(expected < 90); // a jump, not a page step
    }

    // Whatever the next load meets, the slider shows the speed the moves use.
    void speedKeptByALoad_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("another camera") << "another";
        QTest::newRow("a failed read") << "failed";
        QTest::newRow("a camera not logged in") << "offline";
    }
    void speedKeptByALoad()
    {
        QFETCH(QString, next);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }));
        // The different password keeps this camera from being logged in. Add() returns its
        // position, which Mac() takes below.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *slider = PageWidget<QSlider>(&p.page, "horizontalSlider_ptzSpeed");
        slider->setValue(37);
        // The failed read happens on the camera already shown, so the MAC stays as it is; the
        // other two rows switch to another MAC instead.
        if (next == "failed")
            fleet.Camera(0).setFault(kGetPtz, *SimFault::parse(QStringLiteral("close")));
        else
            p.page.SetMac(fleet.Mac(next == "another" ? 1 : offline));
        // The result is not checked here, because two of the three rows are meant to fail;
        // IsLoaded() tells them apart. In the "failed" row it turns false although the same camera
        // had loaded before.
        p.page.Load();
        QCOMPARE(p.page.IsLoaded(), next == "another");
        QCOMPARE(p.page.Speed(), 37);
        QCOMPARE(slider->value(), 37);
        QCOMPARE(PageWidget<QLabel>(&p.page, "label_ptzSpeedTip")->text(), QString("37"));
        // A failed load must not leave the slider disabled either, since its value still sets the
        // speed of the moves.
        QVERIFY(slider->isEnabled());
    }

    // ---- Light and wiper ----

    void lightAndWiper()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        SimCamera &camera = fleet.Camera(0);
        QPushButton *light = p.Button("pushButton_light");
        light->click();
        QVERIFY(p.Green("pushButton_light"));
        light->click();
        QVERIFY(!p.Green("pushButton_light"));
        p.Button("pushButton_wiper")->click();
        p.Button("pushButton_wiper")->click();
        // The light is a toggle, 17 for on and 18 for off, while the wiper sends 19 on each click.
        // All of them carry 0, 0 in place of the speed. The log was not cleared after the load, so
        // the list also shows that loading sends no control request.
        QCOMPARE(Controls(camera),
                 (QList<QByteArray> { Control(17, 0, 0), Control(18, 0, 0), Control(19, 0, 0),
                                      Control(19, 0, 0) }));

        // Leaving the page switches the light off once.
        light->click();
        camera.log().clear();
        emit p.page.CloseVideo();
        // The first signal has already marked the light as off, so the second has nothing to
        // switch and must not send another 18.
        emit p.page.CloseVideo();
        QCOMPARE(Controls(camera), QList<QByteArray> { Control(18, 0, 0) });
        QVERIFY(!p.Green("pushButton_light"));

        // A reload keeps the light's look; the next click switches it off.
        QVERIFY(p.Load());
        light->click();
        QVERIFY(p.Load());
        QVERIFY(p.Green("pushButton_light"));
        camera.log().clear();
        // The light's state has to survive the reload together with its look: a page that had
        // forgotten it would send 17 here instead of 18.
        light->click();
        QCOMPARE(Controls(camera), QList<QByteArray> { Control(18, 0, 0) });
        QVERIFY(!p.page.IsLightOn());
        QCOMPARE(p.boxes.count(), 0);
    }

    // The light counts as on only when the camera has accepted code 17. Had the refused click
    // flipped the state all the same, the second click would send 18, not 17.
    void lightRefusedStaysOff()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).setFault(kControl, *SimFault::parse(QStringLiteral("code:5")));
        p.Button("pushButton_light")->click();
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(17, 0, 0) });
        QVERIFY(!p.page.IsLightOn());
        QVERIFY(!p.Green("pushButton_light"));
        fleet.Camera(0).clearFaults();
        fleet.Camera(0).log().clear();
        p.Button("pushButton_light")->click(); // still switching on
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(17, 0, 0) });
    }

    // Another camera given while the light is on: the first camera's light goes off.
    void lightOffOnTheCameraLeft()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Button("pushButton_light")->click();
        fleet.Camera(0).log().clear();
        // SetMac() itself sends the switch-off, before any load, and it must use the old camera's
        // address. Done after the change, code 18 would reach the new camera and the first one
        // would stay lit.
        p.page.SetMac(fleet.Mac(1));
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(18, 0, 0) });
        QVERIFY(Controls(fleet.Camera(1)).isEmpty());
        QVERIFY(!p.Green("pushButton_light"));
        QVERIFY(p.Load());
        // The second camera's light was never switched on from here, so leaving it sends nothing.
        emit p.page.CloseVideo();
        QVERIFY(Controls(fleet.Camera(1)).isEmpty());
    }

    // ---- Auto tracking ----

    void autoTrackReadsAndWritesTheWholeRecord()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 },
                      [](SimCameraConfig &config) { config.fixtureBodies[kGetPtz] = PtzBody(kPtzRecord); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Green("pushButton_autoTrack"));
        SimCamera &camera = fleet.Camera(0);
        camera.log().clear();
        // One click reads the record afresh, flips autotrackenable in it and writes the record
        // back. The order matters: the write has to carry the camera's current values for the
        // other attributes.
        p.Button("pushButton_autoTrack")->click();
        const QList<SimLogEntry> requests = PtzRequests(camera);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].key, kGetPtz);
        QCOMPARE(requests[1].key, kSetPtz);
        // Only autotrackenable may differ from what the camera served. The other values differ
        // from the defaults, so an attribute that was dropped or reset on the way shows up.
        QMap<QString, QString> expected = kPtzRecord;
        expected["autotrackenable"] = "0";
        // The key is appended to both sides so that a failure names the attribute, as in "45000
        // watchtime".
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(WrittenAttribute(requests[1], it.key()) + " " + it.key(), it.value() + " " + it.key());
        QVERIFY(!p.Green("pushButton_autoTrack"));
        QVERIFY(!p.page.IsAutoTrackOn());
        QCOMPARE(p.boxes.count(), 0);
    }

    // A refused read or write, or a camera that is offline, leaves state and look as they were.
    void autoTrackFailures_data()
    {
        QTest::addColumn<QString>("faulty");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("writes");
        // The refused write still reaches the camera and counts as one.
        QTest::newRow("write refused") << kSetPtz << false << 1 << 1;
        // Without a record that was read there is nothing to write back, so the page stops before
        // the write.
        QTest::newRow("read refused") << kGetPtz << false << 1 << 0;
        QTest::newRow("not logged in") << QString() << true << 0 << 0;
    }
    void autoTrackFailures()
    {
        QFETCH(QString, faulty);
        QFETCH(bool, offline);
        QFETCH(int, boxes);
        QFETCH(int, writes);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Green("pushButton_autoTrack"));
        SimCamera &camera = fleet.Camera(0);
        // Done after the load, so the page still holds a loaded camera when its device goes
        // offline.
        if (offline)
            fleet.Device(0)->Close();
        else
            camera.setFault(faulty, *SimFault::parse(QStringLiteral("code:5")));
        camera.log().clear();
        p.Button("pushButton_autoTrack")->click();
        QVERIFY(!p.Green("pushButton_autoTrack"));
        QVERIFY(!p.page.IsAutoTrackOn());
        QCOMPARE(p.boxes.count(), boxes);
        // A refused write is reported with the same title and text as a refused read. The offline
        // case shows no box at all.
        if (boxes) {
            QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
            QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        }
        if (offline)
            QVERIFY(PtzRequests(camera).isEmpty());
        QCOMPARE(fleet.Writes(0, kSetPtz), writes);
    }

    // ---- Fitted to the camera ----

    void fittedToTheCapability_data()
    {
        QTest::addColumn<QString>("ptzcfg"); // empty: the camera has no capability record
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QList<bool>>("shown"); // auto track, wiper, light
        const QStringList all = { "Preset", "Tour", "Track" };
        QTest::newRow("no record") << QString() << all << QList<bool> { true, true, true };
        // A mask of 0 is treated like a missing record: the page offers everything.
        QTest::newRow("0") << "0" << all << QList<bool> { true, true, true };
        // Preset stays in each of the rows, whatever the mask says.
        QTest::newRow("0x1") << "1" << QStringList { "Preset" } << QList<bool> { false, false, false };
        QTest::newRow("0x2") << "2" << QStringList { "Preset", "Tour" }
                             << QList<bool> { false, false, false };
        QTest::newRow("0x4") << "4" << QStringList { "Preset", "Track" }
                             << QList<bool> { false, false, false };
        // The record holds the mask as decimal text: 38 is 0x20 + 0x4 + 0x2, so auto tracking,
        // Track and Tour.
        QTest::newRow("0x26") << "38" << all << QList<bool> { true, false, false };
        // 56 is 0x20 + 0x10 + 0x8: all three buttons and, without 0x2 and 0x4, neither Tour nor
        // Track.
        QTest::newRow("0x38") << "56" << QStringList { "Preset" } << QList<bool> { true, true, true };
    }
    void fittedToTheCapability()
    {
        QFETCH(QString, ptzcfg);
        QFETCH(QStringList, tabs);
        QFETCH(QList<bool>, shown);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0, 1 }, [&](SimCameraConfig &config) {
            // Index 0 has the address ending in .2 and index 1 the one ending in .3, so only the
            // first camera gets the row's mask.
            if (config.ip.endsWith(".3"))
                return; // the camera that offers everything
            if (ptzcfg.isEmpty())
                config.missingKinds << kCapabilities;
            else
                config.capabilities["sys_cap_ptzcfg"] = ptzcfg;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *tabWidget = PageWidget<QTabWidget>(&p.page, "tabWidget");
        QCOMPARE(TabTitles(tabWidget), tabs);
        // isHidden() reports an explicit hide. isVisible() would also be false for a button whose
        // window is not on screen.
        const QList<bool> visible
            = { !p.Button("pushButton_autoTrack")->isHidden(), !p.Button("pushButton_wiper")->isHidden(),
                !p.Button("pushButton_light")->isHidden() };
        QCOMPARE(visible, shown);

        // The tabs come back in their places for a camera that offers them.
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(p.Load());
        QCOMPARE(TabTitles(tabWidget), (QStringList { "Preset", "Tour", "Track" }));
        // The title alone would not show that the Tour widget itself is back between Preset and
        // Track.
        QCOMPARE(tabWidget->widget(1), static_cast<QWidget *>(p.page.TourTab()));
    }

    // The sub-tab remembered in the device's tab state is shown and asked to load, once.
    void remembersTheSubTab_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("requests"); // of Preset, Tour, Track
        QTest::newRow("Preset") << 0 << 0 << QList<int> { 1, 0, 0 };
        QTest::newRow("Tour") << 1 << 1 << QList<int> { 0, 1, 0 };
        QTest::newRow("Track") << 2 << 2 << QList<int> { 0, 0, 1 };
        // A slot with no matching tab falls back to showing the first one, but no tab is asked to
        // load.
        QTest::newRow("no such tab") << 5 << 0 << QList<int> { 0, 0, 0 };
    }
    void remembersTheSubTab()
    {
        QFETCH(int, remembered);
        QFETCH(int, current);
        QFETCH(QList<int>, requests);
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        // Stored before the page exists, since the load is what reads the slot.
        SetTabSlot(fleet, 0, remembered);
        Page p(fleet.Mac(0));
        // The spies have to be in place before the load, which is when the remembered tab is asked
        // for its parameters.
        QSignalSpy preset(p.page.PresetTab(), &FormParamPtzPreset::RequestParam);
        QSignalSpy tour(p.page.TourTab(), &FormParamPtzTour::RequestParam);
        QSignalSpy track(p.page.TrackTab(), &FormParamPtzTrack::RequestParam);
        QVERIFY(p.Load());
        auto *tabWidget = PageWidget<QTabWidget>(&p.page, "tabWidget");
        QCOMPARE(tabWidget->currentIndex(), current);
        QCOMPARE((QList<int> { preset.count(), tour.count(), track.count() }), requests);
        // All three tabs get the MAC, though at most one of them is asked to load, so a tab opened
        // later already knows its camera.
        QCOMPARE(p.page.PresetTab()->GetMac(), fleet.Mac(0));
        QCOMPARE(p.page.TourTab()->GetMac(), fleet.Mac(0));
        QCOMPARE(p.page.TrackTab()->GetMac(), fleet.Mac(0));
        QCOMPARE(p.page.PresetTab()->PtzPage(), static_cast<QWidget *>(&p.page));

        // The user's choice is remembered.
        tabWidget->setCurrentIndex(remembered == 2 ? 1 : 2);
        QCOMPARE(TabSlot(fleet, 0), remembered == 2 ? 1 : 2);
    }

    // ---- Preview ----

    void previewAddress_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<bool>("mainStream");
        QTest::addColumn<bool>("hardware");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("stream");
        // Stream 2 is the sub stream and 1 the main one. The sub stream is used only with a
        // streamnum above 2 and MainStream not ticked: 3 gives 2, while 2 gives 1.
        QTest::newRow("sub stream") << 3 << false << false << false << 2;
        QTest::newRow("two streams: the main one") << 2 << false << false << true << 1;
        QTest::newRow("MainStream ticked") << 3 << true << false << false << 1;
        QTest::newRow("HW Decode ticked") << 3 << false << true << true << 2;
    }
    void previewAddress()
    {
        QFETCH(int, streamnum);
        QFETCH(bool, mainStream);
        QFETCH(bool, hardware);
        QFETCH(bool, audio);
        // Set before the load, which opens the preview.
        AppSettings::IsOpenAudio = audio;
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }, [&](SimCameraConfig &config) { Setup(config, streamnum); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        PageWidget<QCheckBox>(&p.page, "checkBox_mainStream")->setChecked(mainStream);
        PageWidget<QCheckBox>(&p.page, "checkBox_hwDecode")->setChecked(hardware);
        // Fetched after both boxes are set, since the preview must reflect them.
        FFmpegWidget *preview = p.page.Preview();
        QVERIFY(preview);
        // Taking the address apart again, instead of comparing its text, proves that the encoded
        // password decodes to the original.
        const RtspAddress address(preview->getUrl());
        QCOMPARE(address.user(), kUser);
        QCOMPARE(address.password(), kPassword);
        QCOMPARE(address.ip(), fleet.Camera(0).ip());
        QCOMPARE(address.port(), 1);
        QCOMPARE(address.getChannel(), 1);
        QTEST(address.getStream(), "stream");
        QTEST(preview->getLastSteramId(), "stream");
        QCOMPARE(preview->getHardware(), hardware ? QString("dxva2") : QString("none"));
        QCOMPARE(preview->getPlayAudio(), audio);
        QVERIFY(preview->getFillImage());
        AppSettings::IsOpenAudio = false;

        // A load unticks both boxes: the sub stream (where the camera has one) and software decoding.
        QVERIFY(p.Load());
        QVERIFY(!PageWidget<QCheckBox>(&p.page, "checkBox_mainStream")->isChecked());
        QVERIFY(!PageWidget<QCheckBox>(&p.page, "checkBox_hwDecode")->isChecked());
        QCOMPARE(RtspAddress(p.page.Preview()->getUrl()).getStream(), streamnum > 2 ? 2 : 1);
        QCOMPARE(p.page.Preview()->getHardware(), QString("none"));

        emit p.page.CloseVideo();
        QVERIFY(!p.page.Preview());
    }

    // A search record whose IP is no dotted IPv4 text opens no preview.
    void noPreviewForAHostName()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        DeviceSearchRecord search {};
        fleet.Device(0)->GetSearchInfo(&search);
        // The whole field is cleared first and one byte is kept back from the copy, so the name is
        // terminated and nothing of the old address follows it.
        std::memset(search.ip, 0, sizeof search.ip);
        std::strncpy(search.ip, "cam.example", sizeof search.ip - 1);
        fleet.Device(0)->UpdateSearchInfo(&search, search.port);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The widget is still created; it just has no address, and its video thread does not run.
        QVERIFY(p.page.Preview());
        QVERIFY(p.page.Preview()->getUrl().isEmpty());
        QVERIFY(!p.page.Preview()->getThread()->isRunning());
    }

    void iconsAfterALoad()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 }));
        Page p(fleet.Mac(0));
        // The index is process-wide, and an earlier load may have left it at 1. Starting from -1
        // makes this load prove that it selects the font.
        IconHelper::setFontIndex(-1);
        QVERIFY(p.Load());
        QCOMPARE(IconHelper::fontIndex(), 1);
        // Stop has an icon too but is not in kMovementButtons, which lists only the buttons that
        // have a movement code.
        QStringList names = { "pushButton_ptzStop" };
        for (const char *name : kMovementButtons)
            names << name;
        for (const QString &name : names) {
            QPushButton *button = p.Button(qPrintable(name));
            QVERIFY2(button->text().isEmpty(), qPrintable(name));
            QVERIFY2(!button->icon().isNull(), qPrintable(name));
            QCOMPARE(button->icon().availableSizes(), QList<QSize> { QSize(15, 15) });
        }
    }

    // ---- Cameras that are absent or not logged in ----

    void absentCamera()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 },
                      [](SimCameraConfig &config) { config.capabilities["sys_cap_ptzcfg"] = "1"; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *tabWidget = PageWidget<QTabWidget>(&p.page, "tabWidget");
        // No camera in the fleet has this MAC, so the page finds no device behind it.
        p.page.SetMac(QStringLiteral("00:00:00:00:00:99"));
        emit p.page.CloseVideo();
        emit p.page.RequestParam();
        // Leaves time for a late message box, which the count below would catch.
        QTest::qWait(100);
        QVERIFY(p.page.Preview());
        QVERIFY(p.page.Preview()->getUrl().isEmpty());
        // Nothing is known about an absent camera, so the tabs stay as the last one left them.
        QCOMPARE(TabTitles(tabWidget), QStringList { "Preset" });
        QCOMPARE(p.boxes.count(), 0);
        QVERIFY(!p.page.IsLoaded());
        fleet.Camera(0).log().clear();
        for (const char *name : kMovementButtons) {
            Press(p.Button(name));
            Release(p.Button(name));
            // Waits out the settling after each release. Otherwise the next button's press would
            // be ignored, and the empty log would prove nothing about it.
            QTRY_VERIFY(!p.page.IsSettling());
        }
        p.Button("pushButton_light")->click();
        QVERIFY(!p.Green("pushButton_light"));
        QVERIFY(PtzRequests(fleet.Camera(0)).isEmpty());
    }

    // Unlike an absent camera, one that is known but not logged in gets a single error box, the
    // full set of tabs and its own remembered sub-tab.
    void cameraNotLoggedIn()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet, { 0 },
                      [](SimCameraConfig &config) { config.capabilities["sys_cap_ptzcfg"] = "1"; }));
        const int offline = fleet.Add(1, [](SimCameraConfig &config) { config.password = "other"; });
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *tabWidget = PageWidget<QTabWidget>(&p.page, "tabWidget");
        QCOMPARE(TabTitles(tabWidget), QStringList { "Preset" });
        emit p.page.CloseVideo();

        // The tab state can be stored without a login. Slot 2 is Track, which the first camera did
        // not offer, so it can become current only if the tabs are put back before the slot is
        // applied.
        SetTabSlot(fleet, offline, 2);
        QSignalSpy track(p.page.TrackTab(), &FormParamPtzTrack::RequestParam);
        p.page.SetMac(fleet.Mac(offline));
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(TabTitles(tabWidget), (QStringList { "Preset", "Tour", "Track" }));
        QCOMPARE(tabWidget->currentIndex(), 2);
        // The sub-tab is asked to load although the page's own read failed.
        QCOMPARE(track.count(), 1);
        QVERIFY(p.page.Preview()->getUrl().isEmpty());
        // The wait gives a second box time to appear, for example one from the sub-tab; there must
        // be just the one.
        QTest::qWait(100);
        QCOMPARE(p.boxes.count(), 1);
    }
};

QTEST_MAIN(PtzPageTest)
#include "ptz_page_test.moc"
