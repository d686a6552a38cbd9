// The crossing-line editor against simulated cameras on 127.0.0.2 and .3, offscreen, opened from
// the line-crossing page: a drawn line with its direction, Clear, what an untouched rule sends, the
// rule list, a rule change that drops the drawing and the pet row (its load guard is tested with
// the motion editor).
#include "areafixtures.h"

#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/formparamlcd.h"
#include "device_tools/pages/event/formparamlcdarea.h"

#include "device_protocol/paramlinecrossing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace areafixtures;
using namespace eventfixtures;

namespace {

const char kGet[] = "/cgi/ai.cgi?get=linecrossing";
const char kSet[] = "/cgi/ai.cgi?set=linecrossing";

// One "line" element: its attributes and its two end points.
QByteArray Line(int id, const QByteArray &attributes, int x1, int y1, int x2, int y2)
{
    const auto n = [](int v) { return QByteArray::number(v); };
    return "<line id=\"" + n(id) + "\" percentage=\"50\" sensitivity=\"40\" " + attributes
        + "><start_point x=\"" + n(x1) + "\" y=\"" + n(y1) + "\" /><end_point x=\"" + n(x2) + "\" y=\""
        + n(y2) + "\" /></line>\n";
}

QByteArray Empty(int id, const QByteArray &attributes = "enable=\"0\" detect_type=\"2\"")
{
    return Line(id, attributes, -1, -1, -1, -1);
}

QByteArray Crossing(const QByteArray &lines)
{
    return Document("<linecrossing ch=\"0\" on=\"1\" score=\"0.50\" leave_interval=\"5\">\n"
                    + Links(NoLinks()) + lines + "</linecrossing>\n");
}

// Rule 0 a line of both ways, rule 1 empty, rule 2 "B->A" with 0x41 targets, rule 3 an unknown mode.
QByteArray FourRules()
{
    return Crossing(
        Line(0, "enable=\"1\" double_direct=\"2\" forbidden_direct=\"0\" detect_type=\"6\"", 50, 10, 50, 90)
        + Empty(1)
        + Line(2, "enable=\"3\" double_direct=\"1\" forbidden_direct=\"2\" detect_type=\"65\"", 10, 20, 80,
               70)
        + Line(3, "enable=\"1\" double_direct=\"7\" forbidden_direct=\"4\" detect_type=\"2\"", 5, 5, 95, 95));
}

NSD_LINE_CROSSING_CFG_S Written(const SimLogEntry &entry)
{
    NSD_LINE_CROSSING_CFG_S record;
    if (!Parsed<NETSDK::CParamLineCrossing>(entry.data, 0, &record))
        qWarning("unreadable line-crossing write");
    return record;
}

struct LineFields
{
    int direct, arrow, x1, y1, x2, y2;
    bool operator==(const LineFields &o) const
    {
        return direct == o.direct && arrow == o.arrow && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
};

LineFields Fields(const NSD_LINE_S &line)
{
    return { line.double_direct, line.forbidden_direct, line.start_point.x,
             line.start_point.y, line.end_point.x,      line.end_point.y };
}

} // namespace

Q_DECLARE_METATYPE(LineFields)

namespace {

struct Editor
{
    template<class W> W *Widget(const char *name) { return PageWidget<W>(editor, name); }
    QCheckBox *Box(const char *name) { return Widget<QCheckBox>(name); }
    QComboBox *Rules() { return Widget<QComboBox>("comboBox_rule"); }
    QComboBox *Direct() { return Widget<QComboBox>("comboBox_direct"); }
    FFmpegWidget *Preview() { return editor->Preview(); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    int Gets() { return fleet->Camera(0).log().http(kGet).size(); }
    int Sets() { return fleet->Camera(0).log().http(kSet).size(); }
    NSD_LINE_CROSSING_CFG_S LastSet() { return Written(fleet->Camera(0).log().http(kSet).last()); }
    // Press, two moves with the left button held, release: at the preview's own pixels.
    void Drag(const QPoint &from, const QPoint &to) { areafixtures::Drag(Preview(), from, to); }

    PageFleet *fleet = nullptr;
    std::unique_ptr<FormParamLcd> page; // the popup goes with it, before the cameras
    QPointer<FormParamLcdArea> editor;
};

} // namespace

class CrossLineAreaTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    MessageBoxRecorder m_boxes;

    // Cameras .2 and .3 with this answer, the rule count and pets; the editor opened from the page
    // of .2 and loaded.
    bool Open(PageFleet &fleet, Editor *e, const QByteArray &answer, int rules = 12, bool pets = false)
    {
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                Camera(config, rules, pets);
                config.fixtureBodies[kGet] = answer;
            }))
            return false;
        e->fleet = &fleet;
        return OpenFromPage(fleet, &e->page, &e->editor);
    }

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }
    void cleanup()
    {
        m_boxes.clear();
        DeviceToolsApp::SetAllChecked(false);
    }

    void form()
    {
        FormParamLcdArea editor;
        QCOMPARE(editor.size(), QSize(1017, 653));
        QCOMPARE(PageWidget<QWidget>(&editor, "groupBox")->minimumWidth(), 260);
        QCOMPARE(ComboItems(PageWidget<QComboBox>(&editor, "comboBox_direct")),
                 QStringList({ "A->B", "B->A", "A<-->B" }));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(PageWidget<QComboBox>(&editor, "comboBox_direct")->itemData(i).toInt(), i);
        for (const char *name : { "label_10", "label_9", "label_8", "label_7", "label_6", "label_3", "label",
                                  "label_2", "label_direct", "label_rule" })
            QVERIFY2(PageWidget<QLabel>(&editor, name)->minimumWidth() >= 60, name);
        QCOMPARE(editor.Preview()->objectName(), QString("widget_lcdVideo"));
    }

    // An empty rule shows no line; a drawn line with "B->A" goes out with mode 1, the arrow code
    // the preview derives and its points in percent; the other rules as read.
    void drawnLineIsSaved()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, FourRules()));
        QCOMPARE(ComboItems(e.Rules()), QStringList({ "1", "2", "3", "4" }));
        e.Rules()->setCurrentIndex(1);
        FFmpegWidget *preview = e.Preview();
        QCOMPARE(preview->areaState().lineStart, preview->areaState().lineEnd);
        QVERIFY(preview->areaState().lineDrawable);

        const QPoint from(40, 30), to(160, 150);
        e.Drag(from, to);
        e.Direct()->setCurrentIndex(1);
        NSD_LINE_S shown {};
        preview->getAreaLine(&shown);
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_save");
        QCOMPARE(e.Sets(), 1);
        QCOMPARE(fleet.Camera(1).log().http(kSet).size(), 1);
        const NSD_LINE_CROSSING_CFG_S sent = e.LastSet();
        const int w = preview->width(), h = preview->height();
        QCOMPARE(Fields(sent.line[1]),
                 (LineFields { 1, shown.forbidden_direct, Percent(from.x(), w), Percent(from.y(), h),
                               Percent(to.x(), w), Percent(to.y(), h) }));
        QVERIFY(shown.forbidden_direct != 0);
        QCOMPARE(Fields(sent.line[0]), (LineFields { 2, 0, 50, 10, 50, 90 }));
        QCOMPARE(Fields(sent.line[2]), (LineFields { 1, 2, 10, 20, 80, 70 }));
        QCOMPARE(Fields(sent.line[3]), (LineFields { 7, 4, 5, 5, 95, 95 }));
        QCOMPARE(e.Rules()->currentIndex(), 1); // read again on the same rule
        QVERIFY(!preview->areaState().lineDrawable);
    }

    // Untouched, each rule's line fields, switch and targets go back as read, whatever the mode
    // (one no entry carries included); a changed target box rebuilds the word from the boxes.
    void untouchedRulesGoBackAsRead_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("enable");
        QTest::addColumn<quint32>("targets");
        QTest::addColumn<LineFields>("line");
        QTest::newRow("both ways") << 0 << "A<-->B" << 1 << 6u << LineFields { 2, 0, 50, 10, 50, 90 };
        QTest::newRow("B->A, 0x41") << 2 << "B->A" << 3 << 0x41u << LineFields { 1, 2, 10, 20, 80, 70 };
        QTest::newRow("unknown mode") << 3 << "B->A" << 1 << 2u << LineFields { 7, 4, 5, 5, 95, 95 };
    }
    void untouchedRulesGoBackAsRead()
    {
        QFETCH(int, rule);
        QFETCH(QString, shown);
        QFETCH(int, enable);
        QFETCH(quint32, targets);
        QFETCH(LineFields, line);
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, FourRules()));
        if (rule == 3)
            e.Rules()->setCurrentIndex(2); // the list shows "B->A" before the unknown mode
        e.Rules()->setCurrentIndex(rule);
        QCOMPARE(e.Direct()->currentText(), shown);
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_save");
        NSD_LINE_CROSSING_CFG_S sent = e.LastSet();
        QCOMPARE(Fields(sent.line[rule]), line);
        QCOMPARE(int(sent.line[rule].enable), enable);
        QCOMPARE(sent.line[rule].detect_type, targets);
        QCOMPARE(int(sent.line[rule].sensitivity), 40);

        e.Box("checkBox_vehicleDetection")->setChecked(!e.Box("checkBox_vehicleDetection")->isChecked());
        e.Click("pushButton_save");
        sent = e.LastSet();
        const quint32 boxes = targets & 0x3E;
        QCOMPARE(sent.line[rule].detect_type, boxes ^ 0x04u);
        QCOMPARE(Fields(sent.line[rule]), line);
    }

    // Clear sends the rule without a line, mode 0 and arrow 0; the read after it shows "A->B".
    void clearSendsNoLine()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, FourRules()));
        QCOMPARE(e.Direct()->currentText(), QString("A<-->B"));
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_clean");
        QCOMPARE(e.Sets(), 1);
        const NSD_LINE_CROSSING_CFG_S sent = e.LastSet();
        QCOMPARE(Fields(sent.line[0]), (LineFields { 0, 0, -1, -1, -1, -1 }));
        QCOMPARE(int(sent.line[0].enable), 1);
        QCOMPARE(sent.line[0].detect_type, 6u);
        QCOMPARE(e.Direct()->currentText(), QString("A->B"));
        QVERIFY(e.Preview()->areaState().lineDrawable);
    }

    void ruleList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("one") << 1 << QStringList({ "1" });
        QTest::newRow("twelve") << 12 << QStringList({ "1", "2", "3", "4" });
    }
    void ruleList()
    {
        QFETCH(int, count);
        QFETCH(QStringList, entries);
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, FourRules(), count));
        QCOMPARE(ComboItems(e.Rules()), entries);
        QCOMPARE(e.Widget<QWidget>("widget_rule")->isHidden(), count == 1);
        DeviceToolsApp::SetAllChecked(true);
        e.Box("checkBox_enable")->setChecked(false);
        e.Click("pushButton_save");
        QCOMPARE(int(e.LastSet().line[0].enable), 0);
    }

    // A line drawn on rule 2 is dropped by choosing rule 3: the record is read again.
    void ruleChangeDropsTheDrawing()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Crossing(Empty(0) + Empty(1) + Empty(2) + Empty(3))));
        e.Rules()->setCurrentIndex(1);
        e.Drag({ 40, 50 }, { 150, 120 });
        QVERIFY(!e.Preview()->areaState().lineDrawable);
        const int gets = e.Gets();
        e.Rules()->setCurrentIndex(2);
        QCOMPARE(e.Gets(), gets + 1);
        e.Rules()->setCurrentIndex(1);
        QVERIFY(e.Preview()->areaState().lineDrawable);
        DeviceToolsApp::SetAllChecked(true);
        e.Click("pushButton_save");
        QCOMPARE(Fields(e.LastSet().line[1]), (LineFields { 0, 0, -1, -1, -1, -1 }));
    }

    void petRow_data()
    {
        QTest::addColumn<bool>("pets");
        QTest::newRow("pets") << true;
        QTest::newRow("no pets") << false;
    }
    void petRow()
    {
        QFETCH(bool, pets);
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Crossing(Line(0, "enable=\"1\" detect_type=\"34\"", 1, 1, 50, 50)), 4, pets));
        QCOMPARE(e.Widget<QWidget>("widget_petDetection")->isHidden(), !pets);
        QCOMPARE(e.Box("checkBox_petDetection")->isChecked(), pets);
    }
};

QTEST_MAIN(CrossLineAreaTest)
#include "cross_line_area_test.moc"
