// The "Perimeter Protection" page against simulated cameras: direction and sensitivity over the
// rules, values no item carries, the score, the duration check, the points a save sends, channels,
// the AI exclusivity, Reset, the load guard and the popups.
#include "tests/device_tools/page_support/eventchecks.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/formtabparam.h"
#include "device_tools/pages/event/formparampid.h"
#include "device_tools/pages/event/formparampidarea.h"
#include "device_tools/pages/event/formparampidtime.h"
#include "device_tools/uihelper.h"

#include "device_protocol/paramperimeterintrusion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <tinyxml.h>

#include <memory>

using namespace eventfixtures;

namespace {

// The page's own record. A load reads kGet and a save sends kSet, so counting both in a camera's
// log tells which of the two happened.
const char kGet[] = "/cgi/ai.cgi?get=perimeterintrusion";
const char kSet[] = "/cgi/ai.cgi?set=perimeterintrusion";
// Reset reads this defaults record before it sends its command, and a failed read here stops the
// command.
const char kDefGet[] = "/cgi/ai.cgi?get=perimeterintrusion_def";
const char kStatusGet[] = "/cgi/ai.cgi?get=workingstatus";
const char kStatusSet[] = "/cgi/ai.cgi?set=workingstatus";
const char kPerimeterGet[] = "/cgi/ai.cgi?get=perimeter";
// Two kinds of face detection with separate switches. The refusal test sets them to opposite
// states to tell which one was read.
const char kFaceGet[] = "/cgi/ai.cgi?get=face";
const char kFaceExGet[] = "/cgi/ai.cgi?get=faceex";

// One detection rule of a simulated answer. Its index in the list given to Element becomes the
// polygon id.
struct Rule
{
    // 0 shows as "Enter" and 1 is what "Leave" sends. 3 has no item in the combo box.
    int direct;
    int sensitivity;
    int points; // the first points of a square, the rest left out
};

// Builds one polygon with corners (10, 10), (90, 10), (90, 90) and (10, 90), taken in that order.
// rule.points must be 0 to 4, since the tables hold four corners. With 3, the corner (10, 90) is
// left out of the XML altogether rather than sent as an empty point.
QByteArray RuleElement(int id, const Rule &rule)
{
    static const int xs[] = { 10, 90, 90, 10 };
    static const int ys[] = { 10, 10, 90, 90 };
    QByteArray xml = "<polygon id=\"" + QByteArray::number(id) + "\" enable=\"1\" percentage=\"50\" direct=\""
        + QByteArray::number(rule.direct) + "\" sensitivity=\"" + QByteArray::number(rule.sensitivity)
        + "\" priority=\"0\" time_threshold=\"0\" detect_type=\"6\">";
    for (int i = 0; i < rule.points; ++i)
        xml += "<point id=\"" + QByteArray::number(i) + "\" x=\"" + QByteArray::number(xs[i]) + "\" y=\""
            + QByteArray::number(ys[i]) + "\" />";
    return xml + "</polygon>\n";
}

// One channel's element: its switch, duration, score, blink mode and rules.
QByteArray Element(int ch, const QByteArray &score = "0.50", int blink = 0, const QVector<Rule> &rules = {},
                   int on = 0)
{
    // leave_interval is 5 + ch, so channel 0 shows 5 and channel 1 shows 6. The channel test tells
    // from this number which channel's record is on the page.
    QByteArray xml = "<perimeterintrusion ch=\"" + QByteArray::number(ch) + "\" on=\""
        + QByteArray::number(on) + "\" drawline_flag=\"1\" draw_video_osd=\"1\" rect_osd_flicker_mode=\""
        + QByteArray::number(blink) + "\" leave_interval=\"" + QByteArray::number(5 + ch) + "\" score=\""
        + score + "\">\n" + Links(NoLinks());
    for (int id = 0; id < rules.size(); ++id)
        xml += RuleElement(id, rules[id]);
    return xml + "</perimeterintrusion>\n";
}

// Rules 0 to 3 with directions 0, 2, 1, 0 and sensitivities 40 to 70, each a full square.
QVector<Rule> MixedRules()
{
    return { { 0, 40, 4 }, { 2, 50, 4 }, { 1, 60, 4 }, { 0, 70, 4 } };
}

// Adds short lookups by widget object name to the shared page harness, plus a recorder for the
// message boxes raised during a test. A renamed widget in the form has to be renamed in these
// tests too.
struct Page : PageUnderTest<FormParamPid>
{
    using PageUnderTest::PageUnderTest;
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_open"); }
    QComboBox *Box(const char *name) { return Widget<QComboBox>(name); }
    QSlider *Slider(const char *name) { return Widget<QSlider>(name); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    MessageBoxRecorder boxes;
};

// Two cameras of that many channels, logged in and ticked, their logs cleared.
bool StartFleet(PageFleet &fleet, bool defaults = false, int channels = 1,
                const std::function<void(SimCameraConfig &)> &more = {})
{
    // Runs for each camera before it starts. Both cameras get the same bodies, so a value that
    // differs after a save was changed by the page and not by the setup.
    const bool started = fleet.Start({ 0, 1 }, [&](int, SimCameraConfig &config) {
        config.channelCount = channels;
        if (defaults)
            config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
        // One answer holds the elements of every channel, each with the same four mixed rules.
        QByteArray elements;
        for (int ch = 0; ch < channels; ++ch)
            elements += Element(ch, "0.50", 0, MixedRules());
        config.fixtureBodies[kGet] = Document(elements);
        config.fixtureBodies[kActionGet] = Actions({ { 0, 1, "snap" }, { 2, 2, "record" } });
        // Runs last, so a test can replace a body set above, kGet included, or add faults.
        if (more)
            more(config);
    });
    // Start-up traffic is dropped here, so the request counts in the tests begin at zero. If the
    // start failed, the cameras are not touched and the caller's QVERIFY reports it.
    for (int camera = 0; started && camera < 2; ++camera)
        fleet.Camera(camera).log().clear();
    return started;
}

// Parses the latest set request in the camera's log back into a record for the given channel. At
// least one save must have reached that camera, because last() needs a non-empty list.
NSD_PERIMETER_INTRUSION_CFG_S Written(PageFleet &fleet, int camera = 0, int channel = 0)
{
    NSD_PERIMETER_INTRUSION_CFG_S record;
    if (!Parsed<NETSDK::CParamPerimeterIntrusion>(fleet.Camera(camera).log().http(kSet).last().data, channel,
                                                  &record))
        qWarning("unreadable perimeter-intrusion write");
    return record;
}

// Collects the four rules in id order, so one QCOMPARE covers them together and shows the full
// list on a mismatch.
QVector<int> Directions(const NSD_PERIMETER_INTRUSION_CFG_S &record)
{
    QVector<int> values;
    for (int rule = 0; rule < 4; ++rule)
        values << record.polygon[rule].direct;
    return values;
}

// The same four rules as in Directions, for the sensitivity.
QVector<int> Sensitivities(const NSD_PERIMETER_INTRUSION_CFG_S &record)
{
    QVector<int> values;
    for (int rule = 0; rule < 4; ++rule)
        values << record.polygon[rule].sensitivity;
    return values;
}

// Sums the record writes, working status writes and reset commands of both cameras. A result of 0
// therefore proves that a refused action changed neither camera.
int AllWrites(PageFleet &fleet)
{
    int writes = 0;
    for (int camera : { 0, 1 })
        writes += fleet.Writes(camera, kSet) + fleet.Writes(camera, kStatusSet)
            + fleet.Camera(camera).log().http(kReset).size();
    return writes;
}

} // namespace

// Qt Test runs each private slot as a test of its own. The slots build their own cameras and page,
// so they do not depend on each other's order. The fleet is declared before the page, so the page
// is destroyed first, while its cameras still exist.
class PerimeterProtectionPageTest : public PageTest
{
    Q_OBJECT

private slots:
    // ---- What a save sends ----

    // Untouched: each rule's own direction and sensitivity; "Leave" and 80 go into rules 0 to 3.
    void directionAndSensitivity()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(ComboItems(p.Box("comboBox_direct")), QStringList({ "Enter", "Leave", "Enter+Leave" }));
        // The single slider shows the sensitivity of rule 0, which is 40, although the four rules
        // differ.
        QCOMPARE(p.Widget<QLabel>("label_sensitivityTip")->text(), QString("40"));
        p.Save();
        // The controls show one value for four rules, so a save must not copy the shown value into
        // rules the user left alone. Here that would turn 0, 2, 1, 0 into 0, 0, 0, 0.
        QCOMPARE(Directions(Written(fleet)), QVector<int>({ 0, 2, 1, 0 }));
        QCOMPARE(Sensitivities(Written(fleet)), QVector<int>({ 40, 50, 60, 70 }));

        // Once moved, a control applies to all four rules. Index 1 is "Leave" and is sent as
        // direction 1.
        p.Box("comboBox_direct")->setCurrentIndex(1);
        p.Slider("horizontalSlider_sensitivity")->setValue(80);
        p.Save();
        // The page was loaded from camera 0, but the save goes to both ticked cameras.
        for (int camera : { 0, 1 }) {
            QCOMPARE(Directions(Written(fleet, camera)), QVector<int>({ 1, 1, 1, 1 }));
            QCOMPARE(Sensitivities(Written(fleet, camera)), QVector<int>({ 80, 80, 80, 80 }));
        }
    }

    // A direction of 3 and a blink mode of 5 are extra items, selected, and go back as read; a
    // mode of 2 selects "Video Border".
    void valuesWithoutItem()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, 1, [](SimCameraConfig &config) {
            // Direction 3 and blink mode 5 both lie outside the regular items of their boxes.
            config.fixtureBodies[kGet] = Document(Element(0, "0.50", 5, { { 3, 40, 4 } }));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Box("comboBox_direct")->currentText(), QString("3"));
        // Three regular items plus the extra one for mode 5.
        QCOMPARE(p.Box("comboBox_osdRuleBlink")->count(), 4);
        p.Save();
        QCOMPARE(int(Written(fleet).polygon[0].direct), 3);
        QCOMPARE(int(Written(fleet).rect_osd_flicker_mode), 5);

        // Changes the camera's stored answer, so the next load brings a mode that has a regular
        // item.
        fleet.Camera(0).params().editElement(kGet, "perimeterintrusion", [](TiXmlElement *record) {
            record->SetAttribute("rect_osd_flicker_mode", 2);
        });
        QVERIFY(p.Load());
        QCOMPARE(p.Box("comboBox_osdRuleBlink")->currentText(), QString("Video Border"));
        // Back to three: the extra item for mode 5 must not survive the reload.
        QCOMPARE(p.Box("comboBox_osdRuleBlink")->count(), 3);
    }

    // 0.756 shows 75 and goes back as read; moved to 75 it is 0.75, at 50 it is 0.50.
    void score()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, 1, [](SimCameraConfig &config) {
            config.fixtureBodies[kGet] = Document(Element(0, "0.756", 0, MixedRules()));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The slider shows whole percents and cuts the rest off: 0.756 becomes 75.6 and shows as
        // 75.
        QCOMPARE(p.Widget<QLabel>("label_thresholdTip")->text(), QString("75"));
        p.Save();
        // The untouched score is sent from the value read, not from the slider. 0.756 written with
        // two decimals is 0.76, while the slider's 75 would have given 0.75.
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "score"), QString("0.76"));
        // The slider has to leave 75 first. Setting a QSlider to the value it already has emits no
        // change, so going straight to 75 would look untouched and send 0.76 again.
        p.Slider("horizontalSlider_threshold")->setValue(50);
        p.Save();
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "score"), QString("0.50"));
        p.Slider("horizontalSlider_threshold")->setValue(75);
        p.Save();
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "score"), QString("0.75"));
    }

    // Durations outside 3 to 255, or none, are refused with the loaded value back; 3 and 255 go.
    void duration()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *edit = p.Widget<QLineEdit>("lineEdit_detectInterval");
        // One below the lower limit, one above the upper limit, and no number at all.
        for (const char *text : { "2", "256", "" }) {
            edit->setText(QString::fromLatin1(text));
            p.Save();
            QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
            // Channel 0 was loaded with 5. The refused text is replaced in each round, so the next
            // round starts from a valid field again.
            QCOMPARE(edit->text(), QString("5"));
        }
        // Checked after all three refusals: neither camera got a record, a status write or a
        // reset.
        QCOMPARE(AllWrites(fleet), 0);
        // Both limits are themselves allowed.
        for (int seconds : { 3, 255 }) {
            edit->setText(QString::number(seconds));
            p.Save();
            QCOMPARE(int(Written(fleet).leave_interval), seconds);
        }
    }

    // Rule 0 with three points: the rest of its points and every point of the rules the answer
    // lacked go out as (-1, -1).
    void pointsTheAnswerLacks()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, 1, [](SimCameraConfig &config) {
            // Only rule 0 exists in this answer, with the corners (10, 10), (90, 10) and (90, 90).
            // Rules 1 to 3 have no polygon element.
            config.fixtureBodies[kGet] = Document(Element(0, "0.50", 0, { { 0, 40, 3 } }));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        const NSD_PERIMETER_INTRUSION_CFG_S sent = Written(fleet);
        // Index 2 is the last corner the answer did carry. It must keep its value, so the filler
        // starts at index 3 and not earlier.
        QCOMPARE(sent.polygon[0].point[2].x, 90);
        for (int point = 3; point < 8; ++point)
            QVERIFY(sent.polygon[0].point[point].x == -1 && sent.polygon[0].point[point].y == -1);
        // The record always has four rules, so the missing ones need filler in each of their
        // points. A 0 there would read as a real corner at (0, 0).
        for (int rule = 1; rule < 4; ++rule) {
            for (const NSD_POINT_S &point : sent.polygon[rule].point)
                QVERIFY(point.x == -1 && point.y == -1);
        }
    }

    // ---- Channels and popups ----

    // Two channels: "2" reads and writes channel 1; closing a popup keeps it; Refresh returns to 0.
    void channels()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, 2));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *box = p.Box("comboBox_chn");
        QCOMPARE(ComboItems(box), QStringList({ "1", "2" }));
        box->setCurrentIndex(1);
        // The channel change starts a new read. Waiting for both conditions avoids accepting the
        // loaded state of channel 0 or a channel 1 that is still being read.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 1; }));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_detectInterval")->text(), QString("6"));
        p.Save();
        // The box counts from 1 and the protocol from 0, so item "2" is channel 1. Camera 1 gets
        // the same channel as the camera on show.
        QVERIFY(fleet.Camera(1).log().http(kSet).last().data.contains("ch='1'"));

        // Taken before the popup opens, so the comparison below covers opening and closing
        // together.
        const int reads = fleet.Camera(0).log().http(kGet).size();
        p.Click("pushButton_area");
        const QList<FormParamPidArea *> open = OpenPopups<FormParamPidArea>();
        QCOMPARE(open.size(), 1);
        open.first()->window()->close();
        // Closing the popup makes the page read its record again. The request arrives later
        // through the event loop, hence the polling comparison.
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 1);

        p.Click("pushButton_refresh");
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 0);
        QCOMPARE(box->currentIndex(), 0);
    }

    // Titles and sizes, one of each; a page destroyed with a popup open reads nothing more.
    void popups()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        // Held by pointer so that the test can destroy the page early, with a popup still open.
        auto p = std::make_unique<Page>(fleet.Mac(0));
        QVERIFY(p->Load());
        const QRect available = UiHelper::screenRect(true);
        p->Click("pushButton_area");
        // The second click must not open another popup, which the count of 1 below checks.
        p->Click("pushButton_area");
        const QList<FormParamPidArea *> areas = OpenPopups<FormParamPidArea>();
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.first()->window()->windowTitle(), QString("Area"));
        // Half the available width and 0.6 of the height. An available area of 1920 by 1040 gives
        // 960 by 624.
        QCOMPARE(areas.first()->size(), QSize(available.width() / 2, qRound(available.height() * 0.6)));
        areas.first()->window()->close();
        QTRY_VERIFY(OpenPopups<FormParamPidArea>().isEmpty());

        p->Click("pushButton_time");
        const QList<FormParamPidTime *> times = OpenPopups<FormParamPidTime>();
        QCOMPARE(times.size(), 1);
        QCOMPARE(times.first()->window()->windowTitle(), QString("Time"));
        QCOMPARE(times.first()->window()->windowModality(), Qt::ApplicationModal);
        QCOMPARE(times.first()->size(), QSize(available.width() / 2, available.height() / 2));
        // Closing the Area popup started a reload. It has to finish, with a short pause for
        // stragglers, or its request could be counted against the destroyed page below.
        QVERIFY(WaitFor([&] { return p->page.IsLoaded(); }));
        QTest::qWait(50);
        const int reads = fleet.Camera(0).log().http(kGet).size();
        // The Time popup is still open here. Its end must not trigger a reload through a page that
        // no longer exists.
        p.reset();
        // Gives a stray request time to show up in the log before the count is compared.
        QTest::qWait(100);
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), reads);
    }

    // Shown in the Configurations tab for a camera that reports the detector, the page loads.
    void inConfigurationsTab()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true));
        FormTabParam tab;
        ShowTabWithDevice(tab, fleet.Mac(0));
        auto *page = tab.findChild<FormParamPid *>();
        ShowPage(tab, page);
        QTRY_VERIFY(page->IsLoaded());
        QVERIFY(page->isVisible());
        // Exactly one read: showing the page in the tab must not load it twice.
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        QCOMPARE(page->findChild<QComboBox *>("comboBox_direct")->currentText(), QString("Enter"));
    }

    // ---- AI exclusivity ----

    // Without AI defaults, on a camera with the extended face kind: the running list reads
    // "face"; human/vehicle and face on refuse with a reload; "Enable" cleared reads nothing.
    void refusalWithoutDefaults()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, 1, [](SimCameraConfig &config) {
            config.fixtureBodies[kPerimeterGet] = Switched("perimeter", true);
            config.fixtureBodies[kFaceGet] = Switched("face", true);
            // The plain face kind is on and the extended one off. Had the page asked the extended
            // kind, the refusal text would not name face detection.
            config.fixtureBodies[kFaceExGet] = Switched("face", false);
        }));
        // Without this support the camera would have no extended kind to choose, and the checks on
        // which one was read would prove nothing.
        QVERIFY(fleet.Device(0)->SupportsFaceEx());
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        // The loaded record has its switch off, so this save enables nothing and has no reason to
        // ask which other detectors run.
        QCOMPARE(fleet.Camera(0).log().http(kPerimeterGet).size(), 0);
        QCOMPARE(fleet.Writes(0, kSet), 1);

        CheckRefusal(
            p, fleet.Camera(0), kGet,
            QString("Human Vehicle Detection & Face Detection are running，The operation is not allowed!"));
        // A failed check inside a helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        // The running list read the plain face kind, not the extended one.
        QCOMPARE(fleet.Camera(0).log().http(kFaceGet).size(), 1);
        QCOMPARE(fleet.Camera(0).log().http(kFaceExGet).size(), 0);
        // These two are the first save, one write to each camera. The refused save added none.
        QCOMPARE(fleet.Writes(0, kSet) + fleet.Writes(1, kSet), 2);
    }

    // With AI defaults and face detection working on channel 1: No sets nothing; Yes gives
    // channel 0 to intrusion alone, then the record to every camera.
    void switchOverWithDefaults()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true, 2, [](SimCameraConfig &config) {
            // Channel 0 is idle and only channel 1 is busy. The question must still appear,
            // although the page is on channel 0.
            config.fixtureBodies[kStatusGet]
                = Document(WorkingStatus(0, 0, 0, 0, 0) + WorkingStatus(1, 0, 0, 0, 1));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        CheckDeclinedSwitchOver(
            p, QString("Enabling Perimeter Protection will disable Face detection.Continue?"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(AllWrites(fleet), 0);

        // The second attempt is accepted, so the status write and the record both go out.
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        CheckStatusWrite(fleet.Camera(0).log().http(kStatusSet), 0, 0, 1, 0);
        if (QTest::currentTestFailed())
            return;
        // The record was loaded with its switch at 0, so the 1 comes from the page.
        for (int camera : { 0, 1 })
            QCOMPARE(int(Written(fleet, camera).on), 1);
    }

    // ---- Reset ----

    // Defaults off everywhere: no question, module 105 to every ticked camera, channel 0 again. A
    // failed defaults read: the message and no command.
    void reset()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true, 2, [](SimCameraConfig &config) {
            // Both channels have their switch off in the defaults, so a reset would enable nothing
            // and needs no question about other detectors.
            config.fixtureBodies[kDefGet] = Document(Element(0) + Element(1));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Moves away from channel 0 first. Otherwise the check that Reset returns to it would pass
        // without any change.
        p.Box("comboBox_chn")->setCurrentIndex(1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 1; }));
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 0);
        CheckResets(fleet, "105");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 0);

        SimFault refused;
        refused.code = 532228;
        // Only the defaults read fails from here on.
        fleet.Camera(0).setFault(kDefGet, refused);
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        // Still the one command from the first reset.
        QCOMPARE(fleet.Camera(0).log().http(kReset).size(), 1);
    }

    // ---- Load guard ----

    void failedReadRefusesSave()
    {
        SimFault refused;
        refused.code = 532228;
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, 1, [&](SimCameraConfig &config) { config.faults[kGet] = refused; }));
        Page p(fleet.Mac(0));
        // Requests the read directly, as this one is meant to fail and the test waits for the
        // message box instead of a loaded page.
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // Saving now would send a record that was never filled from a camera, so nothing may go
        // out.
        QCOMPARE(AllWrites(fleet), 0);
    }
};

// Supplies main() with an application object, which widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PerimeterProtectionPageTest)
#include "perimeter_protection_page_test.moc"
