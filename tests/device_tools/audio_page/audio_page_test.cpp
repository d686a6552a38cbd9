// The "Audio Setup" page against simulated cameras: what a load shows, what a save writes.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/media/formparamaudio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// These strings do several jobs at once: they choose a prepared answer in a camera's
// configuration, arm a fault and filter the request log. A changed key therefore has to match what
// the simulated camera uses for all of them.
const char kGet[] = "/cgi/media.cgi?get=audio";
const char kSet[] = "/cgi/media.cgi?set=audio";
const char kAbility[] = "/cgi/ability.cgi";

// The camera's audio record: the fixture's values with attrs (attribute -> value) changed.
QByteArray AudioBody(const QMap<QString, QString> &attrs)
{
    // QMap keeps its keys sorted, so the attributes leave here in alphabetical order, not in the
    // order listed. A test that needs a fixed order has to check what the page writes, not this
    // record.
    QMap<QString, QString> all { { "on", "1" },
                                 { "input_type", "1" },
                                 { "encode_type", "3" },
                                 { "bit", "16" },
                                 { "sample_rate", "8000" },
                                 { "capture_volume", "200" },
                                 { "playback_volume", "180" },
                                 { "enable_aec", "0" },
                                 { "aec_intensity", "2" },
                                 { "denoise_level", "1" } };
    // A known key replaces the default and an unknown one becomes an extra attribute. With {
    // "sample_rate", "16000" } the record differs from the default in that single value.
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        all[it.key()] = it.value();
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<audio ch=\"0\"";
    for (auto it = all.begin(); it != all.end(); ++it)
        body += ' ' + it.key().toUtf8() + "=\"" + it.value().toUtf8() + '"';
    return body + "></audio>\n</root>\n";
}

// The attributes of a written audio element, in order, as name=value.
QStringList Written(const SimLogEntry &entry)
{
    QStringList pairs;
    // Only single-quoted values made of digits match, the form in which the page writes its body.
    // A negative, textual or double-quoted value gives no pair, so it shows up in a comparison as
    // a missing entry. A declaration's version='1.0' gives none either, because of the dot.
    static const QRegularExpression attribute("(\\w+)='(\\d+)'");
    auto it = attribute.globalMatch(QString::fromUtf8(entry.data));
    while (it.hasNext()) {
        const auto m = it.next();
        pairs << m.captured(1) + '=' + m.captured(2);
    }
    return pairs;
}

// Looks one attribute up among the pairs of Written(). An absent attribute gives a null string,
// which differs from "0" as a string although toInt() turns both into 0.
QString WrittenValue(const SimLogEntry &entry, const QString &name)
{
    for (const QString &pair : Written(entry)) {
        // The '=' is part of the prefix so that a name cannot match a longer one that starts with
        // it. For "ch=0" and the name "ch", mid(3) leaves "0".
        if (pair.startsWith(name + '='))
            return pair.mid(name.size() + 1);
    }
    return QString();
}

// The keys of the HTTP requests a camera received, and those of them that write (keep-alives aside).
QStringList Received(const SimRequestLog &log)
{
    QStringList keys;
    for (const SimLogEntry &e : log.http())
        keys << e.key;
    return keys;
}

QStringList SetRequests(const SimRequestLog &log)
{
    QStringList keys;
    for (const QString &key : Received(log)) {
        // A keep-alive has the form of a set request too. Without the second condition one that
        // arrives during a test would count as a write by the page.
        if (key.contains("?set=") && !key.endsWith("=keep_alive"))
            keys << key;
    }
    return keys;
}

QStringList Items(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Apart from the validator test, each test starts its own PageFleet, points a page at one camera's
// MAC, loads it and then compares the widgets or the requests the cameras logged. The fleet is
// declared before the page, so the page is destroyed first, while its cameras still exist.
class AudioPageTest : public QObject
{
    Q_OBJECT

private:
    // A member, so that the directory lasts through all tests; QTemporaryDir removes it when the
    // test object goes.
    QTemporaryDir m_public;

    // Holds the form by value and finds its widgets by name, so the names passed in have to follow
    // the form. Widgets are looked up on every call and no pointer is kept.
    struct Page
    {
        // The MAC has to be set before the first load, since it decides which camera the page
        // reads.
        explicit Page(const QString &mac)
            : page(nullptr)
        {
            page.SetMac(mac);
        }
        QComboBox *Combo(const char *name) { return PageWidget<QComboBox>(&page, name); }
        QLineEdit *Edit(const char *name) { return PageWidget<QLineEdit>(&page, name); }
        QCheckBox *Check(const char *name) { return PageWidget<QCheckBox>(&page, name); }
        QWidget *Row(const char *name) { return PageWidget<QWidget>(&page, name); }
        QLabel *Tip() { return PageWidget<QLabel>(&page, "label_tipMessage"); }
        // Goes through the button as a user would. click() runs the connected slots before it
        // returns, and several tests read the tip and the write log straight after it.
        void Save() { PageWidget<QPushButton>(&page, "pushButton_save")->click(); }
        // Starts a load with the page's own signal and returns what WaitForLoad reports. The
        // answers come in later, so widgets may be read only after this has returned true. A test
        // that expects the load to fail emits the signal itself.
        bool Load()
        {
            emit page.RequestParam();
            return WaitForLoad(page);
        }
        FormParamAudio page;
    };

    // One camera at 127.0.0.2, current and ticked, with these ability lists and record values.
    static bool StartOne(PageFleet &fleet, const std::function<void(SimCameraConfig &)> &change)
    {
        // The inner lambda only borrows change, which lives as long as this call, so the fleet has
        // to run it before Start returns.
        return fleet.Start({ 0 }, [&](int, SimCameraConfig &config) { change(config); });
    }

private slots:
    // Qt Test runs this slot before the first test, so the variable is in place before any page or
    // fleet is built.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // A load reads the record and the abilities, writes nothing and fills the lists.
    void loadFillsTheCamerasLists()
    {
        PageFleet fleet;
        QVERIFY(StartOne(fleet, [](SimCameraConfig &config) {
            config.abilityLists["sample"] = QStringList { "8000", "16000" };
            // The box has no item for code 6: the three codes give two items, 3 as G711A and 4 as
            // G711U, in the camera's order.
            config.abilityLists["aenc"] = QStringList { "3", "6", "4" };
            config.abilityLists["ain"] = QStringList { "1", "2" };
            // Both values stand last in their lists, so a page that merely selected the first item
            // would fail the checks below.
            config.fixtureBodies[kGet] = AudioBody({ { "sample_rate", "16000" }, { "encode_type", "4" } });
        }));
        // Drops the requests that starting the fleet caused, so the counts below belong to the
        // load alone.
        fleet.Camera(0).log().clear();
        Page p(fleet.Mac(0));
        p.page.show();
        QVERIFY(p.Load());

        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        // The three lists are fetched with one request. The key serves to find it, while the
        // target is needed to see the whole query.
        const QList<SimLogEntry> abilities
            = fleet.Camera(0).log().select([](const SimLogEntry &e) { return e.key.startsWith(kAbility); });
        QCOMPARE(abilities.size(), 1);
        QVERIFY(abilities.first().target.contains("ability=sample,aenc,ain&ch=0&stream=0"));
        QVERIFY2(SetRequests(fleet.Camera(0).log()).isEmpty(),
                 qPrintable("the camera received: " + Received(fleet.Camera(0).log()).join(", ")));

        QCOMPARE(Items(p.Combo("comboBox_samplingRate")), QStringList({ "8000", "16000" }));
        QCOMPARE(p.Combo("comboBox_samplingRate")->currentText(), QString("16000"));
        QCOMPARE(Items(p.Combo("comboBox_encodeType")), QStringList({ "G711A", "G711U" }));
        // The item data is the camera's code and the text is only for display; a save writes the
        // code.
        QCOMPARE(p.Combo("comboBox_encodeType")->itemData(0).toUInt(), 3u);
        QCOMPARE(p.Combo("comboBox_encodeType")->itemData(1).toUInt(), 4u);
        QCOMPARE(p.Combo("comboBox_encodeType")->currentText(), QString("G711U"));
        QCOMPARE(Items(p.Combo("comboBox_inputType")), QStringList({ "MIC", "LINE" }));
        // isHidden() looks at the widget's own flag, so the page itself hid this row, although its
        // list was filled with two inputs.
        QVERIFY(p.Row("widget_inputType")->isHidden());
        QCOMPARE(p.Edit("lineEdit_captureVolume")->text(), QString("200"));
        QCOMPARE(p.Edit("lineEdit_playbackVolume")->text(), QString("180"));
        QVERIFY(p.Check("checkBox_enable")->isChecked());
    }

    void capabilities_data()
    {
        QTest::addColumn<bool>("record"); // the camera answers the capability read
        QTest::addColumn<int>("aec");
        // The number of noise levels the camera reports. With 0 or 1 there is nothing to choose
        // and the row stays hidden; the items end at 255 however large the number is.
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("aecShown");
        QTest::addColumn<bool>("denoiseShown");
        QTest::addColumn<int>("items");
        // Levels count from 0 in the record and from 1 in the box, so the stored 2 is shown as "3"
        // and is saved as 2 again.
        QTest::addColumn<QString>("current");
        // Where the echo row is offered, the click turns the stored 1 into 0. Where it is not, the
        // click has no effect on the save and the stored 1 goes back.
        QTest::addColumn<int>("savedAec");
        QTest::addColumn<int>("savedLevel");
        // Record: enable_aec 1, denoise_level 2; the test clicks the echo box before saving.
        QTest::newRow("no echo cancellation, no levels")
            << true << 0 << 0 << false << false << 0 << "" << 1 << 2;
        // The stored level 2 lies beyond the single item, so the box falls back to "1" and the
        // save writes 0. With no items at all, as in the row before, the stored 2 is kept.
        QTest::newRow("echo cancellation, one level")
            << true << 1 << 1 << true << false << 1 << "1" << 0 << 0;
        QTest::newRow("three levels") << true << 1 << 3 << true << true << 3 << "3" << 0 << 2;
        QTest::newRow("100000 levels") << true << 1 << 100000 << true << true << 255 << "3" << 0 << 2;
        // Without the record echo cancellation counts as offered (the core reads it so) and no level is.
        QTest::newRow("without a capability record") << false << 1 << 3 << true << false << 0 << "" << 0 << 2;
    }
    void capabilities()
    {
        QFETCH(bool, record);
        QFETCH(int, aec);
        QFETCH(int, levels);
        PageFleet fleet;
        QVERIFY(StartOne(fleet, [&](SimCameraConfig &config) {
            config.capabilities["sys_cap_audioaec"] = QString::number(aec);
            config.capabilities["sys_cap_denoise_level_num"] = QString::number(levels);
            config.fixtureBodies[kGet] = AudioBody({ { "enable_aec", "1" }, { "denoise_level", "2" } });
            if (!record) {
                // Firmware this old logs in without the record.
                config.firmware = "V1.0.3.3-build:20240607154401";
                config.missingKinds << "/cgi/ability.cgi?ability=sys_cap_all";
            }
        }));
        Page p(fleet.Mac(0));
        // isVisible() is true only when the parents are shown as well, so without this line every
        // row would count as hidden.
        p.page.show();
        QVERIFY(p.Load());
        QTEST(p.Row("widget_aec")->isVisible(), "aecShown");
        QTEST(p.Row("widget_denoiseLevel")->isVisible(), "denoiseShown");
        QTEST(p.Combo("comboBox_denoiseLevel")->count(), "items");
        QTEST(p.Combo("comboBox_denoiseLevel")->currentText(), "current");
        if (p.Row("widget_aec")->isVisible())
            QVERIFY(p.Check("checkBox_aec")->isChecked());
        // click() also toggles a hidden box as long as it is enabled. That is how the first row of
        // data shows that a box which is not offered does not reach the written record.
        p.Check("checkBox_aec")->click();
        p.Save();
        const QList<SimLogEntry> writes = fleet.Camera(0).log().http(kSet);
        QCOMPARE(writes.size(), 1);
        QTEST(WrittenValue(writes.first(), "enable_aec").toInt(), "savedAec");
        QTEST(WrittenValue(writes.first(), "denoise_level").toInt(), "savedLevel");
    }

    // An answer longer than the page's area fails the load; Save stays refused.
    void abilityPastTheAreaFailsTheLoad()
    {
        PageFleet fleet;
        QStringList many;
        // Gives 8000 to 8299, so the values alone take 1200 characters before any separator.
        for (int i = 0; i < 300; ++i)
            many << QString::number(8000 + i);
        QVERIFY(StartOne(fleet, [&](SimCameraConfig &config) { config.abilityLists["sample"] = many; }));
        // Has to exist before the load starts, because the failure box appears while the test
        // waits.
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        emit p.page.RequestParam();
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(boxes.last().type, 0);
        QVERIFY(!p.page.IsLoaded());
        // The failed answer leaves no part of its list in the box.
        QCOMPARE(p.Combo("comboBox_samplingRate")->count(), 0);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // A value the camera's list lacks is shown, kept and written back unless the user picks another.
    void unlistedValuesGoBackUnchanged()
    {
        PageFleet fleet;
        QVERIFY(StartOne(fleet, [](SimCameraConfig &config) {
            config.abilityLists["aenc"] = QStringList { "3", "4" };
            // An empty list offers no input at all, yet the record's input_type 2 has to survive
            // the save.
            config.abilityLists["ain"] = QStringList();
            config.fixtureBodies[kGet] = AudioBody({ { "encode_type", "5" }, { "input_type", "2" } });
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The unlisted code 5 is added behind the camera's own two entries, so their positions
        // stay as they were.
        QCOMPARE(Items(p.Combo("comboBox_encodeType")), QStringList({ "G711A", "G711U", "PCM" }));
        QCOMPARE(p.Combo("comboBox_encodeType")->currentText(), QString("PCM"));
        p.Save();
        // The first read is the load and the second follows the save. Waiting for it matters: a
        // reload that arrived later would overwrite the choice made below.
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 2); // reloaded after the save
        QVERIFY(p.page.IsLoaded());
        QCOMPARE(fleet.Writes(0, kSet), 1);
        const SimLogEntry first = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(WrittenValue(first, "encode_type"), QString("5"));
        QCOMPARE(WrittenValue(first, "input_type"), QString("2"));

        p.Combo("comboBox_encodeType")->setCurrentIndex(0);
        p.Save();
        QCOMPARE(fleet.Writes(0, kSet), 2);
        QCOMPARE(WrittenValue(fleet.Camera(0).log().http(kSet).last(), "encode_type"), QString("3"));
    }

    // Both cameras get the same body in the converter's order, then the current one is read again.
    void saveWritesEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Check("checkBox_enable")->click(); // off
        p.Edit("lineEdit_captureVolume")->setText("77");
        p.Combo("comboBox_samplingRate")->setCurrentIndex(1); // 16000
        // From here on a read of the record can only be the one that follows the save.
        fleet.Camera(0).log().clear();
        fleet.Camera(1).log().clear();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(0,170,255);}"));

        const QList<SimLogEntry> a = fleet.Camera(0).log().http(kSet);
        const QList<SimLogEntry> b = fleet.Camera(1).log().http(kSet);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        QCOMPARE(a.first().data, b.first().data);
        QVERIFY(a.first().data.contains("<audio ch='0' "));
        // The three edits appear as on=0, sample_rate=16000 and capture_volume=77; the remaining
        // values come back as they were loaded. The list is compared as a whole, so a new, missing
        // or moved attribute fails the test.
        QCOMPARE(Written(a.first()),
                 QStringList({ "ch=0", "on=0", "enable_aec=0", "input_type=1", "encode_type=3",
                               "sample_rate=16000", "capture_volume=77", "playback_volume=180",
                               "aec_intensity=2", "denoise_level=1" }));

        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        // A request that must not happen cannot be polled for, so the second camera gets a fixed
        // time in which a stray read would arrive.
        QTest::qWait(100);
        QCOMPARE(fleet.Camera(1).log().http(kGet).size(), 0);
        // The tip clears itself after a while.
        QTRY_COMPARE_WITH_TIMEOUT(p.Tip()->text(), QString(), 4000);
    }

    // The second camera refuses: failure tip, and that camera goes to the batch result list.
    void refusedWriteIsReported()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        // The fault is tied to the write key and armed after the start, so logins and the load
        // still succeed.
        fleet.Camera(1).setFault(kSet, *SimFault::parse("code:532274"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
        // The line carries the number of failed cameras and then their MACs. The first camera
        // accepted the write and is not listed.
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList({ "ShowConfigureStatus 1 " + fleet.Mac(1) }));
    }

    void volumeValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("256") << "256" << false;
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("007") << "007" << false;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("7") << "7" << true;
        QTest::newRow("255") << "255" << true;
    }
    void volumeValidator()
    {
        QFETCH(QString, text);
        // No camera and no load are needed, because the validators and the length limit are in
        // place once the page is built.
        FormParamAudio page(nullptr);
        for (const char *name : { "lineEdit_captureVolume", "lineEdit_playbackVolume" }) {
            QLineEdit *edit = PageWidget<QLineEdit>(&page, name);
            QCOMPARE(edit->maxLength(), 3);
            int pos = 0;
            // validate() takes both arguments by non-const reference and may change them, so each
            // field gets a fresh copy.
            QString input = text;
            // Intermediate counts as refused just like Invalid; "007" has to be refused although
            // its value is in range.
            QTEST(edit->validator()->validate(input, pos) == QValidator::Acceptable, "accepted");
        }
    }

    // An emptied volume is refilled from the record with the failure tip; nothing is written.
    void emptyVolumeSendsNothing()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // clear() is not held back by the validator, so the field really is empty when Save reads
        // it.
        p.Edit("lineEdit_captureVolume")->clear();
        p.Save();
        QCOMPARE(p.Edit("lineEdit_captureVolume")->text(), QString("200"));
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QTest::qWait(50);
        QCOMPARE(fleet.Writes(0, kSet), 0);
        QCOMPARE(fleet.Writes(1, kSet), 0);
    }

    // No ticked camera: only the box. A current camera not logged in: nothing changes, Save refused.
    void nothingTickedAndNotLoggedIn()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        // The differing password makes the login fail, so this camera is known to the application
        // but stays offline.
        const int offline = fleet.Add(1, [](SimCameraConfig &config) { config.password = "other"; });
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // The page stays loaded, so the refusal below comes from the missing ticks alone.
        DeviceToolsApp::SetAllChecked(false);
        fleet.Camera(0).log().clear();
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QTest::qWait(50);
        QVERIFY2(SetRequests(fleet.Camera(0).log()).isEmpty(),
                 qPrintable("the camera received: " + Received(fleet.Camera(0).log()).join(", ")));
        QCOMPARE(p.Tip()->text(), QString());

        // Ticks the cameras again, so the next refusal comes from the failed load and not from an
        // empty selection.
        DeviceToolsApp::SetAllChecked(true);
        p.page.SetMac(fleet.Mac(offline));
        PageWidget<QPushButton>(&p.page, "pushButton_refresh")->click();
        QTest::qWait(50);
        // The camera that is not logged in shows nothing of the one before.
        QCOMPARE(p.Edit("lineEdit_captureVolume")->text(), QString());
        QCOMPARE(p.Combo("comboBox_samplingRate")->currentIndex(), -1);
        QCOMPARE(p.Tip()->text(), QString("Login failed!"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // Still the one box from before: this refusal is shown only in the tip.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for Q_OBJECT to
// link.
QTEST_MAIN(AudioPageTest)
#include "audio_page_test.moc"
