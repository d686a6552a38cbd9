// The Track tab of the PTZ Control page against simulated cameras on loopback: the table and the
// free ids, a recording from Record to its stop by each way a stop comes (Stop, Add, a load, the
// page left, another camera), a refused or unreachable start, Delete and Call, and the Record
// button's colour afterwards.
#include "tests/device_tools/ptz_page/ptztabfixture.h"

#include "device_tools/pages/ptz/formparamptztrack.h"

#include <QComboBox>
#include <QLabel>

#include <functional>

using namespace ptzfixture;

namespace {

// Follows a track recording from the Record click to its end, and checks the table, the free ids
// and the row buttons around it. Each page test stores sub tab 2 for the camera, builds a
// TrackTab, loads it and then compares the tip, the button colour and the control commands in the
// camera's log. A start and a stop finish some time after the click, so their outcomes are polled
// for, while the checks straight after a click catch the state in between. Logs are cleared before
// an action whose commands are counted.
const QString kGetTrack = QStringLiteral("/cgi/ptz.cgi?get=track");
const QString kDeleteTrack = QStringLiteral("/cgi/ptz.cgi?act=track_del");

QByteArray Tracks(const QList<int> &ids)
{
    // The ids keep the caller's order, and an empty list gives a document without tracks.
    QByteArray inner;
    for (int id : ids)
        inner += "<track id=\"" + QByteArray::number(id) + "\" timein_terval=\"10\" />\n";
    return Document(inner);
}

// Adds short names for the controls the recording tests read most. Its Recording() is true in the
// Recording state alone, so a start still waiting for the camera does not count; tests that need
// the recorder fully idle ask active() on the tab's own Recording() instead.
struct TrackTab : TabPage<FormParamPtzTrack>
{
    explicit TrackTab(const QString &mac)
        : TabPage(mac, &FormParamPtz::TrackTab)
    {
    }
    QPushButton *TabButton(const char *name) { return In<QPushButton>(name); }
    QString Tip() { return In<QLabel>("label_recordTipMessage")->text(); }
    // Read from the palette, so a test can take the colour before a recording and require exactly
    // that one afterwards.
    QColor RecordColour() { return TabButton("pushButton_record")->palette().color(QPalette::Button); }
    bool Recording() { return tab()->Recording().state() == TrackRecording::State::Recording; }
};

// Every camera started gets the same track list; passing { 0, 1 } as indexes gives the second
// camera that a change of camera needs.
bool StartWith(PageFleet &fleet, const QList<int> &tracks, const QList<int> &indexes = { 0 })
{
    return Start(fleet, indexes,
                 [&](SimCameraConfig &config) { config.fixtureBodies[kGetTrack] = Tracks(tracks); });
}

void ShowTrackTab(PageFleet &fleet, int position)
{
    // The whole state is read first and written back with one byte changed, so the rest of what
    // the device remembers stays as it was.
    DeviceTabState state {};
    fleet.Device(position)->GetTabState(&state);
    state.bytes[FormParamPtz::kTabSlot] = 2;
    fleet.Device(position)->SetTabState(&state);
}

} // namespace

// Each page test brings up its own cameras, so a recording or a fault left by one cannot reach the
// next.
class PtzTrackTabTest : public QObject
{
    Q_OBJECT

private slots:
    void freeIds_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QVector<int>>("free");
        QTest::newRow("0, 3 and 7 held") << QList<int> { 0, 3, 7 } << QVector<int> { 1, 2, 4, 5, 6 };
        QTest::newRow("all eight") << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 } << QVector<int> {};
    }
    void freeIds()
    {
        QFETCH(QList<int>, present);
        // Value-initialised by make_unique, so a track not named in the row has present at 0 and
        // counts as free.
        auto tracks = std::make_unique<NSD_PTZ_TRACK_CFG_S>();
        for (int id : present)
            tracks->track[id].present = 1;
        QTEST(FormParamPtzTrack::FreeIds(*tracks), "free");
    }

    void tableAndIds()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 0, 3, 7 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(!p.TabButton("pushButton_record")->isEnabled()); // no free id known before a load
        QVERIFY(p.LoadTab());
        QCOMPARE(p.Column(0), (QStringList { "0", "3", "7" }));
        // The tracks carry no name in the camera's answer; the second column is "Track" followed
        // by the id.
        QCOMPARE(p.Column(1), (QStringList { "Track0", "Track3", "Track7" }));
        QCOMPARE(ComboItems(p.In<QComboBox>("comboBox_trackId")), (QStringList { "1", "2", "4", "5", "6" }));
        QVERIFY(p.In<QWidget>("widget")->isHidden());
        QVERIFY(p.TabButton("pushButton_record")->isEnabled());

        // No load is asked for after the change, so the rows, the ids and the Record button must
        // be reset by SetMac itself.
        p.tab()->SetMac(QStringLiteral("00:00:00:00:00:99"));
        QVERIFY(p.Column(0).isEmpty());
        QCOMPARE(p.In<QComboBox>("comboBox_trackId")->count(), 0);
        QVERIFY(!p.TabButton("pushButton_record")->isEnabled());
    }

    void allEightHideTheAddRow()
    {
        PageFleet fleet;
        // With ids 0 to 7 all taken there is none to record into, so the add row goes and Record
        // is disabled.
        QVERIFY(StartWith(fleet, { 0, 1, 2, 3, 4, 5, 6, 7 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        QVERIFY(p.In<QWidget>("widget_add")->isHidden());
        QVERIFY(!p.TabButton("pushButton_record")->isEnabled());
    }

    // Record, then a stop by each of its ways: 107 for the track, "Stop recording!", a reload that
    // lists the new track, and the Record button as it was.
    void recordAndStop_data()
    {
        // The values are the keys of the map of stops in the test; a row without a matching key
        // would make at() throw.
        QTest::addColumn<QString>("how");
        QTest::newRow("Stop") << "stop";
        QTest::newRow("Add") << "add";
        QTest::newRow("Refresh") << "refresh";
        QTest::newRow("the page left") << "leave";
    }
    void recordAndStop()
    {
        QFETCH(QString, how);
        PageFleet fleet;
        // Tracks 0 and 3 are stored, so the first free id is 1, and that is the id expected in
        // commands 106 and 107.
        QVERIFY(StartWith(fleet, { 0, 3 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        const QColor before = p.RecordColour();
        p.TabButton("pushButton_add")->click();
        fleet.Camera(0).log().clear();
        p.TabButton("pushButton_record")->click();
        // These checks run before the event loop turns again, so they see the waiting state: green
        // button, the waiting tip and Stop still disabled.
        QCOMPARE(p.RecordColour(), QColor(Qt::green));
        QCOMPARE(p.Tip(), QCoreApplication::translate("FormParamPtzTrack", "Ready to record,please wait!"));
        QVERIFY(!p.TabButton("pushButton_stop")->isEnabled());
        QVERIFY(!p.In<QLabel>("label_record")->text().isEmpty()); // the spinner
        QTRY_VERIFY(p.Recording());
        QCOMPARE(p.Tip(), QString("Recording!"));
        QVERIFY(p.TabButton("pushButton_stop")->isEnabled());
        p.TabButton("pushButton_record")->click(); // changes nothing
        // Gives a second start time to arrive, if the extra click had sent one, before the
        // commands are compared.
        QTest::qWait(30);
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(106, 1, 0) });

        const std::map<QString, std::function<void()>> stops = {
            { "stop", [&] { p.TabButton("pushButton_stop")->click(); } },
            { "add", [&] { p.TabButton("pushButton_add")->click(); } },
            { "refresh", [&] { p.TabButton("pushButton_refresh")->click(); } },
            { "leave", [&] { emit p.page.CloseVideo(); } },
        };
        // Whichever way was chosen, the checks from here on are the same, apart from the tip of
        // the Refresh row.
        stops.at(how)();
        if (how != "refresh") // that stop waits for the load
            QCOMPARE(p.Tip(), QString("Stop recording!"));
        // Polled because the stop may reach the camera after the click has returned; the pair also
        // fixes the order, start before stop.
        QTRY_COMPARE(Controls(fleet.Camera(0)),
                     (QList<QByteArray> { Control(106, 1, 0), Control(107, 1, 0) }));
        QVERIFY(!p.tab()->Recording().active());
        QCOMPARE(p.RecordColour(), before);
        QVERIFY(p.In<QLabel>("label_record")->text().isEmpty());
        // The table gains track 1 without the test asking for a load, so the stop itself has to
        // lead to one.
        QTRY_COMPARE(p.Column(0), (QStringList { "0", "1", "3" }));
        // Counted again after the reload, because a load is itself a way to stop and must not send
        // a second 107.
        QCOMPARE(Controls(fleet.Camera(0)).size(), 2);
    }

    void cancelLeavesItRunning()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 0 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        p.TabButton("pushButton_add")->click();
        p.TabButton("pushButton_record")->click();
        QTRY_VERIFY(p.Recording());
        // Cancel just closes the compose area; unlike Stop and Add it must not end the recording.
        p.TabButton("pushButton_cancel")->click();
        QVERIFY(p.In<QWidget>("widget")->isHidden());
        QVERIFY(p.Recording());
    }

    // A camera change during a recording stops it on the camera it runs on, and only there.
    void anotherCameraStopsTheFirst()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 0 }, { 0, 1 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        p.TabButton("pushButton_record")->click();
        QTRY_VERIFY(p.Recording());
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        // The page is moved to the second camera and asked to load, as happens when the user picks
        // another one in mid-recording.
        p.page.SetMac(fleet.Mac(1));
        emit p.page.RequestParam();
        // A fixed wait, since one of the checks is that the second camera receives nothing, and
        // there is no event to poll for.
        QTest::qWait(200);
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(107, 1, 0) });
        QVERIFY(Controls(fleet.Camera(1)).isEmpty());
    }

    // A start the camera refuses, or cannot receive: the red tip, Idle, the buttons back.
    void failedStart_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("refused") << false;
        QTest::newRow("unreachable") << true;
    }
    void failedStart()
    {
        QFETCH(bool, offline);
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 0 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        const QColor before = p.RecordColour();
        // Both faults are set after the load, so the page is ready and just the start fails:
        // either the device is closed, or the camera answers the control command with code 5.
        if (offline)
            fleet.Device(0)->Close();
        else
            fleet.Camera(0).setFault(kControl, *SimFault::parse(QStringLiteral("code:5")));
        p.TabButton("pushButton_record")->click();
        QTRY_COMPARE(p.Tip(), QString("Configuration failure!"));
        // The failure tip has to be red as well as worded right, and the colour is set through the
        // style sheet.
        QVERIFY(p.In<QLabel>("label_recordTipMessage")->styleSheet().contains("255,0,0"));
        QVERIFY(!p.tab()->Recording().active());
        QCOMPARE(p.RecordColour(), before);
        // QVERIFY2 prints the name, so a failure tells which of the three buttons stayed disabled.
        for (const char *name : { "pushButton_stop", "pushButton_cancel", "pushButton_refresh" })
            QVERIFY2(p.TabButton(name)->isEnabled(), name);
    }

    void deleteAndCall()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 0, 3 }));
        ShowTrackTab(fleet, 0);
        TrackTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        fleet.Camera(0).log().clear();
        p.RowButton(3, true)->click();
        // Command 108 carries the track id as its first value.
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(108, 3, 0) });
        fleet.Camera(0).log().clear();
        p.RowButton(3, false)->click();
        QCOMPARE(p.Column(0), QStringList { "0" });
        const QList<SimLogEntry> sent = PtzRequests(fleet.Camera(0));
        // Deleting sends three requests in a fixed order: command 109 for the track, the deletion,
        // then command 14 without an id. A reload would be a fourth, so it has not arrived yet.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0].data, Control(109, 3, 0));
        QCOMPARE(sent[1].key, kDeleteTrack);
        QCOMPARE(sent[2].data, Control(14, 0, 0));
        QVERIFY(p.Reloaded(fleet.Camera(0), kGetTrack));
        QCOMPARE(p.Column(0), QStringList { "0" });

        // Offline: nothing is sent, the row goes all the same.
        fleet.Device(0)->Close();
        // Cleared after the device is closed, so whatever reached the camera before does not count
        // against the two clicks below.
        fleet.Camera(0).log().clear();
        p.RowButton(0, true)->click();
        p.RowButton(0, false)->click();
        QVERIFY(p.Column(0).isEmpty());
        QVERIFY(PtzRequests(fleet.Camera(0)).isEmpty());
    }
};

// The test class carries Q_OBJECT in a source file, so its moc output has to be included at the
// end.
QTEST_MAIN(PtzTrackTabTest)
#include "ptz_track_tab_test.moc"
