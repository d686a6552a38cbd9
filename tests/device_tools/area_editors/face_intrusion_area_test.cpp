// The face and intrusion area editors, opened directly as popups: their forms offscreen, and
// against simulated cameras on 127.0.0.2 and .3 the kinds they read and write, what goes back of
// fields the answer leaves out, the per-rule switch and targets, and the rule list's cap of four.
#include "areafixtures.h"

#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/event/formparamfacearea.h"
#include "device_tools/pages/event/formparampidarea.h"
#include "device_tools/video/ffmpegthread.h"

#include "device_protocol/paramface.h"
#include "device_protocol/paramperimeterintrusion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>
#include <QtTest>

using namespace areafixtures;
using namespace eventfixtures;

namespace {

// These strings do double duty: they are the keys under which a camera's canned answer is stored
// and the keys by which its request log and faults are looked up, so a test must use the same
// spelling in both places.
const char kFaceGet[] = "/cgi/ai.cgi?get=face";
const char kFaceExGet[] = "/cgi/ai.cgi?get=faceex";
const char kPidGet[] = "/cgi/ai.cgi?get=perimeterintrusion";
const char kPidSet[] = "/cgi/ai.cgi?set=perimeterintrusion";

// The polygons go in as finished XML, so a test decides which areas and attributes the answer
// leaves out. The channel is 0, which is also the index Written passes to the parser.
QByteArray Face(const QByteArray &polygons)
{
    return Document("<face ch=\"0\" on=\"1\" score=\"0.60\" leave_interval=\"5\">\n" + Links(NoLinks())
                    + polygons + "</face>\n");
}

QByteArray Intrusion(const QByteArray &polygons)
{
    // Same shape as the face record, with the "perimeterintrusion" element around the polygons;
    // the channel must stay 0 for the same reason.
    return Document("<perimeterintrusion ch=\"0\" on=\"1\" score=\"0.50\" leave_interval=\"5\">\n"
                    + Links(NoLinks()) + polygons + "</perimeterintrusion>\n");
}

// Only the answer's translations of one context's text.
class OneContextTranslator : public QTranslator
{
public:
    // A null QString tells Qt that this translator has no entry, so the source text is used.
    // Matching the context as well as the text lets one form be translated while another with the
    // same words is not.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QByteArray(context) == "FormParamPidArea" && QByteArray(source) == "Regional parameters"
            ? QStringLiteral("Zone")
            : QString();
    }
    // Nothing is loaded from a file, so the base class would report this translator as empty, and
    // installTranslator returns false for an empty one.
    bool isEmpty() const override { return false; }
};

// One editor of class E shown for camera .2's channel 0 and loaded.
template<class E> struct Popup
{
    // The size is fixed before the popup is shown and given its camera, so the preview has its
    // layout by the time a test turns pixels into percent. The constructor does not wait for the
    // answers: call Loaded() before touching the controls, unless the load is meant to fail.
    explicit Popup(PageFleet &fleet)
        : fleet(fleet)
    {
        editor.resize(400, 360);
        editor.show();
        editor.SetMacChannel(fleet.Mac(0), 0);
    }
    bool Loaded()
    {
        // Returns false on a timeout instead of failing the test itself, so callers wrap it in
        // QVERIFY.
        return WaitFor([this] { return editor.IsLoaded(); });
    }
    template<class W> W *Widget(const char *name) { return PageWidget<W>(&editor, name); }
    QCheckBox *Box(const char *name) { return Widget<QCheckBox>(name); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    // Looks only at camera 0, the one the popup was opened for; a test that cares about the second
    // camera reads its log directly.
    QList<SimLogEntry> Sets(const QString &key) { return fleet.Camera(0).log().http(key); }

    // Held by reference, so the fleet must be declared before the popup in a test; the editor is
    // then destroyed while its cameras still exist.
    PageFleet &fleet;
    E editor { nullptr };
};

// R and C cannot be deduced from the argument and must be named by the caller. An unreadable body
// only warns, because QVERIFY returns without a value and cannot be used in a function that
// returns a record.
template<class R, class C> R Written(const SimLogEntry &entry)
{
    R record;
    if (!Parsed<C>(entry.data, 0, &record))
        qWarning("unreadable write");
    return record;
}

} // namespace

// Each test that needs cameras starts its own fleet and popup, so the box recorder is the only
// member the slots here share. The load guard test expects exactly one recorded box and clears it
// when done.
class FaceIntrusionAreaTest : public PageTest
{
    Q_OBJECT

private:
    MessageBoxRecorder m_boxes;

private slots:
    // ---- Forms ----

    void forms_data()
    {
        QTest::addColumn<bool>("intrusion");
        QTest::newRow("face") << false;
        QTest::newRow("intrusion") << true;
    }
    void forms()
    {
        QFETCH(bool, intrusion);
        // The two editor classes have no common pointer type the conditional operator could pick,
        // so one branch is cast to QWidget and the other converts implicitly.
        std::unique_ptr<QWidget> editor(intrusion ? static_cast<QWidget *>(new FormParamPidArea)
                                                  : new FormParamFaceArea);
        const char *video = intrusion ? "widget_pidVideo" : "widget_faceVideo";
        struct Named
        {
            const char *name;
            const char *cls;
        };
        QList<Named> names { { "scrollArea", "QScrollArea" },
                             { "scrollAreaWidgetContents", "QWidget" },
                             { "widget", "QWidget" },
                             { video, "FFmpegWidget" },
                             { "groupBox", "QGroupBox" },
                             { "widget_rule", "QWidget" },
                             { "label_rule", "QLabel" },
                             { "comboBox_rule", "QComboBox" },
                             { "pushButton_save", "QPushButton" },
                             { "pushButton_clean", "QPushButton" },
                             { "label_tipMessage", "QLabel" } };
        if (intrusion) {
            names << Named { "checkBox_enable", "QCheckBox" }
                  << Named { "checkBox_humanDetection", "QCheckBox" }
                  << Named { "checkBox_vehicleDetection", "QCheckBox" }
                  << Named { "checkBox_motorcycleDetection", "QCheckBox" }
                  << Named { "checkBox_cycleDetection", "QCheckBox" }
                  << Named { "widget_petDetection", "QWidget" }
                  << Named { "checkBox_petDetection", "QCheckBox" };
        }
        for (const Named &n : names) {
            // Searched as a plain QObject, so a widget of the wrong class shows up as a class
            // mismatch below and not as a missing name. The class name compared is the object's
            // own, so a subclass does not pass.
            QObject *found = editor->findChild<QObject *>(QLatin1String(n.name));
            QVERIFY2(found, n.name);
            QCOMPARE(QByteArray(found->metaObject()->className()), QByteArray(n.cls));
        }
        auto *preview = editor->findChild<FFmpegWidget *>(QLatin1String(video));
        QCOMPARE(preview->parent(), editor->findChild<QWidget *>("widget"));
        QCOMPARE(preview->focusPolicy(), Qt::NoFocus);
        QVERIFY(!preview->hasMouseTracking());
        // The intrusion minimum of 200 by 200 also keeps the clicks of intrusionDrawing, at most
        // 170 across and 180 down, inside the preview.
        QCOMPARE(preview->minimumSize(), intrusion ? QSize(200, 200) : QSize(0, 0));
        // No camera has been set yet, so building the form alone must not start the video thread.
        QVERIFY(!preview->getThread()->isRunning());
        QCOMPARE(editor->findChild<QComboBox *>("comboBox_rule")->minimumWidth(), intrusion ? 160 : 120);
        QCOMPARE(editor->findChild<QGroupBox *>("groupBox")->title(), QString("Regional parameters"));
        QCOMPARE(editor->windowTitle(), QString("Form"));
        if (intrusion) {
            // isVisible is false for any child of a window that is not shown, so without this the
            // two hidden checks would pass for the wrong reason and the last one would fail.
            editor->show();
            auto *row = editor->findChild<QWidget *>("widget_petDetection");
            // Hiding the row must take its box and its label along, while the cycle box, which
            // lies outside the row, stays visible.
            row->hide();
            QVERIFY(!editor->findChild<QCheckBox *>("checkBox_petDetection")->isVisible());
            QVERIFY(!row->findChild<QLabel *>("label_3")->isVisible());
            QVERIFY(editor->findChild<QCheckBox *>("checkBox_cycleDetection")->isVisible());
        }
    }

    void textsTranslateInTheirClassesContext()
    {
        OneContextTranslator translator;
        // The translator has to be in place while both forms are constructed, as that is when they
        // take their texts; it is removed before the titles are compared.
        QCoreApplication::installTranslator(&translator);
        FormParamPidArea pid;
        FormParamFaceArea face;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(pid.findChild<QGroupBox *>("groupBox")->title(), QString("Zone"));
        // The source text is the same as in the intrusion form, and only the context differs, so
        // it stays untranslated.
        QCOMPARE(face.findChild<QGroupBox *>("groupBox")->title(), QString("Regional parameters"));
    }

    // ---- Face ----

    // kind 182 where the camera has it, else 106; areas answered without their switch, sensitivity
    // and sizes go back with the 0xFF they were preset with.
    void faceKindAndOmittedAttributes_data()
    {
        QTest::addColumn<bool>("faceEx");
        QTest::addColumn<QString>("set");
        QTest::newRow("extended") << true << "/cgi/ai.cgi?set=faceex";
        QTest::newRow("plain") << false << "/cgi/ai.cgi?set=face";
    }
    void faceKindAndOmittedAttributes()
    {
        QFETCH(bool, faceEx);
        QFETCH(QString, set);
        PageFleet fleet;
        // Area 0 has points but no attributes, area 1 has neither, and areas 2 and 3 are not in
        // the answer at all; the loop over four areas below covers these cases together.
        const QByteArray answer = Face(Polygon(0, "", Square()) + Polygon(1, "", {}));
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) {
            Camera(config, 12, false);
            // The plain record is answered in both rows, so the extended row shows that the editor
            // prefers the extended kind when both are there.
            config.fixtureBodies[kFaceGet] = answer;
            if (faceEx) {
                config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
                config.fixtureBodies[kFaceExGet] = answer;
            }
        }));
        Popup<FormParamFaceArea> p(fleet);
        QVERIFY(p.Loaded());
        QCOMPARE(p.editor.FaceEx(), faceEx);
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_rule")), QStringList({ "1", "2", "3", "4" }));
        // Four stored corners give five preview points, one more for the closed outline.
        QCOMPARE(p.editor.Preview()->getAreaPolygon().size(), 5);
        p.Click("pushButton_save");
        QCOMPARE(p.Sets(set).size(), 1);
        const auto sent = Written<NSD_FACE_CFG_S, NETSDK::CParamFace>(p.Sets(set).last());
        // Attributes missing from the answer must not turn into zeros on the way back. The pixel
        // sizes are wider than one byte, so the same preset reads as 0xFFFF there.
        for (int area = 0; area < 4; ++area) {
            QCOMPARE(int(sent.polygon[area].enable), 0xFF);
            QCOMPARE(int(sent.polygon[area].sensitivity), 0xFF);
            QCOMPARE(int(sent.polygon[area].min_face_pixel), 0xFFFF);
            QCOMPARE(int(sent.polygon[area].max_face_pixel), 0xFFFF);
        }
        // Index 3 is the square's last corner (10, 90); index 4 is the first unused slot, marked
        // by -1, and area 1 is unused from index 0.
        QCOMPARE(sent.polygon[0].point[3].x, 10);
        QCOMPARE(sent.polygon[0].point[4].x, -1);
        QCOMPARE(sent.polygon[1].point[0].x, -1);
    }

    void faceSingleRuleHidesTheList()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) {
            Camera(config, 1, false);
            config.fixtureBodies[kFaceGet] = Face(Polygon(0, "enable=\"1\"", Square()));
        }));
        Popup<FormParamFaceArea> p(fleet);
        QVERIFY(p.Loaded());
        // isHidden tells whether the widget itself was hidden, whatever the state of its parents.
        QVERIFY(p.Widget<QWidget>("widget_rule")->isHidden());
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_rule")), QStringList({ "1" }));
    }

    // ---- Intrusion ----

    // A switch of 2 shows ticked and stays 2 until the user changes it; each rule keeps its own
    // switch and targets; points the answer leaves out go back empty.
    void intrusionRulesKeepTheirOwn()
    {
        PageFleet fleet;
        // 65 is 0x41, which has neither the human bit 0x02 nor the vehicle bit 0x04; 6 is exactly
        // those two. Rule 0 therefore shows the human box clear and rule 1 shows both boxes
        // ticked.
        const QByteArray answer
            = Intrusion(Polygon(0, "enable=\"2\" detect_type=\"65\"", { { 10, 10 }, { 60, 10 }, { 60, 60 } })
                        + Polygon(1, "enable=\"0\" detect_type=\"6\"", Square()));
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) {
            Camera(config, 12, true);
            config.fixtureBodies[kPidGet] = answer;
        }));
        Popup<FormParamPidArea> p(fleet);
        QVERIFY(p.Loaded());
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_rule")), QStringList({ "1", "2", "3", "4" }));
        QVERIFY(p.Box("checkBox_enable")->isChecked());
        QVERIFY(!p.Box("checkBox_humanDetection")->isChecked());
        QVERIFY(!p.Widget<QWidget>("widget_petDetection")->isHidden());

        // Saved with nothing changed: a tick box can only show on or off, so 2 and 65 survive only
        // if the values read are sent back and not rebuilt from the boxes.
        p.Click("pushButton_save");
        auto sent = Written<NSD_PERIMETER_INTRUSION_CFG_S, NETSDK::CParamPerimeterIntrusion>(
            p.Sets(kPidSet).last());
        QCOMPARE(int(sent.polygon[0].enable), 2);
        QCOMPARE(sent.polygon[0].detect_type, 65u);
        QCOMPARE(sent.polygon[0].point[2].x, 60);
        // Rule 0 was answered with three points, at indexes 0 to 2, so the remaining slots of the
        // eight must be empty.
        for (int i = 3; i < 8; ++i)
            QVERIFY(sent.polygon[0].point[i].x == -1 && sent.polygon[0].point[i].y == -1);

        p.Widget<QComboBox>("comboBox_rule")->setCurrentIndex(1);
        QVERIFY(!p.Box("checkBox_enable")->isChecked());
        QVERIFY(p.Box("checkBox_humanDetection")->isChecked()
                && p.Box("checkBox_vehicleDetection")->isChecked());
        p.Box("checkBox_enable")->setChecked(true);
        p.Box("checkBox_vehicleDetection")->setChecked(false);
        p.Box("checkBox_petDetection")->setChecked(true);
        p.Click("pushButton_save");
        sent = Written<NSD_PERIMETER_INTRUSION_CFG_S, NETSDK::CParamPerimeterIntrusion>(
            p.Sets(kPidSet).last());
        QCOMPARE(int(sent.polygon[1].enable), 1);
        // 6 without vehicle (0x04) leaves 0x02, and pet adds 0x20, which gives 0x22.
        QCOMPARE(sent.polygon[1].detect_type, 0x22u);
        QCOMPARE(int(sent.polygon[0].enable), 2); // the other rule as read
        QCOMPARE(sent.polygon[0].detect_type, 65u);

        p.Widget<QComboBox>("comboBox_rule")->setCurrentIndex(0);
        // The box ends ticked as it began, but unticking first is needed: setChecked(true) on a
        // ticked box emits no toggle. After a real change the switch is rebuilt from the box, so 2
        // becomes 1.
        p.Box("checkBox_enable")->setChecked(false);
        p.Box("checkBox_enable")->setChecked(true);
        p.Click("pushButton_save");
        sent = Written<NSD_PERIMETER_INTRUSION_CFG_S, NETSDK::CParamPerimeterIntrusion>(
            p.Sets(kPidSet).last());
        QCOMPARE(int(sent.polygon[0].enable), 1);
    }

    // A rule drawn on the intrusion preview is saved in percent of its size; later (0, 0) points
    // of a stored rule are not drawn, and an untouched rule keeps them.
    void intrusionDrawing()
    {
        PageFleet fleet;
        const QByteArray answer = Intrusion(Polygon(0, "enable=\"1\" detect_type=\"2\"",
                                                    { { 0, 0 }, { 50, 0 }, { 50, 50 }, { 0, 0 }, { 0, 0 } })
                                            + Polygon(1, "enable=\"1\" detect_type=\"2\"", {}));
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) {
            Camera(config, 4, false);
            config.fixtureBodies[kPidGet] = answer;
        }));
        Popup<FormParamPidArea> p(fleet);
        QVERIFY(p.Loaded());
        FFmpegWidget *preview = p.editor.Preview();
        // The first (0, 0) is a real corner and is drawn with the next two; the two later ones are
        // skipped. Three corners plus the closing point make four.
        QCOMPARE(preview->getAreaPolygon().size(), 4);
        p.Click("pushButton_save");
        auto sent = Written<NSD_PERIMETER_INTRUSION_CFG_S, NETSDK::CParamPerimeterIntrusion>(
            p.Sets(kPidSet).last());
        QCOMPARE(sent.polygon[0].point[3].x, 0); // kept, not dropped by a pixel round trip
        // Five points were stored, so index 5 is the first empty slot.
        QCOMPARE(sent.polygon[0].point[5].x, -1);

        p.Widget<QComboBox>("comboBox_rule")->setCurrentIndex(1);
        // Rule 2 has no points, so the preview has to accept a new drawing before the clicks are
        // sent.
        QVERIFY(preview->areaState().editable);
        const QList<QPoint> clicks { { 30, 20 }, { 170, 40 }, { 100, 180 } };
        // The right click that ends the drawing lands on the last point and must not add a fourth
        // one, which the check for -1 at index 3 below confirms.
        Draw(preview, clicks);
        p.Click("pushButton_save");
        sent = Written<NSD_PERIMETER_INTRUSION_CFG_S, NETSDK::CParamPerimeterIntrusion>(
            p.Sets(kPidSet).last());
        for (int i = 0; i < 3; ++i) {
            // Worked out from the preview's actual size, as the layout decides it: at a width of
            // 200, x 30 would be saved as 15 and x 170 as 85.
            QCOMPARE(sent.polygon[1].point[i].x, Percent(clicks[i].x(), preview->width()));
            QCOMPARE(sent.polygon[1].point[i].y, Percent(clicks[i].y(), preview->height()));
        }
        QCOMPARE(sent.polygon[1].point[3].x, -1);
    }

    // After a failed read the editor holds no valid record, so neither Clear nor Save may send
    // anything that would overwrite the camera's rules.
    void intrusionLoadGuard()
    {
        PageFleet fleet;
        QVERIFY(fleet.StartPair([&](SimCameraConfig &config) { Camera(config, 4, false); }));
        // Set before the popup is built, because its constructor already starts the load.
        fleet.Camera(0).setFault(kPidGet, *SimFault::parse("code:1"));
        Popup<FormParamPidArea> p(fleet);
        // Waits for the error box in place of Loaded(), since this load does not succeed.
        QVERIFY(WaitFor([&] { return m_boxes.count() == 1; }));
        QCOMPARE(m_boxes.last().title, QString("Get Parameters"));
        p.Click("pushButton_clean");
        p.Click("pushButton_save");
        QCOMPARE(p.Widget<QLabel>("label_tipMessage")->text(), QString("Failed to get parameters!"));
        QCOMPARE(p.Sets(kPidSet).size(), 0);
        // The second camera is looked at too, so a write that went to the wrong device would not
        // go unnoticed.
        QCOMPARE(fleet.Camera(1).log().http(kPidSet).size(), 0);
        m_boxes.clear();
    }
};

// Supplies main with an application object and runs the private slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FaceIntrusionAreaTest)
#include "face_intrusion_area_test.moc"
