// The OSD page offscreen: the option tables, the drag mapping and the title's byte limit, then the
// page against simulated cameras on 127.0.0.2 and .3: channels, colours by firmware, the saves
// without the button, drags of the boxes, what goes back untouched, the position checks, the
// stream choice, the sections, the closed preview and the load guard.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/page_support/videocamera.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/video/ffmpeg_widget/widgetmouse.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamosd.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/widgets/lockerbutton.h"

#include "device_protocol/paramosd.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cstring>

using namespace eventfixtures;

namespace {

// Serves three purposes: the key of the fixture body, the filter on the log and the request that a
// fault is attached to.
const char kGet[] = "/cgi/media.cgi?get=osd";
const char kSet[] = "/cgi/media.cgi?set=osd";
// The two versions differ only by one day in the build stamp, so they sit on either side of the
// colour gate.
const char kOldFirmware[] = "V1.0.4.3-build:20250707000000";
const char kNewFirmware[] = "V1.0.4.3-build:20250708000000";

// Attributes of the five elements, and the record's own.
struct Osd
{
    // No test edits the transparency, rotation or invert attributes, so the byte comparison of an
    // untouched save is what notices one being lost.
    QByteArray header = "date_type=\"3\" font_size=\"1\" transparency=\"40\" transparencybg=\"20\" "
                        "hoursystem=\"1\" rotate=\"1\" fontinvertcolorhigh=\"300\" fontinvertcolorlow=\"7\"";
    // Positions are percentages of the picture. Tests replace parts of these strings, such as
    // color="1", by exact text, and QByteArray::replace does nothing when the text is not found,
    // so keep the spelling in step with them.
    QByteArray date = "on=\"1\" bmp=\"0\" x=\"2\" y=\"3\" width=\"30\" height=\"5\" color=\"8\"";
    QByteArray title = "on=\"1\" bmp=\"0\" x=\"70\" y=\"90\" width=\"20\" height=\"6\" color=\"1\"";
    QByteArray custom1 = "on=\"1\" bmp=\"0\" x=\"5\" y=\"80\" width=\"21\" height=\"7\" color=\"2\"";
    QByteArray custom2 = "on=\"1\" bmp=\"0\" x=\"40\" y=\"60\" width=\"22\" height=\"8\" color=\"8\"";
    // Switched off, so the preview draws four boxes from this fixture, not five.
    QByteArray alarm = "on=\"0\" bmp=\"0\" x=\"50\" y=\"50\" width=\"10\" height=\"5\" color=\"2\"";
    QByteArray titleText = "Entrance";
    QByteArray custom1Text = "Gate A";
    QByteArray custom2Text = "Gate B";

    QByteArray Element(int ch) const
    {
        return "<osd ch=\"" + QByteArray::number(ch) + "\" key=\"0\" " + header + ">\n<date " + date
            + "><![CDATA[]]></date>\n<title " + title + "><![CDATA[" + titleText + "]]></title>\n<custom1 "
            + custom1 + "><![CDATA[" + custom1Text + "]]></custom1>\n<custom2 " + custom2 + "><![CDATA["
            + custom2Text + "]]></custom2>\n<alarm " + alarm + "><![CDATA[]]></alarm>\n</osd>\n";
    }
    // Every channel gets the same values and differs only in its ch attribute, so a test that must
    // tell channels apart has to look at ch and not at positions or texts.
    QByteArray Body(int channels = 1) const
    {
        QByteArray elements;
        for (int ch = 0; ch < channels; ++ch)
            elements += Element(ch);
        return Document(elements);
    }
    // The expected record comes from the same parser that reads the page's writes, so both sides
    // of a comparison are built alike.
    NSD_OSD_CFG_S Record() const
    {
        NSD_OSD_CFG_S record;
        if (!Parsed<NETSDK::CParamOsd>(Body(), 0, &record))
            qWarning("unreadable OSD fixture");
        return record;
    }
};

// QVERIFY returns without a value and can't be used in a function that returns a record, so an
// unreadable write is reported as a warning and shows up in the caller's comparisons.
NSD_OSD_CFG_S Written(const SimLogEntry &entry, int channel = 0)
{
    NSD_OSD_CFG_S record;
    if (!Parsed<NETSDK::CParamOsd>(entry.data, channel, &record))
        qWarning("unreadable OSD write");
    return record;
}

struct Camera
{
    // The values are turned into fixture bodies while Start runs, so a test has to change them
    // before calling it.
    Osd osd;
    int channels = 1;
    int streams = 3;
    QString firmware = QLatin1String(kNewFirmware);
};

// The page of camera .2, loaded; .2 is the only camera ticked unless both are.
struct Page : PageUnderTest<FormParamOsd>
{
    // The base class is built before the fleet member, which is why it takes its MAC from the
    // parameter. The fleet is kept by reference and must outlive the page, so tests declare it
    // first.
    explicit Page(PageFleet &f)
        : PageUnderTest<FormParamOsd>(f.Mac(0))
        , fleet(f)
    {
        // A fixed size gives the preview a known, usable area for drags that are worked out in
        // pixels.
        page.resize(1058, 900);
    }
    // Counts the writes since the last Clear, not since the last Save.
    int Sets(int camera = 0) { return fleet.Camera(camera).log().http(kSet).size(); }
    // Takes the newest write and needs at least one in the log, so tests check Sets first or have
    // just saved.
    NSD_OSD_CFG_S LastSet(int camera = 0, int channel = 0)
    {
        return Written(fleet.Camera(camera).log().http(kSet).last(), channel);
    }
    // Empties both logs, so it relies on a fleet started as a pair.
    void Clear()
    {
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
    }
    FFmpegWidget *Preview() { return page.Preview(); }
    // Needs a live preview; after CloseVideo the page's pointer is null and this must not be
    // called.
    QVector<OsdItem> Boxes() { return Preview()->areaState().osdItems; }
    // A copy: the widget hands its state out by value.
    std::optional<OsdItem> Box(int kind)
    {
        // An element that is switched off has no box, so the search ends in nullopt; tests use
        // that to see a box disappear.
        for (const OsdItem &item : Boxes())
            if (item.kind == kind)
                return item;
        return std::nullopt;
    }
    // Drags the box of that kind by (dx, dy) pixels of the preview.
    void DragBox(int kind, QPoint by)
    {
        FFmpegWidget *preview = Preview();
        const std::optional<OsdItem> item = Box(kind);
        // A failed check leaves only this helper, not the test that called it; the test goes on
        // and then fails on its own count of writes.
        QVERIFY(item);
        // Percent to pixels, then 3 inside the top left corner so that the press lands on the box:
        // the date box at x 2 in a preview 400 wide is pressed at 8 + 3 = 11.
        const QPoint from(item->x * preview->width() / 100 + 3, item->y * preview->height() / 100 + 3);
        press(preview, from);
        // Moves in two steps, half way and then all the way, so the box has to follow successive
        // moves and end at the full distance.
        moveTo(preview, from + by / 2, Qt::LeftButton);
        moveTo(preview, from + by, Qt::LeftButton);
        release(preview, from + by);
    }
    // The text must match an entry exactly. Picking the entry that is already current changes
    // nothing and emits no change signal, so a test that expects a save has to pick a different
    // one.
    void Pick(const char *combo, const QString &text)
    {
        auto *box = Widget<QComboBox>(combo);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }
    QString Current(const char *combo) { return Widget<QComboBox>(combo)->currentText(); }

    PageFleet &fleet;
    // Records the message boxes the page raises; the failed load test waits on its count.
    MessageBoxRecorder boxes;
};

} // namespace

// Each camera test follows one pattern: start a pair of cameras, load the page, empty the logs,
// act on widgets or the preview, then read the writes back from the camera log. The logs must be
// emptied after the load and before the action, or the counts of writes mean nothing.
class OsdPageTest : public PageTest
{
    Q_OBJECT

private:
    // Cameras .2 and .3 as given, both ticked, .2 current.
    bool Start(PageFleet &fleet, const Camera &camera = {})
    {
        // Both cameras get the same configuration, so a save sent to both can be compared with a
        // single expected record.
        if (!fleet.StartPair([&](SimCameraConfig &config) {
                config.channelCount = camera.channels;
                config.firmware = camera.firmware;
                config.fixtureBodies[kGet] = camera.osd.Body(camera.channels);
                config.fixtureBodies[VideoCamera::kSysInfo]
                    = VideoCamera::SysInfo(camera.channels, camera.streams);
            }))
            return false;
        // The page works on the current camera, which is set here before any test builds its page.
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        return true;
    }

private slots:
    void initTestCase()
    {
        // This slot hides the base class's slot of the same name, so the shared set-up runs only
        // because it is called here.
        PageTest::initTestCase();
        quietGrabWarnings();
    }

    // The option tables as the combos offer them, values in the user role.
    void optionTables()
    {
        // No camera is started: the combos must already hold their entries once the page is built,
        // before any load.
        FormParamOsd page(nullptr);
        const FormParamOsd::Tables t = FormParamOsd::InitTables();
        const auto values = [](const ChoiceBinder::Names &names) {
            QList<quint32> list;
            for (const auto &name : names)
                list << name.second;
            return list;
        };
        // The order is that of the list, not of the values: "Small" comes first with value 2, and
        // the fixture's font size 1 is the third entry, "Large". Index and value must not be mixed
        // up.
        QCOMPARE(values(t.font), (QList<quint32> { 2, 0, 1, 3 }));
        QCOMPARE(values(t.color), (QList<quint32> { 1, 2, 8, 9 }));
        QCOMPARE(values(t.hour), (QList<quint32> { 0, 1 }));
        QCOMPARE(t.dateFormat.size(), 20);
        QSet<QString> formats;
        for (int i = 0; i < t.dateFormat.size(); ++i) {
            // Date formats are numbered from 1 without gaps, so value 6 is the entry at index 5
            // checked below.
            QCOMPARE(t.dateFormat[i].second, quint32(i + 1));
            formats << t.dateFormat[i].first;
        }
        // The set drops repeats, so a size of 20 means that no two formats share a text.
        QCOMPARE(formats.size(), 20);
        QCOMPARE(t.dateFormat[5].first, QString("hh:mm:ss DD-MM-YYYY"));

        auto *font = PageWidget<QComboBox>(&page, "comboBox_font");
        QCOMPARE(ComboItems(font), (QStringList { "Small", "Medium", "Large", "X-large" }));
        QCOMPARE(font->itemData(0, Qt::UserRole).toUInt(), 2u);
        QCOMPARE(PageWidget<QComboBox>(&page, "comboBox_timeFormat")->count(), 20);
        QCOMPARE(ComboItems(PageWidget<QComboBox>(&page, "comboBox_hourFormat")),
                 (QStringList { "24", "12" }));
        QCOMPARE(ComboItems(PageWidget<QComboBox>(&page, "comboBox_customId")), (QStringList { "1", "2" }));
        QCOMPARE(ComboItems(PageWidget<QComboBox>(&page, "comboBox_customType")), (QStringList { "Text" }));
    }

    // Each box kind moves its own element; other kinds change nothing.
    void moveItemMapping_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("offset"); // of the element in the record; -1: none
        // The elements lie one after another in the record, 32 bytes each, so the offset is the
        // kind times 32: custom 2 is 3 * 32 = 96.
        QTest::newRow("date") << 0 << 0;
        QTest::newRow("title") << 1 << 32;
        QTest::newRow("custom 1") << 2 << 64;
        QTest::newRow("custom 2") << 3 << 96;
        QTest::newRow("alarm") << 4 << 128;
        QTest::newRow("unknown") << 5 << -1;
        QTest::newRow("negative") << -1 << -1;
    }
    void moveItemMapping()
    {
        QFETCH(int, kind);
        QFETCH(int, offset);
        // Both records start zeroed, so the comparison of the whole memory also notices a write to
        // a wrong element or field.
        NSD_OSD_CFG_S record {};
        OsdItem item;
        item.kind = kind;
        // Different numbers for x and y, so that swapping them would be noticed.
        item.x = 33;
        item.y = 44;
        QCOMPARE(FormParamOsd::MoveItem(record, item), offset >= 0);
        NSD_OSD_CFG_S expected {};
        if (offset >= 0) {
            // The element is reached by its byte offset and not by its name, which keeps the
            // expectation independent of the mapping under test.
            auto *element = reinterpret_cast<NSD_OSD_ITEM_S *>(reinterpret_cast<char *>(&expected) + offset);
            element->x = 33;
            element->y = 44;
        }
        QVERIFY(std::memcmp(&record, &expected, sizeof record) == 0);
    }

    // An untouched save sends the record back byte for byte, to every ticked camera.
    void untouchedSaveSendsWhatWasRead()
    {
        PageFleet fleet;
        Camera camera;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_title")->text(), QString("Entrance"));
        // Row is y and column is x: the fixture's title has y 90 and x 70.
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_titleRow")->text(), QString("90"));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_titleCol")->text(), QString("70"));
        // Values are shown through the tables: font size 1 is "Large", date type 3 is the third
        // format, hour system 1 is "12" and colour 1 is "Black".
        QCOMPARE(p.Current("comboBox_font"), QString("Large"));
        QCOMPARE(p.Current("comboBox_timeFormat"), QString("hh:mm:ss DD/MM/YYYY"));
        QCOMPARE(p.Current("comboBox_hourFormat"), QString("12"));
        QCOMPARE(p.Current("comboBox_titleColor"), QString("Black"));
        QCOMPARE(p.Widget<QTextEdit>("textEdit_customText")->toPlainText(), QString("Gate A"));
        QCOMPARE(p.Boxes().size(), 4); // alarm off
        p.Clear();
        p.Save();
        QCOMPARE(p.Sets(0), 1);
        // The second camera is not the one shown, but it is ticked, so it gets the same write.
        QCOMPARE(p.Sets(1), 1);
        const NSD_OSD_CFG_S expected = camera.osd.Record();
        const NSD_OSD_CFG_S sent = p.LastSet();
        // Comparing the bytes covers attributes no widget check above looks at, such as the invert
        // limits 300 and 7.
        QVERIFY(std::memcmp(&sent, &expected, sizeof sent) == 0);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
    }

    // Four channels list "1" to "4"; "3" reads and writes channel 2 and previews channel 3; one
    // channel hides the row; Refresh returns to the first channel.
    void channels()
    {
        PageFleet fleet;
        Camera camera;
        camera.channels = 4;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_chn")), (QStringList { "1", "2", "3", "4" }));
        QVERIFY(!p.Widget<QWidget>("widget_chn")->isHidden());
        p.Clear();
        p.Widget<QComboBox>("comboBox_chn")->setCurrentIndex(2);
        // Checked before any event is processed: choosing a channel must mark the page as not
        // loaded at once, so nothing can be saved with the old channel's values.
        QVERIFY(!p.page.IsLoaded());
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 2);
        // The page counts channels from 0 and the stream address from 1, so index 2 previews as 3
        // while the write below carries ch 2.
        QVERIFY(p.Preview()->getUrl().contains("/media/live/3/2"));
        QVERIFY(!p.page.PreviewUrl().contains("secret"));
        // Shows only that the fields were filled again; every channel has the same values, so the
        // ch attribute in the write is what proves the channel.
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_titleCol")->text(), QString("70"));
        p.Save();
        QCOMPARE(p.Sets(), 1);
        QVERIFY(fleet.Camera(0).log().http(kSet).last().data.contains("ch='2'"));

        p.Widget<QPushButton>("pushButton_refresh")->click();
        // Waits for both conditions, because the refresh has to reload and also go back to the
        // first channel.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded() && p.page.Channel() == 0; }));
        QCOMPARE(p.Widget<QComboBox>("comboBox_chn")->currentIndex(), 0);
    }

    void oneChannelHidesTheRow()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        QVERIFY(p.Widget<QWidget>("widget_chn")->isHidden());
        QCOMPARE(p.page.Channel(), 0);
        QVERIFY(p.Preview()->getUrl().contains("/media/live/1/"));
    }

    // The automatic colour only for firmware strictly newer than the gate; a colour 9 from an
    // older camera is shown as itself and goes back unless another is picked.
    void colourByFirmware_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QStringList>("colours");
        // The gate itself is excluded: a build with exactly this stamp gets three colours, and the
        // one a day later gets the fourth.
        QTest::newRow("at the gate") << QString(kOldFirmware) << QStringList { "Black", "Red", "White" };
        QTest::newRow("later build") << QString(kNewFirmware)
                                     << QStringList { "Black", "Red", "White", "Automatic Black and White" };
    }
    void colourByFirmware()
    {
        QFETCH(QString, firmware);
        QFETCH(QStringList, colours);
        PageFleet fleet;
        Camera camera;
        camera.firmware = firmware;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        for (const char *combo : { "comboBox_titleColor", "comboBox_timeColor", "comboBox_customColor",
                                   "comboBox_alarmOSDcolor" })
            QCOMPARE(ComboItems(p.Widget<QComboBox>(combo)), colours);
    }

    void automaticColourFromAnOlderCamera()
    {
        PageFleet fleet;
        Camera camera;
        camera.firmware = kOldFirmware;
        // Colour 9 is the automatic one, which this firmware's list lacks; the page must still
        // show it for the title instead of falling back to another entry.
        camera.osd.title.replace("color=\"1\"", "color=\"9\"");
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.Current("comboBox_titleColor"), QString("Automatic Black and White"));
        p.Clear();
        p.Save();
        // The untouched colour goes back as 9; after "Red" is picked the next write carries 2, so
        // the extra entry doesn't get in the way of a change.
        QCOMPARE(p.LastSet().title.color, 9u);
        p.Pick("comboBox_titleColor", "Red");
        p.Save();
        QCOMPARE(p.LastSet().title.color, 2u);
        // A date format, hour system and font size the tables lack go back as read.
    }

    void valuesTheTablesLackGoBack()
    {
        PageFleet fleet;
        Camera camera;
        // None of 42, 7 and 5 is in the tables. A value without a name is shown as its number and
        // must not be replaced by the nearest or first entry.
        camera.osd.header = "date_type=\"42\" font_size=\"7\" hoursystem=\"5\"";
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        QCOMPARE(p.Current("comboBox_timeFormat"), QString("42"));
        QCOMPARE(p.Current("comboBox_font"), QString("7"));
        p.Clear();
        p.Save();
        const NSD_OSD_CFG_S sent = p.LastSet();
        QCOMPARE(sent.date_type, 42u);
        QCOMPARE(sent.font_size, 7u);
        QCOMPARE(sent.hoursystem, 5u);
    }

    // The switches and the font size save at once; the date box leaves the preview on success.
    // Colours, formats, texts and positions wait for Save.
    void immediateSaves()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        // Makes sure the date box is there at first, so that its absence after the click means
        // something.
        QVERIFY(p.Box(0));
        p.Clear();
        p.Widget<QCheckBox>("checkBox_time")->click();
        // The count is read straight after the click with no wait, so the write has to be finished
        // by the time the click returns.
        QCOMPARE(p.Sets(), 1);
        QCOMPARE(p.LastSet().date.on, 0);
        QVERIFY(!p.Box(0));

        // The fixture shows "Large", so this is a real change of index and triggers the save.
        p.Pick("comboBox_font", "X-large");
        QCOMPARE(p.Sets(), 2);
        QCOMPARE(p.LastSet().font_size, 3u);

        p.Pick("comboBox_timeColor", "Red");
        p.Pick("comboBox_timeFormat", "YYYY/MM/DD hh:mm:ss");
        p.Type("lineEdit_title", "Hall");
        p.Type("lineEdit_alarmOSDRow", "12");
        p.Widget<QTextEdit>("textEdit_customText")->setPlainText("Door");
        // Still two after five edits: none of them sent anything by itself, and the single Save
        // below carries them all.
        QCOMPARE(p.Sets(), 2);
        p.Save();
        QCOMPARE(p.Sets(), 3);
        const NSD_OSD_CFG_S sent = p.LastSet();
        QCOMPARE(sent.date.color, 2u);
        QCOMPARE(sent.date_type, 2u);
        QCOMPARE(QByteArray(sent.title_text), QByteArray("Hall"));
        QCOMPARE(QByteArray(sent.custom1_text), QByteArray("Door"));
        // The section shows custom 1, so the typed text goes there and custom 2 keeps what was
        // read.
        QCOMPARE(QByteArray(sent.custom2_text), QByteArray("Gate B"));
        QCOMPARE(sent.alarm.y, 12);
    }

    // Dragging custom 2 while the section shows custom 1 saves custom 2's new place and leaves the
    // section on custom 1; a box dropped where it started saves too.
    void dragSaves()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        FFmpegWidget *preview = p.Preview();
        // Above 100 pixels one percent is at least a pixel, so a drag can be resolved to a single
        // percent.
        QVERIFY(preview->width() > 100);
        p.Clear();
        p.DragBox(3, QPoint(preview->width() / 10, preview->height() / 10));
        QCOMPARE(p.Sets(), 1);
        const NSD_OSD_CFG_S sent = p.LastSet();
        // Custom 2 starts at 40, 60 and moves by a tenth of each side, to about 50, 70; one point
        // either way is allowed for rounding.
        QVERIFY(std::abs(int(sent.custom2.x) - 50) <= 1);
        QVERIFY(std::abs(int(sent.custom2.y) - 70) <= 1);
        QCOMPARE(sent.custom1.x, 5);
        // The section's fields belong to custom 1 and must not take over the position of the box
        // that was dragged.
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_customCol")->text(), QString("5"));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_customRow")->text(), QString("80"));
        QCOMPARE(p.Current("comboBox_customId"), QString("1"));

        // The date box follows into its fields.
        p.DragBox(0, QPoint(preview->width() / 5, 0));
        QCOMPARE(p.Sets(), 2);
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_timeCol")->text(), QString::number(p.LastSet().date.x));
        // From 2 by a fifth of the width gives 22, less one for rounding.
        QVERIFY(p.LastSet().date.x >= 21);

        // There and back.
        const OsdItem before = *p.Box(1);
        FFmpegWidget *w = preview;
        // The mouse is driven by hand because DragBox ends away from its start, while here the
        // pointer must return to the pressed point before the release.
        const QPoint from(before.x * w->width() / 100 + 3, before.y * w->height() / 100 + 3);
        press(w, from);
        moveTo(w, from + QPoint(30, 10), Qt::LeftButton);
        moveTo(w, from, Qt::LeftButton);
        release(w, from);
        QCOMPARE(p.Sets(), 3);
        // The save is sent even though the position is the same as before the drag.
        QCOMPARE(p.LastSet().title.x, quint16(before.x));
    }

    // Switching the user element drops unsaved edits; Save writes only the one shown. An element
    // of another type keeps its type, colour and text.
    void userElements()
    {
        PageFleet fleet;
        Camera camera;
        // A bmp of 1 makes this element something other than text, so the page hides the text
        // field and has to leave the type, colour and text as read.
        camera.osd.custom2.replace("bmp=\"0\"", "bmp=\"1\"");
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        p.Type("lineEdit_customRow", "11");
        p.Widget<QTextEdit>("textEdit_customText")->setPlainText("Edited");
        p.Pick("comboBox_customId", "2");
        QVERIFY(p.Widget<QWidget>("widget_customText")->isHidden());
        // Row 60 is custom 2's own value; the 11 typed for custom 1 must not be carried over to
        // it.
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_customRow")->text(), QString("60"));
        p.Pick("comboBox_customId", "1");
        // Coming back shows the record again, 80 and "Gate A", which proves that the edits were
        // dropped and not just put out of sight.
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_customRow")->text(), QString("80"));
        QCOMPARE(p.Widget<QTextEdit>("textEdit_customText")->toPlainText(), QString("Gate A"));

        p.Pick("comboBox_customId", "2");
        p.Type("lineEdit_customRow", "33");
        p.Widget<QCheckBox>("checkBox_customEnable")->setChecked(false);
        // The logs are emptied after the check box is changed, so the write read below is the one
        // from Save.
        p.Clear();
        p.Save();
        const NSD_OSD_CFG_S sent = p.LastSet();
        QCOMPARE(sent.custom2.bmp, 1);
        QCOMPARE(sent.custom2.y, 33);
        QCOMPARE(sent.custom2.on, 0);
        QCOMPARE(sent.custom2.color, 8u);
        QCOMPARE(QByteArray(sent.custom2_text), QByteArray("Gate B"));
        // Custom 1 goes back as read, since its edits were dropped when the section was switched.
        QCOMPARE(sent.custom1.y, 80);
        QCOMPARE(QByteArray(sent.custom1_text), QByteArray("Gate A"));
    }

    // Texts hold 63 bytes, cut as typed on a character boundary; rows and columns are checked.
    void textLimitsAndPositions()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        p.Type("lineEdit_title", QString());
        for (int i = 0; i < 70; ++i) // one key at a time: the field stops at its 63 bytes
            p.Widget<QLineEdit>("lineEdit_title")->insert(QStringLiteral("a"));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_title")->text().size(), 63);
        // 62 bytes plus 3 make 65, over the limit of 63. Cutting at byte 63 would split the last
        // character, so it is dropped whole and 62 bytes remain.
        const QString wide = QString(62, QChar('b')) + QChar(0x4e2d); // a 3-byte character across 63
        p.Widget<QTextEdit>("textEdit_customText")->setPlainText(wide);
        QCOMPARE(p.Widget<QTextEdit>("textEdit_customText")->toPlainText(), QString(62, QChar('b')));
        p.Clear();
        p.Save();
        NSD_OSD_CFG_S sent = p.LastSet();
        QCOMPARE(QByteArray(sent.title_text), QByteArray(63, 'a'));
        QCOMPARE(QByteArray(sent.custom1_text), QByteArray(62, 'b'));

        p.Type("lineEdit_titleRow", "101"); // the edit refuses it
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_titleRow")->text(), QString("90"));
        // setText doesn't ask the field's validator, so 101 gets in and only the check made by
        // Save can stop it.
        p.Widget<QLineEdit>("lineEdit_titleRow")->setText("101"); // as a paste past the edit's check
        p.Clear();
        p.Save();
        // A position out of range stops the whole save, and the tip names the field at fault.
        QCOMPARE(p.Sets(), 0);
        QVERIFY(p.Tip()->text().contains("Title row"));
        // 100 is the highest position accepted. The row is now valid, so the next refusal can only
        // come from the empty time column.
        p.Type("lineEdit_titleRow", "100");
        p.Type("lineEdit_timeCol", "");
        p.Save();
        QCOMPARE(p.Sets(), 0);
        QVERIFY(p.Tip()->text().contains("Time column"));
        p.Type("lineEdit_timeCol", "7");
        p.Save();
        QCOMPARE(p.Sets(), 1);
        sent = p.LastSet();
        QCOMPARE(sent.title.y, 100);
        QCOMPARE(sent.date.x, 7);
    }

    // Two streams: stream 1 either way; three: 2 unticked, 1 ticked; the decoder box.
    void streamChoice_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<int>("unticked");
        QTest::addColumn<int>("ticked");
        // With two streams the page previews stream 1 whether the box is ticked or not; only with
        // three does ticking change it, from 2 to 1.
        QTest::newRow("two streams") << 2 << 1 << 1;
        QTest::newRow("three streams") << 3 << 2 << 1;
    }
    void streamChoice()
    {
        QFETCH(int, streamnum);
        QFETCH(int, unticked);
        QFETCH(int, ticked);
        PageFleet fleet;
        Camera camera;
        camera.streams = streamnum;
        QVERIFY(Start(fleet, camera));
        Page p(fleet);
        QVERIFY(p.Load());
        // The address ends in the channel, counted from 1, and then the stream: /1/2 is the second
        // stream of the first channel.
        QVERIFY(p.Preview()->getUrl().endsWith(QString("/1/%1").arg(unticked)));
        p.Widget<QCheckBox>("checkBox_mainStream")->setChecked(true);
        QVERIFY(p.Preview()->getUrl().endsWith(QString("/1/%1").arg(ticked)));
        p.Widget<QCheckBox>("checkBox_hwDecode")->setChecked(true);
        QCOMPARE(p.Preview()->getHardware(), QString("dxva2"));
        // A load unticks both.
        emit p.page.RequestParam();
        // The box was ticked above, so seeing it cleared shows that the new load has taken effect
        // on the page.
        QVERIFY(WaitFor([&] { return !p.Widget<QCheckBox>("checkBox_mainStream")->isChecked(); }));
        QVERIFY(WaitForLoad(p.page));
        QVERIFY(!p.Widget<QCheckBox>("checkBox_hwDecode")->isChecked());
        QCOMPARE(p.Preview()->getHardware(), QString("none"));
    }

    // After a load every section is closed; a click opens one and closes the others; a second
    // click closes it.
    void sections()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        // The two arrays run in parallel: the header at an index opens the content at the same
        // index, so both must keep the same order.
        const char *contents[] = { "widget_basic", "widget_sys", "widget_custom", "widget_alarmOSD" };
        const char *headers[]
            = { "pushButton_basic", "pushButton_sys", "pushButton_custom", "pushButton_alarmOSD" };
        const auto open = [&] {
            QStringList shown;
            // isHidden reports the widget's own state, whereas isVisible would also depend on
            // whether its parents are on screen.
            for (const char *content : contents)
                if (!p.Widget<QWidget>(content)->isHidden())
                    shown << content;
            return shown;
        };
        QVERIFY(open().isEmpty());
        p.Widget<LockerButton>(headers[1])->click();
        QCOMPARE(open(), QStringList { "widget_sys" });
        QCOMPARE(p.Widget<LockerButton>(headers[1])->isExpanded(), 1);
        p.Widget<LockerButton>(headers[3])->click();
        QCOMPARE(open(), QStringList { "widget_alarmOSD" });
        QCOMPARE(p.Widget<LockerButton>(headers[1])->isExpanded(), 0);
        p.Widget<LockerButton>(headers[3])->click();
        QVERIFY(open().isEmpty());
        // A section is opened first, so that finding none open after the second load proves that
        // the load closes them.
        p.Widget<LockerButton>(headers[0])->click();
        QVERIFY(p.Load());
        QVERIFY(open().isEmpty());
    }

    // CloseVideo deletes the preview; Save still writes the record.
    void saveWithThePreviewClosed()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        // A QPointer turns null when its object is destroyed. It is checked straight after the
        // signal, so the preview has to be deleted at once and not at some later turn of the event
        // loop.
        QPointer<FFmpegWidget> preview = p.Preview();
        emit p.page.CloseVideo();
        QVERIFY(preview.isNull());
        QVERIFY(!p.page.Preview());
        p.Clear();
        p.Widget<QCheckBox>("checkBox_enableTitle")->click();
        // The switch normally updates the boxes in the preview as well; with no preview left it
        // still has to send its write.
        QCOMPARE(p.Sets(), 1);
        QCOMPARE(p.LastSet().title.on, 0);
    }

    // After a failed reload nothing is sent: not by a drag, a switch, the font or Save.
    void nothingSentAfterAFailedLoad()
    {
        PageFleet fleet;
        QVERIFY(Start(fleet));
        Page p(fleet);
        QVERIFY(p.Load());
        // The fault is set after the first good load and only on the camera shown, so the page
        // holds old values when the reload fails.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        p.Clear();
        p.Widget<QPushButton>("pushButton_refresh")->click();
        QVERIFY(WaitFor([&] { return !fleet.Camera(0).log().http(kGet).isEmpty(); }));
        // The request is logged before the page has dealt with the answer, so the message box is
        // waited for separately.
        QVERIFY(WaitFor([&] { return p.boxes.count() == 1; }));
        QVERIFY(!p.page.IsLoaded());
        // The box may or may not still be drawn after the failure; if it is, dragging it must send
        // nothing.
        if (p.Box(1))
            p.DragBox(1, QPoint(20, 20));
        p.Widget<QCheckBox>("checkBox_time")->click();
        // "Small" differs from the loaded "Large", so the change signal really fires and it is the
        // load guard that holds the write back.
        p.Pick("comboBox_font", "Small");
        p.Save();
        QCOMPARE(p.Sets(0), 0);
        QCOMPARE(p.Sets(1), 0);
        // The tip still gives the reason for the failed load; the refused Save must not replace it
        // with a success message.
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
    }
};

QTEST_MAIN(OsdPageTest)
#include "osd_page_test.moc"
