// The rule of one AI detector at a time by table, then the "Human Vehicle Detection" page against
// simulated cameras: the question and switch-over with AI defaults, the refusal without, what a
// save sends back untouched, and Reset.
#include "tests/device_tools/page_support/eventchecks.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/aidetectorrule.h"
#include "device_tools/pages/event/formparamsmart.h"

#include "device_protocol/paramperimeter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <tinyxml.h>

// Lets Qt Test carry a vector of these records as a data column; QVector of a type is usable in
// addColumn and QFETCH only once the type itself is a declared metatype.
Q_DECLARE_METATYPE(NSD_AI_WORKING_STATUS_S)

using namespace eventfixtures;

namespace {

using Rule = AiDetectorRule;
using State = Rule::ModuleState;

const char kGet[] = "/cgi/ai.cgi?get=perimeter";
const char kSet[] = "/cgi/ai.cgi?set=perimeter";
const char kStatusGet[] = "/cgi/ai.cgi?get=workingstatus";
const char kStatusSet[] = "/cgi/ai.cgi?set=workingstatus";
const char kLineGet[] = "/cgi/ai.cgi?get=linecrossing";
const char kIntrusionGet[] = "/cgi/ai.cgi?get=perimeterintrusion";
const char kFaceGet[] = "/cgi/ai.cgi?get=face";

// The leading member stays 0 in every record, so in the rule's rows a channel is told only by its
// position in the vector.
NSD_AI_WORKING_STATUS_S Status(uint32_t pv, uint32_t vg, uint32_t region, uint32_t face)
{
    return { 0, pv, vg, region, face };
}

// Only the pv and face flags can be raised here; the other two are fixed at 0, so a question
// raised from this answer can concern face detection alone.
QByteArray StatusElement(int ch, int pv, int face)
{
    return "<workingstatus ch=\"" + QByteArray::number(ch) + "\"><ai_pv>" + QByteArray::number(pv)
        + "</ai_pv><ai_vg>0</ai_vg><ai_region>0</ai_region><ai_face>" + QByteArray::number(face)
        + "</ai_face></workingstatus>\n";
}

// Four points with x running from 10 to 13 and y at 20. blinkAndAreasGoBackAsLoaded depends on
// both facts: it expects x = 10 at point 0 and an unset point at index 4.
QByteArray Polygon(int id)
{
    QByteArray xml = "<polygon id=\"" + QByteArray::number(id) + "\">";
    for (int i = 0; i < 4; ++i)
        xml += "<point id=\"" + QByteArray::number(i) + "\" x=\"" + QByteArray::number(10 + i)
            + "\" y=\"20\" />";
    return xml + "</polygon>\n";
}

// Channel 0 with blink mode, "on" and two areas; channel 1 switched off.
QByteArray Perimeter(int blink, int on = 0)
{
    QByteArray xml;
    for (int ch : { 0, 1 }) {
        // The on argument applies to channel 0 only, while the blink mode goes to both channels.
        // With the default of 0 the page loads with "Enable" cleared, so a test that wants the
        // exclusivity check has to tick it first.
        xml += "<perimeter ch=\"" + QByteArray::number(ch) + "\" on=\"" + QByteArray::number(ch ? 0 : on)
            + "\" drawline_flag=\"1\" draw_video_osd=\"1\" rect_osd_flicker_mode=\""
            + QByteArray::number(blink)
            + "\" sensitivity=\"60\" score=\"0.55\" detect_type=\"6\" leave_interval=\"5\">\n"
            + Links(NoLinks()) + Polygon(0) + Polygon(1) + "</perimeter>\n";
    }
    return Document(xml);
}

struct Page : PageUnderTest<FormParamSmart>
{
    using PageUnderTest::PageUnderTest;
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_open"); }
    QComboBox *Blink() { return Widget<QComboBox>("comboBox_osdRuleBlink"); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    // Records the message boxes for as long as the page object lives. The count is never reset
    // within a test, so later checks compare running totals: 2 after a second box, not 1.
    MessageBoxRecorder boxes;
};

// Two two-channel cameras; the first one's other detectors and working status as given.
bool StartFleet(PageFleet &fleet, bool defaults, const std::function<void(SimCameraConfig &)> &more = {})
{
    // The position is ignored, so both cameras get the same settings, including whatever more
    // changes.
    return fleet.Start({ 0, 1 }, [&](int, SimCameraConfig &config) {
        config.channelCount = 2;
        // This fixture folder is what separates the tests with AI defaults from those without;
        // leaving it out takes the page down the path that reads each other detector and refuses.
        if (defaults)
            config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
        config.fixtureBodies[kGet] = Perimeter(0);
        config.fixtureBodies[kActionGet] = Actions({ { 0, 1, "snap" } });
        // Runs last so that a test can replace an answer set above, as blinkAndAreasGoBackAsLoaded
        // does when it puts Perimeter(2) in place of Perimeter(0).
        if (more)
            more(config);
    });
}

// Reads a logged write back through the protocol library's own perimeter class, so that tests
// compare numeric fields and not XML text.
NSD_PERIMETER_CFG_S Written(const SimLogEntry &entry)
{
    NSD_PERIMETER_CFG_S record;
    if (!Parsed<NETSDK::CParamPerimeter>(entry.data, 0, &record))
        qWarning("unreadable perimeter write");
    return record;
}

} // namespace

// Each page test starts the fleet before it builds the page, so the page is destroyed first and
// the cameras outlive it. It then loads, because the saves and resets under test start from a
// loaded record.
class HumanVehiclePageTest : public PageTest
{
    Q_OBJECT

private slots:
    // ---- The rule ----

    void decide_data()
    {
        QTest::addColumn<bool>("lineCrossingPage");
        // Chooses which input a row fills: with defaults the rule judges the working status and
        // others stays empty; without them it judges others and status stays empty.
        QTest::addColumn<bool>("defaults");
        // Order matters, since the rule names a detector by its position: for the human and
        // vehicle table index 0 is line crossing, 1 intrusion and 2 face. The numbers are turned
        // into states in decide(): 1 is On, 2 is Absent, anything else Off.
        QTest::addColumn<QVector<int>>("others"); // ModuleState per other detector
        QTest::addColumn<QVector<NSD_AI_WORKING_STATUS_S>>("status");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("text");
        // Verdicts travel as int, so the enum needs no metatype of its own and a failed comparison
        // prints numbers.
        const int go = int(Rule::Verdict::Go), ask = int(Rule::Verdict::Ask),
                  refuse = int(Rule::Verdict::Refuse);
        const QVector<NSD_AI_WORKING_STATUS_S> none;
        // Every running detector is named, joined by " & ". The comma in the text is the
        // full-width character, and the comparison is exact, so an ASCII comma would fail.
        QTest::newRow("line crossing and face on")
            << false << false << QVector<int> { 1, 0, 1 } << none << refuse
            << "Cross Line Detection & Face Detection are running，The operation is not allowed!";
        QTest::newRow("intrusion on, line-crossing page")
            << true << false << QVector<int> { 0, 1, 0 } << none << refuse
            << "Perimeter Protection are running，The operation is not allowed!";
        // An absent detector counts as not running: state 2 at index 0 adds no name, and face
        // alone is reported.
        QTest::newRow("line crossing absent, face on")
            << false << false << QVector<int> { 2, 0, 1 } << none << refuse
            << "Face Detection are running，The operation is not allowed!";
        QTest::newRow("all off") << false << false << QVector<int> { 0, 0, 2 } << none << go << "";
        // The flag sits in the second record only, so a conflict on any one channel is enough to
        // ask.
        QTest::newRow("face working on channel 1")
            << false << true << QVector<int>()
            << QVector<NSD_AI_WORKING_STATUS_S> { Status(0, 0, 0, 0), Status(0, 0, 0, 1) } << ask
            << "Enabling Human Vehicle Detection will disable Face detection.Continue?";
        // All four flags are set, yet the question names just one other detector, unlike the
        // refusal, which lists them all.
        QTest::newRow("first flag named, line-crossing page")
            << true << true << QVector<int>() << QVector<NSD_AI_WORKING_STATUS_S> { Status(1, 1, 1, 1) }
            << ask << "Enabling Cross Line Detection will disable Human Vehicle Detection.Continue?";
        // A detector does not conflict with itself: pv is this page's own flag, so the verdict is
        // Go without a text.
        QTest::newRow("only own flag") << false << true << QVector<int>()
                                       << QVector<NSD_AI_WORKING_STATUS_S> { Status(1, 0, 0, 0) } << go << "";
        QTest::newRow("no flag") << false << true << QVector<int>()
                                 << QVector<NSD_AI_WORKING_STATUS_S> { Status(0, 0, 0, 0) } << go << "";
        // An empty status list means no conflict. A status read that fails is a different case,
        // covered by clearedAndFailedStatusRead.
        QTest::newRow("no channel") << false << true << QVector<int>() << none << go << "";
    }
    void decide()
    {
        QFETCH(bool, lineCrossingPage);
        QFETCH(bool, defaults);
        QFETCH(QVector<int>, others);
        QFETCH(QVector<NSD_AI_WORKING_STATUS_S>, status);
        QVector<State> states;
        for (int s : others)
            states << (s == 1 ? State::On : s == 2 ? State::Absent : State::Off);
        const Rule::Table &table = lineCrossingPage ? Rule::CrossLine() : Rule::HumanVehicle();
        const Rule::Decision decision = Rule::Decide(table, defaults, states, status);
        // QTEST compares with the named column of the current row, which is why verdict and text
        // are not fetched above.
        QTEST(int(decision.verdict), "verdict");
        QTEST(decision.text, "text");
    }

    // ---- The page with AI defaults ----

    // Face detection works on channel 1: the question; Yes sets channel 0 of the current camera
    // to human and vehicle detection alone, then the record goes to every ticked camera.
    void switchOverAfterYes()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true, [](SimCameraConfig &config) {
            config.fixtureBodies[kStatusGet] = Document(StatusElement(0, 0, 0) + StatusElement(1, 0, 1));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        CheckDeclinedSwitchOver(
            p, QString("Enabling Human Vehicle Detection will disable Face detection.Continue?"));
        // A failed check inside a helper returns from the helper only; without this test the slot
        // would carry on with a page in an unknown state.
        if (QTest::currentTestFailed())
            return;
        // After the declined question nothing may have changed: no tip, and neither a status
        // switch nor a record on either camera.
        QCOMPARE(p.Tip()->text(), QString());
        for (int camera : { 0, 1 })
            QCOMPARE(fleet.Writes(camera, kStatusSet) + fleet.Writes(camera, kSet), 0);

        p.Save();
        // The total includes the question declined above, so 2 means that this save asked exactly
        // once more.
        QCOMPARE(p.boxes.count(), 2);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        CheckStatusWrite(fleet.Camera(0).log().http(kStatusSet), 1, 0, 0, 0);
        if (QTest::currentTestFailed())
            return;
        // Face detection works on channel 1, but the switch-over names only the channel being
        // saved. Writes quote attributes with apostrophes, hence ch='1' here and not the fixtures'
        // double quotes.
        QVERIFY(!fleet.Camera(0).log().http(kStatusSet).first().data.contains("ch='1'"));
        // The two writes differ in reach: the status switch stays on the current camera, while the
        // record goes to both.
        QCOMPARE(fleet.Writes(1, kStatusSet), 0);
        for (int camera : { 0, 1 }) {
            QCOMPARE(fleet.Writes(camera, kSet), 1);
            QCOMPARE(int(Written(fleet.Camera(camera).log().http(kSet).last()).on), 1);
        }
    }

    // "Enable" cleared: no exclusivity read; a failing working-status read stops the save.
    void clearedAndFailedStatusRead()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true, [](SimCameraConfig &config) {
            // Unparsable on purpose; the first save still succeeds because with "Enable" cleared
            // this answer is never requested.
            config.fixtureBodies[kStatusGet] = "<root><broken";
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        QCOMPARE(p.boxes.count(), 0);
        QCOMPARE(fleet.Camera(0).log().http(kStatusGet).size(), 0);
        QCOMPARE(fleet.Writes(1, kSet), 1);

        p.Enable()->setChecked(true);
        p.Save();
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        // The 2 are the first save's writes, one per camera; the stopped second save must add
        // none.
        QCOMPARE(fleet.Writes(0, kSet) + fleet.Writes(1, kSet), 2);
    }

    // Reset reads the defaults, asks, then sends module 101 and shows channel index 0 afresh.
    void resetWithDefaults()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true, [](SimCameraConfig &config) {
            // Face detection works on channel 0 while the page will show channel 1, and the
            // defaults below have the detector on, so Reset meets a conflict and has to ask.
            config.fixtureBodies[kStatusGet] = Document(StatusElement(0, 0, 1) + StatusElement(1, 0, 0));
            config.fixtureBodies["/cgi/ai.cgi?get=perimeter_def"] = Switched("perimeter", true);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Widget<QComboBox>("comboBox_chn")->setCurrentIndex(1);
        // Changing the channel starts another read. Without this wait the click could come before
        // the page holds channel 1.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 1; }));
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().type, 3);
        // The switch-over follows the channel shown when Reset was clicked, not the one where the
        // conflict was found.
        QVERIFY(fleet.Camera(0).log().http(kStatusSet).first().data.contains("ch='1'"));
        CheckResets(fleet, "101");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        // Meaningful only because the page stood on channel 1 before; the combo box is checked
        // too, so that the selection and the shown channel cannot drift apart.
        QCOMPARE(p.page.Channel(), 0);
        QCOMPARE(p.Widget<QComboBox>("comboBox_chn")->currentIndex(), 0);
    }

    // ---- The page without AI defaults ----

    // Line crossing and face on: the refusal, a reload and nothing written.
    void refusalWithoutDefaults()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, [](SimCameraConfig &config) {
            config.fixtureBodies[kLineGet] = Switched("linecrossing", true);
            config.fixtureBodies[kFaceGet] = Switched("face", true);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        CheckRefusal(
            p, fleet.Camera(0), kGet,
            QString("Cross Line Detection & Face Detection are running，The operation is not allowed!"));
        if (QTest::currentTestFailed())
            return;
        for (int camera : { 0, 1 })
            QCOMPARE(fleet.Writes(camera, kSet) + fleet.Writes(camera, kStatusSet), 0);

        p.Click("pushButton_reset");
        // One box from the refused save and one from Reset, which obeys the same rule and sends no
        // reset command.
        QCOMPARE(p.boxes.count(), 2);
        QCOMPARE(fleet.Camera(0).log().http(kReset).size(), 0);
    }

    // A camera without line crossing: no message, intrusion and face examined, the save goes on.
    void absentDetectorIsSkipped()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false, [](SimCameraConfig &config) { config.missingKinds << kLineGet; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The fixture loads with the detector off, and the other detectors matter only to a save
        // that switches it on.
        p.Enable()->setChecked(true);
        p.Save();
        QCOMPARE(p.boxes.count(), 0);
        // Exactly one read each: the missing line-crossing answer does not cut the examination
        // short, and loading the page did not already ask for them.
        QCOMPARE(fleet.Camera(0).log().http(kIntrusionGet).size(), 1);
        QCOMPARE(fleet.Camera(0).log().http(kFaceGet).size(), 1);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(fleet.Writes(0, kSet), 1);
    }

    // Blink modes shown and sent back; areas the answer lacks go out with every point at -1.
    void blinkAndAreasGoBackAsLoaded()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, false,
                           [](SimCameraConfig &config) { config.fixtureBodies[kGet] = Perimeter(2); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Blink()->currentText(), QString("Video Border"));
        p.Save();
        NSD_PERIMETER_CFG_S sent = Written(fleet.Camera(0).log().http(kSet).last());
        QCOMPARE(int(sent.rect_osd_flicker_mode), 2);
        // Area 1 was loaded with points 0 to 3, so point 0 keeps x = 10 and index 4 is the first
        // one the answer lacked, sent as -1. Areas 2 to 7 were missing altogether, so all of their
        // points are -1.
        QCOMPARE(sent.polygon[1].point[0].x, 10);
        QCOMPARE(sent.polygon[1].point[4].x, -1);
        for (int area = 2; area < 8; ++area) {
            for (const NSD_POINT_S &point : sent.polygon[area].point)
                QVERIFY(point.x == -1 && point.y == -1);
        }
        // Compared as text in the raw write, because a parsed number would hide a change of format
        // such as 0.550000.
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "score"), QString("0.55"));

        fleet.Camera(0).params().editElement(kGet, "perimeter", [](TiXmlElement *perimeter) {
            // A mode the page has no reason to know must survive a load and an untouched save,
            // coming back as 5 and not as a neighbouring choice.
            perimeter->SetAttribute("rect_osd_flicker_mode", 5);
        });
        QVERIFY(p.Load());
        QCOMPARE(p.Blink()->count(), 4);
        p.Save();
        QCOMPARE(int(Written(fleet.Camera(0).log().http(kSet).last()).rect_osd_flicker_mode), 5);
    }

    // Save and Reset with the current camera not logged in send nothing anywhere.
    void offlineCurrentCameraSendsNothing()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, true));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The different password keeps this camera from logging in, so it can be made current
        // without being online.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        // Ticks the two online cameras as well; they would receive the writes if the page went
        // ahead, which gives the zero counts below their meaning.
        DeviceToolsApp::SetAllChecked(true);
        p.page.SetMac(fleet.Mac(offline));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        p.Click("pushButton_reset");
        // Save reports the failure in the tip and Reset in a message box, so a total of 1 also
        // shows that Save opened none.
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        for (int camera : { 0, 1 }) {
            QCOMPARE(fleet.Camera(camera).log().http(kReset).size(), 0);
            QCOMPARE(fleet.Writes(camera, kSet), 0);
        }
    }
};

// Supplies main() with an application object and runs the private slots. The .moc include that
// follows is required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(HumanVehiclePageTest)
#include "human_vehicle_page_test.moc"
