// The Preset tab of the PTZ Control page against a simulated camera on 127.0.0.2: the list and the
// id chooser, adding under a chosen id and name, calling and deleting presets, Refresh, a refused
// add, and what another camera or an offline one gets.
#include "tests/device_tools/ptz_page/ptztabfixture.h"

#include "device_tools/pages/ptz/formparamptzpreset.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ptzfixture;

namespace {

// Works the tab as a user would and checks both sides, the widgets and the requests the simulated
// camera logged. The camera starts from a fixture list of presets and keeps its own copy, so an
// add or delete is confirmed by the reload that follows it. Tests load the tab first, then clear
// the log, act, and compare. Changes that show at once are checked before Reloaded() waits for the
// list to be read again.
const QString kGetPreset = QStringLiteral("/cgi/ptz.cgi?get=preset");
const QString kAddPreset = QStringLiteral("/cgi/ptz.cgi?act=preset_add");
const QString kDeletePreset = QStringLiteral("/cgi/ptz.cgi?act=preset_del");

// Id 3 is named P3, id 255 P255. An empty list gives a valid document without presets, not a
// failed read.
QByteArray Presets(const QList<int> &ids)
{
    QByteArray inner;
    for (int id : ids)
        inner += "<preset id=\"" + QByteArray::number(id) + "\" name=\"P" + QByteArray::number(id)
            + "\" chn=\"0\" type=\"0\" />\n";
    return Document(inner);
}

// The PTZ Control page with its Preset tab loaded.
struct PresetTab : TabPage<FormParamPtzPreset>
{
    explicit PresetTab(const QString &mac)
        : TabPage(mac, &FormParamPtz::PresetTab)
    {
    }
    QComboBox *Chooser() { return In<QComboBox>("comboBox_presetId"); }
    QLineEdit *Id() { return In<QLineEdit>("lineEdit_presetId"); }
    QLineEdit *Name() { return In<QLineEdit>("lineEdit_presetName"); }
    QPushButton *TabButton(const char *name) { return In<QPushButton>(name); }
};

// Each camera in indexes serves the same list; by default there is only camera 0.
bool StartWith(PageFleet &fleet, const QList<int> &ids, const QList<int> &indexes = { 0 })
{
    return Start(fleet, indexes,
                 [&](SimCameraConfig &config) { config.fixtureBodies[kGetPreset] = Presets(ids); });
}

} // namespace

// Rows are addressed by preset id: RowButton(id, true) is the button that calls the preset,
// RowButton(id, false) the one that deletes it.
class PtzPresetTabTest : public QObject
{
    Q_OBJECT

private slots:
    void listAndChooser()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3, 255 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(!p.TabButton("pushButton_add")->isEnabled()); // nothing to add under before a load
        QVERIFY(p.LoadTab());
        QCOMPARE(p.Column(0), (QStringList { "3", "255" }));
        QCOMPARE(p.Column(1), (QStringList { "P3", "P255" }));
        // Index n holds id n + 1, so index 253 is 254 and index 16 is 17. The count stays at 254
        // although preset 3 exists: a load does not leave out ids in use.
        QCOMPARE(p.Chooser()->count(), 254);
        QCOMPARE(p.Chooser()->itemText(253), QString("254"));
        QCOMPARE(p.Chooser()->itemData(16).toInt(), 17);
        QCOMPARE(p.Id()->text(), QString("1"));
        QCOMPARE(p.Name()->text(), QString("preset"));
        QVERIFY(p.TabButton("pushButton_add")->isEnabled());

        // 255 is listed and its row buttons work, but it cannot be typed.
        fleet.Camera(0).log().clear();
        p.RowButton(255, true)->click();
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(24, 0, 255) });
        p.Id()->clear();
        QTest::keyClicks(p.Id(), "255");
        // The third digit is refused because 255 is above the highest id, 254.
        QCOMPARE(p.Id()->text(), QString("25"));
        p.Id()->clear();
        QTest::keyClicks(p.Id(), "17");
        // Typing alone does not finish the edit, so the signal is emitted by hand; only then does
        // the chooser follow the field.
        emit p.Id()->editingFinished();
        QCOMPARE(p.Chooser()->currentText(), QString("17"));

        p.Name()->clear();
        emit p.Name()->editingFinished();
        // An empty name is replaced with the default when the edit ends.
        QCOMPARE(p.Name()->text(), QString("preset"));
    }

    void emptyCamera()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, {}));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        QVERIFY(p.Column(0).isEmpty());
        QCOMPARE(p.Chooser()->count(), 254);
        // The fields get the same defaults as with a filled list.
        QCOMPARE(p.Id()->text(), QString("1"));
        QCOMPARE(p.Name()->text(), QString("preset"));
    }

    // What is typed as a name, what the camera is sent and what the reload lists.
    void addUnderTheChosenId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        const QString wide = QString(14, QChar(0x4e2d)); // 42 bytes of UTF-8
        QTest::newRow("plain") << "Gate"
                               << "Gate";
        // Each character takes 3 bytes, so ten make 30 and an eleventh would make 33. The cut
        // drops whole characters and never splits one.
        QTest::newRow("cut on a character") << wide << QString(10, QChar(0x4e2d));
        // Both characters are special in XML, so they must survive the escaping on the way out and
        // the parsing on the way back.
        QTest::newRow("apostrophe and ampersand") << "Tom's & Jerry"
                                                  << "Tom's & Jerry";
    }
    void addUnderTheChosenId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        // Index 4 is id 5, which is not in the camera's list.
        p.Chooser()->setCurrentIndex(4); // "5"
        p.Id()->clear(); // the chooser's id is used
        p.Name()->setText(typed);
        fleet.Camera(0).log().clear();
        p.TabButton("pushButton_add")->click();
        // The id leaves the chooser at once, before the reload.
        QCOMPARE(p.Chooser()->findData(5), -1);
        const QList<SimLogEntry> adds = fleet.Camera(0).log().http(kAddPreset);
        QCOMPARE(adds.size(), 1);
        QCOMPARE(WrittenAttribute(adds[0], "id"), QString("5"));
        QVERIFY(FormParamPtzPreset::NameBytes(typed).size() <= FormParamPtzPreset::kNameBytes);
        QVERIFY(p.Reloaded(fleet.Camera(0), kGetPreset));
        QCOMPARE(p.Column(0), (QStringList { "3", "5" }));
        QCOMPARE(p.Column(1).last(), listed);
        QCOMPARE(p.boxes.count(), 0);
    }

    void refusedAdd()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        fleet.Camera(0).setFault(kAddPreset, *SimFault::parse(QStringLiteral("code:5")));
        fleet.Camera(0).log().clear();
        p.TabButton("pushButton_add")->click();
        QCOMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        // Time for a reload to show up; a refused add must not cause one.
        QTest::qWait(100);
        QVERIFY(fleet.Camera(0).log().http(kGetPreset).isEmpty());
    }

    void callSendsTheId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("sent");
        QTest::newRow("typed") << "17" << 17;
        // Unlike adding, calling does not fall back on the chooser: an empty field is sent as 0.
        QTest::newRow("empty field") << "" << 0;
    }
    void callSendsTheId()
    {
        QFETCH(QString, id);
        QFETCH(int, sent);
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        p.Id()->setText(id);
        fleet.Camera(0).log().clear();
        p.TabButton("pushButton_call")->click();
        QCOMPARE(Controls(fleet.Camera(0)), QList<QByteArray> { Control(24, 0, sent) });
    }

    void deleteRow()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3, 7 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        fleet.Camera(0).log().clear();
        p.RowButton(7, false)->click();
        QCOMPARE(p.Column(0), QStringList { "3" }); // at once
        const QList<SimLogEntry> sent = PtzRequests(fleet.Camera(0));
        // The order is fixed: control code 25 with the id first, then the delete request.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].data, Control(25, 0, 7));
        QCOMPARE(sent[1].key, kDeletePreset);
        QCOMPARE(sent[1].data, Document("<preset id='7' />\n"));
        QVERIFY(p.Reloaded(fleet.Camera(0), kGetPreset));
        // A single reload, and the row stays away because the camera no longer lists it.
        QCOMPARE(fleet.Camera(0).log().http(kGetPreset).size(), 1);
        QCOMPARE(p.Column(0), QStringList { "3" });
    }

    // Refresh reloads the tab and the PTZ Control page.
    void refreshReloadsBoth()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        fleet.Camera(0).log().clear();
        p.TabButton("pushButton_refresh")->click();
        // The page's own read is counted exactly. The list is only checked for at least one read,
        // since a page load can ask its current sub-tab to load as well.
        QTRY_COMPARE(fleet.Camera(0).log().http(kGetPtz).size(), 1);
        QTRY_VERIFY(!fleet.Camera(0).log().http(kGetPreset).isEmpty());
    }

    // A camera gone offline after the load gets nothing; a deleted row goes all the same.
    void offlineCamera()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3, 7 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        // Closed after the load, so the rows and their buttons are still there to click.
        fleet.Device(0)->Close();
        fleet.Camera(0).log().clear();
        p.RowButton(3, true)->click();
        p.RowButton(7, false)->click();
        p.TabButton("pushButton_call")->click();
        QCOMPARE(p.Column(0), QStringList { "3" });
        QTest::qWait(50);
        QVERIFY(PtzRequests(fleet.Camera(0)).isEmpty());

        // Back online, the next load shows the row again.
        fleet.Device(0)->StartLogin();
        QVERIFY(fleet.WaitForLogin(0));
        QVERIFY(p.LoadTab());
        // Row 7 was removed only from the table; the camera never received the delete.
        QCOMPARE(p.Column(0), (QStringList { "3", "7" }));
    }

    // Another camera's rows go at once; the same camera keeps them.
    void anotherCameraEmptiesTheTable()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { 3 }));
        PresetTab p(fleet.Mac(0));
        QVERIFY(p.LoadTab());
        p.tab()->SetMac(fleet.Mac(0));
        QCOMPARE(p.Column(0), QStringList { "3" });
        // No load follows, so the table, the chooser and the Add button are reset by SetMac()
        // itself.
        p.tab()->SetMac(QStringLiteral("00:00:00:00:00:99"));
        QVERIFY(p.Column(0).isEmpty());
        QCOMPARE(p.Chooser()->count(), 0);
        QVERIFY(!p.TabButton("pushButton_add")->isEnabled());
    }
};

// The application object has to exist before the tab's widgets, and QTEST_MAIN provides it.
QTEST_MAIN(PtzPresetTabTest)
#include "ptz_preset_tab_test.moc"
