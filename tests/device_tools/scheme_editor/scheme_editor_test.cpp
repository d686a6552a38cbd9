// The arming-scheme editor against simulated cameras: the edited scheme alone goes out with
// segments and the cameras keep the other weeks; the action table and its link entries (rows of
// valid actions only, entries kept as loaded, an untick clearing every entry of the action); a
// name filling its field; Full-time; an index out of range; and the full eight-week record.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/eventtable.h"
#include "device_tools/pages/event/formparamscheduletime.h"

#include "device_protocol/paramkindtable.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

using namespace eventfixtures;
using NETSDK::SegmentField;
using NETSDK::SegmentGet;

namespace {

const char kGet[] = "/cgi/event.cgi?get=scheme";
const char kSet[] = "/cgi/event.cgi?set=scheme";

// A scheme element with its links and segments.
QByteArray Scheme(int ch, const QVector<int> &links, const QByteArray &segments = QByteArray())
{
    return "<scheme ch=\"" + QByteArray::number(ch) + "\" on=\"" + QByteArray::number(ch % 2)
        + "\" name=\"plan" + QByteArray::number(ch) + "\" type=\"" + QByteArray::number(ch % 3) + "\">\n"
        + Links(links) + segments + "</scheme>\n";
}

// Seven switched-on one-day segments, day d from h to h + 1 + d hours.
QByteArray Week(int h)
{
    QByteArray segments;
    for (int id = 0; id < 7; ++id)
        segments += Segment(id, id == 0 ? 7 : id, h, h + 1 + id);
    return segments;
}

// Eight schemes, each with its own week.
QByteArray EightWeeks()
{
    QByteArray schemes;
    for (int ch = 0; ch < 8; ++ch)
        schemes += Scheme(ch, NoLinks(), Week(ch));
    return Document(schemes);
}

NSD_SCHEME_CFG_S Record(const QByteArray &xml)
{
    NSD_SCHEME_CFG_S record {};
    if (!Parsed<NETSDK::CParamScheme>(xml, 0, &record))
        qFatal("scheme record does not parse");
    return record;
}

NSD_SCHEME_CFG_S Stored(SimCamera &camera)
{
    QByteArray body;
    camera.params().read(kGet, &body);
    return Record(body);
}

int SegmentsOn(const NSD_SCHEME_S &scheme)
{
    int on = 0;
    for (const NSD_SEGMENT_S &segment : scheme.schedule.segment)
        on += int(SegmentGet(segment, SegmentField::On));
    return on;
}

QVector<int> LinksOf(const NSD_SCHEME_S &scheme)
{
    return QVector<int>(std::begin(scheme.link.index), std::end(scheme.link.index));
}

struct Editor
{
    // Opened as the arming-scheme page opens it, loaded when the index is in range.
    Editor(const QString &mac, int index)
    {
        editor.show();
        editor.SetSchemeIndex(index);
        editor.SetMac(mac);
    }
    bool Loaded()
    {
        return WaitFor([this] { return editor.IsLoaded(); });
    }
    QTableView *Table() { return PageWidget<QTableView>(&editor, "tableView"); }
    QStringList Names()
    {
        QStringList names;
        for (int row = 0; row < Table()->model()->rowCount(); ++row)
            names << Table()->model()->index(row, 0).data().toString();
        return names;
    }
    QCheckBox *Box(int row)
    {
        return qobject_cast<QCheckBox *>(Table()->indexWidget(Table()->model()->index(row, 1)));
    }
    QTimeEdit *Edit(const char *name) { return PageWidget<QTimeEdit>(&editor, name); }
    void Click(const char *name) { PageWidget<QAbstractButton>(&editor, name)->click(); }
    QString Tip() { return PageWidget<QLabel>(&editor, "label_tipMessage")->text(); }

    FormParamScheduleTime editor { nullptr };
};

const QByteArray kTwoActions = Actions({ { 0, 1, "snap" }, { 3, 4, "relay" } });

} // namespace

class SchemeEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // Scheme 2 edited: eight schemes go to both cameras, segments in scheme 2 only, its links as
    // ticked, the others as loaded; the cameras keep the seven other weeks.
    void editsOneScheme()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair([](SimCameraConfig &config) {
            config.fixtureBodies[kGet] = EightWeeks();
            config.fixtureBodies[kActionGet] = kTwoActions;
        }));
        const NSD_SCHEME_CFG_S before = Stored(fleet.Camera(0));
        Editor e(fleet.Mac(0), 2);
        QVERIFY(e.Loaded());
        QCOMPARE(e.Edit("timeEdit_sunStart")->time(), QTime(2, 0));
        QCOMPARE(e.Edit("timeEdit_sunEnd")->time(), QTime(3, 0));
        QCOMPARE(e.Edit("timeEdit_satEnd")->time(), QTime(9, 0));
        auto *model = qobject_cast<QStandardItemModel *>(e.Table()->model());
        QCOMPARE(model->horizontalHeaderItem(0)->text(), QString("Action Name"));
        QCOMPARE(model->horizontalHeaderItem(1)->text(), QString("Status"));
        QCOMPARE(e.Names(), QStringList({ "snap", "relay" }));
        QCOMPARE(e.Box(1)->property("id").toInt(), 3);
        QVERIFY(!e.Box(0)->isChecked() && !e.Box(1)->isChecked());

        e.Edit("timeEdit_monStart")->setTime(QTime(7, 30));
        e.Box(1)->setChecked(true);
        e.Click("pushButton_save");
        QCOMPARE(e.Tip(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> sets = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(sets.size(), 1);
            QCOMPARE(sets.first().data.count("<scheme "), 8);
            QCOMPARE(sets.first().data.count("<segment "), 7);
            const NSD_SCHEME_CFG_S sent = Record(sets.first().data);
            for (int ch = 0; ch < 8; ++ch) {
                const NSD_SCHEME_S &s = sent.scheme[ch];
                QCOMPARE(SegmentsOn(s), ch == 2 ? 7 : 0);
                QCOMPARE(QByteArray(s.name), QByteArray(before.scheme[ch].name));
                QCOMPARE(int(s.on), int(before.scheme[ch].on));
                QCOMPARE(int(s.type), int(before.scheme[ch].type));
                QCOMPARE(LinksOf(s), ch == 2 ? QVector<int>({ -1, -1, -1, 3, -1, -1, -1, -1 }) : NoLinks());
            }
            const NSD_SEGMENT_S &monday = sent.scheme[2].schedule.segment[1];
            QCOMPARE(SegmentGet(monday, SegmentField::BeginHour), 7u);
            QCOMPARE(SegmentGet(monday, SegmentField::BeginMinute), 30u);

            const NSD_SCHEME_CFG_S after = Stored(fleet.Camera(camera));
            for (int ch = 0; ch < 8; ++ch) {
                if (ch != 2) {
                    QVERIFY2(std::memcmp(&after.scheme[ch].schedule, &before.scheme[ch].schedule,
                                         sizeof before.scheme[ch].schedule)
                                 == 0,
                             qPrintable(QString::number(ch)));
                }
            }
            QCOMPARE(std::memcmp(&after.scheme[2].schedule, &sent.scheme[2].schedule,
                                 sizeof sent.scheme[2].schedule),
                     0);
        }
    }

    // Link entries: a linked action that is not valid has no row and keeps its entry; an action
    // held at another position shows ticked and an untouched save sends the list as loaded; an
    // untick clears every entry of the action.
    void linkEntries_data()
    {
        QTest::addColumn<QVector<int>>("loaded");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QVector<int>>("sent");
        QTest::newRow("3 at position 5, untouched") << QVector<int> { -1, -1, 2, -1, -1, 3, -1, -1 } << false
                                                    << QVector<int> { -1, -1, 2, -1, -1, 3, -1, -1 };
        QTest::newRow("3 at positions 3 and 5, unticked")
            << QVector<int> { 0, -1, 2, 3, -1, 3, -1, -1 } << true
            << QVector<int> { 0, -1, 2, -1, -1, -1, -1, -1 };
    }
    void linkEntries()
    {
        QFETCH(QVector<int>, loaded);
        QFETCH(bool, untick);
        QFETCH(QVector<int>, sent);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = Document(Scheme(0, loaded, Week(1)));
            config.fixtureBodies[kActionGet] = kTwoActions; // action 2 is not valid
        }));
        Editor e(fleet.Mac(0), 0);
        QVERIFY(e.Loaded());
        QCOMPARE(e.Names(), QStringList({ "snap", "relay" }));
        QCOMPARE(e.Box(0)->isChecked(), loaded.contains(0));
        QVERIFY(e.Box(1)->isChecked());
        if (untick)
            e.Box(1)->setChecked(false);
        e.Click("pushButton_save");
        QCOMPARE(LinksOf(Record(fleet.Camera(0).log().http(kSet).last().data).scheme[0]), sent);
        e.Click("pushButton_refresh");
        QVERIFY(e.editor.IsLoaded());
        QCOMPARE(e.Box(1)->isChecked(), !untick);
    }

    // Names are read to the first zero byte or the end of their field: one that fills its 16
    // bytes is shown whole and nothing after it (the converter itself keeps at most 15).
    void actionNames()
    {
        NSD_ACTION_CFG_S actions {};
        std::memset(&actions, 'x', sizeof actions);
        actions.action[1].valid = 1;
        std::memcpy(actions.action[1].action_name, "ABCDEFGHIJKLMNOP", 16);
        actions.action[2].valid = 1;
        std::memcpy(actions.action[2].action_name, "short", 6);
        actions.action[5].valid = 0;
        QTableView view;
        QStandardItemModel model;
        const auto valid = [](const NSD_ACTION_S &action) { return action.valid == 1; };
        const QList<QCheckBox *> boxes = EventTable::FillActions(
            &view, &model, actions, valid, [](int action) { return action == 2; }, &view);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QString("ABCDEFGHIJKLMNOP"));
        QCOMPARE(model.index(1, 0).data().toString(), QString("short"));
        QCOMPARE(boxes[0]->property("id").toInt(), 1);
        QVERIFY(!boxes[0]->isChecked() && boxes[1]->isChecked());

        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.fixtureBodies[kActionGet] = Actions({ { 1, 1, "ABCDEFGHIJKLMNOP" }, { 2, 1, "short" } });
        }));
        Editor e(fleet.Mac(0), 0);
        QVERIFY(e.Loaded());
        QCOMPARE(e.Names(), QStringList({ "ABCDEFGHIJKLMNO", "short" }));
    }

    // Full-time, then Save: every weekday 00:00 to 24:00.
    void fullTime()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Editor e(fleet.Mac(0), 1);
        QVERIFY(e.Loaded());
        QTest::mouseClick(PageWidget<QCheckBox>(&e.editor, "checkBox_fullTime"), Qt::LeftButton);
        e.Click("pushButton_save");
        const NSD_SCHEME_S sent = Record(fleet.Camera(0).log().http(kSet).last().data).scheme[1];
        QCOMPARE(SegmentsOn(sent), 7);
        for (int day = 0; day < 7; ++day) {
            const NSD_SEGMENT_S &s = sent.schedule.segment[day];
            QCOMPARE(int(SegmentGet(s, SegmentField::BeginDay)), day == 0 ? 7 : day);
            QCOMPARE(SegmentGet(s, SegmentField::BeginHour) * 100 + SegmentGet(s, SegmentField::BeginMinute),
                     0u);
            QCOMPARE(SegmentGet(s, SegmentField::EndHour) * 100 + SegmentGet(s, SegmentField::EndMinute),
                     2400u);
        }
    }

    // An index out of range loads nothing, and Save sends nothing.
    void indexOutOfRange()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        fleet.Camera(0).log().clear();
        MessageBoxRecorder boxes;
        Editor e(fleet.Mac(0), 8);
        QTest::qWait(100);
        e.Click("pushButton_refresh");
        e.Click("pushButton_save");
        QCOMPARE(e.Tip(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 0);
        QCOMPARE(fleet.Camera(0).log().http(kSet).size(), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // The camera holds eight weeks (an answer of about 13 KB): the editor of scheme 5 saves its
    // week and the camera keeps the seven others; the whole record with all eight weeks switched
    // on (a request of about 21 KB) reaches the camera and reads back equal.
    void eightWeeks()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 },
                            [](int, SimCameraConfig &config) { config.fixtureBodies[kGet] = EightWeeks(); }));
        QByteArray answer;
        QVERIFY(fleet.Camera(0).params().read(kGet, &answer));
        QVERIFY(answer.size() > 12000);
        const NSD_SCHEME_CFG_S before = Record(answer);
        Editor e(fleet.Mac(0), 5);
        QVERIFY(e.Loaded());
        QCOMPARE(e.Edit("timeEdit_friStart")->time(), QTime(5, 0));
        QCOMPARE(e.Edit("timeEdit_friEnd")->time(), QTime(11, 0));
        e.Edit("timeEdit_friEnd")->setTime(QTime(12, 0));
        e.Click("pushButton_save");
        QCOMPARE(e.Tip(), QString("Configuration success!"));
        const NSD_SCHEME_CFG_S sent = Record(fleet.Camera(0).log().http(kSet).last().data);
        const NSD_SCHEME_CFG_S after = Stored(fleet.Camera(0));
        for (int ch = 0; ch < 8; ++ch) {
            QCOMPARE(SegmentsOn(sent.scheme[ch]), ch == 5 ? 7 : 0);
            const NSD_SCHEME_CFG_S &expected = ch == 5 ? sent : before;
            QVERIFY2(std::memcmp(&after.scheme[ch].schedule, &expected.scheme[ch].schedule,
                                 sizeof after.scheme[ch].schedule)
                         == 0,
                     qPrintable(QString::number(ch)));
        }
        QCOMPARE(SegmentGet(after.scheme[5].schedule.segment[5], SegmentField::EndHour), 12u);

        fleet.Camera(0).log().clear();
        QCOMPARE(DeviceToolsApp::SetParamToChecked(NSD_PARAM_SCHEME, &before, 0, 0), 0);
        const QList<SimLogEntry> sets = fleet.Camera(0).log().http(kSet);
        QCOMPARE(sets.size(), 1);
        QVERIFY(sets.first().target.size() > 20480);
        const NSD_SCHEME_CFG_S readBack = Stored(fleet.Camera(0));
        QCOMPARE(std::memcmp(&readBack, &before, sizeof before), 0);
    }
};

QTEST_MAIN(SchemeEditorTest)
#include "scheme_editor_test.moc"
