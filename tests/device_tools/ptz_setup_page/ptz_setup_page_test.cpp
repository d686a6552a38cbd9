// The "PTZ Setup" page: its four reads, the action lists, values outside them, the corrected times
// and the save to every ticked camera that keeps each camera's own PTZ address.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/ptz/formparamptzsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Attrs = QMap<QString, QString>;

// Exercises the PTZ Setup page from the four reads of a load to the write of a save. Each test
// describes its cameras as Camera records, Configure turns those into canned answers, and the page
// is then loaded, edited and saved against them. What the page shows is compared with the record
// it read, and what it sends is taken from the last write in a camera's log. A save goes to the
// ticked cameras and starts from the record that was loaded, so a test that saves needs a
// completed load first unless it checks the refusal.
const char kGetPtz[] = "/cgi/ptz.cgi?get=ptz";
const char kSetPtz[] = "/cgi/ptz.cgi?set=ptz";
const char kGetPreset[] = "/cgi/ptz.cgi?get=preset";
const char kGetTour[] = "/cgi/ptz.cgi?get=tour";
const char kGetTrack[] = "/cgi/ptz.cgi?get=track";
const char kCapabilities[] = "/cgi/ability.cgi?ability=sys_cap_all";

// The argument is a QString, so it is turned into UTF-8 to match the encoding the header declares.
QByteArray Xml(const QString &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + inner.toUtf8() + "</root>\n";
}

// The PTZ record with these attributes changed from the defaults.
QByteArray PtzBody(const Attrs &changed = {})
{
    // The watch time is stored in milliseconds, while the page edits seconds: 30000 here stands
    // for 30. The power-on type is 1 for Tour, 2 for Track and 3 for Preset, as the tests below
    // read and write it.
    Attrs attrs = { { "ch", "0" },
                    { "protocol", "0" },
                    { "address", "1" },
                    { "uart_no", "0" },
                    { "watchenable", "0" },
                    { "watchaction", "0" },
                    { "watchactiontype", "3" },
                    { "watchtime", "30000" },
                    { "sensortype", "0" },
                    { "poweractiontype", "0" },
                    { "poweraction", "0" },
                    { "powertime", "0" },
                    { "zoompos", "0" },
                    { "panpos", "0" },
                    { "tiltpos", "0" },
                    { "memoryoperatetype", "0" },
                    { "memoryoperate", "0" },
                    { "autotrackenable", "0" },
                    { "targetlostreturntime", "30" } };
    // A key already in the defaults is replaced, so a test names just the attributes it cares
    // about.
    for (auto it = changed.begin(); it != changed.end(); ++it)
        attrs[it.key()] = it.value();
    QString element = "<ptz";
    // QMap gives the attributes in alphabetical order, and the two-argument form of arg fills both
    // places at once, so a percent sign in a value is not taken for a placeholder.
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        element += QString(" %1=\"%2\"").arg(it.key(), it.value());
    return Xml(element + " />\n");
}

QByteArray Presets(const QList<int> &ids)
{
    // Both %1 places are filled by one arg call, so preset 5 is named P5. The ids keep the
    // caller's order, which lets a test hand over an unsorted list.
    QString inner;
    for (int id : ids)
        inner += QString("<preset id=\"%1\" name=\"P%1\" chn=\"0\" type=\"0\" />\n").arg(id);
    return Xml(inner);
}

QByteArray Tours(const QList<int> &ids)
{
    // Each tour gets one used point, so none of them is an empty tour.
    QString inner;
    for (int id : ids)
        inner += QString("<tour id=\"%1\">\n<point used=\"1\" preset_index=\"1\" timein_terval=\"10\" "
                         "/>\n</tour>\n")
                     .arg(id);
    return Xml(inner);
}

QByteArray Tracks(const QList<int> &ids)
{
    // An empty list gives a valid document without tracks, not a failed read.
    QString inner;
    for (int id : ids)
        inner += QString("<track id=\"%1\" timein_terval=\"10\" />\n").arg(id);
    return Xml(inner);
}

// A camera's answers: the PTZ record, its lists, and its ptzcfg capability (none: no record).
struct Camera
{
    // Attributes that differ from the defaults in PtzBody; left empty, the camera answers with the
    // plain defaults.
    Attrs ptz;
    QList<int> presets = { 1, 2 };
    QList<int> tours = { 0 };
    QList<int> tracks = { 0 };
    // Written as text so that three cases can be told apart: a value with bits set, a value of
    // zero, and an empty string for a camera without the record.
    QString ptzcfg = "0x26";
};

void Configure(const Camera &camera, SimCameraConfig &config)
{
    config.fixtureBodies[kGetPtz] = PtzBody(camera.ptz);
    config.fixtureBodies[kGetPreset] = Presets(camera.presets);
    config.fixtureBodies[kGetTour] = Tours(camera.tours);
    config.fixtureBodies[kGetTrack] = Tracks(camera.tracks);
    // Base 0 lets toInt accept the 0x prefix, so "0x26" is handed over as "38". An empty string
    // takes the other way and marks the whole capability answer as missing.
    if (camera.ptzcfg.isEmpty())
        config.missingKinds << kCapabilities;
    else
        config.capabilities["sys_cap_ptzcfg"] = QString::number(camera.ptzcfg.toInt(nullptr, 0));
}

// A camera's place in the list is also its loopback index, so fleet.Camera(i) answers with
// cameras[i].
bool StartCameras(PageFleet &fleet, const QList<Camera> &cameras)
{
    QList<int> indexes;
    for (int i = 0; i < cameras.size(); ++i)
        indexes << i;
    return fleet.Start(indexes,
                       [&](int position, SimCameraConfig &config) { Configure(cameras[position], config); });
}

// Inherits the constructors and names the controls the tests use. PowerIdRow is the widget around
// the id chooser, which is shown or hidden as a whole.
struct Page : PageUnderTest<FormParamPtzSetup>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *Combo(const char *name) { return Widget<QComboBox>(name); }
    QComboBox *PowerType() { return Combo("comboBox_powerUpActionType"); }
    QComboBox *PowerId() { return Combo("comboBox_powerUpActionId"); }
    QWidget *PowerIdRow() { return Widget<QWidget>("widget_powerUpActionId"); }
    QLineEdit *WatchTime() { return Widget<QLineEdit>("lineEdit_watchTime"); }
    QLineEdit *ReturnTime() { return Widget<QLineEdit>("lineEdit_autoTrack"); }
};

// The last PTZ write a camera saw; empty without one.
SimLogEntry LastWrite(PageFleet &fleet, int position)
{
    // last() must not be called on an empty list, so a camera that was not written gives a default
    // entry instead.
    const QList<SimLogEntry> writes = fleet.Camera(position).log().http(kSetPtz);
    return writes.isEmpty() ? SimLogEntry {} : writes.last();
}

} // namespace

// Each page test starts its own cameras with its own answers; the one thing shared between the
// tests is the temporary folder.
class PtzSetupPageTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and removes its folder when destroyed, so the path stays
    // valid through all the tests.
    QTemporaryDir m_public;

private slots:
    // Qt Test runs this once before the first test, so PUBLIC already names the temporary folder
    // when the first page is built.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // The arguments are the typed text, the value for empty text, the minimum and the maximum.
    // With 30, 1 and 3600, "0" is raised to 1, "5000" is cut to 3600 and "" becomes 30.
    void clampTime()
    {
        QCOMPARE(FormParamPtzSetup::ClampTime("0", 30, 1, 3600), 1u);
        QCOMPARE(FormParamPtzSetup::ClampTime("5000", 30, 1, 3600), 3600u);
        QCOMPARE(FormParamPtzSetup::ClampTime("", 30, 1, 3600), 30u);
        QCOMPARE(FormParamPtzSetup::ClampTime("250", 30, 1, 3600), 250u);
        QCOMPARE(FormParamPtzSetup::ClampTime("5", 30, 10, 120), 10u);
        QCOMPARE(FormParamPtzSetup::ClampTime("999", 30, 10, 120), 120u);
        // Too long for any integer type, yet it must end at the maximum of 120 and not at the
        // default of 30, so a failed conversion cannot simply be treated as empty text.
        QCOMPARE(FormParamPtzSetup::ClampTime("99999999999999999999999", 30, 10, 120), 120u);
    }

    // The first argument tells whether the camera gave a capability record, the second is its
    // value. The order of the result matters too, since it is the order of the items in the
    // chooser.
    void powerOnTypes()
    {
        using P = FormParamPtzSetup;
        QCOMPARE(P::PowerOnTypes(true, 0x26),
                 QVector<quint32>({ P::LastAction, P::Preset, P::Track, P::Tour, P::None }));
        // 0x26 has bits 1, 2 and 5 set and 0x01 has bit 0 alone; without the higher bits Track and
        // Tour drop out of the list.
        QCOMPARE(P::PowerOnTypes(true, 0x01), QVector<quint32>({ P::LastAction, P::Preset, P::None }));
        QCOMPARE(P::PowerOnTypes(false, 0x26),
                 QVector<quint32>({ P::None, P::Tour, P::Track, P::Preset, P::LastAction }));
        // A record whose value is zero is treated like no record at all: all five types are
        // offered, starting with None.
        QCOMPARE(P::PowerOnTypes(true, 0),
                 QVector<quint32>({ P::None, P::Tour, P::Track, P::Preset, P::LastAction }));
    }

    // The four reads in order; the id lists of presets, tracks and tours follow the type chosen.
    void readsAndIdLists()
    {
        PageFleet fleet;
        Camera camera;
        // Type 3 with action 5 means Preset 5 at power-on, and the watch action is preset 200.
        camera.ptz = { { "poweractiontype", "3" }, { "poweraction", "5" }, { "watchaction", "200" } };
        // Unsorted on purpose for the check: the choosers must show 1, 5, 200, which is numeric
        // order, where sorting as text would give 1, 200, 5.
        camera.presets = { 200, 1, 5 };
        camera.tracks = { 0, 3 };
        camera.tours = {};
        QVERIFY(StartCameras(fleet, { camera }));
        fleet.Camera(0).log().clear();
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QStringList reads;
        // The outer loop runs over the log, so the order found is the order of arrival. Requests
        // other than these four paths, such as the capability read, are passed over.
        for (const SimLogEntry &entry : fleet.Camera(0).log().entries()) {
            for (const char *path : { kGetPtz, kGetPreset, kGetTour, kGetTrack })
                if (entry.key == path)
                    reads << path;
        }
        QCOMPARE(reads, QStringList({ kGetPtz, kGetPreset, kGetTour, kGetTrack }));
        QCOMPARE(ComboItems(p.PowerType()),
                 QStringList({ "Last Action", "Preset", "Track", "Tour", "None" }));
        QCOMPARE(p.PowerType()->currentText(), QString("Preset"));
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "1", "5", "200" }));
        QCOMPARE(p.PowerId()->currentText(), QString("5"));
        // The id row is needed while the type takes an id, and Preset does.
        QVERIFY(p.PowerIdRow()->isVisible());
        QCOMPARE(ComboItems(p.Combo("comboBox_watchId")), QStringList({ "1", "5", "200" }));
        QCOMPARE(p.Combo("comboBox_watchId")->currentText(), QString("200"));
        QVERIFY(p.Widget<QGroupBox>("groupBox_autoTrack")->isVisible());

        // From here the type is changed by hand, and the id list must follow it without another
        // read of the camera.
        p.PowerType()->setCurrentText("Track");
        // The id read (5) is no track: the tracks alone, the first one chosen.
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "0", "3" }));
        QCOMPARE(p.PowerId()->currentText(), QString("0"));
        p.PowerType()->setCurrentText("Tour");
        QVERIFY(p.PowerIdRow()->isVisible());
        // No tour stored: nothing to run, and the save is refused naming the type.
        QCOMPARE(ComboItems(p.PowerId()), QStringList());
        // Cleared so that the count below covers this save alone; a refused save must not reach
        // the camera.
        fleet.Camera(0).log().clear();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("No Tour to run at power-on!"));
        QCOMPARE(fleet.Camera(0).log().http(kSetPtz).size(), 0);
        // Back on a type that has ids, the same page can be saved: type 2 with track 0, the first
        // one. The watch action of 200 was not touched and goes out as it was read.
        p.PowerType()->setCurrentText("Track");
        p.Save();
        QCOMPARE(WrittenAttribute(LastWrite(fleet, 0), "poweractiontype"), QString("2"));
        QCOMPARE(WrittenAttribute(LastWrite(fleet, 0), "poweraction"), QString("0"));
        QCOMPARE(WrittenAttribute(LastWrite(fleet, 0), "watchaction"), QString("200"));
    }

    // A type change takes the new type's ids: the record's id where they hold it, else the first;
    // the id read stays an extra item only under the type read.
    void powerOnTypeChangeTakesItsOwnIds()
    {
        PageFleet fleet;
        Camera camera;
        // Preset 200 is the stored choice but is not among the presets 1 and 2, so it is shown as
        // a third item after them.
        camera.ptz = { { "poweractiontype", "3" }, { "poweraction", "200" } };
        camera.presets = { 1, 2 };
        camera.tours = { 0, 1 };
        camera.tracks = { 0, 1 };
        QVERIFY(StartCameras(fleet, { camera }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "1", "2", "200" }));
        QCOMPARE(p.PowerId()->currentText(), QString("200"));
        // The tours hold no 200, so the first one, 0, is chosen and 200 is not carried over into
        // this list.
        p.PowerType()->setCurrentText("Tour");
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "0", "1" }));
        QCOMPARE(p.PowerId()->currentText(), QString("0"));
        // Going back to the type that was read brings the extra item back, selected again, so
        // looking at another type loses nothing.
        p.PowerType()->setCurrentText("Preset");
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "1", "2", "200" }));
        QCOMPARE(p.PowerId()->currentText(), QString("200"));
        // Tour 1 is picked on purpose instead of the first item, so the write shows the user's
        // choice and not a default.
        p.PowerType()->setCurrentText("Tour");
        p.PowerId()->setCurrentText("1");
        p.Save();
        QCOMPARE(WrittenAttribute(LastWrite(fleet, 0), "poweractiontype"), QString("1"));
        QCOMPARE(WrittenAttribute(LastWrite(fleet, 0), "poweraction"), QString("1"));

        // Reloaded as Tour 1: the tracks hold 1, the presets start with it.
        QTest::qWait(50);
        // The short wait above comes first because IsLoaded might still be true from the first
        // load, and this check would then pass before the reload has begun.
        QTRY_VERIFY(p.page.IsLoaded());
        QCOMPARE(p.PowerType()->currentText(), QString("Tour"));
        p.PowerType()->setCurrentText("Track");
        // The record now says id 1, and the tracks contain 1, so it is selected in place of the
        // first item, 0.
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "0", "1" }));
        QCOMPARE(p.PowerId()->currentText(), QString("1"));
        p.PowerType()->setCurrentText("Preset");
        // The extra item 200 belonged to the record read before the save; the new record holds 1,
        // which the presets already have, so nothing is added.
        QCOMPARE(ComboItems(p.PowerId()), QStringList({ "1", "2" }));
    }

    // A refused preset read: one box, no further reads, and a save then sends nothing.
    void refusedReadStopsTheLoad()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, { Camera {} }));
        // Just the second of the four reads fails, which lets the test tell the reads before it
        // from those after it.
        fleet.Camera(0).setFault(kGetPreset, *SimFault::parse("code:532230"));
        fleet.Camera(0).log().clear();
        // Created before the load starts, so the box the failed read opens is already recorded.
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        // Emitted directly and followed by a wait for the box, since this load is not going to
        // complete.
        emit p.page.RequestParam();
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(fleet.Camera(0).log().http(kGetPtz).size(), 1);
        QCOMPARE(fleet.Camera(0).log().http(kGetTour).size(), 0);
        QCOMPARE(fleet.Camera(0).log().http(kGetTrack).size(), 0);
        // The page holds no complete record now. The save reports that in its tip, opens no second
        // box and writes nothing.
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(fleet.Camera(0).log().http(kSetPtz).size(), 0);
    }

    // Values no item shows: extra items, kept by an untouched save.
    void valuesOutsideTheLists_data()
    {
        QTest::addColumn<QString>("ptzcfg");
        QTest::addColumn<QString>("powerType");
        QTest::addColumn<QString>("watchEnable");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("autoTrackShown");
        // 0x01 offers no Tour, yet the record says type 1. The type has a name, so the extra item
        // reads "Tour", and the auto-track group is hidden.
        QTest::newRow("tour without the capability bit") << "0x01"
                                                         << "1"
                                                         << "1"
                                                         << "Tour" << false;
        // Type 4 has no name, so the extra item shows the number itself. Without a capability
        // record the auto-track group stays visible.
        QTest::newRow("type 4 without capability record") << ""
                                                          << "4"
                                                          << "2"
                                                          << "4" << true;
    }
    void valuesOutsideTheLists()
    {
        QFETCH(QString, ptzcfg);
        QFETCH(QString, powerType);
        QFETCH(QString, watchEnable);
        QFETCH(QString, shown);
        QFETCH(bool, autoTrackShown);
        PageFleet fleet;
        Camera camera;
        camera.ptzcfg = ptzcfg;
        // Both rows also store 2 in the auto-track switch, a value beyond plain on and off that
        // the save has to give back.
        camera.ptz = { { "poweractiontype", powerType },
                       { "watchenable", watchEnable },
                       { "autotrackenable", "2" } };
        QVERIFY(StartCameras(fleet, { camera }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.PowerType()->currentText(), shown);
        // The extra item is appended after the regular ones, so the current index must be the
        // last.
        QCOMPARE(p.PowerType()->currentIndex(), p.PowerType()->count() - 1);
        QCOMPARE(p.Widget<QGroupBox>("groupBox_autoTrack")->isVisible(), autoTrackShown);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // The page was not edited, so each attribute must equal what was read: the odd values
        // unchanged, and the watch time again 30000 after its way through the page's seconds.
        const SimLogEntry write = LastWrite(fleet, 0);
        QCOMPARE(WrittenAttribute(write, "poweractiontype"), powerType);
        QCOMPARE(WrittenAttribute(write, "watchenable"), watchEnable);
        QCOMPARE(WrittenAttribute(write, "autotrackenable"), QString("2"));
        QCOMPARE(WrittenAttribute(write, "watchtime"), QString("30000"));
        QCOMPARE(WrittenAttribute(write, "targetlostreturntime"), QString("30"));
    }

    // Three cameras with addresses 1, 2, 3: each keeps its own; the page's fields and the
    // current camera's other values reach all of them.
    void saveKeepsEachCamerasAddress()
    {
        PageFleet fleet;
        QList<Camera> cameras;
        // The cameras get addresses 1 to 3, protocols 10 to 12 and ports 0 to 2, so a written
        // value shows which camera's record it came from.
        for (int i = 0; i < 3; ++i) {
            Camera camera;
            camera.ptz = { { "address", QString::number(i + 1) },
                           { "protocol", QString::number(10 + i) },
                           { "uart_no", QString::number(i) } };
            cameras << camera;
        }
        QVERIFY(StartCameras(fleet, cameras));
        // The first camera is the current one; its record is the base for all three writes.
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Widget<QCheckBox>("checkBox_enableWatch")->setChecked(true);
        p.WatchTime()->setText("120");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // Protocol 10 and port 0 come from the first camera on all three, while the address is
        // each camera's own. The 120 typed in seconds goes out as 120000.
        for (int i = 0; i < 3; ++i) {
            const SimLogEntry write = LastWrite(fleet, i);
            QCOMPARE(WrittenAttribute(write, "address"), QString::number(i + 1));
            QCOMPARE(WrittenAttribute(write, "protocol"), QString("10"));
            QCOMPARE(WrittenAttribute(write, "uart_no"), QString("0"));
            QCOMPARE(WrittenAttribute(write, "watchenable"), QString("1"));
            QCOMPARE(WrittenAttribute(write, "watchtime"), QString("120000"));
        }
        // The current camera is not read again by the save.
        QCOMPARE(fleet.Camera(0).log().http(kGetPtz).size(), 1);
    }

    // A ticked camera that refuses the read is not written, is listed, and the save fails.
    void cameraThatRefusesTheReadIsNotWritten()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, { Camera {}, Camera {}, Camera {} }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Set after the load and on a camera other than the current one, so the read that fails is
        // the one the save makes to learn that camera's address.
        fleet.Camera(1).setFault(kGetPtz, *SimFault::parse("code:532230"));
        // Takes away the lines gathered so far, so a status line found below was caused by this
        // save.
        fleet.probe.Take();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Camera(0).log().http(kSetPtz).size(), 1);
        QCOMPARE(fleet.Camera(1).log().http(kSetPtz).size(), 0);
        // The third camera comes after the failed one and is still written, so one refusal must
        // not end the save for the others.
        QCOMPARE(fleet.Camera(2).log().http(kSetPtz).size(), 1);
        QStringList lines;
        // Take is called on each poll and its lines are added up, since the wanted one may come
        // after several rounds. The comma expression appends first and then tests.
        QTRY_VERIFY((lines += fleet.probe.Take(), !lines.filter("ShowConfigureStatus").isEmpty()));
        // Exactly one status line is expected, with a count of 1 and the address of the second
        // camera alone.
        QCOMPARE(lines.filter("ShowConfigureStatus"),
                 QStringList({ QString("ShowConfigureStatus 1 %1").arg(fleet.Mac(1)) }));
    }

    // With nothing ticked the typed times are corrected first, then the box; nothing is sent.
    void noTickedCameraCorrectsThenRefuses()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, { Camera {} }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Unticked after the load, so the page holds a complete record and the missing tick is the
        // one reason to refuse.
        DeviceToolsApp::SetAllChecked(false);
        // 5000 is above the watch limit of 3600 and 5 is below the return minimum of 10, so one
        // field tests each end of a range.
        p.WatchTime()->setText("5000");
        p.ReturnTime()->setText("5");
        MessageBoxRecorder boxes;
        p.Save();
        // The corrected times must appear in the fields themselves even though the save then
        // stops, which fixes the order: correct first, then look for ticked cameras.
        QCOMPARE(p.WatchTime()->text(), QString("3600"));
        QCOMPARE(p.ReturnTime()->text(), QString("10"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Camera(0).log().http(kSetPtz).size(), 0);
    }
};

// Provides main with an application object, which has to exist before the pages and message boxes
// are created.
QTEST_MAIN(PtzSetupPageTest)
#include "ptz_setup_page_test.moc"
