// The "Face Detection" page: the face size units, the face rows of the one-AI-detector rule, then
// the page against simulated cameras: the kind per camera, input checks, what a save sends back
// untouched, the linked actions, channels, the AI exclusivity, Reset, the load guard and the
// popups.
#include "tests/device_tools/page_support/eventchecks.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"
#include "device_tools/pages/event/aidetectorrule.h"
#include "device_tools/pages/event/facesizeunits.h"
#include "device_tools/pages/event/formparamface.h"
#include "device_tools/pages/event/formparamfacearea.h"
#include "device_tools/pages/event/formparamfacetime.h"
#include "device_tools/uihelper.h"

#include "device_protocol/paramface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QtTest>

#include <tinyxml.h>

#include <memory>

Q_DECLARE_METATYPE(NSD_AI_WORKING_STATUS_S)

using namespace eventfixtures;

namespace {

using Rule = AiDetectorRule;
using State = Rule::ModuleState;
using Attributes = QMap<QByteArray, QByteArray>;

// The same strings choose a simulated camera's answer, fault or missing kind and filter its
// request log, so a path must match what the page requests for both uses to work.
const char kFaceGet[] = "/cgi/ai.cgi?get=face";
const char kFaceSet[] = "/cgi/ai.cgi?set=face";
const char kFaceExGet[] = "/cgi/ai.cgi?get=faceex";
const char kFaceExSet[] = "/cgi/ai.cgi?set=faceex";
const char kFaceDefGet[] = "/cgi/ai.cgi?get=face_def";
const char kVideoGet[] = "/cgi/media.cgi?get=video";
const char kStatusGet[] = "/cgi/ai.cgi?get=workingstatus";
const char kStatusSet[] = "/cgi/ai.cgi?set=workingstatus";
const char kPerimeterGet[] = "/cgi/ai.cgi?get=perimeter";
const char kLineGet[] = "/cgi/ai.cgi?get=linecrossing";
const char kIntrusionGet[] = "/cgi/ai.cgi?get=perimeterintrusion";

// One face element: the fixture's values with these attributes changed, four areas with these
// sensitivities and the bounds min and max.
QByteArray FaceElement(int ch, const Attributes &changed = {}, const QVector<int> &links = NoLinks(),
                       int min = 105, int max = 2604, const QVector<int> &sensitivity = { 50, 50, 50, 50 })
{
    // QMap keeps its keys sorted, so the attributes are written in alphabetical order, not in the
    // order listed here.
    Attributes attributes { { "on", "0" },
                            { "drawline_flag", "1" },
                            { "draw_face_info", "0" },
                            { "draw_video_osd", "1" },
                            { "rect_osd_flicker_mode", "0" },
                            { "leave_interval", "5" },
                            { "capture_picture", "2" },
                            { "score", "0.60" },
                            { "open_snap_mode", "1" },
                            { "snap_mode", "0" },
                            { "snap_num", "1" },
                            { "max_face_num", "10" },
                            { "periodic_interval", "2000" },
                            { "speed_duration", "1000" } };
    // A changed attribute replaces the default of the same name; a name that is not in the
    // defaults is added to the element.
    for (auto it = changed.begin(); it != changed.end(); ++it)
        attributes[it.key()] = it.value();
    QByteArray xml = "<face ch=\"" + QByteArray::number(ch) + "\"";
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        xml += " " + it.key() + "=\"" + it.value() + "\"";
    xml += ">\n" + Links(links);
    // The four areas share one pair of bounds and differ only in sensitivity. value() gives 0 for
    // an area beyond the end of a shorter vector instead of failing.
    for (int area = 0; area < 4; ++area) {
        xml += "<polygon id=\"" + QByteArray::number(area) + "\" enable=\"1\" sensitivity=\""
            + QByteArray::number(sensitivity.value(area)) + "\" min_face_pixel=\"" + QByteArray::number(min)
            + "\" max_face_pixel=\"" + QByteArray::number(max)
            + "\"><point id=\"0\" x=\"10\" y=\"10\" /><point id=\"1\" x=\"90\" y=\"90\" /></polygon>\n";
    }
    return xml + "</face>\n";
}

// Each channel's element; its duration 5 plus the channel.
QByteArray Faces(int channels, const Attributes &changed = {}, int min = 105, int max = 2604)
{
    QByteArray xml;
    for (int ch = 0; ch < channels; ++ch) {
        // The duration goes in before the caller's changes, so a "leave_interval" among them wins
        // on every channel. Without one, channel 2 gets 5 + 2 = 7, which lets a test tell the
        // channels apart by that field.
        Attributes attributes { { "leave_interval", QByteArray::number(5 + ch) } };
        for (auto it = changed.begin(); it != changed.end(); ++it)
            attributes[it.key()] = it.value();
        xml += FaceElement(ch, attributes, NoLinks(), min, max);
    }
    return Document(xml);
}

// The video record of each channel with the main stream this wide.
QByteArray Video(int channels, int width)
{
    QByteArray xml;
    for (int ch = 0; ch < channels; ++ch) {
        xml += "<video ch=\"" + QByteArray::number(ch) + "\" vi_width=\"1920\" vi_height=\"1080\">";
        // Only stream 1 gets the requested width; streams 0 and 2 stay at 640. A page that took
        // its width from one of those would show a stored bound of 105 as 7 pixels rather than 20,
        // so the size checks also prove which stream is used.
        for (int stream = 0; stream < 3; ++stream)
            xml += "<venc streamid=\"" + QByteArray::number(stream) + "\" enc_type=\"6\" width=\""
                + QByteArray::number(stream == 1 ? width : 640) + "\" height=\"360\" />";
        xml += "</video>\n";
    }
    return Document(xml);
}

// Reaches the page's widgets by object name and collects the message boxes in boxes. The box count
// grows over the life of the object, so later checks in a test compare against the running total.
struct Page : PageUnderTest<FormParamFace>
{
    using PageUnderTest::PageUnderTest;
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_open"); }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QString Text(const char *label) { return Widget<QLabel>(label)->text(); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    MessageBoxRecorder boxes;
};

// Describes what StartFleet() gives both cameras alike; width is that of stream 1 in the video
// record, the one the plain face bounds are shares of.
struct Camera
{
    bool ai = false; // face extension and AI defaults
    int channels = 1;
    int width = 1920;
};

// Two cameras of that kind, logged in and ticked, their logs cleared.
bool StartFleet(PageFleet &fleet, const Camera &camera = {},
                const std::function<void(SimCameraConfig &)> &more = {})
{
    // The common answers are set first and the caller's function runs last, so a test can replace
    // any of them, such as the face record or the actions, without repeating the rest.
    const bool started = fleet.Start({ 0, 1 }, [&](int, SimCameraConfig &config) {
        config.channelCount = camera.channels;
        if (camera.ai)
            config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
        config.fixtureBodies[kFaceGet] = Faces(camera.channels);
        // The plain face record stays in place beside the extended one, in other units: 105 to
        // 2604 there, 40 to 500 here. Reading the wrong kind therefore shows up in the values as
        // well as in the log.
        if (camera.ai)
            config.fixtureBodies[kFaceExGet] = Faces(camera.channels, {}, 40, 500); // pixels
        config.fixtureBodies[kVideoGet] = Video(camera.channels, camera.width);
        config.fixtureBodies[kActionGet] = Actions({ { 0, 1, "snap" }, { 2, 2, "record" } });
        if (more)
            more(config);
    });
    // Clearing the logs drops the requests made while the fleet started, so the counts in the
    // tests cover only what the page does. When the start fails, the loop is skipped and the
    // caller's QVERIFY ends the test.
    for (int camera = 0; started && camera < 2; ++camera)
        fleet.Camera(camera).log().clear();
    return started;
}

// Reads a logged write back through the protocol layer's own CParamFace, so that tests compare
// record fields and do not depend on how the XML is laid out. Where the exact text matters, as
// with the score, they look at the attribute instead.
NSD_FACE_CFG_S Written(const SimLogEntry &entry, int channel = 0)
{
    NSD_FACE_CFG_S record;
    if (!Parsed<NETSDK::CParamFace>(entry.data, channel, &record))
        qWarning("unreadable face write");
    return record;
}

// Needs at least one logged write for that key, since last() must not be called on an empty list.
// After several saves it gives the newest, so a test checks each save before making the next.
NSD_FACE_CFG_S LastWritten(PageFleet &fleet, const char *key = kFaceSet, int camera = 0, int channel = 0)
{
    return Written(fleet.Camera(camera).log().http(key).last(), channel);
}

// The keys of the camera's requests that start with one of these paths, in order.
QStringList KeysOf(PageFleet &fleet, int camera, const QStringList &prefixes)
{
    // The list receives the matching prefix, not the full key, so requests with differing queries
    // compare equal. An entry is added once for each prefix it matches: passing both "get=face"
    // and "get=faceex" would list an extended read twice, because the first is the start of the
    // second.
    QStringList keys;
    for (const SimLogEntry &entry : fleet.Camera(camera).log().http()) {
        for (const QString &prefix : prefixes) {
            if (entry.key.startsWith(prefix))
                keys << prefix;
        }
    }
    return keys;
}

// Adds up the face, extended face, working status and reset requests of both cameras. A result of
// 0 thus shows that a refused or declined action changed neither the shown camera nor the other
// ticked one.
int AllWrites(PageFleet &fleet)
{
    int writes = 0;
    for (int camera : { 0, 1 }) {
        writes += fleet.Writes(camera, kFaceSet) + fleet.Writes(camera, kFaceExSet)
            + fleet.Writes(camera, kStatusSet) + fleet.Camera(camera).log().http(kReset).size();
    }
    return writes;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The page tests each start their own fleet, so no camera state is carried from one
// to the next.
class FaceDetectionPageTest : public PageTest
{
    Q_OBJECT

private slots:
    // ---- Units and rule ----

    void sizeUnits_data()
    {
        QTest::addColumn<bool>("pixels");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("storedEntered");
        // Stored bounds are ten-thousandths of the width. Showing rounds to the nearest pixel: 104
        // * 1920 / 10000 = 19.97 gives 20. Storing cuts the fraction: 20 * 10000 / 1920 = 104.17
        // gives 104.
        QTest::newRow("W 1920") << false << 1920 << 20 << 500 << 104 << 20 << 20 << 104;
        // 105 is 20.16 pixels and shows as 20, just like 104, so a shown value does not tell which
        // stored value it came from. At the upper end, 500 * 10000 / 1920 = 2604.17 is stored as
        // 2604.
        QTest::newRow("W 1920, 105") << false << 1920 << 20 << 500 << 105 << 20 << 500 << 2604;
        // The range shrinks with the picture: 500 * 1280 / 1920 = 333.3 gives 333. Converting back
        // loses a little, as 104 shows as 13 and 13 * 10000 / 1280 = 101.56 is stored as 101.
        QTest::newRow("W 1280") << false << 1280 << 13 << 333 << 104 << 13 << 13 << 101;
        // A width of 0 must give 0 everywhere, also for storing, where the width is the divisor.
        QTest::newRow("W 0") << false << 0 << 0 << 0 << 104 << 0 << 0 << 0;
        // In pixel mode the width plays no part: the range is the pair of limits handed in, and
        // values pass through unchanged both ways.
        QTest::newRow("pixels") << true << 1920 << 20 << 300 << 40 << 40 << 25 << 25;
    }
    void sizeUnits()
    {
        QFETCH(bool, pixels);
        QFETCH(int, width);
        // The limits 20 and 300 count only in pixel mode. The rows in shares expect an upper end
        // of 500 at width 1920 although 300 is passed here.
        FaceSizeUnits units { pixels, width, 20, 300 };
        QTEST(units.RangeLower(), "lower");
        QTEST(units.RangeUpper(), "upper");
        QFETCH(int, stored);
        QTEST(units.Shown(quint32(stored)), "shown");
        QFETCH(int, entered);
        QTEST(int(units.Stored(quint32(entered))), "storedEntered");
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QVector<qint32>>("answer");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        // An answer holds two groups, lower limit then upper limit, each a count followed by that
        // many values. Here each group has one value, 20 and 300.
        QTest::newRow("both") << QVector<qint32> { 1, 20, 1, 300 } << 20 << 300;
        QTest::newRow("neither") << QVector<qint32> { 0, 0 } << 7 << 9;
        QTest::newRow("upper only") << QVector<qint32> { 0, 1, 300 } << 7 << 300;
        // A group with a count other than 1 sets no limit, but its values still have to be stepped
        // over: after 2, 5, 6 the reading goes on at 1, 300, and the upper limit is found.
        QTest::newRow("two values skipped") << QVector<qint32> { 2, 5, 6, 1, 300 } << 7 << 300;
        // The second group claims five values where one is left, so it is not used and the upper
        // limit keeps its 9. Reading on would run past the end of the array.
        QTest::newRow("count beyond the answer") << QVector<qint32> { 1, 20, 5, 1 } << 20 << 9;
        // A negative count ends the reading. The well-formed group 1, 300 behind it is not used,
        // because its position can no longer be relied on.
        QTest::newRow("negative count") << QVector<qint32> { -1, 1, 300 } << 7 << 9;
        QTest::newRow("cut after the first") << QVector<qint32> { 1, 20 } << 20 << 9;
    }
    void sizeLimits()
    {
        QFETCH(QVector<qint32>, answer);
        // The starting values 7 and 9 occur in none of the answers, so a limit that was left alone
        // can be told from one that was read.
        int lower = 7;
        int upper = 9;
        FaceSizeUnits::ReadLimits(answer.constData(), answer.size(), &lower, &upper);
        QTEST(lower, "lower");
        QTEST(upper, "upper");
    }

    void ruleRows()
    {
        // Without AI defaults the rule refuses outright and names each running detector. The
        // middle one is absent from the camera and does not appear in the text.
        const Rule::Decision refusal
            = Rule::Decide(Rule::Face(), false, { State::On, State::Absent, State::On }, {});
        QCOMPARE(int(refusal.verdict), int(Rule::Verdict::Refuse));
        // The comma after "running" is a full-width one and the comparison is exact, so an
        // ordinary comma here would fail the test.
        QCOMPARE(refusal.text,
                 QString("Human Vehicle Detection & Perimeter Protection are running，The operation is not "
                         "allowed!"));
        // With AI defaults the rule asks instead of refusing, and it looks at the status of both
        // channels. Two fields of the second entry are 1, yet the question names a single
        // detector, unlike the refusal with its joined list.
        const Rule::Decision question = Rule::Decide(
            Rule::Face(), true, {},
            { NSD_AI_WORKING_STATUS_S { 0, 0, 0, 0, 1 }, NSD_AI_WORKING_STATUS_S { 0, 0, 1, 1, 0 } });
        QCOMPARE(int(question.verdict), int(Rule::Verdict::Ask));
        QCOMPARE(question.text,
                 QString("Enabling Face detection will disable Cross Line Detection.Continue?"));
    }

    // ---- Kind per camera and face size ----

    // Face extension with limits 20 and 300: ability, "faceex", actions and video in that order;
    // pixels shown and sent as typed; an answer naming neither limit keeps the range.
    void extendedFaceInPixels()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { true }, [](SimCameraConfig &config) {
            config.abilityAnswers["stream=0"]
                = "<min_ai_face_pixel>20</min_ai_face_pixel><max_ai_face_pixel>300</max_ai_face_pixel>";
            // Takes the place of the fleet's 40 to 500, so that the loaded maximum of 250 lies
            // within the limits of 20 to 300.
            QByteArray faces = FaceElement(0, {}, NoLinks(), 40, 250);
            config.fixtureBodies[kFaceExGet] = Document(faces);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(KeysOf(fleet, 0, { "/cgi/ability.cgi", kFaceExGet, kActionGet, kVideoGet }),
                 QStringList({ "/cgi/ability.cgi", kFaceExGet, kActionGet, kVideoGet }));
        QCOMPARE(p.Text("label_minPixelTip"), QString("(20-300)px"));
        QCOMPARE(p.Text("label_maxPixelTip"), QString("(20-300)px"));
        QCOMPARE(p.Edit("lineEdit_minPixel")->text(), QString("40"));
        p.Type("lineEdit_minPixel", "25");
        p.Type("lineEdit_maxPixel", "280");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // The page shows camera 0, but a save goes to each ticked camera, so both must get the
        // typed pixels, and neither may get a write of the plain kind.
        for (int camera : { 0, 1 }) {
            const NSD_FACE_CFG_S sent = LastWritten(fleet, kFaceExSet, camera);
            QCOMPARE(int(sent.polygon[0].min_face_pixel), 25);
            QCOMPARE(int(sent.polygon[0].max_face_pixel), 280);
            QCOMPARE(fleet.Writes(camera, kFaceSet), 0);
        }

        // SetValue() on a TinyXML element renames its tag. The stored ability answer keeps its
        // shape but no longer has an element with either limit's name.
        for (const char *name : { "min_ai_face_pixel", "max_ai_face_pixel" }) {
            fleet.Camera(0).params().editElement(SimParamStore::abilityKey(), name,
                                                 [](TiXmlElement *limit) { limit->SetValue("gone"); });
        }
        fleet.Camera(0).updateConfig([](SimCameraConfig &config) { config.abilityAnswers.clear(); });
        QVERIFY(p.Load());
        // The limits of the first load are still in force: an answer without them does not put
        // other values in their place.
        QCOMPARE(p.Text("label_minPixelTip"), QString("(20-300)px"));
    }

    // Without the extension: "face", bounds in ten-thousandths of the main stream's width; untouched
    // bounds go back as read, typed ones converted.
    void plainFaceInShares()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(fleet.Camera(0).log().http(kFaceExGet).size(), 0);
        QCOMPARE(p.Text("label_minPixelTip"), QString("(20-500)px"));
        QCOMPARE(p.Edit("lineEdit_minPixel")->text(), QString("20"));
        QCOMPARE(p.Edit("lineEdit_maxPixel")->text(), QString("500"));
        p.Save();
        NSD_FACE_CFG_S sent = LastWritten(fleet);
        // 105 is the telling value: it shows as 20, and converting 20 back would give 104. Getting
        // 105 proves that the bound was sent as read and not worked out from the text of the
        // field.
        QCOMPARE(int(sent.polygon[0].min_face_pixel), 105);
        QCOMPARE(int(sent.polygon[0].max_face_pixel), 2604);
        p.Type("lineEdit_minPixel", "30");
        p.Save();
        sent = LastWritten(fleet);
        // The typed bound is converted with the fraction cut: 30 * 10000 / 1920 = 156.25 gives
        // 156. The maximum, not typed, stays at the 2604 that was read.
        QCOMPARE(int(sent.polygon[0].min_face_pixel), 156);
        QCOMPARE(int(sent.polygon[0].max_face_pixel), 2604);
        // Two saves make two writes on the second camera as well.
        QCOMPARE(fleet.Writes(1, kFaceSet), 2);
        QCOMPARE(fleet.Writes(0, kFaceExSet), 0);
    }

    // ---- Input checks ----

    // Each refused field gets its loaded value back and names itself in the tip; nothing is sent.
    // The checks run in order and cover rows that are not shown.
    void checkInput_data()
    {
        QTest::addColumn<QStringList>("typed"); // edit=text pairs, in order
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("restored"); // edit=text after the refusal
        QTest::newRow("count 0") << QStringList { "lineEdit_selectedPhotos=0" }
                                 << "Preferred face count: (1-3)"
                                 << "lineEdit_selectedPhotos=1";
        QTest::newRow("count 4") << QStringList { "lineEdit_selectedPhotos=4" }
                                 << "Preferred face count: (1-3)"
                                 << "lineEdit_selectedPhotos=1";
        // The record holds the period in milliseconds and the field shows seconds, so the
        // fixture's 2000 comes back as 2 after the refusal.
        QTest::newRow("period 0") << QStringList { "lineEdit_period=0" } << "Periodic time: (1-1800)s"
                                  << "lineEdit_period=2";
        QTest::newRow("period 1801") << QStringList { "lineEdit_period=1801" } << "Periodic time: (1-1800)s"
                                     << "lineEdit_period=2";
        QTest::newRow("minimum below")
            << QStringList { "lineEdit_minPixel=19" } << "Minimum Pixel: (20-500)px"
            << "lineEdit_minPixel=20";
        QTest::newRow("maximum above")
            << QStringList { "lineEdit_maxPixel=501" } << "Maximum Pixel: (20-500)px"
            << "lineEdit_maxPixel=500";
        // Each value is within the range by itself, but the minimum exceeds the maximum. The tip
        // names the minimum, while both fields get their loaded values back.
        QTest::newRow("minimum above maximum")
            << QStringList { "lineEdit_minPixel=300", "lineEdit_maxPixel=200" } << "Minimum Pixel: (20-500)px"
            << "lineEdit_minPixel=20";
        QTest::newRow("duration 0") << QStringList { "lineEdit_detectInterval=0" } << "Duration: (1-255)s"
                                    << "lineEdit_detectInterval=5";
        QTest::newRow("duration 256") << QStringList { "lineEdit_detectInterval=256" } << "Duration: (1-255)s"
                                      << "lineEdit_detectInterval=5";
        // The count is checked before the duration and the first failure ends the checks. Only the
        // refused field is restored, so the equally wrong duration still reads 0 afterwards.
        QTest::newRow("count before duration")
            << QStringList { "lineEdit_detectInterval=0", "lineEdit_selectedPhotos=0" }
            << "Preferred face count: (1-3)"
            << "lineEdit_detectInterval=0";
    }
    void checkInput()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, restored);
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The period row is hidden in the loaded mode, yet the two period rows of the table expect
        // a refusal: hidden fields are checked like visible ones.
        QVERIFY(p.Widget<QWidget>("widget_period")->isHidden());
        for (const QString &pair : typed) {
            const QStringList parts = pair.split('=');
            // QLineEdit::setText() is not held back by a validator, so values such as 256 reach
            // the checks made on saving.
            p.Edit(parts[0].toLatin1().constData())->setText(parts[1]);
        }
        p.Save();
        QTEST(p.Tip()->text(), "tip");
        const QStringList after = restored.split('=');
        QCOMPARE(p.Edit(after[0].toLatin1().constData())->text(), after[1]);
        // Applies to the row that types both bounds, where the maximum must return to 500 along
        // with the minimum.
        if (restored.startsWith("lineEdit_minPixel") && typed.size() == 2)
            QCOMPARE(p.Edit("lineEdit_maxPixel")->text(), QString("500"));
        QCOMPARE(AllWrites(fleet), 0);
    }

    // "Periodic Selection" shows the period row instead of the count; a camera's count of 0 there
    // refuses every save, naming the hidden field.
    void periodicSelection()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, {}, [](SimCameraConfig &config) {
            // Mode 2 selects the periodic row, and the count of 0 lies outside 1 to 3. The period
            // itself is valid, so a refusal can come only from the hidden count.
            config.fixtureBodies[kFaceGet] = Faces(1, { { "snap_mode", "2" }, { "snap_num", "0" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Widget<QComboBox>("comboBox_snapMode")->currentText(), QString("Periodic Selection"));
        QVERIFY(p.Widget<QWidget>("widget_selsectedPhotos")->isHidden());
        QVERIFY(!p.Widget<QWidget>("widget_period")->isHidden());
        QCOMPARE(p.Edit("lineEdit_period")->text(), QString("2"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Preferred face count: (1-3)"));
        QCOMPARE(AllWrites(fleet), 0);
        // Switching the mode swaps the two rows at once, without a new read, which gives access to
        // the count that blocks the save.
        p.Widget<QComboBox>("comboBox_snapMode")->setCurrentIndex(0);
        QVERIFY(!p.Widget<QWidget>("widget_selsectedPhotos")->isHidden());
        QVERIFY(p.Widget<QWidget>("widget_period")->isHidden());
    }

    // ---- What a save sends ----

    // Scores and sensitivities go back as read until a slider moves; values no item carries stay.
    void untouchedSaveKeepsWhatWasRead()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, {}, [](SimCameraConfig &config) {
            // The four sensitivities differ, although the page has one slider for them. A save
            // that copied the slider into every area without its being moved would lose three of
            // the values.
            config.fixtureBodies[kFaceGet] = Document(FaceElement(0,
                                                                  { { "score", "0.53" },
                                                                    { "snap_mode", "7" },
                                                                    { "capture_picture", "9" },
                                                                    { "draw_face_info", "3" } },
                                                                  NoLinks(), 105, 2604, { 10, 20, 30, 40 }));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Widget<QComboBox>("comboBox_snapMode")->count(), 4);
        QVERIFY(p.Widget<QCheckBox>("checkBox_osdQualityScore")->isChecked());
        p.Save();
        SimLogEntry sent = fleet.Camera(0).log().http(kFaceSet).last();
        QCOMPARE(WrittenAttribute(sent, "score"), QString("0.53"));
        NSD_FACE_CFG_S record = Written(sent);
        QCOMPARE(int(record.snap_mode), 7);
        QCOMPARE(int(record.capture_picture), 9);
        QCOMPARE(int(record.draw_face_info), 3);
        for (int area = 0; area < 4; ++area)
            QCOMPARE(int(record.polygon[area].sensitivity), 10 * (area + 1));

        // Changes the camera's stored record and not the page, so the new score arrives only with
        // the load that follows.
        fleet.Camera(0).params().editElement(
            kFaceGet, "face", [](TiXmlElement *face) { face->SetAttribute("score", "0.855"); });
        QVERIFY(p.Load());
        // The label cuts the fraction: 0.855 is 85.5 percent and shows as 85, not 86.
        QCOMPARE(p.Text("label_thresholdTip"), QString("85"));
        // Moving away and back leaves the slider at 85 where it began, but it now counts as
        // touched. The save must then send the slider's 0.85 in place of the 0.855 that was read.
        p.Widget<QSlider>("horizontalSlider_threshold")->setValue(50);
        p.Widget<QSlider>("horizontalSlider_threshold")->setValue(85);
        p.Widget<QSlider>("horizontalSlider_sensitivity")->setValue(80);
        QCOMPARE(p.Text("label_sensitivityTip"), QString("80"));
        p.Save();
        sent = fleet.Camera(0).log().http(kFaceSet).last();
        QCOMPARE(WrittenAttribute(sent, "score"), QString("0.85"));
        // Once moved, the single sensitivity slider sets all four areas to its value.
        record = Written(sent);
        for (int area = 0; area < 4; ++area)
            QCOMPARE(int(record.polygon[area].sensitivity), 80);
    }

    void scoreRoundTrip()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, {}, [](SimCameraConfig &config) {
            // 0.59 has no exact binary form: held as a float it is about 0.58999997, and cutting
            // 100 times that to a whole number would give 58. The label must show 59 although it
            // cuts real fractions such as 85.5.
            config.fixtureBodies[kFaceGet] = Faces(1, { { "score", "0.59" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Text("label_thresholdTip"), QString("59"));
        p.Save();
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kFaceSet).last(), "score"), QString("0.59"));
    }

    // Actions 0, 2 and 5 valid: three rows with their indexes; entry 2 holding 5 stays 5 until its
    // box is toggled.
    void linkedActions()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, {}, [](SimCameraConfig &config) {
            config.fixtureBodies[kActionGet]
                = Actions({ { 0, 1, "snap" }, { 2, 2, "record" }, { 5, 4, "relay" } });
            // Entry 2 holds 5 instead of its own index, and entry 7 holds 3 although action 7 is
            // not among the valid ones. Both are values that a save rebuilt from the check boxes
            // alone would lose.
            config.fixtureBodies[kFaceGet] = Document(FaceElement(0, {}, { -1, -1, 5, -1, -1, -1, -1, 3 }));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *table = p.Widget<QTableView>("tableView");
        QCOMPARE(table->model()->rowCount(), 3);
        QVector<int> ids;
        QVector<QCheckBox *> boxes;
        for (int row = 0; row < 3; ++row) {
            // The boxes sit in column 1 of the table, and each carries its action's index in the
            // "id" property. The row number cannot serve for that, since row 1 stands for action 2
            // and row 2 for action 5.
            auto *box = qobject_cast<QCheckBox *>(table->indexWidget(table->model()->index(row, 1)));
            QVERIFY(box);
            ids << box->property("id").toInt();
            boxes << box;
        }
        QCOMPARE(ids, QVector<int>({ 0, 2, 5 }));
        // Entry 2 holds 5, not -1, and that is enough for its box to be ticked.
        QVERIFY(boxes[1]->isChecked());
        p.Save();
        QCOMPARE(int(LastWritten(fleet).link.index[2]), 5);
        QCOMPARE(int(LastWritten(fleet).link.index[7]), 3);
        boxes[1]->setChecked(false);
        p.Save();
        // Clearing a box writes -1 to its entry. Ticking it again writes the action's own index,
        // 2, so the 5 that was read is gone for good after the first toggle.
        QCOMPARE(int(LastWritten(fleet).link.index[2]), -1);
        boxes[1]->setChecked(true);
        p.Save();
        QCOMPARE(int(LastWritten(fleet).link.index[2]), 2);
        // Entry 7 has no row in the table, so it passes through every save as it was read, even
        // after other boxes were toggled.
        QCOMPARE(int(LastWritten(fleet).link.index[7]), 3);
    }

    // ---- Channels and popups ----

    // Four channels: "1" to "4"; "3" reads and writes channel 2; closing an editor keeps it;
    // Refresh returns to channel 0.
    void channels()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { false, 4 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        auto *box = p.Widget<QComboBox>("comboBox_chn");
        QCOMPARE(ComboItems(box), QStringList({ "1", "2", "3", "4" }));
        QVERIFY(!p.Widget<QWidget>("widget_chn")->isHidden());
        box->setCurrentIndex(2);
        // Choosing a channel starts a new read that ends later. The wait asks for the channel too,
        // so that the state left by the first load cannot satisfy it.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 2; }));
        QCOMPARE(p.Edit("lineEdit_detectInterval")->text(), QString("7"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // The list counts from 1 and the records from 0, so the item "3" must write channel 2. The
        // quotes are single because the page's own XML writer uses them, unlike the fixtures
        // above.
        QVERIFY2(fleet.Camera(0).log().http(kFaceSet).last().data.contains("ch='2'"),
                 fleet.Camera(0).log().http(kFaceSet).last().data.constData());

        // Taken before the editor opens, so that the check after closing it proves exactly one
        // further read by the page.
        const int reads = fleet.Camera(0).log().http(kFaceGet).size();
        p.Click("pushButton_time");
        const QList<FormParamFaceTime *> open = OpenPopups<FormParamFaceTime>();
        QCOMPARE(open.size(), 1);
        open.first()->window()->close();
        QTRY_COMPARE(fleet.Camera(0).log().http(kFaceGet).size(), reads + 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 2);
        QCOMPARE(box->currentIndex(), 2);

        p.Click("pushButton_refresh");
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 0);
        QCOMPARE(box->currentIndex(), 0);
    }

    // Schedule and Area: their editors, application-modal, titled and sized; one each; no
    // ticked camera opens nothing; a page destroyed with an editor open reads nothing more.
    void popups()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet));
        // Held by pointer so that the page can be destroyed in the middle of the test while one of
        // its editors is open.
        auto p = std::make_unique<Page>(fleet.Mac(0));
        QVERIFY(p->Load());
        const QRect available = UiHelper::screenRect(true);
        p->Click("pushButton_area");
        // The second click must not add a second editor, which the count of 1 below confirms.
        p->Click("pushButton_area");
        const QList<FormParamFaceArea *> areas = OpenPopups<FormParamFaceArea>();
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.first()->window()->windowTitle(), QString("Area"));
        QCOMPARE(areas.first()->window()->windowModality(), Qt::ApplicationModal);
        // The expected size follows from the screen's usable area: for 1920 by 1080 it would be
        // 960 by 648.
        QCOMPARE(areas.first()->size(), QSize(available.width() / 2, qRound(available.height() * 0.6)));
        areas.first()->window()->close();
        QTRY_VERIFY(OpenPopups<FormParamFaceArea>().isEmpty());

        p->Click("pushButton_time");
        const QList<FormParamFaceTime *> times = OpenPopups<FormParamFaceTime>();
        QCOMPARE(times.size(), 1);
        QCOMPARE(times.first()->window()->windowTitle(), QString("Time"));
        QCOMPARE(times.first()->size(), QSize(available.width() / 2, available.height() / 2));
        // Lets a read started by closing the Area editor finish, and the short pause lets late
        // requests reach the log. Otherwise such a read could be counted after the page is gone
        // and fail the comparison.
        QVERIFY(WaitFor([&] { return p->page.IsLoaded(); }));
        QTest::qWait(50);
        const int reads = fleet.Camera(0).log().http(kFaceGet).size();
        // Destroys the page while the Time editor is still open. The pause that follows gives a
        // leftover callback time to run, so an unchanged count means that no read came from it.
        p.reset();
        QTest::qWait(100);
        QCOMPARE(fleet.Camera(0).log().http(kFaceGet).size(), reads);

        // The ticks belong to the application and not to the page, so they are cleared before the
        // second page is made. That page still loads, since reading needs only the current camera.
        DeviceToolsApp::SetAllChecked(false);
        Page q(fleet.Mac(0));
        QVERIFY(q.Load());
        q.Click("pushButton_time");
        QCOMPARE(q.boxes.count(), 1);
        QCOMPARE(q.boxes.last().text, QString("Please check the device!"));
        QVERIFY(OpenPopups<FormParamFaceTime>().isEmpty());
    }

    // Shown in the Configurations tab for a camera that reports the detector, the page loads.
    void inConfigurationsTab()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { true }));
        FormTabParam tab;
        ShowTabWithDevice(tab, fleet.Mac(0));
        auto *page = tab.findChild<FormParamFace *>();
        ShowPage(tab, page);
        QTRY_VERIFY(page->IsLoaded());
        QVERIFY(page->isVisible());
        // Exactly one extended read: opening the tab and then showing the page must not load it
        // twice.
        QCOMPARE(fleet.Camera(0).log().http(kFaceExGet).size(), 1);
        QCOMPARE(page->findChild<QLabel *>("label_minPixelTip")->text(), QString("(32-512)px"));
    }

    // ---- AI exclusivity ----

    // Without AI defaults, human/vehicle and intrusion on: the warning, a reload, nothing set.
    void refusalWithoutDefaults()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, {}, [](SimCameraConfig &config) {
            // Perimeter and intrusion are the two switched on, so the text names these and leaves
            // out line crossing.
            config.fixtureBodies[kPerimeterGet] = Switched("perimeter", true);
            config.fixtureBodies[kIntrusionGet] = Switched("perimeterintrusion", true);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        CheckRefusal(
            p, fleet.Camera(0), kFaceGet,
            QString("Human Vehicle Detection & Perimeter Protection are running，The operation is not "
                    "allowed!"));
        // A failed check inside a helper returns only from the helper. Without this question the
        // test would go on, and first() could then be called on an empty list of boxes.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(p.boxes.boxes.first().title, QString("Warning"));
        QCOMPARE(AllWrites(fleet), 0);
    }

    // With AI defaults and line crossing working on channel 1, the page on channel 0: No sets
    // nothing; Yes gives channel 0 to face detection alone, then the record to every camera.
    void switchOverWithDefaults()
    {
        PageFleet fleet;
        // Channel 0 has nothing running and channel 1 has line crossing. The question must come
        // although the page is on channel 0, so the other detectors are looked for across all
        // channels.
        QVERIFY(StartFleet(fleet, { true, 2 }, [](SimCameraConfig &config) {
            config.fixtureBodies[kStatusGet]
                = Document(WorkingStatus(0, 0, 0, 0, 0) + WorkingStatus(1, 0, 1, 0, 0));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        CheckDeclinedSwitchOver(
            p, QString("Enabling Face detection will disable Cross Line Detection.Continue?"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(AllWrites(fleet), 0);

        p.Save();
        // The declined question and this one make two. The second is answered with Yes, so the
        // save carries on.
        QCOMPARE(p.boxes.count(), 2);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // The flags stand in the order used by WorkingStatus() above, with face detection last:
        // the other three are cleared and only that one is set.
        CheckStatusWrite(fleet.Camera(0).log().http(kStatusSet), 0, 0, 0, 1);
        if (QTest::currentTestFailed())
            return;
        // The switch-over is sent to the shown camera only, whereas the face record goes to both.
        QCOMPARE(fleet.Writes(1, kStatusSet), 0);
        for (int camera : { 0, 1 }) {
            QCOMPARE(fleet.Writes(camera, kFaceExSet), 1);
            QCOMPARE(int(LastWritten(fleet, kFaceExSet, camera).on), 1);
        }
    }

    // A running-list read answered with an error stops the save; a detector the camera lacks
    // counts as off and the scan goes on; "Enable" cleared reads nothing of the others.
    void runningListReads()
    {
        SimFault refused;
        refused.code = 532228;
        PageFleet fleet;
        // The fault is set on both cameras but matters only once the page asks which other
        // detectors are running.
        QVERIFY(
            StartFleet(fleet, {}, [&](SimCameraConfig &config) { config.faults[kPerimeterGet] = refused; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        // With "Enable" cleared the save does not touch the faulty read at all, so it succeeds and
        // reaches the second camera too.
        QCOMPARE(fleet.Camera(0).log().http(kPerimeterGet).size(), 0);
        QCOMPARE(fleet.Writes(1, kFaceSet), 1);

        p.Enable()->setChecked(true);
        p.Save();
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        // The total of 2 is what the first save sent, one write for each camera. The failed check
        // therefore added none, on either of them.
        QCOMPARE(fleet.Writes(0, kFaceSet) + fleet.Writes(1, kFaceSet), 2);

        fleet.Camera(0).clearFaults();
        // Only camera 0 is repaired, and it now lacks line crossing. Camera 1 keeps its perimeter
        // fault, yet the next save succeeds, which shows that the running detectors are read from
        // the shown camera alone.
        fleet.Camera(0).updateConfig([](SimCameraConfig &config) {
            config.faults.clear();
            config.missingKinds << kLineGet;
        });
        p.Save();
        QCOMPARE(p.boxes.count(), 1);
        // Intrusion comes after line crossing in the scan. Its single read shows that the scan
        // passed over the missing detector, and also that the earlier fault had stopped the scan
        // before this point.
        QCOMPARE(fleet.Camera(0).log().http(kIntrusionGet).size(), 1);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(int(LastWritten(fleet, kFaceSet, 1).on), 1);
    }

    // ---- Reset ----

    // Defaults off everywhere: no question, module 106 to every ticked camera, channel 0 read
    // again. Defaults on for channel 1 with another detector working: the question, once.
    void reset()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { true, 2 }, [](SimCameraConfig &config) {
            // The defaults leave face detection off on both channels, so a reset cannot clash with
            // the detector working on channel 0.
            config.fixtureBodies[kFaceDefGet] = Faces(2, { { "on", "0" } });
            config.fixtureBodies[kStatusGet]
                = Document(WorkingStatus(0, 1, 0, 0, 0) + WorkingStatus(1, 0, 0, 0, 0));
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Moves to channel 1 first, since a return to channel 0 after the reset could not be seen
        // from channel 0.
        p.Widget<QComboBox>("comboBox_chn")->setCurrentIndex(1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 1; }));
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 0);
        // With the defaults off, the working status is not even requested, so the question is
        // skipped without looking at the other detectors.
        QCOMPARE(fleet.Camera(0).log().http(kStatusGet).size(), 0);
        CheckResets(fleet, "106");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 0);

        // Turns the default on for the second element, channel 1, while the working detector is on
        // channel 0. The question must still come, and once, not for each channel.
        fleet.Camera(0).params().editElement(kFaceDefGet, "face", [](TiXmlElement *first) {
            first->NextSiblingElement("face")->SetAttribute("on", "1");
        });
        // The answer 1 declines, so the reset count below stays at the 1 left by the first reset.
        p.boxes.answers = { 1 };
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().text,
                 QString("Enabling Face detection will disable Human Vehicle Detection.Continue?"));
        QCOMPARE(fleet.Camera(0).log().http(kReset).size(), 1);

        DeviceToolsApp::SetAllChecked(false);
        p.Click("pushButton_reset");
        // This click takes the count from 1 to 3. The defaults are still on, so the question
        // applies again, and the request to tick a camera comes last; no further reset is sent.
        QCOMPARE(p.boxes.count(), 3);
        QCOMPARE(p.boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Camera(0).log().http(kReset).size(), 1);
    }

    // ---- Load guard ----

    // A failed read: the message, and Save sends nothing until a load succeeds.
    void failedReadRefusesSave()
    {
        SimFault refused;
        refused.code = 532228;
        PageFleet fleet;
        // Only the video read fails while the face record can be read. The load still counts as
        // failed as a whole, because without the width the bounds cannot be shown or converted.
        QVERIFY(StartFleet(fleet, {}, [&](SimCameraConfig &config) { config.faults[kVideoGet] = refused; }));
        Page p(fleet.Mac(0));
        // Starts the read through the page's signal instead of Load(), whose result the other
        // tests require to be true.
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.page.IsLoaded());
        p.Save();
        // The refusal appears in the page's tip, not in another message box, and the writes of
        // both cameras stay at 0.
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(AllWrites(fleet), 0);
    }
};

// Supplies main(). The test class is declared in a .cpp with Q_OBJECT, so its moc output has to be
// included below, after the class.
QTEST_MAIN(FaceDetectionPageTest)
#include "face_detection_page_test.moc"
