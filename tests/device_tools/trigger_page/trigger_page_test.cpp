// The "Trigger" page: its rules by table, then the page against simulated cameras: the load, the
// editor and what a save of each action type sends, the voice files and the relay test.
#include "tests/device_tools/page_support/eventfixtures.h"
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/mp3bytes.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/filechooser.h"
#include "device_tools/pages/event/formparamtrigger.h"
#include "device_tools/pages/event/voiceplayer.h"

#include <QCheckBox>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace eventfixtures;

namespace {

// Path and query together form the key under which a simulated camera logs a request, so these
// strings must match what the page sends character for character. The tests count writes with
// log().http(key).
const char kSet[] = "/cgi/event.cgi?set=action";
const char kVoiceList[] = "/cgi/event.cgi?act=alarm_voice_file_list";
const char kVoiceAdd[] = "/cgi/event.cgi?act=alarm_voice_file_add";
const char kVoiceDel[] = "/cgi/event.cgi?act=alarm_voice_file_del";
const char kVoiceTest[] = "/cgi/event.cgi?act=alarm_voice_file_test";
const char kRelay[] = "/cgi/event.cgi?act=relay_output_test";

// What the page's player was told.
struct RecordingPlayer : VoicePlayer
{
    // Keeps a pointer to the caller's list and does not own it. The page takes ownership of the
    // player, so the list is how a test still reads the calls.
    explicit RecordingPlayer(QStringList *calls)
        : calls(calls)
    {
    }
    // FullyEncoded keeps sequences such as %20 and %2F in the recorded text, so a test compares
    // the exact address and not a prettified form of it.
    void play(const QUrl &url) override
    {
        *calls << QStringLiteral("play ") + url.toString(QUrl::FullyEncoded);
    }
    void stop() override { *calls << QStringLiteral("stop"); }
    QStringList *calls;
};

// The page under test with its outside effects captured: message boxes go to boxes and player
// calls to player. The helpers find widgets by object name and act on them as a user would, so
// renaming a widget in the form breaks them.
struct Page : PageUnderTest<FormParamTrigger>
{
    explicit Page(const QString &mac)
        : PageUnderTest(mac)
    {
        page.SetVoicePlayer(std::make_unique<RecordingPlayer>(&player));
    }
    QTableView *Table() { return Widget<QTableView>("tableView"); }
    // Column 1 holds the button as an index widget, not as model data. The result is null where
    // the cell has no QPushButton, and callers use it unchecked, so the row must exist.
    QPushButton *EditButton(int row)
    {
        return qobject_cast<QPushButton *>(Table()->indexWidget(Table()->model()->index(row, 1)));
    }
    // Opens the editor on the row that lists slot.
    void Open(int slot)
    {
        // Matches on the button's "id" property and not on the row number, because unused slots
        // are not listed: with slots 0, 2 and 5 in use, slot 5 sits in row 2.
        for (int row = 0; row < Table()->model()->rowCount(); ++row) {
            if (EditButton(row)->property("id").toInt() == slot) {
                EditButton(row)->click();
                return;
            }
        }
        // Aborts the run, since a QVERIFY here would only leave this helper and let the calling
        // test go on with the wrong action open or none.
        qFatal("no row for slot %d", slot);
    }
    void Choose(const char *combo, const QString &text)
    {
        // findText() gives -1 for a text the box lacks, and setCurrentIndex(-1) clears the
        // selection. A misspelt text therefore shows up as a wrong value later and not as a
        // failure here.
        auto *box = Widget<QComboBox>(combo);
        box->setCurrentIndex(box->findText(text));
    }
    // isVisibleTo() tells whether the widget would be visible if the page were shown, so the test
    // does not depend on the page being on screen. isVisible() would be false for the whole of a
    // hidden page.
    bool Shown(const char *name) { return Widget<QWidget>(name)->isVisibleTo(&page); }
    // click() does nothing on a disabled button. offeredTypesAndBoxes depends on that when it
    // tries to save an action whose type is not supported.
    void SaveAction() { Widget<QPushButton>("pushButton_modSubmit")->click(); }
    void Click(const char *button) { Widget<QPushButton>(button)->click(); }

    MessageBoxRecorder boxes;
    QStringList player;
};

// A camera that offers every action type.
void AllTypes(SimCameraConfig &config)
{
    // 127 is 0x7F, bits 0 to 6 set. Type n is offered by bit n-1, so this offers types 1 to 7.
    config.capabilities[QStringLiteral("sys_cap_triggeract")] = QStringLiteral("127");
}

// That and the action fixture with every type in its eight slots.
void EveryAction(SimCameraConfig &config)
{
    AllTypes(config);
    config.fixtureDirs << QStringLiteral(QUORVEX_ACTION_FIXTURES);
}

QString Sysinfo(const QByteArray &attributes)
{
    // The attributes go into the start tag as given, so the caller writes the name="value" pairs
    // with their quotes.
    return QString::fromLatin1(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" " + attributes
        + " />\n</root>\n");
}

// The keys a camera was asked, in order, of those in keys.
QStringList Asked(SimCamera &camera, const QStringList &keys)
{
    // Repeats are kept, so comparing the result with a list of keys checks the order and also that
    // no key was asked twice.
    QStringList asked;
    for (const SimLogEntry &entry : camera.log().http()) {
        if (keys.contains(entry.key))
            asked << entry.key;
    }
    return asked;
}

// The text between "<name " and the end of that element's start tag in a written request.
QString Element(const SimLogEntry &entry, const QString &name)
{
    const QString data = QString::fromUtf8(entry.data);
    // The space after the name stops "do" from matching a longer name that starts with it. It also
    // means that an element without attributes is not found.
    const int at = data.indexOf(QLatin1Char('<') + name + QLatin1Char(' '));
    // Takes the first match, including both brackets: for "<snap num='1'/>" at position 0 the '>'
    // is at 14, so 15 characters are taken. A missing element gives an empty string, in which
    // AttributeOf then finds nothing.
    return at < 0 ? QString() : data.mid(at, data.indexOf(QLatin1Char('>'), at) - at + 1);
}

QString AttributeOf(const QString &element, const QString &name)
{
    // The leading blank keeps "id" from matching inside "streamid='1'" or "fileid='1'". Only
    // single-quoted values match. A missing attribute reads as an empty string, the same as an
    // empty value, so expected values need to be non-empty to prove that an attribute was sent.
    const QRegularExpression re(QStringLiteral("\\s") + name + QStringLiteral("='([^']*)'"));
    return re.match(element).captured(1);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner named with
// _data runs once per row of that partner's table, and QFETCH reads the row's columns by name and
// type.
class TriggerPageTest : public QObject
{
    Q_OBJECT

private:
    // Both members outlive the test slots: the directory is removed and the store destroyed only
    // with the test object, after cleanupTestCase() has run.
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;

private slots:
    void initTestCase()
    {
        // Set before a page or camera exists, so code that reads PUBLIC later gets this run's
        // temporary directory instead of the machine's shared one.
        qputenv("PUBLIC", m_public.path().toUtf8());
        AppSettings::SetCredentialStore(&m_store);
        // Requests go straight to the simulated cameras, even on a machine with a system proxy,
        // which could not be relied on to reach them.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    // Takes the pointer back while m_store still exists, so AppSettings is not left pointing at a
    // destroyed store.
    void cleanupTestCase() { AppSettings::SetCredentialStore(nullptr); }
    void cleanup()
    {
        // Runs after each test and each data row, also when a check ended it early. The ticks and
        // the hook are process-wide, and the hooks capture locals of the test by reference, so one
        // left in place would refer to variables that are gone.
        DeviceToolsApp::SetAllChecked(false);
        FileChooser::SetHook(nullptr);
    }

    // ---- Rules ----

    void flagsFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("flags");
        // The four fields stand for SD, FTP, Email and NAS in that order. SD is 0x01, FTP and
        // Email together 0x06 and NAS 0x10, so all four give 0x17. Bit 0x08 is left out, so the
        // flags are not simply the four digits read as a binary number.
        QTest::newRow("all") << "1:1:1:1" << quint32(0x17);
        QTest::newRow("none") << "0:0:0:0" << quint32(0);
        QTest::newRow("SD and NAS") << "1:0:0:1" << quint32(0x11);
        QTest::newRow("FTP and Email") << "0:1:1:0" << quint32(0x06);
    }
    void flagsFromText()
    {
        QFETCH(QString, text);
        QFETCH(quint32, flags);
        QCOMPARE(FormParamTrigger::FlagsFromText(text), flags);
    }

    void streamCounts_data()
    {
        // Expected is a pair, the snapshot count and then the record count. They part at four
        // streams, which give 2 and 3. The last row shows the upper bounds: a camera reporting 200
        // streams still gets 2 and 6 entries.
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<int>("snapshot");
        QTest::addColumn<int>("record");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 0 << 0;
        QTest::newRow("3") << 3 << 2 << 2;
        QTest::newRow("4") << 4 << 2 << 3;
        QTest::newRow("bounded") << 200 << 2 << 6;
    }
    void streamCounts()
    {
        QFETCH(int, streamnum);
        QFETCH(int, snapshot);
        QFETCH(int, record);
        QCOMPARE(FormParamTrigger::StreamCounts(streamnum), qMakePair(snapshot, record));
    }

    void offeredTypes_data()
    {
        // No capability record and an empty mask are different answers: without a record all seven
        // types are offered, while a record with mask 0 offers none. 0x41 has bits 0 and 6 set,
        // hence types 1 and 7.
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("no capability record") << false << 0 << QList<int> { 1, 2, 3, 4, 5, 6, 7 };
        QTest::newRow("mask 0") << true << 0 << QList<int> {};
        QTest::newRow("snapshot and voice") << true << 0x41 << QList<int> { 1, 7 };
    }
    void offeredTypes()
    {
        QFETCH(bool, present);
        QFETCH(int, mask);
        QFETCH(QList<int>, types);
        // Starts with zeroed fields, so only the two set below can affect the result. The mask is
        // held in eight bits, enough for the seven types.
        SysCapability capability {};
        capability.present = present ? 1 : 0;
        capability.triggeract = quint8(mask);
        QCOMPARE(FormParamTrigger::OfferedTypes(capability), types);
    }

    // The row groups of each type and mode: the one table the editor follows.
    void rowsOf_data()
    {
        using T = FormParamTrigger;
        // Relay, Light and Voice depend on the mode. Once shows a duration, or for Voice the
        // number of plays; Continue shows the minimum action time for Relay and Light and drops
        // the number for Voice. Snapshot, Record and PTZ have the same rows in both modes, and
        // Reboot and an unknown type have none.
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("once");
        QTest::addColumn<unsigned>("continued");
        QTest::newRow("Snapshot") << 1 << unsigned(T::SaveTypeRow | T::SnapRow)
                                  << unsigned(T::SaveTypeRow | T::SnapRow);
        QTest::newRow("Record") << 2 << unsigned(T::SaveTypeRow | T::RecordRow)
                                << unsigned(T::SaveTypeRow | T::RecordRow);
        QTest::newRow("PTZ") << 3 << unsigned(T::PtzRow) << unsigned(T::PtzRow);
        QTest::newRow("Relay") << 4 << unsigned(T::ModeRow | T::RelayDurationRow)
                               << unsigned(T::ModeRow | T::MinActionTimeRow);
        QTest::newRow("Reboot") << 5 << 0u << 0u;
        QTest::newRow("Light") << 6 << unsigned(T::ModeRow | T::LightFrequencyRow | T::LightDurationRow)
                               << unsigned(T::ModeRow | T::LightFrequencyRow | T::MinActionTimeRow);
        QTest::newRow("Voice") << 7 << unsigned(T::VoiceRow | T::ModeRow | T::VoiceNumRow)
                               << unsigned(T::VoiceRow | T::ModeRow);
        QTest::newRow("unknown") << 9 << 0u << 0u;
    }
    void rowsOf()
    {
        QFETCH(int, type);
        QFETCH(unsigned, once);
        QFETCH(unsigned, continued);
        // Mode 1 is Once and mode 0 is Continue, the same values that a save sends as act_mode.
        QCOMPARE(FormParamTrigger::RowsOf(type, 1), once);
        QCOMPARE(FormParamTrigger::RowsOf(type, 0), continued);
    }

    void ptzIdList_data()
    {
        // ptzType 24 lists presets, 29 tours and 108 tracks. An id that is in the list is selected
        // and no None item is added: preset 5 gives index 1. An id that is not listed adds None at
        // the end and selects it, index 2 after presets 2 and 5. None carries 1 for presets, even
        // when 9 was asked, and 0 for the other types.
        QTest::addColumn<int>("ptzType");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("items"); // text=value
        QTest::addColumn<int>("selected");
        QTest::newRow("presets 2 and 5, preset 1 asked")
            << 24 << 1 << QStringList { "2=2", "5=5", "None=1" } << 2;
        QTest::newRow("preset 5") << 24 << 5 << QStringList { "2=2", "5=5" } << 1;
        QTest::newRow("stored preset gone") << 24 << 9 << QStringList { "2=2", "5=5", "None=1" } << 2;
        QTest::newRow("tours 0 and 3") << 29 << 0 << QStringList { "0=0", "3=3" } << 0;
        QTest::newRow("no tracks") << 108 << 0 << QStringList { "None=0" } << 0;
        QTest::newRow("other type") << 7 << 3 << QStringList { "None=0" } << 0;
    }
    void ptzIdList()
    {
        QFETCH(int, ptzType);
        QFETCH(int, id);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        auto presets = std::make_unique<NSD_PTZ_PRESET_CFG_S>();
        std::memset(presets.get(), 0, sizeof *presets);
        // A preset is listed under its id field, and the entries left at id 0 are not listed.
        // Slots 1 and 4 therefore give items 2 and 5.
        presets->preset[1].id = 2;
        presets->preset[4].id = 5;
        NSD_PTZ_TOUR_CFG_S tours {};
        // Tours work differently from presets: the present flag decides and the array index is the
        // value, so tour 0 is a real item and not an empty entry.
        tours.tour[0].present = 1;
        tours.tour[3].present = 1;
        NSD_PTZ_TRACK_CFG_S tracks {};
        const FormParamTrigger::PtzTargets targets
            = FormParamTrigger::PtzIdList(*presets, tours, tracks, ptzType, id, QStringLiteral("None"));
        QStringList shown;
        // Flattens each item to text=value, so one comparison covers labels, values and order.
        for (const auto &item : targets.items)
            shown << QStringLiteral("%1=%2").arg(item.first).arg(item.second);
        QCOMPARE(shown, items);
        QCOMPARE(targets.selected, selected);
    }

    void supportsRelayTest_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("supported");
        QTest::newRow("the gate") << QByteArray("V1.0.3.18-build:20250102170500") << false;
        QTest::newRow("a later build") << QByteArray("V1.0.3.18-build:20250103000000") << true;
        QTest::newRow("a later version") << QByteArray("V1.0.3.19-build:20240101000000") << true;
        QTest::newRow("an earlier version") << QByteArray("V1.0.3.17-build:20260101000000") << false;
        QTest::newRow("no build part") << QByteArray("V1.0.4.0") << false;
    }
    void supportsRelayTest()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, supported);
        DeviceSearchRecord record {};
        // The copy leaves out the terminating zero; the zeroed record supplies it, as long as the
        // text is shorter than softwareVer. Keep that in mind when adding longer rows.
        std::memcpy(record.softwareVer, version.constData(), size_t(version.size()));
        QCOMPARE(FormParamTrigger::SupportsRelayTest(&record), supported);
        // A null record counts as a camera without the relay test.
        QVERIFY(!FormParamTrigger::SupportsRelayTest(nullptr));
    }

    // The camera's name is one path segment of the address, whatever it holds.
    void voiceFileUrl_data()
    {
        // The separators in the name are escaped ('/' as %2F, '?' as %3F, '#' as %23), so "a
        // b/../c" cannot climb out of the folder and "q?x=1#f" cannot start a query. The ip has to
        // be a plain address; a host name or an address with a path after it gives no URL.
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "10.0.0.5"
                               << "x"
                               << "http://10.0.0.5:8080/audio/x.mp3";
        QTest::newRow("path and blanks") << "10.0.0.5"
                                         << "a b/../c"
                                         << "http://10.0.0.5:8080/audio/a%20b%2F..%2Fc.mp3";
        QTest::newRow("query and fragment") << "10.0.0.5"
                                            << "q?x=1#f"
                                            << "http://10.0.0.5:8080/audio/q%3Fx%3D1%23f.mp3";
        QTest::newRow("host name") << "evil.example"
                                   << "x"
                                   << "";
        QTest::newRow("address with more") << "10.0.0.5/x"
                                           << "x"
                                           << "";
    }
    void voiceFileUrl()
    {
        QFETCH(QString, ip);
        QFETCH(QString, name);
        QFETCH(QString, url);
        const QUrl built = FormParamTrigger::VoiceFileUrl(ip, 8080, QStringLiteral("audio"), name);
        // An invalid URL is turned into an empty string, so the rows that expect "" are the ones
        // that must be refused.
        QCOMPARE(built.isValid() ? built.toString(QUrl::FullyEncoded) : QString(), url);
    }

    // ---- The page ----

    // The six reads in order; a refused read stops the load there, and Save stays refused.
    void loadReadsInOrderAndStopsAtARefusal()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) { EveryAction(config); }));
        // Drops what was logged while the fleet came up, so the order checked below is that of the
        // page's load alone.
        fleet.Camera(0).log().clear();
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const QStringList keys { kActionGet,
                                 "/cgi/ptz.cgi?get=preset",
                                 "/cgi/ptz.cgi?get=tour",
                                 "/cgi/ptz.cgi?get=track",
                                 "/cgi/network.cgi?get=net",
                                 kVoiceList };
        // Equal lists mean that the six reads came in this order and once each.
        QCOMPARE(Asked(fleet.Camera(0), keys), keys);
        QCOMPARE(p.Table()->model()->rowCount(), 8);
        QVERIFY(!p.Shown("widget_addArea"));

        fleet.Camera(0).log().clear();
        SimFault refuse;
        refuse.code = 532225;
        // The fault sits on the third read, the tours. The log must then end with that key: track,
        // network and voice list are not asked once a read is refused.
        fleet.Camera(0).setFault(keys[2], refuse);
        // Asks for a second load the way the page does it itself. The answer arrives through the
        // event loop, hence the waiting comparison on the message box.
        emit p.page.RequestParam();
        QTRY_COMPARE(p.boxes.count(), 1);
        QCOMPARE(p.boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(p.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(Asked(fleet.Camera(0), keys), keys.mid(0, 3));
        QVERIFY(!p.page.IsLoaded());
        // The rows of the first load are still in the table, so the editor can be opened on old
        // data. What stops the save is IsLoaded() being false: the tip appears and no write goes
        // out.
        p.Open(0);
        p.SaveAction();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(fleet.Camera(0).log().http(kSet).isEmpty());
        // The upload's port comes from the load: refused too.
        QTemporaryDir dir;
        QFile mp3(dir.filePath(QStringLiteral("x.mp3")));
        QVERIFY(mp3.open(QIODevice::WriteOnly) && mp3.write(Mp3Bytes(48)) == 48);
        // Closing flushes the buffered bytes to disk, so the page reads the full 48 bytes and the
        // refusal cannot come from a short file.
        mp3.close();
        FileChooser::SetHook(
            [&](QWidget *, const QString &, const QString &, const QString &) { return mp3.fileName(); });
        // The refused save left the same text in the tip, so without clearing it the next check
        // would pass even if the upload said nothing.
        p.Tip()->clear();
        p.Click("pushButton_upload");
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(fleet.Camera(0).log().http(kVoiceAdd).isEmpty());
    }

    // Only the slots in use are listed, in slot order; each Edit button opens its own slot.
    void rowsOpenTheirSlots()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            AllTypes(config);
            // Each entry is slot, type and name. The gaps at slots 1, 3 and 4 make row and slot
            // differ, so a page that mixed the two up would open the wrong action.
            config.fixtureBodies[kActionGet]
                = Actions({ { 0, 1, "front" }, { 2, 2, "rec" }, { 5, 4, "siren" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Table()->model()->rowCount(), 3);
        QCOMPARE(p.Table()->model()->headerData(0, Qt::Horizontal).toString(), QString("Action Name"));
        QCOMPARE(p.Table()->model()->headerData(1, Qt::Horizontal).toString(), QString("Edit"));
        const struct
        {
            int slot;
            const char *name;
            const char *type;
        } rows[] = { { 0, "front", "Snapshot" }, { 2, "rec", "Record" }, { 5, "siren", "Relay" } };
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(p.Table()->model()->index(row, 0).data().toString(), QString(rows[row].name));
            // The button carries the slot, so row 2 must answer 5 and not 2.
            QCOMPARE(p.EditButton(row)->property("id").toInt(), rows[row].slot);
            QCOMPARE(p.EditButton(row)->text(), QString(QChar(0xF044)));
            p.EditButton(row)->click();
            QVERIFY(p.Shown("widget_addArea"));
            QCOMPARE(p.Widget<QLineEdit>("lineEdit_actionName")->text(), QString(rows[row].name));
            QCOMPARE(p.Widget<QComboBox>("comboBox_actionType")->currentText(), QString(rows[row].type));
            // The type belongs to the slot and cannot be changed in the editor; only the type's
            // own settings can.
            QVERIFY(!p.Widget<QComboBox>("comboBox_actionType")->isEnabled());
        }
        p.Click("pushButton_cancel");
        QVERIFY(!p.Shown("widget_addArea"));
    }

    // One save per type: the action element each ticked camera receives.
    void saveSendsTheActionOfEachType()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int, SimCameraConfig &config) { EveryAction(config); }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        struct Case
        {
            const char *tag;
            int slot;
            // Runs between opening the editor and pressing Save. An empty function saves the
            // action just as it was loaded.
            std::function<void(Page &)> edit;
            QStringList action; // attributes of the action element
            const char *child; // its child element, or null for none
            QStringList childAttributes;
        };
        // The cases share one page and run in order. Where two use the same slot (1, 2 and 3), the
        // unedited one comes first, so its expected values are those of the fixture, whatever the
        // later save leaves behind.
        const Case cases[] = {
            { "Snapshot",
              0,
              [](Page &) {},
              { "ch=0", "valid=1", "action_name=snap", "action_type=1", "save_type=3" },
              "snap",
              { "num=1", "snap_streamid=2", "interval=5" } },
            { "Record Custom",
              1,
              [](Page &) {},
              { "ch=1", "action_type=2", "action_millisec=30000" },
              "record",
              { "streamid=1", "audio=1", "timelapse=1", "prerectime=5", "timelapse_playfr=25" } },
            { "Record Trigger",
              1,
              [](Page &page) {
                  // Three edits that each end as a zero on the wire: Trigger sends
                  // action_millisec=0 where Custom sent 30000, Auto sends timelapse_playfr=0, and
                  // an empty pre-record time sends prerectime=0.
                  page.Choose("comboBox_recordType", "Trigger");
                  page.Choose("comboBox_playbackFrameRateType", "Auto");
                  page.Type("lineEdit_preRecordTime", QString());
              },
              { "ch=1", "action_millisec=0" },
              "record",
              { "timelapse_playfr=0", "prerectime=0" } },
            { "PTZ preset", 2, [](Page &) {}, { "ch=2", "action_type=3" }, "ptz", { "cmd=24", "param2=2" } },
            { "PTZ tour",
              2,
              [](Page &page) { page.Choose("comboBox_ptzType", "Tour"); },
              { "ch=2" },
              "ptz",
              { "cmd=29", "param1=0", "param2=2" } },
            { "Relay Once",
              3,
              [](Page &) {},
              { "ch=3", "act_mode=1", "action_millisec=20000" },
              "do",
              { "status=0" } },
            { "Relay Continue",
              3,
              [](Page &page) {
                  // Continue takes its time from the minimum action time and not from the relay
                  // duration. The field is in seconds and the request in milliseconds: 15 goes out
                  // as 15000, where the Once case sent the duration, 20000.
                  page.Choose("comboBox_actionMode", "Continue");
                  page.Type("lineEdit_minActionTime", QStringLiteral("15"));
              },
              { "act_mode=0", "action_millisec=15000" },
              "do",
              { "status=0" } },
            { "Reboot", 4, [](Page &) {}, { "ch=4", "action_type=5", "action_millisec=60000" }, nullptr, {} },
            { "Light",
              5,
              [](Page &) {},
              { "ch=5", "act_mode=0", "action_millisec=30000" },
              "light",
              { "status=1", "light_frequency=2" } },
            { "Voice",
              6,
              [](Page &) {},
              { "ch=6", "act_mode=1", "action_type=7" },
              "voice",
              { "fileid=1", "num=3" } },
            { "second channel",
              7,
              [](Page &) {},
              { "ch=7", "dev_chn=1", "prepare_second=3", "act_mode=0" },
              "do",
              {} },
        };
        for (const Case &c : cases) {
            fleet.Camera(0).log().clear();
            fleet.Camera(1).log().clear();
            // The save before this one started a reload, and a save is refused while the page is
            // not loaded. The log is cleared first, so only this case's write is counted.
            QVERIFY2(WaitFor([&] { return p.page.IsLoaded(); }), c.tag);
            p.Open(c.slot);
            c.edit(p);
            p.SaveAction();
            // The tip is read without waiting, so the save has to be finished with both cameras by
            // the time click() returns.
            QVERIFY2(p.Tip()->text() == QString("Configuration success!"), c.tag);
            for (int camera : { 0, 1 }) {
                // The page shows camera 0, yet camera 1 must get the write too, exactly once, with
                // the same content.
                const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
                QVERIFY2(writes.size() == 1, c.tag);
                const QString action = Element(writes.first(), QStringLiteral("action"));
                for (const QString &pair : c.action) {
                    const QStringList parts = pair.split(QLatin1Char('='));
                    // Values are compared as text, so "5" and "05" would differ. The message names
                    // the case and the pair, since the loop runs many checks on one line.
                    QVERIFY2(AttributeOf(action, parts[0]) == parts[1], qPrintable(c.tag + (": " + pair)));
                }
                const QString data = QString::fromUtf8(writes.first().data);
                // Tries all six child names, so a wrong extra child fails as well as a missing
                // one. For Reboot, whose child is null, none of the six may appear.
                for (const char *child : { "snap", "record", "ptz", "do", "light", "voice" }) {
                    const bool expected = c.child && qstrcmp(c.child, child) == 0;
                    QVERIFY2(data.contains(QLatin1Char('<') + QLatin1String(child) + QLatin1Char(' '))
                                 == expected,
                             qPrintable(QString("%1: <%2>").arg(c.tag, child)));
                }
                const QString child = c.child ? Element(writes.first(), QLatin1String(c.child)) : QString();
                for (const QString &pair : c.childAttributes) {
                    const QStringList parts = pair.split(QLatin1Char('='));
                    QVERIFY2(AttributeOf(child, parts[0]) == parts[1], qPrintable(c.tag + (": " + pair)));
                }
            }
            // The reload after a save closes the editor.
            QTRY_VERIFY(!p.Shown("widget_addArea"));
        }
    }

    // Values the editor's lists lack are shown as one extra item each and go back unchanged when
    // the action is saved as loaded.
    void valuesOutsideTheListsGoBackUnchanged()
    {
        struct Case
        {
            const char *tag;
            const char *action; // attributes of the action element, also what the save must send
            const char *child; // the child element as loaded and as it must be sent
        };
        // Each row has a value that the editor's own lists do not hold. The snapshot row asks for
        // stream 5, where that list ends at 2, and the PTZ row for preset 200. PtzIdList alone
        // would offer None=1 for a missing preset, so the page has to keep the loaded id itself
        // for 200 to go back.
        const Case cases[] = {
            { "snapshot stream", "action_type='1' save_type='1' act_mode='0'",
              "<snap num='1' snap_streamid='5' interval='5'/>" },
            { "record stream, audio, time-lapse rate", "action_type='2' action_millisec='30000' act_mode='0'",
              "<record streamid='6' audio='2' timelapse='1' prerectime='5' timelapse_playfr='15'/>" },
            { "record time-lapse", "action_type='2' action_millisec='0' act_mode='0'",
              "<record streamid='1' audio='0' timelapse='3' prerectime='0' timelapse_playfr='7'/>" },
            { "ptz preset id", "action_type='3' act_mode='0'", "<ptz cmd='24' param1='0' param2='200'/>" },
            { "ptz type", "action_type='3' act_mode='0'", "<ptz cmd='99' param1='7' param2='0'/>" },
            { "relay mode", "action_type='4' action_millisec='20000' act_mode='2'", "<do status='0'/>" },
            { "light frequency", "action_type='6' action_millisec='30000' act_mode='0'",
              "<light status='1' light_frequency='7'/>" },
            { "voice file and mode", "action_type='7' act_mode='3'",
              "<voice num='3' interval='0' fileid='9'/>" },
        };
        QByteArray elements;
        // Puts one case in each slot. The names a0, a1 and so on must differ, because a save is
        // refused when another listed action has the same name. The attributes use single quotes,
        // as the patterns that read them expect.
        for (int slot = 0; slot < int(std::size(cases)); ++slot)
            elements += QByteArray("<action ch='") + QByteArray::number(slot) + "' valid='1' action_name='a"
                + QByteArray::number(slot) + "' dev_chn='0' prepare_second='0' ftp_id='255' smtp_id='255' "
                + cases[slot].action + ">" + cases[slot].child + "</action>\n";
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            // All types are offered here, because an action of a type the camera lacks opens
            // read-only and could not be saved.
            AllTypes(config);
            config.fixtureBodies[kActionGet] = Document(elements);
        }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Finds each name='value' pair in the case's own text, so the table serves both as the
        // loaded data and as the expected result.
        const QRegularExpression attribute(QStringLiteral("(\\w+)='([^']*)'"));
        for (int slot = 0; slot < int(std::size(cases)); ++slot) {
            const Case &c = cases[slot];
            fleet.Camera(0).log().clear();
            QVERIFY2(WaitFor([&] { return p.page.IsLoaded(); }), c.tag);
            p.Open(slot);
            p.SaveAction();
            QVERIFY2(p.Tip()->text() == QString("Configuration success!"), c.tag);
            const QList<SimLogEntry> writes = fleet.Camera(0).log().http(kSet);
            QVERIFY2(writes.size() == 1, c.tag);
            const QString action = Element(writes.first(), QStringLiteral("action"));
            // Takes the element name out of the text: "<snap num='1'..." loses its bracket and is
            // cut at the first blank, leaving "snap".
            const QString childName = QString::fromLatin1(c.child).mid(1).section(QLatin1Char(' '), 0, 0);
            const QString child = Element(writes.first(), childName);
            for (const auto &[text, sent] : { qMakePair(QString::fromLatin1(c.action), action),
                                              qMakePair(QString::fromLatin1(c.child), child) }) {
                // Checks only the attributes written in the table. Others may be added and their
                // order may change, but one that is lost reads as empty and fails, since no value
                // in the table is empty.
                auto match = attribute.globalMatch(text);
                while (match.hasNext()) {
                    const auto m = match.next();
                    QVERIFY2(AttributeOf(sent, m.captured(1)) == m.captured(2),
                             qPrintable(QString("%1: %2 sent as %3")
                                            .arg(c.tag, m.captured(0), AttributeOf(sent, m.captured(1)))));
                }
            }
            // The editor closes when the reload after the save is done. Going on earlier would
            // open the next slot and then have it closed by that reload.
            QTRY_VERIFY(!p.Shown("widget_addArea"));
        }
    }

    // Out-of-range numbers are corrected in their fields before the save; the names of the other
    // listed actions are refused; a 16th character cannot be typed.
    void inputChecks()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) { EveryAction(config); }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Open(0);
        const struct
        {
            const char *field;
            QString typed;
            QString corrected;
        } fields[] = {
            { "lineEdit_snapInterval", "0", "1" },    { "lineEdit_recordTime", "5000", "3600" },
            { "lineEdit_preRecordTime", "", "" },     { "lineEdit_relayTime", "", "10" },
            { "lineEdit_minActionTime", "abc", "1" }, { "lineEdit_lightTime", "9999", "3600" },
            { "lineEdit_voiceNum", "25", "20" },
        };
        // With no camera ticked the save ends at the "Please check the device!" box. The fields
        // are corrected before that point, so the corrections can be read while nothing is sent.
        DeviceToolsApp::SetAllChecked(false);
        for (const auto &f : fields)
            p.Widget<QLineEdit>(f.field)->setText(f.typed);
        // Takes the place of the 0 typed by the loop, so the save meets an empty interval, which
        // becomes 1. The loop below leaves this field out for that reason.
        p.Widget<QLineEdit>("lineEdit_snapInterval")->setText(QString());
        p.SaveAction();
        QCOMPARE(p.boxes.last().text, QString("Please check the device!"));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_snapInterval")->text(), QString("1")); // empty
        // A number above the range is cut to its upper end, 5000 to 3600 and 25 to 20. Empty or
        // unreadable text becomes a number too, 10 for the relay time and 1 for "abc" in the
        // minimum action time, but an empty pre-record time stays empty.
        for (const auto &f : fields) {
            if (qstrcmp(f.field, "lineEdit_snapInterval") != 0)
                QVERIFY2(p.Widget<QLineEdit>(f.field)->text() == f.corrected, f.field);
        }

        DeviceToolsApp::SetAllChecked(true);
        auto *name = p.Widget<QLineEdit>("lineEdit_actionName");
        name->clear();
        // Types key by key, as a user does. Of the 16 letters a to p the field keeps the first 15,
        // so p is lost.
        QTest::keyClicks(name, QStringLiteral("abcdefghijklmnop"));
        QCOMPARE(name->text(), QString("abcdefghijklmno"));
        p.Type("lineEdit_actionName", QStringLiteral("record")); // slot 1's name
        p.SaveAction();
        QCOMPARE(p.Tip()->text(), QString("Action name is repeated, please re-enter!"));
        // The log has not been cleared since the start, so this also shows that the earlier save
        // without ticked cameras sent nothing. The editor stays open, so the name can be
        // corrected.
        QVERIFY(fleet.Camera(0).log().http(kSet).isEmpty());
        QVERIFY(p.Shown("widget_addArea"));
        p.Type("lineEdit_actionName", QStringLiteral("snap")); // its own
        p.SaveAction();
        // The action's own name does not count as a repeat. One write in all means that only this
        // last save went out.
        QCOMPARE(fleet.Camera(0).log().http(kSet).size(), 1);
    }

    // A type the camera does not offer opens read-only; a camera offering one type edits it.
    void offeredTypesAndBoxes()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.fixtureDirs << QStringLiteral(QUORVEX_ACTION_FIXTURES);
            // Mask 1 offers only type 1, Snapshot, while the fixture still holds actions of the
            // other types. Slot 1, a Record action, is therefore listed but not supported.
            config.capabilities[QStringLiteral("sys_cap_triggeract")] = QStringLiteral("1");
            // Three streams give two snapshot streams, as StreamCounts(3) says. The disk number
            // and platform decide whether the SD and NAS boxes are shown, and with these values
            // neither is.
            config.fixtureBodies[QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo")]
                = Sysinfo("streamnum=\"3\" disknum=\"0\" hwplatform=\"29\"").toUtf8();
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_actionType"), QStringList { "Snapshot=1" });
        p.Open(0);
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_actionName")->text(), QString("snap"));
        QVERIFY(p.Shown("widget_snapInterval"));
        QVERIFY(p.Shown("widget_saveType"));
        QVERIFY(p.Shown("checkBox_ftp"));
        QVERIFY(!p.Shown("checkBox_sd")); // disknum 0
        QVERIFY(!p.Shown("checkBox_nas")); // platform 29
        QCOMPARE(p.Items("comboBox_snapStreamID"), QStringList({ "Stream1=1", "Stream2=2" }));

        // The name is still shown for an action that cannot be edited, so the user sees which one
        // was opened; the rows with its settings stay hidden.
        p.Open(1);
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_actionName")->text(), QString("record"));
        QCOMPARE(p.Tip()->text(), QString("This action type is not supported!"));
        QVERIFY(!p.Widget<QPushButton>("pushButton_modSubmit")->isEnabled());
        QVERIFY(!p.Shown("widget_record") && !p.Shown("widget_snapInterval"));
        // The button is disabled, so the click has no effect, and the empty log confirms it.
        p.SaveAction();
        QVERIFY(fleet.Camera(0).log().http(kSet).isEmpty());
        // Going back to a supported action must undo the read-only state: Save works again and the
        // old tip is gone.
        p.Open(0);
        QVERIFY(p.Widget<QPushButton>("pushButton_modSubmit")->isEnabled());
        QCOMPARE(p.Tip()->text(), QString());
    }

    // Upload: the size limit, the suffix, one POST per ticked camera at the net record's port; then
    // test play from the current camera only, and delete.
    void voiceFiles()
    {
        PageFleet fleet;
        // Camera 1 takes the port that camera 0 already has, so camera 0 must be running when this
        // is called for position 1. The two must then differ in address. Without the shared port
        // the upload to camera 1 would go to a port it does not listen on.
        QVERIFY(fleet.Start({ 0, 1 }, [&](int position, SimCameraConfig &config) {
            AllTypes(config);
            if (position == 1)
                config.httpPort = fleet.Camera(0).httpPort(); // the upload goes to the current one's port
        }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_voiceFile")),
                 QStringList({ "doorbell", "warning", "leave now" }));

        QTemporaryDir dir;
        // The file is closed when f goes out of scope, so its bytes are on disk before the page
        // opens it by the returned name.
        const auto file = [&](const QString &name, int size) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(Mp3Bytes(size));
            return f.fileName();
        };
        // No MP3 by its bytes whatever its name: the tip says so, nothing sent.
        const auto written = [&](const QString &name, const QByteArray &content) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(content);
            return f.fileName();
        };
        QString chosen;
        // A wrong caption or filter gets an empty name, as if the user had cancelled, so the
        // checks after the click fail. The lambda reads chosen by reference, so each step sets it
        // before the click.
        FileChooser::SetHook([&](QWidget *, const QString &caption, const QString &, const QString &filter) {
            if (caption != QLatin1String("Velmora")
                || filter != QLatin1String("Upload Files (*.mp3);;All File (*.*)"))
                return QString();
            return chosen;
        });
        // 20480 bytes is the first size refused; 20479, used further down, still goes through. The
        // size error is a tip, while the wrong suffix below brings up a message box.
        chosen = file(QStringLiteral("big.mp3"), 20480);
        p.Click("pushButton_upload");
        QCOMPARE(p.Tip()->text(), QString("The file is too large!"));
        chosen = file(QStringLiteral("song.wav"), 10);
        p.Click("pushButton_upload");
        QCOMPARE(p.boxes.last().text, QString("Selected file is not a xxx.mp3 file!"));
        QCOMPARE(p.boxes.last().type, 1);
        QVERIFY(fleet.Camera(0).log().http(kVoiceAdd).isEmpty());
        // Bad content is reported in the tip only, so the number of boxes must be the same after
        // the loop.
        const int boxesBefore = p.boxes.count();
        for (const Mp3Case &c : Mp3CallerCases()) {
            if (c.mp3)
                continue;
            chosen = written(QStringLiteral("bad.mp3"), c.bytes);
            // Cleared for each case, so an "Incorrect mp3 file!" left by the previous case cannot
            // pass for this one's answer.
            p.Tip()->clear();
            p.Click("pushButton_upload");
            QVERIFY2(p.Tip()->text() == QString("Incorrect mp3 file!"), c.what);
        }
        QCOMPARE(p.boxes.count(), boxesBefore);
        QVERIFY(fleet.Camera(0).log().http(kVoiceAdd).isEmpty());

        chosen = file(QStringLiteral("x.mp3"), 20479);
        p.Click("pushButton_upload");
        QCOMPARE(p.Tip()->text(), QString("Add success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> adds = fleet.Camera(camera).log().http(kVoiceAdd);
            QCOMPARE(adds.size(), 1);
            QCOMPARE(adds.first().method, QString("POST"));
            // The body is two bytes for each byte of the file: 2 x 20479 = 40958. A file cut short
            // on the way would give a smaller number.
            QCOMPARE(adds.first().bodySize, qint64(40958));
            QCOMPARE(AttributeOf(Element(adds.first(), QStringLiteral("file")), QStringLiteral("name")),
                     QString("x.mp3"));
        }
        QCOMPARE(AppSettings::UploadMp3Path, chosen);
        // The request carries the name with its suffix, "x.mp3", but the list shows it without.
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_voiceFile")).last(), QString("x"));
        // The suffix check ignores case, so "Y.MP3" is accepted. The log was not cleared, so the
        // count goes from 1 to 2.
        chosen = file(QStringLiteral("Y.MP3"), 48);
        p.Click("pushButton_upload");
        QCOMPARE(fleet.Camera(0).log().http(kVoiceAdd).size(), 2);

        // Test: the command to every ticked camera, the file from the current one only.
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Choose("comboBox_voiceFile", QStringLiteral("x"));
        p.Click("pushButton_voiceFileTest");
        for (int camera : { 0, 1 }) {
            // The new file's id is 3, its place in the list after the three files that the camera
            // started with (0 to 2).
            const QList<SimLogEntry> tests = fleet.Camera(camera).log().http(kVoiceTest);
            QCOMPARE(tests.size(), 1);
            QCOMPARE(AttributeOf(Element(tests.first(), QStringLiteral("file")), QStringLiteral("id")),
                     QString("3"));
        }
        const QString base
            = QStringLiteral("http://%1:%2").arg(fleet.Camera(0).ip()).arg(fleet.Camera(0).httpPort());
        // Playing waits for the network: first a stop, then the file is looked for under "/audio"
        // and, not being there, under "/customer_audio". Only the address that answers is played.
        QTRY_COMPARE(p.player, QStringList({ "stop", "play " + base + "/customer_audio/x.mp3" }));
        const QStringList gets { "/audio/x.mp3", "/customer_audio/x.mp3" };
        QCOMPARE(Asked(fleet.Camera(0), gets), gets);
        // The test command went to both cameras, but the sound is fetched from the current one
        // alone, so it is not played twice.
        QVERIFY(Asked(fleet.Camera(1), gets).isEmpty());
        emit p.page.StopVoiceTest();
        QCOMPARE(p.player.last(), QString("stop"));

        // Delete: the file's id and name, then the list again.
        p.Choose("comboBox_voiceFile", QStringLiteral("warning"));
        p.Click("pushButton_delete");
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // Read from camera 1 to show that the delete also reaches the camera that is not the
        // current one. The name goes without a suffix here, unlike in the upload.
        const SimLogEntry deleted = fleet.Camera(1).log().http(kVoiceDel).last();
        QCOMPARE(AttributeOf(Element(deleted, QStringLiteral("file")), QStringLiteral("id")), QString("1"));
        QCOMPARE(AttributeOf(Element(deleted, QStringLiteral("file")), QStringLiteral("name")),
                 QString("warning"));
        QCOMPARE(ComboItems(p.Widget<QComboBox>("comboBox_voiceFile")),
                 QStringList({ "doorbell", "leave now", "x", "Y" }));

        // Each MP3 of the voice check's table goes up whole.
        for (const Mp3Case &c : Mp3CallerCases()) {
            if (!c.mp3)
                continue;
            // Takes the count before each upload, so the check is that this click added exactly
            // one. Twice the size of the content shows that no part of the file was left out.
            const int adds = fleet.Camera(0).log().http(kVoiceAdd).size();
            chosen = written(QStringLiteral("good.mp3"), c.bytes);
            p.Click("pushButton_upload");
            QVERIFY2(p.Tip()->text() == QString("Add success!"), c.what);
            QCOMPARE(fleet.Camera(0).log().http(kVoiceAdd).size(), adds + 1);
            QCOMPARE(fleet.Camera(0).log().http(kVoiceAdd).last().bodySize, qint64(2 * c.bytes.size()));
        }
    }

    // A name from the camera reaches it as one segment (the camera's own file, under "audio"); a
    // nameless entry keeps the ids of the files after it; an empty list sends nothing.
    void voiceNamesAndEmptyList()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.fixtureBodies[kVoiceList] = Document("<file name=\"a b/../c\" />\n<file name=\"\" />\n"
                                                        "<file name=\"last\" />\n");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The id is the position in the camera's list, counting the nameless entry that is not
        // shown. "last" is therefore 2; numbering only the shown items would give 1 and delete or
        // test the wrong file.
        QCOMPARE(p.Items("comboBox_voiceFile"), QStringList({ "a b/../c=0", "last=2" }));
        // No network manager (and none of Qt's network threads) until a file is played.
        QVERIFY(p.page.findChildren<QNetworkAccessManager *>().isEmpty());
        p.Click("pushButton_voiceFileTest");
        // The manager is created by the first playback and used again by the next, so the count is
        // still 1 after the second test below.
        QCOMPARE(p.page.findChildren<QNetworkAccessManager *>().size(), 1);
        const QString url
            = QStringLiteral("http://%1:%2").arg(fleet.Camera(0).ip()).arg(fleet.Camera(0).httpPort())
            + QStringLiteral("/audio/a%20b%2F..%2Fc.mp3");
        QTRY_COMPARE(p.player, QStringList({ "stop", "play " + url }));
        QCOMPARE(Asked(fleet.Camera(0), { "/audio/a%20b%2F..%2Fc.mp3" }).size(), 1);

        // A file the camera no longer has: neither address answers, nothing plays, delete fails.
        QCOMPARE(fleet.Camera(0).voiceFiles().apply(739, Document("<file id=\"2\" name=\"last\" />\n"), {}),
                 0);
        // The file was taken away inside the camera, so the page's list still has it and the page
        // asks for something that is gone.
        p.Choose("comboBox_voiceFile", QStringLiteral("last"));
        p.Click("pushButton_voiceFileTest");
        QTRY_COMPARE(Asked(fleet.Camera(0), { "/audio/last.mp3", "/customer_audio/last.mp3" }).size(), 2);
        QCOMPARE(p.page.findChildren<QNetworkAccessManager *>().size(), 1);
        // Nothing signals that no playback will come, so this gives a late one time to show up.
        // Three calls are then expected: stop and play from the first test, and the stop that
        // began this one.
        QTest::qWait(100);
        QCOMPARE(p.player.size(), 3);
        QCOMPARE(p.player.last(), QString("stop"));
        p.Click("pushButton_delete");
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));

        p.Choose("comboBox_voiceFile", QStringLiteral("a b/../c"));
        p.Click("pushButton_delete");
        // "last" is already gone from the camera and the nameless entry is not shown, so deleting
        // this name leaves the box empty.
        QCOMPARE(p.Items("comboBox_voiceFile"), QStringList());
        // With no file selected neither button may send a command. The log is cleared first, as it
        // holds the earlier tests and deletes.
        fleet.Camera(0).log().clear();
        p.Click("pushButton_voiceFileTest");
        p.Click("pushButton_delete");
        QTest::qWait(100);
        QVERIFY(fleet.Camera(0).log().http(kVoiceTest).isEmpty());
        QVERIFY(fleet.Camera(0).log().http(kVoiceDel).isEmpty());
    }

    // Activate and Deactivate: Relay actions on firmware past the gate only.
    void relayTest_data()
    {
        // The second firmware is exactly the gate, which SupportsRelayTest refuses; the first is
        // past it.
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer") << "V1.0.3.24-build:20250422080009" << true;
        QTest::newRow("the gate") << "V1.0.3.18-build:20250102170500" << false;
    }
    void relayTest()
    {
        QFETCH(QString, firmware);
        QFETCH(bool, offered);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [&](int, SimCameraConfig &config) {
            EveryAction(config);
            config.firmware = firmware;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // A Light action does not show the relay buttons on either firmware, so the type decides
        // as well as the version.
        p.Open(5); // Light
        QVERIFY(!p.Shown("pushButton_relay_activate") && !p.Shown("pushButton_relay_deactivate"));
        p.Open(3); // Relay, "Once": the duration shows, the test takes the minimum action time
        QCOMPARE(p.Shown("pushButton_relay_activate"), offered);
        QCOMPARE(p.Shown("pushButton_relay_deactivate"), offered);
        // The rest presses the buttons, which this firmware does not show.
        if (!offered)
            return;
        QVERIFY(p.Shown("widget_relayDuration") && !p.Shown("widget_minActionTime"));
        // In Once mode this field is hidden, but the test still takes its time from it, in
        // seconds: 7 goes out as 7000.
        p.Widget<QLineEdit>("lineEdit_minActionTime")->setText(QStringLiteral("7"));
        p.Click("pushButton_relay_activate");
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        p.Click("pushButton_relay_deactivate");
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> tests = fleet.Camera(camera).log().http(kRelay);
            // The two clicks give two requests on each ticked camera, in the order of the clicks:
            // command 745 for Activate, then 746 for Deactivate.
            QCOMPARE(tests.size(), 2);
            QCOMPARE(tests[0].command, 745);
            QCOMPARE(AttributeOf(Element(tests[0], QStringLiteral("relay")), QStringLiteral("duration")),
                     QString("7000"));
            QCOMPARE(tests[1].command, 746);
            const QString off = Element(tests[1], QStringLiteral("relay"));
            // Deactivate sends state 1 and a duration of 0, so the 7 still in the field must not
            // be sent with it.
            QCOMPARE(AttributeOf(off, QStringLiteral("state")), QString("1"));
            QCOMPARE(AttributeOf(off, QStringLiteral("duration")), QString("0"));
        }
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TriggerPageTest)
#include "trigger_page_test.moc"
