// The Export tab's device tree, selection and option rules over the fake protocol layer: cameras
// log in to memory and get preset records, so every rule's inputs are the test's.
#include "exporttabfixture.h"
#include "settingskindboxes.h"

#include <QtTest>

#include <functional>

namespace {

// Drives the tab with cameras whose records the test fills in, and checks how the widgets react. A
// typical test fills an ExportRecords, adds a camera through the fixture, clicks its tree item so
// that the tab reads the records, and then compares ticks, enabled states or combo items with a
// table. The fixture and the device registry behind it are shared by the whole class, so cleanup()
// runs between tests and cameras get numbers of their own within a test. Where a tab serves
// several cases in a loop, the loop body has to leave it ready for the next one.
const char kFirmware[] = "V1.0.4.6-build:20250901000000";
const char kWifiGate[] = "V1.0.4.3-build:20250707000000";

// When a rule sets its box. Always: on each update. WhenReceived: if the camera sent its
// capability record, otherwise the box is left as it was. WhileTicked: while the custom parameters
// group is ticked, otherwise the box is left as it was.
enum class Acts { Always, WhenReceived, WhileTicked };

// Links a box to the record field that enables it; setFlag writes that field into the records a
// camera will answer with.
struct KindRule
{
    const char *box;
    Acts acts;
    std::function<void(ExportRecords &)> setFlag;
};

// Every settings kind whose enabling follows the camera, in rule order.
const QVector<KindRule> &KindRules()
{
    // Built on the first call and then shared. The ai slots are 0 for lcd, 1 for pid, 2 for face
    // and 3 for smart. Both Wi-Fi rows set the same field, and settingsKindsFollowTheCamera()
    // gives them a stricter rule than their Always says.
    static const QVector<KindRule> rules = {
        { "checkBox_uart", Acts::Always, [](ExportRecords &r) { r.sysInfo.rs485 = 1; } },
        { "checkBox_smart", Acts::Always, [](ExportRecords &r) { r.ai[3] = 1; } },
        { "checkBox_lcd", Acts::Always, [](ExportRecords &r) { r.ai[0] = 1; } },
        { "checkBox_pid", Acts::Always, [](ExportRecords &r) { r.ai[1] = 1; } },
        { "checkBox_face", Acts::Always, [](ExportRecords &r) { r.ai[2] = 1; } },
        { "checkBox_meari", Acts::WhileTicked, [](ExportRecords &r) { r.capability.meari = 1; } },
        { "checkBox_ddns", Acts::WhenReceived, [](ExportRecords &r) { r.capability.ddns = 1; } },
        { "checkBox_smtp", Acts::WhenReceived, [](ExportRecords &r) { r.capability.smtp = 1; } },
        { "checkBox_motionDetection", Acts::WhenReceived,
          [](ExportRecords &r) { r.capability.vmotion = 1; } },
        { "checkBox_onvif", Acts::WhenReceived, [](ExportRecords &r) { r.capability.onvif = 1; } },
        { "checkBox_rtsp", Acts::WhenReceived, [](ExportRecords &r) { r.capability.rtsp = 1; } },
        { "checkBox_rtp", Acts::WhenReceived, [](ExportRecords &r) { r.capability.rtp = 1; } },
        { "checkBox_rtmp", Acts::WhenReceived, [](ExportRecords &r) { r.capability.rtmp = 1; } },
        { "checkBox_hik", Acts::WhenReceived, [](ExportRecords &r) { r.capability.hik = 1; } },
        { "checkBox_ftp", Acts::WhenReceived, [](ExportRecords &r) { r.capability.ftp = 1; } },
        { "checkBox_nas", Acts::WhenReceived, [](ExportRecords &r) { r.capability.nas = 1; } },
        { "checkBox_stitch", Acts::WhenReceived, [](ExportRecords &r) { r.capability.stitchcfg = 1; } },
        { "checkBox_ipFilter", Acts::WhenReceived, [](ExportRecords &r) { r.capability.ip_filter = 1; } },
        { "checkBox_wifiap", Acts::Always, [](ExportRecords &r) { r.capability.wifi = 1; } },
        { "checkBox_wifi", Acts::Always, [](ExportRecords &r) { r.capability.wifi = 1; } },
    };
    return rules;
}

// The box's own enabled state inside its group (an unticked group disables all of them).
bool OwnEnabled(QWidget &tab, const char *box)
{
    // Unticking a QGroupBox disables the children themselves, so that shows up here. A group or
    // tab disabled as a whole does not, because isEnabledTo() stops below the group.
    return Box(&tab, box)->isEnabledTo(Find<QGroupBox>(&tab, "groupBox_CustomParam"));
}

// Keeps the order of names, so the result can be compared directly with a list in the same order.
QStringList Ticked(QWidget &tab, const QStringList &names)
{
    QStringList ticked;
    for (const QString &name : names) {
        if (Box(&tab, qPrintable(name))->isChecked())
            ticked << name;
    }
    return ticked;
}

// The languages that show in a fresh tab; the expected lists in the language tests keep this
// order.
const QStringList kTwelve
    = { "tag_sys_checkBox_chinese",        "tag_sys_checkBox_english",   "tag_sys_checkBox_russian",
        "tag_sys_checkBox_japanese",       "tag_sys_checkBox_german",    "tag_sys_checkBox_polish",
        "tag_sys_checkBox_cn_traditional", "tag_sys_checkBox_turkish",   "tag_sys_checkBox_italian",
        "tag_sys_checkBox_korean",         "tag_sys_checkBox_ukrainian", "tag_sys_checkBox_kyrgyz" };

// Asks up to the tab, so a disabled group in between counts as disabled, unlike in OwnEnabled().
QStringList Enabled(QWidget &tab, const QStringList &names)
{
    QStringList enabled;
    for (const QString &name : names) {
        if (Box(&tab, qPrintable(name))->isEnabledTo(&tab))
            enabled << name;
    }
    return enabled;
}

QStringList ZoomItems(QWidget &tab)
{
    QStringList items;
    auto *combo = Find<QComboBox>(&tab, "comboBox_sysDigitalZoom");
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A fixed camera whose sensor the tab knows, added and selected; null when it could not be added.
DevicePtr SelectFixedCamera(FormTabParamExport &tab, int number)
{
    // Sensor type 27 is "IMX335" in the tab's sensor list. Callers must check the result before
    // going on, since nothing is selected when adding fails.
    ExportRecords records;
    records.sysInfo.sensortype = 27;
    records.sysInfo.hwplatform = 1;
    const DevicePtr device = ExportTabFixture::Add(tab, number, records);
    if (device)
        ExportTabFixture::Click(tab, device);
    return device;
}

// The width a box needs to show its longest item whole.
int WidthForLongestItem(const QComboBox *combo)
{
    // Copies the style sheet, font and texts into a separate box that adjusts to its contents, so
    // its size hint covers the longest item along with frame and arrow, whatever the platform
    // style.
    QComboBox reference;
    reference.setStyleSheet(combo->styleSheet());
    reference.setFont(combo->font());
    reference.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < combo->count(); ++i)
        reference.addItem(combo->itemText(i));
    return reference.sizeHint().width();
}

} // namespace

class ExportTabRulesTest : public QObject
{
    Q_OBJECT

private:
    ExportTabFixture m_fixture;

private slots:
    void initTestCase() { m_fixture.Start(); }
    void cleanupTestCase() { m_fixture.Stop(); }
    // Qt Test calls this after each test slot, a failed one included. A false from Clear() fails
    // the test just run instead of letting leftovers disturb the next.
    void cleanup() { QVERIFY(ExportTabFixture::Clear()); }

    // ---- Device tree ----

    void treeFollowsTheRegistry()
    {
        FormTabParamExport tab;
        const DevicePtr a = ExportTabFixture::Add(tab, 11);
        const DevicePtr b = ExportTabFixture::Add(tab, 12);
        QVERIFY(a && b);
        QCOMPARE(tab.macs(), QStringList({ a->GetMac(), b->GetMac() }));

        // A second answer for a MAC renames its item, nothing more.
        DeviceSearchRecord moved = MakeRecord(11, "127.0.1.99", 80, kFirmware);
        // Two steps: the reply updates the registry, and AddOrUpdateDevice() then brings the tree
        // item in line with it. The record has number 11 again, hence the same MAC as the first
        // camera.
        DeviceToolsApp::OnSearchReply(&moved, 0);
        tab.AddOrUpdateDevice(a->GetMac());
        QCOMPARE(tab.macs().size(), 2);
        QCOMPARE(ExportTabFixture::Item(tab, a->GetMac())->text(0), QString("127.0.1.99"));

        // Seen on both interfaces: interface 1 keeps the text, interface 0 changes it.
        DeviceSearchRecord second = MakeRecord(11, "127.0.2.11", 80, kFirmware, 1);
        DeviceToolsApp::OnSearchReply(&second, 0);
        tab.AddOrUpdateDevice(a->GetMac());
        QCOMPARE(ExportTabFixture::Item(tab, a->GetMac())->text(0), QString("127.0.1.99"));
        DeviceSearchRecord first = MakeRecord(11, "127.0.1.11", 80, kFirmware, 0);
        DeviceToolsApp::OnSearchReply(&first, 0);
        tab.AddOrUpdateDevice(a->GetMac());
        QCOMPARE(ExportTabFixture::Item(tab, a->GetMac())->text(0), QString("127.0.1.11"));

        // Icons follow the online reports; a MAC without an item gets none.
        const QImage online = QIcon(":/ico/cam1.ico").pixmap(16).toImage();
        const QImage offline = QIcon(":/ico/cam2.ico").pixmap(16).toImage();
        // A new item has the offline icon until the first net state report, even though its camera
        // was added already.
        QCOMPARE(ExportTabFixture::Item(tab, a->GetMac())->icon(0).pixmap(16).toImage(), offline);
        tab.UpdateNetState(a->GetMac(), 1);
        QCOMPARE(ExportTabFixture::Item(tab, a->GetMac())->icon(0).pixmap(16).toImage(), online);
        tab.UpdateNetState(a->GetMac(), 0);
        QCOMPARE(ExportTabFixture::Item(tab, a->GetMac())->icon(0).pixmap(16).toImage(), offline);
        // Two ways to have no item: this MAC is in neither registry nor tree, the next one is in
        // the registry alone. A state report must not create an item for either.
        tab.UpdateNetState("00:1A:2B:3C:4D:77", 1);
        QCOMPARE(tab.macs().size(), 2);
        DeviceSearchRecord unlisted = MakeRecord(13, "127.0.1.13", 80, kFirmware);
        DeviceToolsApp::OnSearchReply(&unlisted, 0);
        tab.UpdateNetState(DeviceToolsApp::FormatMac(unlisted.mac), 1);
        QCOMPARE(tab.macs().size(), 2);

        // One camera dropped keeps its item; all dropped leaves the root alone.
        tab.UpdateNetState(b->GetMac(), 1);
        tab.RemoveDevice(b->GetMac());
        QCOMPARE(tab.macs().size(), 2);
        QCOMPARE(ExportTabFixture::Item(tab, b->GetMac())->icon(0).pixmap(16).toImage(), online);
        tab.RemoveAllRows();
        QCOMPARE(ExportTabFixture::Tree(tab)->topLevelItemCount(), 1);
        QCOMPARE(ExportTabFixture::Root(tab)->childCount(), 0);
    }

    // The second message comes at 1000 ms and the check at about 2300 ms, after the first one's
    // two seconds and before the second one's end at 3000 ms. A timer that was not restarted would
    // have cleared the label by then.
    void messageStaysUntilTwoSecondsAfterTheLast()
    {
        FormTabParamExport tab;
        auto *label = Find<QLabel>(&tab, "label_tipMessage");
        tab.slot_messageTip("first");
        QTest::qWait(1000);
        tab.slot_messageTip("second");
        QTest::qWait(1300); // the first timer ran out
        QCOMPARE(label->text(), QString("second"));
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), QString(), 2000);
        QVERIFY(label->styleSheet().contains("255,0,0"));
    }

    // ---- Selection ----

    void selectionPicksTheRightCamera()
    {
        FormTabParamExport tab;
        tab.show();
        auto *exportButton = Find<QPushButton>(&tab, "pushButton_export");
        // Both cameras report a sensor type from the tab's list, so the export button depends on
        // the selection alone.
        ExportRecords known;
        known.sysInfo.sensortype = 27;
        const DevicePtr a = ExportTabFixture::Add(tab, 21, known);
        const DevicePtr b = ExportTabFixture::Add(tab, 22, known);
        QVERIFY(a && b);

        // Clicking the root changes nothing.
        ExportTabFixture::ClickItem(tab, ExportTabFixture::Root(tab));
        QVERIFY(tab.currentDevice().isEmpty());
        QVERIFY(!exportButton->isEnabled());

        // No current MAC: the first camera is read, the application's current MAC stays empty.
        FakeNetSdk::Instance().Take();
        DeviceToolsApp::SetAllChecked(false);
        // Falls back to the first item for the tab alone. The application's current MAC is left
        // empty; a click on an item is what sets it.
        tab.SyncCurrentDevice();
        QCOMPARE(tab.currentDevice(), a->GetMac());
        QVERIFY(DeviceToolsApp::GetCurrentMac().isEmpty());
        QVERIFY(a->IsChecked() && !b->IsChecked());
        QVERIFY(exportButton->isEnabled());
        QVERIFY(FakeNetSdk::Instance().Take().contains("127.0.1.21 get 172"));

        // A click selects, ticks only that camera and makes it the application's current one.
        ExportTabFixture::Click(tab, b);
        QCOMPARE(tab.currentDevice(), b->GetMac());
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), b->GetMac());
        QVERIFY(b->IsChecked() && !a->IsChecked());
        QCOMPARE(DeviceToolsApp::GetCheckedCount(), 1);

        // A current MAC without an item: nothing selected, groups disabled.
        DeviceToolsApp::SetCurrentMac("00:1A:2B:3C:4D:55");
        tab.SyncCurrentDevice();
        // The tab keeps the previous MAC, so currentDevice() does not tell whether the selection
        // is usable; the disabled groups and export button do.
        QCOMPARE(tab.currentDevice(), b->GetMac());
        QVERIFY(!exportButton->isEnabled());
        QVERIFY(!Find<QGroupBox>(&tab, "groupBox_systemParam")->isEnabled());
        // The ISP 2A group does not depend on a camera and is enabled in a fresh tab too.
        QVERIFY(Find<QGroupBox>(&tab, "groupBox_isp_2a")->isEnabled());

        // A camera not logged in: groups disabled and nothing asked of it.
        const DevicePtr offline = ExportTabFixture::Add(tab, 23, known, kFirmware, false);
        QVERIFY(offline && !offline->IsLogin());
        FakeNetSdk::Instance().Take();
        ExportTabFixture::Click(tab, offline);
        QCOMPARE(tab.currentDevice(), offline->GetMac());
        QVERIFY(!exportButton->isEnabled());
        QVERIFY(FakeNetSdk::Instance().Take().filter("127.0.1.23").isEmpty());
    }

    // ---- Settings kinds ----

    void settingsKindsFollowTheCamera()
    {
        // Goes through received, flag and ticked, 2 x 2 x 2 = 8 combinations, for the 20 rules.
        // One camera serves both group states, so four are added, with the numbers 30 to 33.
        FormTabParamExport tab;
        tab.show();
        for (const bool received : { false, true }) {
            for (const bool flag : { false, true }) {
                ExportRecords records;
                records.sysInfo.sensortype = 27;
                records.capability.present = received ? 1 : 0;
                if (flag) {
                    for (const KindRule &rule : KindRules())
                        rule.setFlag(records);
                }
                const DevicePtr device
                    = ExportTabFixture::Add(tab, uint8_t(30 + received * 2 + flag), records);
                QVERIFY(device);
                ExportTabFixture::Click(tab, device);
                for (const bool ticked : { false, true }) {
                    auto *group = Find<QGroupBox>(&tab, "groupBox_CustomParam");
                    group->setChecked(ticked);
                    // Taken after setChecked(), because ticking the group already changes its
                    // children. Boxes that a rule leaves alone are then compared with their state
                    // just before the update.
                    QMap<QString, bool> before;
                    for (const KindRule &rule : KindRules())
                        before[rule.box] = OwnEnabled(tab, rule.box);
                    tab.UpdateCustomParamOptions();
                    for (const KindRule &rule : KindRules()) {
                        bool expected = flag && ticked;
                        // Without the capability record the rule must not touch the box, whatever
                        // state it is in.
                        if (rule.acts == Acts::WhenReceived && !received)
                            expected = before[rule.box];
                        // Works the other way round from the rest: while the group is ticked, the
                        // box is disabled only if a record came and lacks the flag. With no record
                        // it is enabled.
                        if (rule.acts == Acts::WhileTicked)
                            expected = ticked ? !(received && !flag) : before[rule.box];
                        // Comes last because it overrides the value set above for both Wi-Fi
                        // boxes. They need the received record as well as the flag, although their
                        // rows say Always.
                        if (QString(rule.box).startsWith("checkBox_wifi"))
                            expected = received && flag && ticked;
                        const QString what = QStringLiteral("%1 received %2 flag %3 ticked %4")
                                                 .arg(rule.box)
                                                 .arg(received)
                                                 .arg(flag)
                                                 .arg(ticked);
                        QVERIFY2(OwnEnabled(tab, rule.box) == expected, qPrintable(what));
                    }
                }
            }
        }
    }

    // Ticking "All" must tick the enabled settings kinds and skip the disabled ones; unticking it
    // clears them, along with two boxes that ticking leaves alone.
    void allBoxTicksWhatTheCameraOffers()
    {
        FormTabParamExport tab;
        tab.show();
        const QStringList &kinds = SettingsKindBoxes();
        QStringList features;
        for (const KindRule &rule : KindRules())
            features << rule.box;
        const struct
        {
            const char *what;
            bool offersAll;
            bool customSensor;
            // The meari box stays out even when offered. With a custom sensor type, Video and
            // Image are disabled and so are skipped too.
            QStringList unticked; // by "All" among the kinds
        } cases[] = {
            { "everything offered", true, false, { "checkBox_meari" } },
            { "nothing optional offered", false, false, features },
            { "custom sensor", true, true, { "checkBox_meari", "checkBox_video", "checkBox_img" } },
        };
        uint8_t n = 60;
        for (const auto &c : cases) {
            ExportRecords records;
            records.sysInfo.sensortype = 27;
            // With a record received but no flags in it, the optional kinds are disabled; without
            // a record many of them would keep their former state.
            records.capability.present = 1;
            if (c.offersAll) {
                for (const KindRule &rule : KindRules())
                    rule.setFlag(records);
            }
            const DevicePtr device = ExportTabFixture::Add(tab, n++, records, kFirmware);
            QVERIFY(device);
            ExportTabFixture::Click(tab, device);
            Find<QGroupBox>(&tab, "groupBox_CustomParam")->setChecked(true);
            tab.UpdateCustomParamOptions();
            Find<QGroupBox>(&tab, "groupBox_systemParam")->setChecked(true);
            if (c.customSensor)
                ClickBox(&tab, "checkBox_sensorType");
            Box(&tab, "checkBox_customVoice")->setChecked(true);
            // Given opposite states before "All" is ticked, so that the checks below show it
            // changes neither of them.
            Box(&tab, "checkBox_kcmark")->setChecked(false);

            Box(&tab, "checkBox_allExport")->setChecked(true);
            QStringList expected = kinds;
            for (const QString &name : c.unticked)
                expected.removeAll(name);
            // Both lists keep the order of kinds, so comparing them needs no sorting.
            QVERIFY2(Ticked(tab, kinds) == expected,
                     qPrintable(QStringLiteral("%1: %2").arg(c.what, Ticked(tab, kinds).join(' '))));
            QVERIFY(!Box(&tab, "checkBox_kcmark")->isChecked());
            QVERIFY(Box(&tab, "checkBox_customVoice")->isChecked());
            QVERIFY(tab.plan().configFolder);

            // Ticked by hand, to show that unticking "All" clears it even though ticking "All" did
            // not set it.
            Box(&tab, "checkBox_kcmark")->setChecked(true);
            Box(&tab, "checkBox_allExport")->setChecked(false);
            QVERIFY2(Ticked(tab, kinds + QStringList { "checkBox_kcmark", "checkBox_customVoice" }).isEmpty(),
                     c.what);
            QVERIFY(!tab.plan().configFolder && !tab.plan().customVoice);
            QVERIFY(!Find<QPushButton>(&tab, "pushButton_addVoice")->isEnabled());
            // Clicks back to the listed sensor type, because the next case uses the same tab.
            if (c.customSensor)
                ClickBox(&tab, "checkBox_sensorType");
        }
    }

    void wifiNeedsFirmwareAfterTheGate()
    {
        FormTabParamExport tab;
        ExportRecords records;
        records.sysInfo.sensortype = 27;
        records.capability.present = 1;
        records.capability.wifi = 1;
        const struct
        {
            const char *firmware;
            bool enabled;
        } cases[] = { { kWifiGate, false }, { "V1.0.4.3-build:20250708000000", true } };
        uint8_t n = 40;
        for (const auto &c : cases) {
            const DevicePtr device = ExportTabFixture::Add(tab, n++, records, c.firmware);
            QVERIFY(device);
            ExportTabFixture::Click(tab, device);
            QCOMPARE(OwnEnabled(tab, "checkBox_wifi"), c.enabled);
            QCOMPARE(OwnEnabled(tab, "checkBox_wifiap"), c.enabled);
        }
    }

    // ---- Languages ----

    void languageMaskAndDefault()
    {
        // A language with value n is bit n - 1: Ukrainian, 19, is 1 << 18 = 0x40000, and Kyrgyz,
        // 20, is 0x80000. With nothing ticked the mask has all 32 bits set, not 0.
        FormTabParamExport tab;
        const struct
        {
            QStringList ticked;
            unsigned mask;
        } cases[] = {
            { {}, 0xFFFFFFFFu },
            { { "tag_sys_checkBox_chinese" }, 0x1 },
            { { "tag_sys_checkBox_ukrainian" }, 0x40000 },
            { { "tag_sys_checkBox_kyrgyz" }, 0x80000 },
            { { "tag_sys_checkBox_chinese", "tag_sys_checkBox_english" }, 0x3 },
        };
        for (const auto &c : cases) {
            // Unticks the boxes left from construction or the previous case. It is no round trip:
            // after applying 0, LanguageMask() reads 0xFFFFFFFF.
            tab.ApplyLanguageMask(0);
            for (const QString &name : c.ticked)
                Box(&tab, qPrintable(name))->setChecked(true);
            QCOMPARE(tab.LanguageMask(), c.mask);
        }
        tab.ApplyLanguageMask(0x3);
        QCOMPARE(Ticked(tab, kTwelve),
                 QStringList({ "tag_sys_checkBox_chinese", "tag_sys_checkBox_english" }));

        // The default "English" with only Chinese ticked is refused; nothing ticked takes any.
        Find<QComboBox>(&tab, "comboBox_language_def")->setCurrentIndex(1);
        tab.ApplyLanguageMask(0x1);
        QVERIFY(!tab.IsDefaultLanguageSupported());
        tab.ApplyLanguageMask(0x2);
        QVERIFY(tab.IsDefaultLanguageSupported());
        tab.ApplyLanguageMask(0);
        QVERIFY(tab.IsDefaultLanguageSupported());
    }

    // Later firmware offers more languages: five, then eleven, then twelve. What a camera does not
    // offer must be disabled and also skipped by the "All" box.
    void allLanguagesFollowTheFirmwareGates()
    {
        FormTabParamExport tab;
        tab.show();
        ExportRecords records;
        records.sysInfo.sensortype = 27;
        const QStringList five
            = { "tag_sys_checkBox_chinese", "tag_sys_checkBox_english", "tag_sys_checkBox_russian",
                "tag_sys_checkBox_cn_traditional", "tag_sys_checkBox_korean" };
        // The twelve without Kyrgyz, which comes with the last firmware in the table.
        QStringList eleven = kTwelve;
        eleven.removeAll("tag_sys_checkBox_kyrgyz");
        const struct
        {
            const char *firmware;
            QStringList ticked;
            QStringList enabled;
        } cases[] = {
            { "V1.0.3.11-build:20240911154401", five, five },
            { "V1.0.3.24-build:20250422080009", eleven, eleven },
            { "V1.0.3.25-build:20250514234401", kTwelve, kTwelve },
        };
        uint8_t n = 50;
        for (const auto &c : cases) {
            const DevicePtr device = ExportTabFixture::Add(tab, n++, records, c.firmware);
            QVERIFY(device);
            ExportTabFixture::Click(tab, device);
            // The box is ticked in a fresh tab, and two clicks leave it ticked again, so the cases
            // start alike.
            ClickBox(&tab, "checkBox_language_all"); // unticks all
            QCOMPARE(Ticked(tab, kTwelve), QStringList());
            ClickBox(&tab, "checkBox_language_all");
            QCOMPARE(Ticked(tab, kTwelve), c.ticked);
            QCOMPARE(Enabled(tab, kTwelve), c.enabled);
        }
    }

    // ---- Option handlers ----

    // A fixed camera shown first (digital zoom "1" to "3"), then the dome option ("1" to "10"):
    // every box that shows shows its longest item whole, also in the smallest window.
    void boxesShowTheirLongestItem()
    {
        FormTabParamExport tab;
        // Selected before the tab is shown, so the first layout sees the short zoom list. The dome
        // click then adds the longer "10", and the box has to grow with it.
        QVERIFY(SelectFixedCamera(tab, 61));
        QCOMPARE(ZoomItems(tab).size(), 3);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        ClickBox(&tab, "checkBox_sysDome");
        QCOMPARE(ZoomItems(tab).size(), 10);
        // As small as its layout lets it be: each box at the least width it asks for.
        tab.resize(0, 0);
        int checked = 0;
        for (QComboBox *combo : tab.findChildren<QComboBox *>()) {
            if (!combo->isVisibleTo(&tab) || combo->count() == 0)
                continue;
            // Retried because a layout change is carried out by later events, not within the call
            // that caused it.
            QTRY_VERIFY2(combo->width() >= WidthForLongestItem(combo), qPrintable(combo->objectName()));
            ++checked;
        }
        // Keeps the test from passing with nothing measured, since hidden and empty boxes are
        // skipped.
        QVERIFY(checked >= 5);
    }

    // Follows one camera through the handlers in sequence, so the later steps start from what the
    // earlier ones left. The clicks come in pairs that switch an option on and off again.
    void optionHandlers()
    {
        FormTabParamExport tab;
        tab.show();
        const DevicePtr device = SelectFixedCamera(tab, 60);
        QVERIFY(device);

        // Custom sensor type: Video and Image off until the box is unticked.
        Box(&tab, "checkBox_video")->setChecked(true);
        ClickBox(&tab, "checkBox_sensorType");
        // The tick is cleared as well as the box disabled, so Video cannot stay chosen unseen.
        QVERIFY(!Box(&tab, "checkBox_video")->isChecked() && !Box(&tab, "checkBox_video")->isEnabled());
        QVERIFY(!Box(&tab, "checkBox_img")->isEnabled());
        QVERIFY(Find<QComboBox>(&tab, "comboBox_sensorType")->isEnabled());
        ClickBox(&tab, "checkBox_sensorType");
        QVERIFY(Box(&tab, "checkBox_video")->isEnabled() && Box(&tab, "checkBox_img")->isEnabled());
        QVERIFY(!Find<QComboBox>(&tab, "comboBox_sensorType")->isEnabled());

        // Dome and digital zoom.
        auto *dome = Find<QComboBox>(&tab, "comboBox_domeType");
        ClickBox(&tab, "checkBox_sysDome");
        QVERIFY(dome->isEnabled());
        QCOMPARE(ZoomItems(tab).size(), 10);
        // The zoom list depends on the dome type: index 5 gives three steps, while index 0 before
        // it and index 8 after it give ten. The last entry becomes the current one whenever the
        // list is checked here, "10" and later "3".
        dome->setCurrentIndex(5); // Egret
        QCOMPARE(ZoomItems(tab), QStringList({ "1", "2", "3" }));
        dome->setCurrentIndex(8); // Falcon
        QCOMPARE(ZoomItems(tab).size(), 10);
        QCOMPARE(Find<QComboBox>(&tab, "comboBox_sysDigitalZoom")->currentText(), QString("10"));
        // Ticked so that switching the dome off has something to clear: the custom file option and
        // its two buttons must go with it.
        Box(&tab, "checkBox_customDomeXml")->setChecked(true);
        QVERIFY(Find<QPushButton>(&tab, "pushButton_addDomeXmlFile")->isEnabledTo(&tab));
        ClickBox(&tab, "checkBox_sysDome");
        QVERIFY(!dome->isEnabled());
        QVERIFY(!Box(&tab, "checkBox_customDomeXml")->isChecked());
        QVERIFY(!Find<QPushButton>(&tab, "pushButton_addDomeXmlFile")->isEnabledTo(&tab));
        QVERIFY(!Find<QPushButton>(&tab, "pushButton_viewDomeXmlFile")->isEnabledTo(&tab));
        QCOMPARE(ZoomItems(tab), QStringList({ "1", "2", "3" }));
        QCOMPARE(Find<QComboBox>(&tab, "comboBox_sysDigitalZoom")->currentText(), QString("3"));

        // The account box enables the password alone.
        ClickBox(&tab, "checkBox_account");
        QVERIFY(Find<QLineEdit>(&tab, "lineEdit_password")->isEnabled());
        QVERIFY(!Find<QLineEdit>(&tab, "lineEdit_username")->isEnabled());
        ClickBox(&tab, "checkBox_account");
        QVERIFY(!Find<QLineEdit>(&tab, "lineEdit_password")->isEnabled());
    }

    // Checks the message for the third stream and for the face and pid box on four platforms.
    // Platform 1 gives notices; 23, 24 and 26 give none.
    void noticesOnlyWhenTickedByAClick()
    {
        FormTabParamExport tab;
        tab.show();
        auto *label = Find<QLabel>(&tab, "label_tipMessage");
        const struct
        {
            int hwplatform;
            bool shown;
        } cases[] = { { 1, true }, { 23, false }, { 24, false }, { 26, false } };
        uint8_t n = 70;
        for (const auto &c : cases) {
            ExportRecords records;
            records.sysInfo.sensortype = 27;
            records.sysInfo.hwplatform = uint8_t(c.hwplatform);
            records.sysInfo.streamnum = 2;
            const DevicePtr device = ExportTabFixture::Add(tab, n++, records);
            QVERIFY(device);
            ExportTabFixture::Click(tab, device);
            // Enabled by hand here and for the third stream, since the camera's records may have
            // disabled them and a disabled box takes no clicks.
            Box(&tab, "checkBox_sysDisableFacePid")->setEnabled(true);
            Box(&tab, "checkBox_sysDisableFacePid")->setChecked(false);
            label->clear();

            // Ticked in code: no notice.
            Box(&tab, "checkBox_thirdStream")->setEnabled(true);
            Box(&tab, "checkBox_thirdStream")->setChecked(true);
            QCOMPARE(label->text(), QString());
            // Unticked again so that the following click ticks it; a click that unticks gives no
            // notice, as the check after that shows.
            Box(&tab, "checkBox_thirdStream")->setChecked(false);
            ClickBox(&tab, "checkBox_thirdStream");
            QCOMPARE(label->text(), c.shown ? QString("Disable face module!") : QString());
            label->clear();
            ClickBox(&tab, "checkBox_thirdStream"); // unticked by the click
            QCOMPARE(label->text(), QString());
            ClickBox(&tab, "checkBox_sysDisableFacePid");
            QCOMPARE(label->text(),
                     c.shown ? QString("Disable face and perimeter protection module!") : QString());
            label->clear();
            // The face and pid box is still ticked from the step before, so the third stream now
            // gives the longer notice instead of "Disable face module!".
            ClickBox(&tab, "checkBox_thirdStream");
            QCOMPARE(label->text(),
                     c.shown ? QString("Disable face and perimeter protection module!") : QString());
        }
    }
};

// Runs the slots in the order they are declared, with initTestCase() first and cleanupTestCase()
// last.
QTEST_MAIN(ExportTabRulesTest)
#include "export_tab_rules_test.moc"
