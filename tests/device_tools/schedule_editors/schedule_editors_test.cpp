// The schedule editors of one event record against simulated cameras: one table over the six
// editors (load, save to two cameras, every other field sent as loaded), the alarm input's
// channel, the presets, the face editor's kind, the messages and refusals, the spans the rows
// cannot show, and the forms (names, sizes, Full-time, Refresh, translation context, tip).
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/formparamfacetime.h"
#include "device_tools/pages/event/formparamiotime.h"
#include "device_tools/pages/event/formparamlcdtime.h"
#include "device_tools/pages/event/formparammotiontime.h"
#include "device_tools/pages/event/formparampidtime.h"
#include "device_tools/pages/event/formparamsmarttime.h"

#include "device_protocol/paramface.h"
#include "device_protocol/paramio.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/parammotion.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramperimeterintrusion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTimeEdit>
#include <QTranslator>
#include <QtTest>

#include <tinyxml.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

using namespace eventfixtures;

namespace {

using Bytes = std::vector<unsigned char>;

// One editor of the family: how to make it, where its record lives and how to read it back.
struct Member
{
    const char *name;
    // Returns a new editor that the caller owns.
    std::function<ScheduleRecordEditor *()> make;
    const char *get;
    const char *set;
    const char *element;
    size_t size;
    // Byte offset of the NSD_WEEK_SCHEDULE_S inside the record; Week() reads there and members()
    // copies the new week to it.
    size_t scheduleOffset;
    size_t presetBegin; // bytes the editor sets to 0xFF before a read
    // Exclusive end. Both bounds are 0 for an editor that presets nothing.
    size_t presetEnd;
    // True when the converter accepts the document. The buffer must already have the size of the
    // record, because the converter writes into it without growing it.
    std::function<bool(MERZAN::CHXml *, Bytes *, int ch)> parse;
    std::function<QByteArray(const Bytes &, int ch)> build;
};

// Wraps the Parse of one converter type in a common signature, so the table can hold unrelated
// classes. A fresh converter is made on each call, so nothing carries over between parses.
template<class C> std::function<bool(MERZAN::CHXml *, Bytes *, int)> Converter()
{
    return [](MERZAN::CHXml *doc, Bytes *record, int ch) {
        C converter;
        return converter.Parse(doc, record->data(), ch, 0, 0) == 0;
    };
}

// A failed Build gives an empty array, which cannot equal a body that was really sent, so the
// comparison in members() fails instead of passing by accident.
template<class C> std::function<QByteArray(const Bytes &, int)> Builder()
{
    return [](const Bytes &record, int ch) {
        C converter;
        std::string xml;
        return converter.Build(record.data(), &xml, ch, 0) == 0 ? QByteArray::fromStdString(xml)
                                                                : QByteArray();
    };
}

// The editor is made without a parent, so no other widget deletes it; the tests put it into a
// unique_ptr.
template<class E> std::function<ScheduleRecordEditor *()> Maker()
{
    return [] { return new E(nullptr); };
}

// The order is part of the contract: presetsGoBackEmpty_data() picks entries 2 and 4 by index and
// forms_data() entries 3, 4 and 5. New entries belong at the end, or those indexes must change
// too. Both preset ranges are 512 bytes long, 320 to 832 and 364 to 876, which is 128 fields of 32
// bits.
const Member kMembers[] = {
    { "alarm input", Maker<FormParamIOTime>(), "/cgi/event.cgi?get=alarm_io", "/cgi/event.cgi?set=alarm_io",
      "di", sizeof(NSD_ALARM_IN_CFG_S), 4, 0, 0, Converter<NETSDK::CParamIO>(), Builder<NETSDK::CParamIO>() },
    { "motion", Maker<FormParamMotionTime>(), "/cgi/event.cgi?get=motion", "/cgi/event.cgi?set=motion",
      "motion", sizeof(NSD_MOTION_CFG_S), 404, 0, 0, Converter<NETSDK::CParamMotion>(),
      Builder<NETSDK::CParamMotion>() },
    { "human/vehicle", Maker<FormParamSmartTime>(), "/cgi/ai.cgi?get=perimeter", "/cgi/ai.cgi?set=perimeter",
      "perimeter", sizeof(NSD_PERIMETER_CFG_S), 64, 320, 832, Converter<NETSDK::CParamPerimeter>(),
      Builder<NETSDK::CParamPerimeter>() },
    { "face", Maker<FormParamFaceTime>(), "/cgi/ai.cgi?get=face", "/cgi/ai.cgi?set=face", "face",
      sizeof(NSD_FACE_CFG_S), 280, 0, 0, Converter<NETSDK::CParamFace>(), Builder<NETSDK::CParamFace>() },
    { "intrusion", Maker<FormParamPidTime>(), "/cgi/ai.cgi?get=perimeterintrusion",
      "/cgi/ai.cgi?set=perimeterintrusion", "perimeterintrusion", sizeof(NSD_PERIMETER_INTRUSION_CFG_S), 108,
      364, 876, Converter<NETSDK::CParamPerimeterIntrusion>(), Builder<NETSDK::CParamPerimeterIntrusion>() },
    { "line crossing", Maker<FormParamLcdTime>(), "/cgi/ai.cgi?get=linecrossing",
      "/cgi/ai.cgi?set=linecrossing", "linecrossing", sizeof(NSD_LINE_CROSSING_CFG_S), 108, 0, 0,
      Converter<NETSDK::CParamLineCrossing>(), Builder<NETSDK::CParamLineCrossing>() },
};

// The record of channel ch in an XML text as the member's editor reads it (with its preset).
Bytes Parse(const Member &m, const QByteArray &xml, int ch)
{
    Bytes record(m.size, 0);
    // Must come before the parse: a field missing from the XML then keeps its 0xFF bytes and reads
    // as -1, while a field that is present overwrites them. With equal bounds the fill does
    // nothing.
    std::fill(record.begin() + std::ptrdiff_t(m.presetBegin), record.begin() + std::ptrdiff_t(m.presetEnd),
              0xFF);
    MERZAN::CHXml doc;
    // Any failure empties the record, so callers must check for that before they use Week() or an
    // offset.
    if (!doc.Parse(xml.constData(), 1) || !m.parse(&doc, &record, ch))
        record.clear();
    return record;
}

// The reference points into the record's own bytes. The record must not be empty, and the
// reference is void once the vector is resized or destroyed.
const NSD_WEEK_SCHEDULE_S &Week(const Member &m, const Bytes &record)
{
    return *reinterpret_cast<const NSD_WEEK_SCHEDULE_S *>(record.data() + m.scheduleOffset);
}

// Segment id of a record element set to one span.
void SetSpan(TiXmlElement *record, int id, int beginDay, int endDay, int beginHour, int beginMinute,
             int endHour)
{
    // Changes the segments that are already there and adds none, so an id that the record lacks
    // changes nothing. The on attribute stays as it was.
    for (TiXmlElement *s = record->FirstChildElement("segment"); s; s = s->NextSiblingElement("segment")) {
        if (QByteArray(s->Attribute("id")) != QByteArray::number(id))
            continue;
        s->SetAttribute("begin_day", beginDay);
        s->SetAttribute("end_day", endDay);
        s->SetAttribute("begin_hour", beginHour);
        s->SetAttribute("begin_minute", beginMinute);
        s->SetAttribute("end_hour", endHour);
        // Ends are always full hours; an end hour of 24 gives 24:00, the end of the day.
        s->SetAttribute("end_minute", 0);
    }
}

// Sunday first, like the rows. The short names are also parts of widget names, in Edit() and for
// the "~" labels in forms().
const char *const kDays[] = { "sun", "mon", "tue", "wed", "thu", "fri", "sat" };

// Row 1 with start true looks up "timeEdit_monStart", with start false "timeEdit_monEnd".
QTimeEdit *Edit(QWidget *editor, int row, bool start)
{
    return PageWidget<QTimeEdit>(
        editor, qPrintable(QStringLiteral("timeEdit_%1%2").arg(kDays[row], start ? "Start" : "End")));
}

// The same text for each of the seven rows.
QStringList EveryDay(const QString &text)
{
    QStringList rows;
    for (int row = 0; row < 7; ++row)
        rows << text;
    return rows;
}

// The rows as "hh:mm-hh:mm", Sunday first.
QStringList Rows(QWidget *editor)
{
    QStringList rows;
    for (int row = 0; row < 7; ++row)
        rows << Edit(editor, row, true)->time().toString("hh:mm") + "-"
                + Edit(editor, row, false)->time().toString("hh:mm");
    return rows;
}

// Sets the times from code, without a load, so a test can put known values in the rows and see
// later whether the editor changed them.
void SetRows(QWidget *editor, const QTime &start, const QTime &end)
{
    for (int row = 0; row < 7; ++row) {
        Edit(editor, row, true)->setTime(start);
        Edit(editor, row, false)->setTime(end);
    }
}

// click() runs the connected slots before it returns, which is why the tests read the tip and the
// camera logs straight after it.
void Click(QWidget *editor, const char *name)
{
    PageWidget<QAbstractButton>(editor, name)->click();
}

QString Tip(QWidget *editor)
{
    return PageWidget<QLabel>(editor, "label_tipMessage")->text();
}

// The editor shown for a camera and channel, loaded.
bool Open(ScheduleRecordEditor *editor, const QString &mac, int channel)
{
    // A read that fails never makes IsLoaded() true, so tests of failed reads call show() and
    // SetMacChannel() themselves and wait for something else.
    editor->show();
    editor->SetMacChannel(mac, channel);
    return WaitFor([editor] { return editor->IsLoaded(); });
}

// "id:begin_day-end_day" of every segment element of a written body.
QStringList SegmentDays(const QByteArray &body)
{
    QStringList days;
    // Matches segments with on='1' and the attributes in this order and quoting. Segments that are
    // off are left out, so a comparison with kSevenDays also shows that no eighth segment is on.
    const QRegularExpression re("<segment id='(\\d+)' on='1' begin_day='(\\d+)' end_day='(\\d+)'");
    auto it = re.globalMatch(QString::fromUtf8(body));
    while (it.hasNext()) {
        const auto match = it.next();
        days << match.captured(1) + ":" + match.captured(2) + "-" + match.captured(3);
    }
    return days;
}

// Translates "Full-time" in the context of the face editor only.
class FaceFullTime : public QTranslator
{
public:
    // The base class counts as empty as long as no translation file is loaded, and this translator
    // loads none.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means no translation here, and Qt falls back to the source text.
        return qstrcmp(context, "FormParamFaceTime") == 0 && qstrcmp(source, "Full-time") == 0
            ? QStringLiteral("FACE-FULL")
            : QString();
    }
};

// Sunday, row 0, is stored as day 7; the other six rows have the same number as segment and day.
const QStringList kSevenDays = { "0:7-7", "1:1-1", "2:2-2", "3:3-3", "4:4-4", "5:5-5", "6:6-6" };

} // namespace

class ScheduleEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    // The index goes through the test data instead of the Member itself, which would need a
    // metatype.
    void members_data()
    {
        QTest::addColumn<int>("member");
        for (int i = 0; i < int(std::size(kMembers)); ++i)
            QTest::newRow(kMembers[i].name) << i;
    }

    // A load shows the camera's week; Save sends the same body to both ticked cameras: seven
    // one-day segments from the rows and every other field as the camera sent it.
    void members()
    {
        QFETCH(int, member);
        const Member &m = kMembers[member];
        PageFleet fleet;
        QVERIFY(fleet.StartPair());
        // Done before the editor opens, and on camera 0 alone: Monday becomes 08:00-18:00 and
        // Wednesday 22:30-24:00. The second camera keeps its own week, so equal bodies later show
        // that the save came from the rows and not from each camera's own record.
        fleet.Camera(0).params().editElement(m.get, m.element, [](TiXmlElement *record) {
            SetSpan(record, 1, 1, 1, 8, 0, 18);
            SetSpan(record, 3, 3, 3, 22, 30, 24);
        });
        QByteArray answer;
        // Reads the answer after the edit, as the editor will get it. This is the baseline for all
        // the fields that the save must leave alone.
        QVERIFY(fleet.Camera(0).params().read(m.get, &answer));
        const Bytes loaded = Parse(m, answer, 0);
        QVERIFY(!loaded.empty());

        std::unique_ptr<ScheduleRecordEditor> editor(m.make());
        QVERIFY(Open(editor.get(), fleet.Mac(0), 0));
        QCOMPARE(Rows(editor.get()),
                 QStringList({ "00:00-23:59", "08:00-18:00", "00:00-23:59", "22:30-23:59", "00:00-23:59",
                               "00:00-23:59", "00:00-23:59" }));
        // One load costs exactly one read of the record.
        QCOMPARE(fleet.Camera(0).log().http(m.get).size(), 1);

        // 17:59 is chosen for the rounding: an end minute of 59 is stored as the next full hour,
        // 18:00, as the last checks show.
        Edit(editor.get(), 2, true)->setTime(QTime(9, 15));
        Edit(editor.get(), 2, false)->setTime(QTime(17, 59));
        Click(editor.get(), "pushButton_save");
        QCOMPARE(Tip(editor.get()), QString("Configuration success!"));

        QByteArray body;
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> sets = fleet.Camera(camera).log().http(m.set);
            // Checked before first() is used, which needs a list that is not empty; it also shows
            // that Save writes once per camera.
            QCOMPARE(sets.size(), 1);
            QCOMPARE(WrittenAttribute(sets.first(), "ch"), QString("0"));
            // Camera 0's body is the reference that camera 1's must match byte for byte.
            if (camera == 0)
                body = sets.first().data;
            QCOMPARE(sets.first().data, body);
        }
        QCOMPARE(SegmentDays(body), kSevenDays);
        // The body is what the converter builds from the loaded record with the new week.
        const Bytes sent = Parse(m, body, 0);
        QVERIFY(!sent.empty());
        // Just the week is copied over the loaded record before it is built again. If the editor
        // had lost or changed any other field, the two texts would differ.
        Bytes expected = loaded;
        std::memcpy(expected.data() + m.scheduleOffset, &Week(m, sent), sizeof(NSD_WEEK_SCHEDULE_S));
        QCOMPARE(body, m.build(expected, 0));
        // Row and segment numbers agree, so Tuesday, row 2, is segment 2.
        const NSD_SEGMENT_S &tuesday = Week(m, sent).segment[2];
        using NETSDK::SegmentField;
        QCOMPARE(NETSDK::SegmentGet(tuesday, SegmentField::BeginHour), 9u);
        QCOMPARE(NETSDK::SegmentGet(tuesday, SegmentField::BeginMinute), 15u);
        QCOMPARE(NETSDK::SegmentGet(tuesday, SegmentField::EndHour), 18u);
        QCOMPARE(NETSDK::SegmentGet(tuesday, SegmentField::EndMinute), 0u);
    }

    // The alarm-input editor opened for input 1 reads and writes channel 1.
    void alarmInputChannel()
    {
        const char kGet[] = "/cgi/event.cgi?get=alarm_io";
        const char kSet[] = "/cgi/event.cgi?set=alarm_io";
        // Builds the record of one input; the two inputs differ in channel and segments alone, so
        // the rows tell which one was read.
        const auto input = [](int ch, const QByteArray &segments) {
            return "<di ch=\"" + QByteArray::number(ch) + "\" type=\"1\" on=\"1\" persistent=\"30000\">\n"
                + Links({ 0, -1, -1, -1, -1, -1, -1, -1 }) + segments + "</di>\n";
        };
        PageFleet fleet;
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) {
            // The camera needs two inputs for channel 1 to exist. Input 0 has a span on Monday and
            // input 1 one on Tuesday, 06:00 to 20:00.
            config.alarmInCount = 2;
            config.fixtureBodies[kGet]
                = Document(input(0, Segment(0, 1, 1, 2)) + input(1, Segment(0, 2, 6, 20)));
        }));
        FormParamIOTime editor(nullptr);
        QVERIFY(Open(&editor, fleet.Mac(0), 1));
        QCOMPARE(editor.Channel(), 1);
        QCOMPARE(Rows(&editor)[2], QString("06:00-20:00"));
        // Monday at 00:00 shows that input 0's span, 01:00 to 02:00, did not get into the rows.
        QCOMPARE(Rows(&editor)[1], QString("00:00-00:00"));
        Click(&editor, "pushButton_save");
        for (int camera : { 0, 1 }) {
            const SimLogEntry set = fleet.Camera(camera).log().http(kSet).last();
            QVERIFY(set.data.contains("<di ch='1'"));
            // Input 0 must not be in the body at all, or the save would also write the channel
            // that was not opened.
            QVERIFY(!set.data.contains("<di ch='0'"));
            QCOMPARE(SegmentDays(set.data), kSevenDays);
        }
    }

    // Polygons and rule fields the answer leaves out go back as -1.
    void presetsGoBackEmpty_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("firstEmpty"); // offset of the first 32-bit field that must read -1
        // The answer has point 0 of polygon 0, so the first field that must read -1 lies one
        // NSD_POINT_S after the start of the polygons.
        QTest::newRow("human/vehicle polygons")
            << 2
            << Document("<perimeter ch=\"0\" on=\"1\" sensitivity=\"50\">\n"
                        "<polygon id=\"0\"><point id=\"0\" x=\"10\" y=\"20\" /></polygon>\n"
                        + Segment(0, 7, 0, 24) + "</perimeter>\n")
            << int(offsetof(NSD_PERIMETER_CFG_S, polygon) + sizeof(NSD_POINT_S));
        // This answer has no polygon at all, so the check begins at the polygons' first byte and
        // runs on through the rule fields behind them.
        QTest::newRow("intrusion rules") << 4
                                         << Document("<perimeterintrusion ch=\"0\" on=\"1\">\n"
                                                     + Segment(0, 7, 0, 24) + "</perimeterintrusion>\n")
                                         << int(offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon));
    }
    void presetsGoBackEmpty()
    {
        QFETCH(int, member);
        QFETCH(QByteArray, answer);
        QFETCH(int, firstEmpty);
        const Member &m = kMembers[member];
        PageFleet fleet;
        // The answer replaces the camera's own for this read, so exactly the fields named in the
        // table are missing.
        QVERIFY(
            fleet.Start({ 0 }, [&](int, SimCameraConfig &config) { config.fixtureBodies[m.get] = answer; }));
        std::unique_ptr<ScheduleRecordEditor> editor(m.make());
        QVERIFY(Open(editor.get(), fleet.Mac(0), 0));
        Click(editor.get(), "pushButton_save");
        // Parse() presets the same bytes, so a field passes whether the body carries -1 or leaves
        // it out. What fails is a field sent with another value, such as 0.
        const Bytes sent = Parse(m, fleet.Camera(0).log().http(m.set).last().data, 0);
        QVERIFY(!sent.empty());
        // Steps through the rest of the preset range in 32-bit fields. The value is copied out
        // with memcpy, which needs no alignment, and a failure prints the byte offset.
        for (size_t at = size_t(firstEmpty); at < m.presetEnd; at += 4) {
            int32_t value = 0;
            std::memcpy(&value, sent.data() + at, sizeof value);
            QVERIFY2(value == -1, qPrintable(QString::number(at)));
        }
    }

    // The face editor reads and writes the kind its own camera supports, the same to every ticked
    // camera: one without "faceex" fails and is listed.
    void faceKind()
    {
        const char kFace[] = "/cgi/ai.cgi?get=face";
        const char kFaceEx[] = "/cgi/ai.cgi?get=faceex";
        const char kFaceSet[] = "/cgi/ai.cgi?set=face";
        const char kFaceExSet[] = "/cgi/ai.cgi?set=faceex";
        PageFleet fleet;
        // The extra fixtures go to camera 0 alone, which makes it the one that supports "faceex".
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            if (position == 0)
                config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
        }));
        // Checks the setup first: with two cameras of the same kind, the rest of the test would
        // prove nothing.
        QVERIFY(fleet.Device(0)->SupportsFaceEx());
        QVERIFY(!fleet.Device(1)->SupportsFaceEx());
        // Start has already talked to the cameras, so the logs and the probe are emptied to let
        // the counts below begin at zero.
        for (int camera : { 0, 1 })
            fleet.Camera(camera).log().clear();
        fleet.probe.Take();

        {
            FormParamFaceTime editor(nullptr);
            // Before a load the kind is NSD_PARAM_FACE; the camera's abilities decide it when the
            // record is read.
            QCOMPARE(editor.Kind(), int(NSD_PARAM_FACE));
            QVERIFY(Open(&editor, fleet.Mac(0), 0));
            QCOMPARE(editor.Kind(), int(NSD_PARAM_FACEEX));
            Click(&editor, "pushButton_save");
            // One failing camera is enough for the failure tip, even though camera 0 was written
            // as well.
            QCOMPARE(Tip(&editor), QString("Configuration failure!"));
            QCOMPARE(fleet.Camera(0).log().http(kFaceEx).size(), 1);
            QCOMPARE(fleet.Camera(0).log().http(kFace).size(), 0);
            QCOMPARE(fleet.Camera(0).log().http(kFaceExSet).size(), 1);
            // Camera 1 gets the same "faceex" write although it cannot take it: Save does not fall
            // back to "face" for a single camera.
            QCOMPARE(fleet.Camera(1).log().http(kFaceExSet).size(), 1);
            for (int camera : { 0, 1 })
                QCOMPARE(fleet.Camera(camera).log().http(kFaceSet).size(), 0);
            // Waits, because the status may come after the click has returned. Camera 1 is listed
            // and camera 0 is not.
            QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                         QStringList({ "ShowConfigureStatus 1 " + fleet.Mac(1) }));
        }
        for (int camera : { 0, 1 })
            fleet.Camera(camera).log().clear();
        // The second half takes the other side: camera 1 is current and lacks "faceex", so read
        // and write both use "face" and the save succeeds.
        fleet.MakeCurrent(1);
        FormParamFaceTime editor(nullptr);
        QVERIFY(Open(&editor, fleet.Mac(1), 0));
        QCOMPARE(editor.Kind(), int(NSD_PARAM_FACE));
        Click(&editor, "pushButton_save");
        QCOMPARE(Tip(&editor), QString("Configuration success!"));
        QCOMPARE(fleet.Camera(1).log().http(kFace).size(), 1);
        QCOMPARE(fleet.Camera(1).log().http(kFaceSet).size(), 1);
        QCOMPARE(fleet.Camera(1).log().http(kFaceEx).size(), 0);
        QCOMPARE(fleet.Camera(1).log().http(kFaceExSet).size(), 0);
    }

    // The boxes and refusals: nothing ticked, a failed read (rows kept), a save after it or after
    // a Refresh that found the camera logged out.
    void messagesAndRefusals()
    {
        const char kGet[] = "/cgi/event.cgi?get=motion";
        const char kSet[] = "/cgi/event.cgi?set=motion";
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        // The other password keeps this camera logged out. Add returns its position, which Mac()
        // takes later.
        const int offline = fleet.Add(1, [](SimCameraConfig &config) { config.password = "other"; });
        // Has to exist before the first box opens, so that boxes are recorded and do not stop the
        // test waiting for a user.
        MessageBoxRecorder boxes;

        FormParamMotionTime editor(nullptr);
        QVERIFY(Open(&editor, fleet.Mac(0), 0));
        // The editor is loaded at this point, so the missing tick is the one reason for the
        // refusal.
        DeviceToolsApp::SetAllChecked(false);
        Click(&editor, "pushButton_save");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
        // Camera 0 is made current again, so the refusals below come from the state of the load
        // and not from an empty selection.
        fleet.MakeCurrent(0);

        // A failed read: the box, the rows as they were, Save refused.
        boxes.clear();
        FormParamMotionTime failed(nullptr);
        // Times that no fixture supplies here: if the failed read cleared or filled the rows, the
        // text would change.
        SetRows(&failed, QTime(5, 0), QTime(6, 0));
        fleet.Camera(0).setFault(kGet, *SimFault::parse("close"));
        // Open() would wait in vain for IsLoaded(), so the steps are made here and the message box
        // is what the test waits for.
        failed.show();
        failed.SetMacChannel(fleet.Mac(0), 0);
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(Rows(&failed), EveryDay("05:00-06:00"));
        // The refusal is a red tip, and nothing is written: saving without a loaded record would
        // send fields that never came from the camera.
        Click(&failed, "pushButton_save");
        QCOMPARE(Tip(&failed), QString("Failed to get parameters!"));
        QCOMPARE(PageWidget<QLabel>(&failed, "label_tipMessage")->styleSheet(),
                 QString("#label_tipMessage{color:rgb(255,0,0);}"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
        // The next editor has to load from the same camera, so the fault must be gone by then.
        fleet.Camera(0).clearFaults();

        // A Refresh that finds the camera logged out makes the earlier load void.
        boxes.clear();
        FormParamMotionTime other(nullptr);
        QVERIFY(Open(&other, fleet.Mac(0), 0));
        // Loaded from camera 0, then pointed at the camera that is logged out. Without Refresh
        // dropping the first load, Save could send camera 0's record under the other camera's
        // address.
        other.SetMac(fleet.Mac(offline));
        Click(&other, "pushButton_refresh");
        QVERIFY(!other.IsLoaded());
        Click(&other, "pushButton_save");
        QCOMPARE(Tip(&other), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
        // This way of failing shows a tip and no box, unlike the failed read above.
        QCOMPARE(boxes.count(), 0);
    }

    // Spans the rows cannot show: Save asks first; No sends nothing, Yes the seven rows.
    void hiddenSpansAsk_data()
    {
        QTest::addColumn<QByteArray>("segments");
        // The helper makes spans of one day, so the end day is changed in the text: Monday's span
        // becomes Monday to Tuesday.
        QTest::newRow("a span over two days")
            << Segment(0, 7, 0, 24) + Segment(1, 1, 8, 18).replace("end_day=\"1\"", "end_day=\"2\"");
        // Both spans are on day 5 in segments 0 and 1; the single Friday row can hold one of them.
        QTest::newRow("two spans on Friday") << Segment(0, 5, 6, 9) + Segment(1, 5, 17, 20);
    }
    void hiddenSpansAsk()
    {
        QFETCH(QByteArray, segments);
        const char kGet[] = "/cgi/event.cgi?get=motion";
        const char kSet[] = "/cgi/event.cgi?set=motion";
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet]
                = Document("<motion ch=\"0\" on=\"1\" sensitivity=\"50\" threshold=\"10\">\n"
                           + Links(NoLinks()) + segments + "</motion>\n");
        }));
        MessageBoxRecorder boxes;
        FormParamMotionTime editor(nullptr);
        QVERIFY(Open(&editor, fleet.Mac(0), 0));
        // One scripted answer, used up by the first Save, where 1 is No. The second Save finds the
        // list empty and goes through.
        boxes.answers = { 1 };
        Click(&editor, "pushButton_save");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().type, 3);
        QCOMPARE(boxes.last().title, QString("Warning"));
        QCOMPARE(boxes.last().text,
                 QString("The camera's schedule has time spans that this window cannot show. "
                         "Saving replaces them with the spans shown. Continue?"));
        // No ends the save before anything is sent, and the loaded week stays as it was, so the
        // next Save asks again.
        QCOMPARE(fleet.Writes(0, kSet), 0);
        Click(&editor, "pushButton_save");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(SegmentDays(fleet.Camera(0).log().http(kSet).last().data), kSevenDays);
        // Needs the editor to take over the week it has just sent; with the week from the load it
        // would go on asking.
        Click(&editor, "pushButton_save"); // what was saved shows in the rows: no question
        QCOMPARE(boxes.count(), 2);
    }

    // The three detector forms: names and classes, design sizes, spacer, texts.
    void forms_data()
    {
        // Indexes into kMembers: 3, 4 and 5 are the face, intrusion and line crossing editors.
        QTest::addColumn<int>("member");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("spacer");
        QTest::newRow("face") << 3 << QSize(764, 467) << 135;
        QTest::newRow("intrusion") << 4 << QSize(704, 636) << 304;
        QTest::newRow("line crossing") << 5 << QSize(795, 613) << 281;
    }
    void forms()
    {
        QFETCH(int, member);
        QFETCH(QSize, size);
        QFETCH(int, spacer);
        // The form is checked as constructed, without a camera and without being shown, so sizes
        // and times are those from before any load.
        std::unique_ptr<QWidget> editor(kMembers[member].make());
        QCOMPARE(editor->size(), size);
        QCOMPARE(editor->windowTitle(), QString("Form"));
        // The object name equals the class name, which the style sheet or a lookup by name can
        // rely on.
        QCOMPARE(editor->objectName(), QString(editor->metaObject()->className()));
        // The lookup needs the exact object names, so "labe_sunday" has to be written here as it
        // is on the form.
        const char *const labels[] = { "labe_sunday",    "label_monday", "label_tuesday", "label_wednesday",
                                       "label_thursday", "label_friday", "label_saturday" };
        const char *const texts[]
            = { "Sunday:", "Monday:", "Tuesday:", "Wednesday:", "Thursday:", "Friday:", "Saturday:" };
        auto *group = PageWidget<QGroupBox>(editor.get(), "groupBox");
        QCOMPARE(group->title(), QString("Alarm Time"));
        for (int row = 0; row < 7; ++row) {
            auto *label = PageWidget<QLabel>(group, labels[row]);
            QCOMPARE(label->text(), QString(texts[row]));
            QCOMPARE(label->minimumWidth(), 100);
            // These are the separators between start and end, "label_mon" for example, and not the
            // day names such as "label_monday".
            QCOMPARE(PageWidget<QLabel>(group, qPrintable(QString("label_") + kDays[row]))->text(),
                     QString("~"));
            for (bool start : { true, false }) {
                QTimeEdit *edit = Edit(group, row, start);
                // The lookup starts at the group box, and this check adds that the edit is its
                // direct child.
                QCOMPARE(edit->parentWidget(), group);
                // A fixed locale keeps the time display the same whatever the system's language
                // is.
                QCOMPARE(edit->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
                QCOMPARE(edit->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
                QCOMPARE(edit->time(), QTime(0, 0));
                QCOMPARE(edit->minimumTime(), QTime(0, 0));
            }
        }
        auto *fullTime = PageWidget<QCheckBox>(editor.get(), "checkBox_fullTime");
        QCOMPARE(fullTime->text(), QString("Full-time"));
        QVERIFY(!fullTime->isChecked());
        QCOMPARE(PageWidget<QPushButton>(editor.get(), "pushButton_save")->text(), QString("Save"));
        QCOMPARE(PageWidget<QPushButton>(editor.get(), "pushButton_refresh")->text(), QString("Refresh"));
        QCOMPARE(PageWidget<QPushButton>(editor.get(), "pushButton_save")->parentWidget()->objectName(),
                 QString("widget"));
        QCOMPARE(PageWidget<QLabel>(editor.get(), "label")->minimumWidth(), 60);
        auto *tip = PageWidget<QLabel>(editor.get(), "label_tipMessage");
        QCOMPARE(tip->minimumSize(), QSize(200, 20));
        QVERIFY(tip->wordWrap());
        QVERIFY(tip->text().isEmpty());
        // The cast gives null for any other kind of layout, so it is checked before the grid is
        // used.
        auto *grid = qobject_cast<QGridLayout *>(editor->layout());
        QVERIFY(grid);
        // The spacer must be the last item in the grid; spacerItem() gives null for a widget or a
        // nested layout.
        QSpacerItem *bottom = grid->itemAt(grid->count() - 1)->spacerItem();
        QVERIFY(bottom);
        // The width is the same for the three forms; the height comes from the table.
        QCOMPARE(bottom->sizeHint(), QSize(20, spacer));
    }

    // Full-time from code runs nothing; the user's click sets every row; Refresh clears the rows
    // and the box and reads again; the tip is cleared 2000 ms later.
    void fullTimeRefreshAndTip()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        FormParamLcdTime editor(nullptr);
        QVERIFY(Open(&editor, fleet.Mac(0), 0));
        auto *box = PageWidget<QCheckBox>(&editor, "checkBox_fullTime");
        SetRows(&editor, QTime(5, 0), QTime(6, 0));
        // setChecked() does not emit clicked(), so the rows must not move. A handler tied to the
        // state change would fill them here.
        box->setChecked(true);
        QCOMPARE(Rows(&editor), EveryDay("05:00-06:00"));
        // Back to unticked, so that the mouse click that follows ticks the box.
        box->setChecked(false);
        // A real click: ticking sets all rows to 00:00-23:59, and the second click, which unticks,
        // sets them to 00:00-00:00.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(Rows(&editor), EveryDay("00:00-23:59"));
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(Rows(&editor), EveryDay("00:00-00:00"));

        // The camera's week now leaves Monday out: Refresh shows it at 00:00.
        fleet.Camera(0).params().editElement(
            "/cgi/ai.cgi?get=linecrossing", "linecrossing",
            [](TiXmlElement *record) { SetSpan(record, 1, 0, 0, 8, 0, 18); });
        // Rows and box are put out of step with the camera on purpose. Day 0 fills no row, so if
        // Refresh did not clear the rows first, Monday would still show 05:00-06:00.
        SetRows(&editor, QTime(5, 0), QTime(6, 0));
        box->setChecked(true);
        // Counted just before the click, so the check is for one more read, however many came
        // earlier.
        const int reads = fleet.Camera(0).log().http("/cgi/ai.cgi?get=linecrossing").size();
        Click(&editor, "pushButton_refresh");
        QVERIFY(!box->isChecked());
        QCOMPARE(fleet.Camera(0).log().http("/cgi/ai.cgi?get=linecrossing").size(), reads + 1);
        QCOMPARE(Rows(&editor),
                 QStringList({ "00:00-23:59", "00:00-00:00", "00:00-23:59", "00:00-23:59", "00:00-23:59",
                               "00:00-23:59", "00:00-23:59" }));

        // The save after a Refresh works, so the second read counts as a load like the first.
        Click(&editor, "pushButton_save");
        QCOMPARE(Tip(&editor), QString("Configuration success!"));
        QCOMPARE(PageWidget<QLabel>(&editor, "label_tipMessage")->styleSheet(),
                 QString("#label_tipMessage{color:rgb(0,170,255);}"));
        // The tip goes by a timer, so the test waits for it, with 4000 ms as twice the expected
        // delay to leave room on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(Tip(&editor).isEmpty(), 4000);
    }

    // Each editor's texts translate in its own class's context.
    void translationContext()
    {
        FaceFullTime translator;
        // Installed before the editors are made, because the texts checked below are set while
        // they are constructed.
        QCoreApplication::installTranslator(&translator);
        FormParamFaceTime face(nullptr);
        FormParamPidTime pid(nullptr);
        // Removed before the checks, so that a failing check, which returns at once, cannot leave
        // the translator installed.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(PageWidget<QCheckBox>(&face, "checkBox_fullTime")->text(), QString("FACE-FULL"));
        // Same source text in another class: it stays English, so the context is the editor's own
        // class and not one shared by the family.
        QCOMPARE(PageWidget<QCheckBox>(&pid, "checkBox_fullTime")->text(), QString("Full-time"));
    }
};

// Widgets, timers and mouse events need an application object, which this macro creates before it
// runs the tests.
QTEST_MAIN(ScheduleEditorsTest)
#include "schedule_editors_test.moc"
