// The human/vehicle area editor against simulated cameras on 127.0.0.2 and .3, offscreen, opened
// from its page: drawing and the save rule of the polygon, the settings and what an untouched
// field sends, the rule list, the pet row, the load guard, and the preview's address and end.
#include "areafixtures.h"

#include "tests/device_tools/support/messageboxrecorder.h"

#include "rtsptestserver.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/formparamsmart.h"
#include "device_tools/pages/event/formparamsmartarea.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/rtspaddress.h"

#include "device_protocol/paramperimeter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace areafixtures;
using namespace eventfixtures;

namespace {

// The same text keys the canned answer, the injected fault and the log entries, so reads are
// counted under exactly the key they are served from.
const char kGet[] = "/cgi/ai.cgi?get=perimeter";
const char kSet[] = "/cgi/ai.cgi?set=perimeter";

// Channel 0: the settings given and rules 0 and 1 as given.
QByteArray Perimeter(const QByteArray &settings, const Points &rule0 = Square(), const Points &rule1 = {})
{
    // The settings go into the opening tag as raw attributes, so a test may leave some out, as
    // petRow does. Rule 1 is empty unless given.
    return Document("<perimeter ch=\"0\" on=\"1\" " + settings + ">\n" + Links(NoLinks())
                    + Polygon(0, "", rule0) + Polygon(1, "", rule1) + "</perimeter>\n");
}

// Every value here fits its widget: 60 lies on the slider, 5 lies within the accepted 3 to 255,
// and detect_type 6 is human 0x02 plus vehicle 0x04. Tests about odd values pass their own text
// instead.
const QByteArray kSettings
    = "drawline_flag=\"1\" sensitivity=\"60\" score=\"0.55\" detect_type=\"6\" leave_interval=\"5\"";

// Decodes the body of a logged write with the protocol's own parser, so the checks compare numbers
// and not XML text.
NSD_PERIMETER_CFG_S Written(const SimLogEntry &entry)
{
    NSD_PERIMETER_CFG_S record;
    if (!Parsed<NETSDK::CParamPerimeter>(entry.data, 0, &record))
        qWarning("unreadable perimeter write");
    return record;
}

// Returns all point slots of the rule, unused ones included as (-1, -1). Compare the result with a
// list that went through Padded.
Points RulePoints(const NSD_PERIMETER_CFG_S &record, int rule)
{
    Points points;
    for (const NSD_POINT_S &point : record.polygon[rule].point)
        points << qMakePair(int(point.x), int(point.y));
    return points;
}

// Fills up to the eight slots of a rule: a triangle gets five (-1, -1) pairs, eight points stay as
// they are, and an empty list becomes a cleared rule.
Points Padded(Points points)
{
    while (points.size() < 8)
        points << qMakePair(-1, -1);
    return points;
}

// Tests declare it after their PageFleet. Locals are destroyed in reverse order, so the page and
// its popup go while the cameras still answer.
struct Editor
{
    template<class W> W *Widget(const char *name) { return PageWidget<W>(editor, name); }
    FFmpegWidget *Preview() { return editor->Preview(); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    // Replaces the text by selecting, deleting and inserting, because insert() passes through the
    // field's validator as typing does, which setText() does not enforce. An empty text leaves the
    // field empty.
    void Type(const char *name, const QString &text)
    {
        auto *edit = Widget<QLineEdit>(name);
        edit->selectAll();
        edit->del();
        edit->insert(text);
    }
    // Counts the writes to camera 0 since its log began or was last cleared. Camera 1 has to be
    // asked separately.
    int Sets() { return fleet->Camera(0).log().http(kSet).size(); }
    // At least one write must have been logged, since last() may not be called on an empty list.
    NSD_PERIMETER_CFG_S LastSet() { return Written(fleet->Camera(0).log().http(kSet).last()); }

    PageFleet *fleet = nullptr;
    std::unique_ptr<FormParamSmart> page; // the popup goes with it, before the cameras
    // Turns null by itself when the popup deletes the editor, so a test can watch for its end
    // without holding a dangling pointer.
    QPointer<FormParamSmartArea> editor;
};

} // namespace

// Every test and data row starts its own pair of cameras, so no stored record carries over.
// Message boxes and ticks do outlive a test, and cleanup() resets them.
class HumanVehicleAreaTest : public QObject
{
    Q_OBJECT

private:
    // A member, so the directory that PUBLIC points to exists until the last test is over and is
    // then removed.
    QTemporaryDir m_public;
    MessageBoxRecorder m_boxes;

    // Cameras .2 and .3 with this answer, the rule count and pets; the editor opened from the page
    // of .2 and loaded.
    bool Open(PageFleet &fleet, Editor *e, const QByteArray &answer, int rules = 4, bool pets = false,
              const std::function<void(SimCameraConfig &)> &more = {})
    {
        // The extra callback runs last for a camera, so it can override the common setup and the
        // answer. The cameras must be configured before the page opens, because opening already
        // reads the record.
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                Camera(config, rules, pets);
                config.fixtureBodies[kGet] = answer;
                if (more)
                    more(config);
            }))
            return false;
        // Sets() and LastSet() go through this pointer, so a failed start leaves the Editor
        // unusable and the test has to stop at QVERIFY(Open(...)).
        e->fleet = &fleet;
        return OpenFromPage(fleet, &e->page, &e->editor);
    }

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }
    // QtTest calls this after each data row too. Without it a box from an earlier test would spoil
    // the checks for exactly one box.
    void cleanup()
    {
        m_boxes.clear();
        DeviceToolsApp::SetAllChecked(false);
    }

    // Clicks closed by a right click, or by the eighth point, are saved in percent of the
    // preview's size to every ticked camera, and the editor reads the record again.
    void drawnPolygonIsSaved_data()
    {
        // The clicks are in pixels of the preview, while the record holds percent.
        QTest::addColumn<QList<QPoint>>("clicks");
        QTest::addColumn<bool>("rightClick");
        QTest::newRow("three and a right click")
            << QList<QPoint> { { 20, 20 }, { 150, 30 }, { 90, 170 } } << true;
        QTest::newRow("eight close by themselves")
            << QList<QPoint> { { 10, 10 },   { 100, 5 },   { 190, 10 }, { 195, 100 },
                               { 190, 190 }, { 100, 195 }, { 10, 190 }, { 5, 100 } }
            << false;
    }
    void drawnPolygonIsSaved()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(bool, rightClick);
        PageFleet fleet;
        Editor e;
        // An empty rule is what makes the preview editable right after loading. With a stored
        // polygon it starts closed, as clearSendsNoPoints checks.
        QVERIFY(Open(fleet, &e, Perimeter(kSettings, {})));
        FFmpegWidget *preview = e.Preview();
        QVERIFY(preview->areaState().editable);
        Draw(preview, clicks, rightClick);
        QVERIFY(!preview->areaState().editable);
        // A closed polygon holds one entry more than its corners: 4 for three clicks, 9 for eight.
        QCOMPARE(preview->getAreaPolygon().size(), clicks.size() + 1);

        // Drops the requests made while opening, so the count and the search for the read below
        // start at the save.
        fleet.Camera(0).log().clear();
        e.Click("pushButton_save");
        QCOMPARE(e.Sets(), 1);
        // The log of camera 1 was not cleared, so exactly one write also shows that opening the
        // editor wrote nothing there.
        QCOMPARE(fleet.Camera(1).log().http(kSet).size(), 1);
        // Width and height are scaled separately, so x and y each use their own side of the
        // preview. Three clicks leave five unused slots, which Padded adds.
        Points expected;
        for (const QPoint &click : clicks)
            expected << qMakePair(Percent(click.x(), preview->width()),
                                  Percent(click.y(), preview->height()));
        QCOMPARE(RulePoints(e.LastSet(), 0), Padded(expected));
        // A read follows the save.
        const QList<SimLogEntry> log = fleet.Camera(0).log().http();
        // Finds the write by its position, so that a read counts only when it was logged after it.
        // Without a write the range below would be empty and the check would fail.
        const int set
            = int(std::find_if(log.begin(), log.end(), [](const SimLogEntry &x) { return x.key == kSet; })
                  - log.begin());
        QVERIFY(
            std::any_of(log.begin() + set, log.end(), [](const SimLogEntry &x) { return x.key == kGet; }));
        QCOMPARE(e.Widget<QLabel>("label_tipMessage")->text(), QString("Configuration success!"));
    }

    // What a save sends of the rule for what the preview holds.
    void saveRule_data()
    {
        QTest::addColumn<Points>("stored");
        QTest::addColumn<QList<QPoint>>("clicks"); // drawn after Clear of the preview's polygon
        QTest::addColumn<bool>("close");
        QTest::addColumn<Points>("sent"); // empty: as stored
        // Going through whole pixels could shift such values: 33 percent of a 250 pixel width is
        // 82.5, and a whole pixel gives back 32.8 or 33.2. Untouched points must return exactly.
        QTest::newRow("untouched odd percentages")
            << Points { { 33, 67 }, { 71, 13 }, { 99, 99 } } << QList<QPoint>() << false << Points();
        // Clearing is spelled out as eight (-1, -1) pairs, because an empty list in this column
        // means "as stored".
        QTest::newRow("one drawn point clears")
            << Square() << QList<QPoint> { { 30, 30 } } << false << Padded({});
        // Two points with no right click are an unfinished polygon, so the save keeps the square
        // the camera already has.
        QTest::newRow("still being drawn: as read")
            << Square() << QList<QPoint> { { 30, 30 }, { 60, 30 } } << false << Points();
        // Two points make no area, yet the user did not touch them, so they are neither dropped
        // nor replaced.
        QTest::newRow("two usable points, untouched: as read")
            << Points { { 10, 10 }, { 20, 20 } } << QList<QPoint>() << false << Points();
    }
    void saveRule()
    {
        QFETCH(Points, stored);
        QFETCH(QList<QPoint>, clicks);
        QFETCH(bool, close);
        QFETCH(Points, sent);
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings, stored)));
        FFmpegWidget *preview = e.Preview();
        // Rows without clicks leave the preview as loaded, which is what makes them the untouched
        // cases.
        if (!clicks.isEmpty()) {
            // The stored square leaves the preview closed, so it has to be emptied before it takes
            // clicks. This changes the picture alone and sends nothing, hence the single write
            // expected after the save.
            preview->clearAreaPolygon(); // as a user who starts over on an open preview
            Draw(preview, clicks, close);
        }
        e.Click("pushButton_save");
        QCOMPARE(e.Sets(), 1);
        QCOMPARE(RulePoints(e.LastSet(), 0), sent.isEmpty() ? Padded(stored) : sent);
    }

    // "Clear" sends the rule without points at once and opens the preview for drawing.
    void clearSendsNoPoints()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings)));
        QVERIFY(!e.Preview()->areaState().editable);
        e.Click("pushButton_clean");
        // The write comes from the Clear button itself; Save is not clicked in this test.
        QCOMPARE(e.Sets(), 1);
        QCOMPARE(RulePoints(e.LastSet(), 0), Padded({}));
        // The write carries the whole record, so emptying the points must leave the settings next
        // to them alone.
        QCOMPARE(e.LastSet().detect_type, 6u);
        QVERIFY(e.Preview()->areaState().editable);
        QVERIFY(e.Preview()->getAreaPolygon().isEmpty());
    }

    // The rows sit on both sides of the limits: 3 and 255 are sent, 2 and 256 are refused, and so
    // is an empty field.
    void duration_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("3") << "3" << true;
        QTest::newRow("255") << "255" << true;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("256") << "256" << false;
        QTest::newRow("empty") << "" << false;
    }
    void duration()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings)));
        e.Type("lineEdit_detectInterval", typed);
        // Makes sure the field really took the text. Otherwise a refusal might come from the input
        // field and not from the check made on saving.
        QCOMPARE(e.Widget<QLineEdit>("lineEdit_detectInterval")->text(), typed);
        e.Click("pushButton_save");
        QCOMPARE(e.Sets(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(int(e.LastSet().leave_interval), typed.toInt());
        } else {
            // A refused value is replaced by the 5 that was read, so the field shows the camera's
            // value again.
            QCOMPARE(e.Widget<QLineEdit>("lineEdit_detectInterval")->text(), QString("5"));
            QCOMPARE(e.Widget<QLabel>("label_tipMessage")->text(), QString("Configuration failure!"));
        }
    }

    // Values shown are not written back by being shown: sensitivity beyond the slider, a
    // fractional score, target bits without a box, a draw flag other than 0 and 1.
    void untouchedFieldsGoBackAsRead()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e,
                     Perimeter("drawline_flag=\"2\" sensitivity=\"150\" score=\"0.379\" detect_type=\"67\" "
                               "leave_interval=\"5\"")));
        // The label shows the number as read, while the slider stops at its end of 100. Saving the
        // slider's position would turn 150 into 100.
        QCOMPARE(e.Widget<QLabel>("label_sensitivityTip")->text(), QString("150"));
        QCOMPARE(e.Widget<QSlider>("horizontalSlider_sensitivity")->value(), 100);
        // The shown percentage is cut, not rounded: 0.379 is 37.9 percent and appears as 37.
        QCOMPARE(e.Widget<QLabel>("label_thresholdTip")->text(), QString("37"));
        // 67 is 0x40 + 0x02 + 0x01. The 0x02 ticks the human box, and the other two bits have no
        // box to show them.
        QVERIFY(e.Widget<QCheckBox>("checkBox_humanDetection")->isChecked());
        QVERIFY(!e.Widget<QCheckBox>("checkBox_drawFlag")->isChecked());
        e.Click("pushButton_save");
        const SimLogEntry entry = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenAttribute(entry, "sensitivity"), QString("150"));
        // The score is written with two decimals, so 0.379 becomes 0.38. The slider's 37 would
        // have given 0.37, which tells the two sources apart.
        QCOMPARE(WrittenAttribute(entry, "score"), QString("0.38"));
        QCOMPARE(WrittenAttribute(entry, "detect_type"), QString("67"));
        QCOMPARE(WrittenAttribute(entry, "drawline_flag"), QString("2"));

        // Moved or changed by the user: what is shown.
        e.Widget<QSlider>("horizontalSlider_threshold")->setValue(37);
        e.Widget<QSlider>("horizontalSlider_sensitivity")->setValue(40);
        // Changing one box builds the value anew from the boxes: human 0x02, still ticked, plus
        // vehicle 0x04 gives 6.
        e.Widget<QCheckBox>("checkBox_vehicleDetection")->setChecked(true);
        e.Widget<QCheckBox>("checkBox_drawFlag")->setChecked(true);
        e.Click("pushButton_save");
        const SimLogEntry moved = fleet.Camera(0).log().http(kSet).last();
        // The 0.37 differs from the 0.38 sent before, so it can only stem from the slider.
        QCOMPARE(WrittenAttribute(moved, "score"), QString("0.37"));
        QCOMPARE(WrittenAttribute(moved, "sensitivity"), QString("40"));
        QCOMPARE(WrittenAttribute(moved, "detect_type"), QString("6")); // 0x01 and 0x40 gone
        QCOMPARE(WrittenAttribute(moved, "drawline_flag"), QString("1"));
    }

    // The list offers min(count, 8) rules, shown from two on; changing the rule reads again and
    // drops what was not saved.
    void ruleList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("shown");
        // With no rules the list is empty, and with one there is nothing to choose, so the row
        // stays hidden in both cases.
        QTest::newRow("0") << 0 << QStringList() << false;
        QTest::newRow("1") << 1 << QStringList { "1" } << false;
        QTest::newRow("4") << 4 << QStringList { "1", "2", "3", "4" } << true;
        QTest::newRow("12") << 12 << QStringList { "1", "2", "3", "4", "5", "6", "7", "8" } << true;
    }
    void ruleList()
    {
        QFETCH(int, count);
        PageFleet fleet;
        Editor e;
        // Rule 1 gets a triangle and rule 0 keeps the square, so the number of points tells which
        // rule the preview shows.
        QVERIFY(Open(fleet, &e, Perimeter(kSettings, Square(), { { 5, 5 }, { 50, 5 }, { 50, 50 } }), count));
        auto *rules = e.Widget<QComboBox>("comboBox_rule");
        QTEST(ComboItems(rules), "items");
        // isHidden() asks for the widget's own state and does not depend on whether its parents
        // are on screen.
        QTEST(!e.Widget<QWidget>("widget_rule")->isHidden(), "shown");
        if (count < 2)
            return;
        // An unsaved change, made so that the check after the rule change can see it dropped in
        // favour of what was read.
        e.Widget<QCheckBox>("checkBox_humanDetection")->setChecked(false);
        const int reads = fleet.Camera(0).log().http(kGet).size();
        // Index 1 is the item "2": the list counts from one, Rule() and the record from zero.
        rules->setCurrentIndex(1);
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);
        QCOMPARE(e.editor->Rule(), 1);
        QVERIFY(e.Widget<QCheckBox>("checkBox_humanDetection")->isChecked());
        QCOMPARE(e.Preview()->getAreaPolygon().size(), 4); // rule 1's triangle, closed
        // Saving under rule 1 sends the other rule along in the same record, so rule 0 must still
        // hold its square.
        e.Click("pushButton_save");
        QCOMPARE(RulePoints(e.LastSet(), 1), Padded({ { 5, 5 }, { 50, 5 }, { 50, 50 } }));
        QCOMPARE(RulePoints(e.LastSet(), 0), Padded(Square()));
    }

    void petRow_data()
    {
        QTest::addColumn<bool>("pets");
        QTest::newRow("camera tells pets") << true;
        QTest::newRow("no pets") << false;
    }
    void petRow()
    {
        QFETCH(bool, pets);
        PageFleet fleet;
        Editor e;
        // 38 is pet 0x20 + vehicle 0x04 + human 0x02. The pet bit is stored for both rows, and the
        // camera's abilities alone decide whether it shows.
        QVERIFY(Open(fleet, &e, Perimeter("detect_type=\"38\" leave_interval=\"5\""), 4, pets));
        QCOMPARE(!e.Widget<QWidget>("widget_petDetection")->isHidden(), pets);
        QCOMPARE(e.Widget<QCheckBox>("checkBox_petDetection")->isChecked(), pets);
        e.Widget<QCheckBox>("checkBox_humanDetection")->setChecked(false);
        e.Click("pushButton_save");
        // Unticking human takes 0x02 from 0x26 and leaves 0x24. Without a pet row its bit has no
        // ticked box behind it and goes as well, leaving 0x04.
        QCOMPARE(e.LastSet().detect_type, pets ? 0x24u : 0x04u);
    }

    // A left press in the middle of the groove moves the slider there at once.
    void sliderJumps()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings)));
        for (const char *name : { "horizontalSlider_sensitivity", "horizontalSlider_threshold" }) {
            auto *slider = e.Widget<QSlider>(name);
            // Starts at the far end, so that a press which moved the slider by one small step
            // would not come near 50.
            slider->setValue(0);
            const QPoint middle(slider->width() / 2, slider->height() / 2);
            sendMouse(slider, QEvent::MouseButtonPress, slider->mapToGlobal(middle));
            // Half of the 0 to 100 range is 50; the margin of 3 allows for the handle's width and
            // pixel rounding.
            QVERIFY2(qAbs(slider->value() - 50) <= 3, qPrintable(QString::number(slider->value())));
            // Ends the press, so the slider is not left held down when the loop goes on to the
            // next one.
            sendMouse(slider, QEvent::MouseButtonRelease, slider->mapToGlobal(middle), Qt::LeftButton,
                      Qt::NoButton);
        }
    }

    // A failed read: the box, and then neither Save nor Clear sends anything.
    void failedReadRefusesSaves()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings)));
        // Set after a good load, so the test covers an editor that was usable and loses that state
        // through a later failed read.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        // Choosing another rule is what triggers the read that now fails.
        e.Widget<QComboBox>("comboBox_rule")->setCurrentIndex(1);
        QVERIFY(!e.editor->IsLoaded());
        QCOMPARE(m_boxes.count(), 1);
        QCOMPARE(m_boxes.last().title, QString("Get Parameters"));
        QCOMPARE(m_boxes.last().text, QString("Failed to get parameters!"));
        for (const char *button : { "pushButton_save", "pushButton_clean" }) {
            e.Click(button);
            QCOMPARE(e.Widget<QLabel>("label_tipMessage")->text(), QString("Failed to get parameters!"));
        }
        QCOMPARE(e.Sets(), 0);
        // Camera 1 has no fault, so its empty log shows that the refusal covers all targets and
        // not just the camera that failed.
        QCOMPARE(fleet.Camera(1).log().http(kSet).size(), 0);
    }

    void nothingTickedRefuses()
    {
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings)));
        // After opening, a save goes to both cameras, as drawnPolygonIsSaved shows, so the ticks
        // have to be taken away first.
        DeviceToolsApp::SetAllChecked(false);
        e.Click("pushButton_save");
        QCOMPARE(m_boxes.count(), 1);
        QCOMPARE(m_boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(m_boxes.last().text, QString("Please check the device!"));
        QCOMPARE(e.Sets(), 0);
    }

    // A search record whose IP is no dotted IPv4 text: no preview, and the editor still loads and
    // saves.
    void hostNameOpensNoPreview()
    {
        PageFleet fleet;
        // Starts the cameras without Open(), because the search record must be changed before the
        // editor is given its camera.
        QVERIFY(fleet.StartPair([](SimCameraConfig &config) {
            Camera(config, 4, false);
            config.fixtureBodies[kGet] = Perimeter(kSettings);
        }));
        DeviceSearchRecord search {};
        fleet.Device(0)->GetSearchInfo(&search);
        // Empties the whole field first, so nothing of the longer or shorter old address stays
        // behind the new name.
        std::memset(search.ip, 0, sizeof search.ip);
        std::strcpy(search.ip, "cam.example");
        fleet.Device(0)->UpdateSearchInfo(&search, search.port);
        // Stands alone without page or popup. Declared after the fleet, it is destroyed before the
        // cameras.
        FormParamSmartArea editor;
        editor.resize(400, 300);
        editor.show();
        editor.SetMacChannel(fleet.Mac(0), 0);
        // Loading finishes through the event loop, so the checks have to wait for it.
        QVERIFY(WaitFor([&] { return editor.IsLoaded(); }));
        QVERIFY(editor.Preview()->getUrl().isEmpty());
        PageWidget<QPushButton>(&editor, "pushButton_save")->click();
        // The write still arrives although the search record no longer names the camera's address;
        // the name affects the preview alone.
        QCOMPARE(fleet.Camera(0).log().http(kSet).size(), 1);
    }

    // The picture from the RTSP test server: its address, and a close of the window that stops the
    // video thread before the editor is gone.
    void closeWhilePlaying()
    {
        // Contains characters that separate the parts of a URL, so the address works only if the
        // password is escaped and read back unchanged.
        const QString password = QStringLiteral("p@ss:w0rd");
        RtspTestServer server(QStringLiteral("127.0.0.2"), QStringLiteral("admin"), password);
        // Must run before Open(), whose callback puts the server's port into the camera's answer.
        QVERIFY2(server.start(), qPrintable(server.error()));
        PageFleet fleet;
        Editor e;
        QVERIFY(Open(fleet, &e, Perimeter(kSettings), 4, false, [&](SimCameraConfig &config) {
            DeviceToolsApp::SetAccount(QStringLiteral("admin"), password); // before the login
            config.password = password;
            config.fixtureBodies[kRtspGet] = Rtsp(server.port());
        }));
        FFmpegWidget *preview = e.Preview();
        // Takes the preview's URL apart again, so the checks compare its parts and do not depend
        // on how it is escaped.
        const RtspAddress address(preview->getUrl());
        QCOMPARE(address.ip(), fleet.Camera(0).ip());
        QCOMPARE(address.port(), int(server.port()));
        QCOMPARE(address.password(), password);
        // The address counts channels from one: the camera's channel 0 is 1 here.
        QCOMPARE(address.getChannel(), 1);
        QVERIFY(ClosesAfterItsVideo(e.editor));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(HumanVehicleAreaTest)
#include "human_vehicle_area_test.moc"
