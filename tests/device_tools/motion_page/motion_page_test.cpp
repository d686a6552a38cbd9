// The "Motion Detection" page and the detector frame it stands on: the channel list and the
// duration check by table, then the page against simulated cameras: channels, the action table and
// its links, what a save sends back untouched, the popups and Reset.
#include "tests/device_tools/page_support/eventchecks.h"
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/page_support/pagetest.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/formparammotion.h"
#include "device_tools/pages/event/formparammotionarea.h"
#include "device_tools/pages/event/formparammotiontime.h"
#include "device_tools/uihelper.h"

#include "device_protocol/parammotion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <tinyxml.h>

using namespace eventfixtures;

namespace {

// These strings are keys as well as requests: the fixtures are stored under them and the request
// log is searched by them, so they have to match exactly what the page sends.
const char kGet[] = "/cgi/event.cgi?get=motion";
const char kSet[] = "/cgi/event.cgi?set=motion";

// Two hex digits per cell, the first one 0, so Grid('1') is "01" repeated 396 times, 792
// characters in all, and parses to cells of value 1.
QByteArray Grid(char cell)
{
    QByteArray hex;
    for (int i = 0; i < 396; ++i)
        hex += QByteArray(1, '0') + QByteArray(1, cell);
    return hex;
}

// Channel numbers are zero-based here, while the page's list shows them from 1. The attributes go
// in as ready-made text, so a caller has to keep their quoting intact.
QByteArray MotionElement(int ch, const QByteArray &attributes, const QByteArray &grid,
                         const QVector<int> &links, const QByteArray &segments)
{
    return "<motion ch=\"" + QByteArray::number(ch) + "\" " + attributes + ">\n<block>" + grid + "</block>\n"
        + Links(links) + segments + "</motion>\n";
}

// Channel 1 links action 0, the PTZ action 1 and action 3 with the odd value 7.
const QVector<int> kChannel1Links = { 0, 1, -1, 7, -1, -1, -1, -1 };

// The two channels differ in every setting, so a value taken from the wrong channel shows up.
// Channel 1's 20500 ms is deliberately no whole number of seconds: the page can show only 20, so a
// save that rebuilt the time from the text would send 20000 and be caught.
QByteArray TwoChannels()
{
    return Document(MotionElement(0, "on=\"0\" sensitivity=\"50\" threshold=\"10\" persistent=\"10000\"",
                                  Grid('1'), NoLinks(), Segment(0, 7, 0, 24))
                    + MotionElement(1, "on=\"1\" sensitivity=\"70\" threshold=\"30\" persistent=\"20500\"",
                                    Grid('0'), kChannel1Links, Segment(0, 1, 8, 18) + Segment(1, 3, 0, 12)));
}

// Actions 0, 2 and 3 of other types and the PTZ action 1 are valid.
const QByteArray kActions
    = Actions({ { 0, 1, "snap" }, { 1, 3, "ptz" }, { 2, 2, "record" }, { 3, 4, "relay" } });

// The page belongs to the base and is built before boxes, so the recorder covers what happens
// after construction and is gone again before the page is destroyed.
struct Page : PageUnderTest<FormParamMotion>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *Channels() { return Widget<QComboBox>("comboBox_chn"); }
    QLineEdit *Duration() { return Widget<QLineEdit>("lineEdit_actionTime"); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    // Chooses a channel as the user would and waits for its load.
    bool Choose(int index)
    {
        // The index must differ from the current one, because Qt reports no change otherwise and
        // nothing would be loaded. The wait below also needs the loaded state to be dropped during
        // this call; a state left over from the former channel would end it at once.
        Channels()->setCurrentIndex(index);
        return WaitFor([this] { return page.IsLoaded(); });
    }
    QTableView *Table() { return Widget<QTableView>("tableView"); }
    int Rows() { return Table()->model()->rowCount(); }
    // Takes the table row, not the action index: with the actions of this fixture row 1 is action
    // 2. The result is null if the cell in column 1 holds no check box.
    QCheckBox *Box(int row)
    {
        return qobject_cast<QCheckBox *>(Table()->indexWidget(Table()->model()->index(row, 1)));
    }
    MessageBoxRecorder boxes;
};

// Both cameras get the same two channels and actions, so one expected record serves for the writes
// to either of them.
bool StartTwoChannelFleet(PageFleet &fleet)
{
    return fleet.Start({ 0, 1 }, [](int, SimCameraConfig &config) {
        config.channelCount = 2;
        config.fixtureBodies[kGet] = TwoChannels();
        config.fixtureBodies[kActionGet] = kActions;
    });
}

// Reads a logged write back with the protocol library's own parser, so that tests compare settings
// and not the layout of the XML.
NSD_MOTION_CFG_S Written(const SimLogEntry &entry, int channel)
{
    NSD_MOTION_CFG_S record;
    if (!Parsed<NETSDK::CParamMotion>(entry.data, channel, &record))
        qWarning("unreadable motion write");
    return record;
}

// The expected side of a comparison: the fixture text goes through the same parser as the writes,
// so both records have had the same conversion.
NSD_MOTION_CFG_S Served(int channel)
{
    NSD_MOTION_CFG_S record;
    Parsed<NETSDK::CParamMotion>(TwoChannels(), channel, &record);
    return record;
}

// Grid, sensitivity, threshold and schedule as in the other record.
bool SameUntouched(const NSD_MOTION_CFG_S &a, const NSD_MOTION_CFG_S &b)
{
    // The switch, the duration and the links are left out on purpose. The page can edit those, and
    // the tests check them one by one.
    return a.sensitivity == b.sensitivity && a.threshold == b.threshold
        && std::memcmp(&a.block, &b.block, sizeof a.block) == 0
        && std::memcmp(&a.schedule, &b.schedule, sizeof a.schedule) == 0;
}

} // namespace

// The first cases call static rules of the detector frame and need no camera. Every page case
// builds its own fleet and then its own page; keep that order, since locals are destroyed in
// reverse and the page then goes while its cameras still exist.
class MotionPageTest : public PageTest
{
    Q_OBJECT

private slots:
    // ---- Rules ----

    void channelItems_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("channels");
        // No channels gives the same single entry "0" as one channel, so the list is not left
        // empty.
        QTest::newRow("none") << 0 << QStringList { "0" } << QList<int> { 0 };
        QTest::newRow("one") << 1 << QStringList { "0" } << QList<int> { 0 };
        // With several channels the text counts from 1 and the stored channel from 0: "4" stands
        // for channel 3.
        QTest::newRow("four") << 4 << QStringList { "1", "2", "3", "4" } << QList<int> { 0, 1, 2, 3 };
    }
    void channelItems()
    {
        QFETCH(int, count);
        QStringList texts;
        QList<int> channels;
        for (const auto &item : FormParamDetectorBase::ChannelItems(count)) {
            texts << item.first;
            channels << item.second;
        }
        QTEST(texts, "texts");
        QTEST(channels, "channels");
        // A count above 64 is cut to 64 entries, so the last one carries channel 63.
        QCOMPARE(FormParamDetectorBase::ChannelItems(255).size(), 64);
        QCOMPARE(FormParamDetectorBase::ChannelItems(255).last().second, 63);
    }

    void durationMs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("ms");
        // The rows sit on both sides of each limit: 2 and 601 are refused, 3 and 600 accepted.
        // Refused texts expect 0 ms, the value the test sets beforehand.
        QTest::newRow("2") << "2" << false << 0u;
        QTest::newRow("601") << "601" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("3") << "3" << true << 3000u;
        QTest::newRow("600") << "600" << true << 600000u;
    }
    void durationMs()
    {
        QFETCH(QString, text);
        quint32 ms = 0;
        QTEST(FormParamDetectorBase::DurationMs(text, &ms), "valid");
        QTEST(ms, "ms");
    }

    // ---- The page ----

    // Choosing "2" shows channel 1; a save writes channel 1 to both ticked cameras with the grid,
    // sensitivity, threshold and schedule as served and the duration's milliseconds as loaded.
    void secondChannelGoesToEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Widget<QWidget>("widget_chn")->isVisible());
        QCOMPARE(p.Channels()->count(), 2);
        QCOMPARE(p.Channels()->itemText(1), QString("2"));
        QCOMPARE(p.Duration()->text(), QString("10"));
        QVERIFY(!p.Widget<QCheckBox>("checkBox_open")->isChecked());

        QVERIFY(p.Choose(1));
        // 20500 ms is shown as 20, the fraction cut off.
        QCOMPARE(p.Duration()->text(), QString("20"));
        QVERIFY(p.Widget<QCheckBox>("checkBox_open")->isChecked());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            QVERIFY(writes.first().data.contains("<motion ch='1'"));
            const NSD_MOTION_CFG_S sent = Written(writes.first(), 1);
            QVERIFY(SameUntouched(sent, Served(1)));
            // The text still says 20, yet 20500 goes out: an unedited duration keeps the loaded
            // milliseconds.
            QCOMPARE(sent.persistent, 20500u);
            QCOMPARE(int(sent.on), 1);
        }

        // An edited text does replace them: 3 seconds become 3000 ms, and the 500 ms of the old
        // value are gone.
        p.Duration()->setText("3");
        p.Widget<QCheckBox>("checkBox_open")->setChecked(false);
        p.Save();
        // Looks at camera 1, which is not the one on the page, so this also shows that the edit
        // reached the other ticked camera.
        const NSD_MOTION_CFG_S sent = Written(fleet.Camera(1).log().http(kSet).last(), 1);
        QCOMPARE(sent.persistent, 3000u);
        QCOMPARE(int(sent.on), 0);
    }

    // A duration outside 3..600 is refused before anything else and shows the loaded value again.
    void badDurationSendsNothing()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        for (const char *text : { "2", "601", "" }) {
            p.Duration()->setText(QString::fromLatin1(text));
            p.Save();
            QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
            // Since the text is back at channel 0's 10 seconds, the next bad value starts from the
            // same state.
            QCOMPARE(p.Duration()->text(), QString("10"));
        }
        // The refusal is told by the tip alone, without a message box.
        QCOMPARE(p.boxes.count(), 0);
        QCOMPARE(fleet.Writes(0, kSet) + fleet.Writes(1, kSet), 0);
    }

    // Rows for the valid actions that are no PTZ action, boxes carrying the action's index; links
    // change only when the user toggles a box.
    void actionLinks()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Choose(1));
        // Four valid actions less the one of type "3", the PTZ action, leave three rows.
        QCOMPARE(p.Rows(), 3);
        QStringList names;
        QList<int> ids;
        QList<bool> checked;
        for (int row = 0; row < p.Rows(); ++row) {
            names << p.Table()->model()->index(row, 0).data().toString();
            // From the second row on, row and action index differ, so code handling a box has to
            // go by this property and not by the row.
            ids << p.Box(row)->property("id").toInt();
            checked << p.Box(row)->isChecked();
        }
        QCOMPARE(names, QStringList({ "snap", "record", "relay" }));
        QCOMPARE(ids, QList<int>({ 0, 2, 3 }));
        // Action 0 has link 0 and is ticked, action 2 has -1 and is clear. Action 3 has 7, which
        // is not its own index but still counts as linked.
        QCOMPARE(checked, QList<bool>({ true, false, true }));
        QCOMPARE(p.Table()->model()->headerData(0, Qt::Horizontal).toString(), QString("Action trigger"));
        QCOMPARE(p.Table()->model()->headerData(1, Qt::Horizontal).toString(), QString("Status"));

        // Reads the latest write to camera 0, so it has to be called after the save it is meant to
        // check.
        auto sentLinks = [&]() {
            const NSD_MOTION_CFG_S sent = Written(fleet.Camera(0).log().http(kSet).last(), 1);
            return QVector<int>(sent.link.index, sent.link.index + 8);
        };
        p.Save();
        // Nothing was toggled, so the odd 7 goes back as it came, and so does the link of action
        // 1, which has no row at all.
        QCOMPARE(sentLinks(), kChannel1Links);

        p.Box(2)->setChecked(false); // action 3
        p.Box(1)->setChecked(true); // action 2
        p.Save();
        // Clearing action 3 turned its 7 into -1 and ticking action 2 wrote 2 in its place. Action
        // 1 keeps its link through both edits.
        QCOMPARE(sentLinks(), QVector<int>({ 0, 1, 2, -1, -1, -1, -1, -1 }));
        p.Box(2)->setChecked(true);
        p.Save();
        // Ticked again, action 3 gets its own index 3; the former 7 is not brought back.
        QCOMPARE(sentLinks(), QVector<int>({ 0, 1, 2, 3, -1, -1, -1, -1 }));
    }

    // "Area": one popup of half the available screen for the channel shown; closing it reloads the
    // page once, so that a later save keeps what the editor stored.
    void areaPopupAndReload()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // With no camera ticked the button must end in the message and open no editor.
        DeviceToolsApp::SetAllChecked(false);
        p.Click("pushButton_area");
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Please check the device!"));
        QVERIFY(OpenPopups<FormParamMotionArea>().isEmpty());

        DeviceToolsApp::SetAllChecked(true);
        p.Click("pushButton_area");
        p.page.on_pushButton_area_clicked(); // the popup is modal; a second call opens nothing
        const QList<FormParamMotionArea *> open = OpenPopups<FormParamMotionArea>();
        QCOMPARE(open.size(), 1);
        FormParamMotionArea *editor = open.first();
        const QRect available = UiHelper::screenRect(true);
        QCOMPARE(editor->size(), QSize(available.width() / 2, available.height() / 2));
        QCOMPARE(editor->window()->windowTitle(), QString("Area"));
        QVERIFY(editor->window()->isModal());
        QCOMPARE(editor->GetMac(), fleet.Mac(0));
        QCOMPARE(editor->Channel(), 0);

        // Without this wait the editor's read could arrive after the count is taken below and pass
        // for the page's reload.
        QVERIFY(WaitFor([&] { return editor->IsLoaded(); })); // its own read is done

        // What the editor would have saved.
        fleet.Camera(0).params().editElement(kGet, "motion", [](TiXmlElement *motion) {
            // The fixture gave channel 0 cells of 1, so zeros in a later write can only come from
            // reading the camera again.
            motion->FirstChildElement("block")->FirstChild()->SetValue(Grid('0').constData());
        });
        const int reads = fleet.Camera(0).log().http(kGet).size();
        editor->window()->close();
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        // The check above is met as soon as one read has arrived; this pause gives a second,
        // unwanted one time to show up.
        QTest::qWait(50);
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);

        // Changes only the switch, so the grid in the write is whatever the page got from its
        // reload.
        p.Widget<QCheckBox>("checkBox_open")->setChecked(true);
        p.Save();
        const NSD_MOTION_CFG_S sent = Written(fleet.Camera(0).log().http(kSet).last(), 0);
        QCOMPARE(int(sent.on), 1);
        // First and last of the 396 cells. A page still holding its old record would send 1 in
        // both.
        QCOMPARE(int(sent.block.cell[0]), 0);
        QCOMPARE(int(sent.block.cell[395]), 0);
    }

    // "Schedule" edits the channel shown.
    void scheduleOfTheChannelShown()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Choose(1));
        p.Click("pushButton_time");
        const QList<FormParamMotionTime *> open = OpenPopups<FormParamMotionTime>();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->window()->windowTitle(), QString("Time"));
        FormParamMotionTime *editor = open.first();
        const QRect available = UiHelper::screenRect(true);
        QCOMPARE(editor->size(), QSize(available.width() / 2, available.height() / 2));
        QVERIFY(WaitFor([editor] { return editor->IsLoaded(); }));
        QCOMPARE(editor->GetMac(), fleet.Mac(0));
        // The popup opened for the chosen channel, whose list text is "2" but whose number is 1.
        QCOMPARE(editor->Channel(), 1);
        p.Click("pushButton_time"); // one editor at a time
        QCOMPARE(OpenPopups<FormParamMotionTime>().size(), 1);
        // Its save writes channel 1 of the page's record.
        PageWidget<QPushButton>(editor, "pushButton_save")->click();
        QCOMPARE(WrittenAttribute(fleet.Camera(0).log().http(kSet).last(), "ch"), QString("1"));
        // Closed, the page reads its channel again.
        const int reads = fleet.Camera(0).log().http(kGet).size();
        editor->window()->close();
        // The reload is counted only once the popup is really gone, which may take a turn of the
        // event loop.
        QTRY_VERIFY(OpenPopups<FormParamMotionTime>().isEmpty());
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        // The reload after the editor keeps the chosen channel, whereas Reset goes back to the
        // first one.
        QCOMPARE(p.Channels()->currentIndex(), 1);
    }

    // Reset: one request per ticked camera, no question, then channel index 0 read afresh; the
    // camera restores its motion defaults.
    void resetRestoresAndRereads()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Starting from the second channel makes the return to index 0 visible; from the first
        // there would be nothing to see.
        QVERIFY(p.Choose(1));
        const int reads = fleet.Camera(0).log().http(kGet).size();
        p.Click("pushButton_reset");
        QCOMPARE(p.boxes.count(), 0);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        CheckResets(fleet, "9");
        // A failed check inside the helper returns from the helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(p.Channels()->currentIndex(), 0);
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), reads + 1);
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        QCOMPARE(p.page.Channel(), 0);
        // Channel 0's 10000 ms; a page still showing channel 1 would say 20.
        QCOMPARE(p.Duration()->text(), QString("10"));
    }

    // Reset and Save with the current camera not logged in, or after a load that found it so,
    // send nothing anywhere.
    void offlineCurrentCameraSendsNothing()
    {
        PageFleet fleet;
        QVERIFY(StartTwoChannelFleet(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The different password keeps this camera from being logged in, while cameras 0 and 1
        // stay reachable.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        // All cameras are ticked, so the two reachable ones would receive a request if the page
        // let one out.
        DeviceToolsApp::SetAllChecked(true);
        // The page still had a good load of camera 0 a moment ago. Changing the camera must make
        // that record unusable for a save.
        p.page.SetMac(fleet.Mac(offline));
        emit p.page.RequestParam();
        QTest::qWait(50);
        p.Click("pushButton_reset");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QTest::qWait(50);
        QCOMPARE(p.boxes.count(), 0);
        // Checks the cameras that could have answered: neither the reset nor the settings may
        // reach them.
        for (int camera : { 0, 1 }) {
            QCOMPARE(fleet.Camera(camera).log().http(kReset).size(), 0);
            QCOMPARE(fleet.Writes(camera, kSet), 0);
        }
    }
};

// The test class is declared in this source file, so the moc output has to be included here, after
// the class, for its slots to be found and run.
QTEST_MAIN(MotionPageTest)
#include "motion_page_test.moc"
