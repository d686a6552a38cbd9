// The Configurations tab's frame: its groups and pages, the device tree, selecting a device,
// the per-device memory of the group and page shown, and what it asks of the pages.
#include "configtabfixture.h"

#include "device_tools/widgets/deviceicons.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every page the six previews and the eight pollers live on, in the order they are stopped.
const char *const kPreviewPages[]
    = { "FormParamImg", "FormParamOsd", "FormParamMask", "FormParamRoi", "FormParamStitch", "FormParamPtz" };
// Page class and signal name are kept as text because each row serves twice: it builds the
// signature to watch and the log line to expect. The lists are compared in order, so the order of
// the rows is part of what is tested.
const struct
{
    const char *page;
    const char *signal;
} kStops[] = { { "FormParamSd", "StopUpdateSdInfo" },    { "FormParamNas", "StopUpdateNasInfo" },
               { "FormParamSmtp", "StopSmtpTest" },      { "FormParamWifiAp", "StopWifiApThread" },
               { "FormParamWifi", "StopWifiStaThread" }, { "FormParamFtp", "StopFtpTest" },
               { "FormParamTrigger", "StopVoiceTest" },  { "FormParamMobileView", "StopUpdateCuidInfo" } };

// Expected log of one full round of preview closing: six lines of class and signal, the first
// being FormParamImg::CloseVideo.
QStringList closeVideos()
{
    QStringList closes;
    for (const char *page : kPreviewPages)
        closes << QStringLiteral("%1::CloseVideo").arg(page);
    return closes;
}

// Expected log of one full round of poller stops: eight lines in the order of kStops, from
// FormParamSd to FormParamMobileView.
QStringList stops()
{
    QStringList all;
    for (const auto &stop : kStops)
        all << QStringLiteral("%1::%2").arg(stop.page, stop.signal);
    return all;
}

// Newer than the firmware at which the Wi-Fi pages appear, so a device with this version and every
// input set shows all the optional pages.
const char *const kNewFirmware = "V1.0.4.4-build:20250801000000";

} // namespace

// Each test builds its own frame, adds devices through the fixture, then clicks items or changes
// tabs. The recorders empty themselves on Take, so a check covers just what happened since the
// Take before it; a Take whose result is ignored throws away the lines of a preparing step.
class ConfigTabFrameTest : public QObject
{
    Q_OBJECT

private:
    ConfigTabFixture m_core;

    static QTabWidget *groups(FormTabParam &frame) { return ConfigTabFixture::Groups(frame); }
    static QTabWidget *group(FormTabParam &frame, int g) { return ConfigTabFixture::Group(frame, g); }
    static QWidget *page(FormTabParam &frame, const char *name)
    {
        return ConfigTabFixture::Page(frame, name);
    }

private slots:
    // One core serves the whole class; between tests only the devices are cleared.
    void initTestCase() { m_core.Start(); }
    // Runs after the test body has returned, when its local frame and device pointers are gone.
    // The QVERIFY turns a failed clear into a failure of that test.
    void cleanup() { QVERIFY(ConfigTabFixture::Clear()); }
    void cleanupTestCase() { m_core.Stop(); }

    // The eleven groups and the 45 pages, in order, with their titles and classes.
    void groupsAndPagesInOrder()
    {
        struct Row
        {
            const char *title;
            const char *tabWidget;
            QStringList pages; // "title|class"
        };
        const QList<Row> expected = {
            { "Information", "tabWidget_deviceInfoCfg", { "Information|FormParamDeviceInfo" } },
            { "Time and Network",
              "tabWidget_deviceManageCfg",
              { "IP Address|FormParamNetwork", "Ports|FormParamPort", "Date and Time|FormParamDate",
                "DDNS|FormParamDdns", "SMTP|FormParamSmtp", "AlarmCenter|FormParamAlarmCenter",
                "RS485|FormParamUart", "HTTPS|FormParamHttps", "IP Address Filtering|FormParamIpFiltering",
                "WIFIAP|FormParamWifiAp", "WIFI|FormParamWifi" } },
            { "Media Setup",
              "tabWidget_mediaCfg",
              { "Video Setup|FormParamVideo", "Image Setup|FormParamImg", "Audio Setup|FormParamAudio",
                "OSD|FormParamOsd", "Privacy Mask|FormParamMask", "ROI|FormParamRoi",
                "Stitch|FormParamStitch" } },
            { "Trigger", "tabWidget_triggerCfg", { "Trigger|FormParamTrigger" } },
            { "Schedule Setup", "tabWidget_scheduleCfg", { "Schedule Setup|FormParamSchedule" } },
            { "Alarm Setup",
              "tabWidget_alarmCfg",
              { "Motion Detection|FormParamMotion", "Digital I/O Alarm|FormParamIO",
                "Human Vehicle|FormParamSmart", "Cross Line Detection|FormParamLcd",
                "Perimeter Protection|FormParamPid", "Face Detection|FormParamFace" } },
            { "Services Security",
              "tabWidget_platform",
              { "ONVIF|FormParamOnvif", "RTSP|FormParamRtsp", "RTP|FormParamRtp", "RTMP|FormParamRtmp",
                "P2P Mobile View|FormParamMobileView", "HIK|FormParamHik", "MEARI|FormParamMeari" } },
            { "PTZ",
              "tabWidget_ptz",
              { "PTZ Control|FormParamPtz", "PTZ Setup|FormParamPtzSetup",
                "Digital Zoom|FormParamDigitalZoom", "Special Preset|FormParamSpecialPreset" } },
            { "Account", "tabWidget_accountCfg", { "Account|FormParamAccount" } },
            { "Storage",
              "tabWidget_storage",
              { "TF Card|FormParamSd", "FTP|FormParamFtp", "NAS|FormParamNas" } },
            { "Maintenance",
              "tabWidget_maintenance",
              { "Reboot|FormParamReboot", "Reset|FormParamReset",
                "Scheduled Restart|FormParamAutoMaintain" } },
        };

        // No device is added here, so the frame is seen as built, with the optional pages in place
        // under their first titles.
        FormTabParam frame;
        QCOMPARE(groups(frame)->count(), expected.size());
        QCOMPARE(groups(frame)->currentIndex(), 0);
        QStringList built;
        QStringList created;
        // Collects the page classes in tab order along the way, for the comparison with the
        // frame's own page list below.
        for (int g = 0; g < expected.size(); ++g) {
            QCOMPARE(groups(frame)->tabText(g), QString(expected[g].title));
            QTabWidget *tabs = group(frame, g);
            QCOMPARE(tabs->objectName(), QString(expected[g].tabWidget));
            QStringList shown;
            for (int i = 0; i < tabs->count(); ++i)
                shown << tabs->tabText(i) + '|' + PageClass(tabs->widget(i));
            QCOMPARE(shown, expected[g].pages);
            for (const QString &entry : expected[g].pages)
                built << entry.section('|', 1);
        }
        for (QWidget *p : frame.pages())
            created << PageClass(p);
        // The frame's page list has to run group after group in tab order. The groups hold 1 + 11
        // + 7 + 1 + 1 + 6 + 7 + 4 + 1 + 3 + 3 pages, which gives the 45.
        QCOMPARE(created, built);
        QCOMPARE(created.size(), 45);

        QTreeWidgetItem *root = ConfigTabFixture::Tree(frame)->topLevelItem(0);
        QCOMPARE(root->text(0), QString("Device List"));
        QCOMPARE(root->data(0, Qt::UserRole).toString(), QString("root"));
        // The exact set matters: a new QTreeWidgetItem is also checkable and open to drag and drop
        // by default, and the root must be neither.
        QCOMPARE(root->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(frame.findChild<QPushButton *>("pushButton_clean")->text(), QString("Refresh"));
    }

    // Items follow discovery's order and the stored address; the icon follows the online state.
    void treeListsDevicesByAddress()
    {
        FormTabParam frame;
        const DevicePtr a = ConfigTabFixture::Add(frame, 20);
        const DevicePtr b = ConfigTabFixture::Add(frame, 21);
        QCOMPARE(frame.macs(), QStringList({ a->GetMac(), b->GetMac() }));
        QTreeWidgetItem *itemA = ConfigTabFixture::Item(frame, a->GetMac());
        QCOMPARE(itemA->text(0), QString("127.0.1.20"));
        // QIcon has no equality operator, so two icons count as the same when their 16 pixel
        // images match.
        const auto same
            = [](const QIcon &x, const QIcon &y) { return x.pixmap(16).toImage() == y.pixmap(16).toImage(); };
        QVERIFY(same(itemA->icon(0), DeviceIcons::netState(0)));
        frame.UpdateNetState(a->GetMac(), 1);
        QVERIFY(same(itemA->icon(0), DeviceIcons::netState(1)));
        // Shows that the pictures for 0 and 1 really differ; without this the checks around it
        // would also pass for an icon that never changes.
        QVERIFY(!same(itemA->icon(0), DeviceIcons::netState(0)));
        frame.UpdateNetState(a->GetMac(), 0);
        QVERIFY(same(itemA->icon(0), DeviceIcons::netState(0)));

        // A new address renames the item; a single removal keeps it; emptying removes all.
        DeviceSearchRecord moved = MakeRecord(20, "127.0.1.99", 9);
        // The record carries the same number 20 as device a, so the reply updates the device
        // already registered, and the frame must find the existing item instead of adding a second
        // one.
        DeviceToolsApp::OnSearchReply(&moved, 0);
        frame.AddOrUpdateDevice(a->GetMac());
        QCOMPARE(itemA->text(0), QString("127.0.1.99"));
        frame.RemoveDevice(b->GetMac());
        QCOMPARE(frame.macs().size(), 2);
        frame.RemoveAllRows();
        QVERIFY(frame.macs().isEmpty());
        // The one item left is the root: emptying takes away its children, not the root itself.
        QCOMPARE(ConfigTabFixture::Tree(frame)->topLevelItemCount(), 1);
    }

    // A click selects the device alone, gives every page its MAC and loads the page shown, once;
    // the root, a keyboard move and the same device again behave as the user expects.
    void clickSelectsTheDeviceAlone()
    {
        FormTabParam frame;
        frame.show();
        const DevicePtr a = ConfigTabFixture::Add(frame, 2);
        const DevicePtr b = ConfigTabFixture::Add(frame, 3);
        const DevicePtr c = ConfigTabFixture::Add(frame, 4);
        // Ticks the other two first, so the test sees the click clear them rather than finding
        // them clear from the start.
        b->SetChecked(true);
        c->SetChecked(true);
        // Created after the devices were added, so it records only the loads that the clicks below
        // cause.
        PageLoads loads(frame);

        ConfigTabFixture::Click(frame, a);
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), a->GetMac());
        QVERIFY(a->IsChecked() && !b->IsChecked() && !c->IsChecked());
        QCOMPARE(frame.tabDevice(), a->GetMac());
        for (QWidget *p : frame.pages())
            QCOMPARE(PageMac(p), a->GetMac());
        QCOMPARE(loads.Take(), QStringList({ "FormParamDeviceInfo" }));

        // A click on the device already selected is not ignored: it loads the page shown again.
        ConfigTabFixture::Click(frame, a);
        QCOMPARE(loads.Take(), QStringList({ "FormParamDeviceInfo" }));

        ConfigTabFixture::ClickItem(frame, ConfigTabFixture::Tree(frame)->topLevelItem(0));
        // The keys move the tree's current item away from a, which the next check confirms. The
        // current MAC, the ticks and the tab device must stay with a all the same, since a
        // keyboard move does not select a device.
        QTest::keyClick(ConfigTabFixture::Tree(frame), Qt::Key_Down);
        QTest::keyClick(ConfigTabFixture::Tree(frame), Qt::Key_Down);
        QVERIFY(ConfigTabFixture::Tree(frame)->currentItem() != ConfigTabFixture::Item(frame, a->GetMac()));
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), a->GetMac());
        QVERIFY(a->IsChecked() && !b->IsChecked());
        QCOMPARE(frame.tabDevice(), a->GetMac());
        QVERIFY(loads.Take().isEmpty());
    }

    // Each device returns to the group and page last shown for it; slot 9 is the PTZ page's own.
    void eachDeviceReturnsToItsPage()
    {
        FormTabParam frame;
        frame.show();
        // With every input set and the new firmware neither device loses an optional page, so the
        // group and page positions used below hold for both.
        const DevicePtr a = ConfigTabFixture::Add(frame, 2, AllInputsSet(), kNewFirmware);
        const DevicePtr b = ConfigTabFixture::Add(frame, 3, AllInputsSet(), kNewFirmware);
        // All bytes start at zero, meaning the first group and first pages. The 7 in slot 9 is a
        // marker that must survive every position the tab stores below.
        DeviceTabState preset {};
        preset.bytes[9] = 7;
        a->SetTabState(&preset);
        PageLoads loads(frame);

        ConfigTabFixture::Click(frame, a);
        groups(frame)->setCurrentIndex(5);
        QTabWidget *alarm = group(frame, 5);
        const int crossLine = alarm->indexOf(page(frame, "FormParamLcd"));
        // A position above zero proves that the page is present and is not the one the group shows
        // by default, so returning to it later can only come from the stored state.
        QVERIFY(crossLine > 0);
        alarm->setCurrentIndex(crossLine);
        // One load for each page that came into view: the first page on the click, the first alarm
        // page when its group opened, then the page chosen in that group.
        QCOMPARE(loads.Take(), QStringList({ "FormParamDeviceInfo", "FormParamMotion", "FormParamLcd" }));
        DeviceTabState state = ConfigTabFixture::TabState(a);
        // Slot 0 holds the group shown and slot 6 the page within the alarm group.
        QCOMPARE(int(state.bytes[0]), 5);
        QCOMPARE(int(state.bytes[6]), crossLine);

        ConfigTabFixture::Click(frame, b);
        // Nothing was stored for b yet, so it opens at the first group although the alarm group
        // was on screen a moment ago.
        QCOMPARE(groups(frame)->currentIndex(), 0);
        QCOMPARE(loads.Take(), QStringList({ "FormParamDeviceInfo" }));

        ConfigTabFixture::Click(frame, a);
        QCOMPARE(groups(frame)->currentIndex(), 5);
        QCOMPARE(alarm->currentWidget(), page(frame, "FormParamLcd"));
        // The restore changes both the group and its page but loads only the page it ends on. An
        // entry for FormParamMotion here would mean that a page passed on the way was loaded too.
        QCOMPARE(loads.Take(), QStringList({ "FormParamLcd" }));

        // A group whose remembered page it lacks keeps its tab and loads nothing.
        state = ConfigTabFixture::TabState(b);
        // The PTZ group has four pages at most, so no page can be at position 9.
        state.bytes[SlotOfPtz] = 9;
        b->SetTabState(&state);
        ConfigTabFixture::Click(frame, b);
        loads.Take();
        groups(frame)->setCurrentIndex(7);
        QCOMPARE(group(frame, 7)->currentIndex(), 0);
        QVERIFY(loads.Take().isEmpty());

        // Only the tab's own slots were written.
        for (const DevicePtr &device : { a, b }) {
            // Neither a nor b was given a value in these slots, so a nonzero byte would mean that
            // the tab wrote outside its own range.
            for (int slot : { 13, 14, 15, 16, 17 })
                QCOMPARE(int(ConfigTabFixture::TabState(device).bytes[slot]), 0);
        }
        QCOMPARE(int(ConfigTabFixture::TabState(a).bytes[9]), 7);
        QCOMPARE(int(ConfigTabFixture::TabState(b).bytes[9]), 0);
    }

    // Leaving a group closes the previews and stops every poller; Media and PTZ pages close the
    // previews when their page changes, Time and Network and Storage stop their own pollers.
    void changesCloseAndStop()
    {
        FormTabParam frame;
        frame.show();
        const DevicePtr a = ConfigTabFixture::Add(frame, 2, AllInputsSet(), kNewFirmware);
        // One recorder watches all fourteen signals, so the order between different pages is
        // checked as well as the order within a kind.
        SignalOrder order;
        for (const char *name : kPreviewPages)
            order.Watch(page(frame, name), SIGNAL(CloseVideo()));
        // The SIGNAL macro needs the signature in the source, so this builds the same text at run
        // time: the code 2 that Qt puts before signals, then name and brackets, as in
        // 2StopSmtpTest().
        for (const auto &stop : kStops)
            order.Watch(page(frame, stop.page), QByteArray("2") + stop.signal + "()");
        ConfigTabFixture::Click(frame, a);
        order.Take();

        groups(frame)->setCurrentIndex(3);
        // The group left is Information, whose page has neither a preview nor a poller. The full
        // round still goes out, so it does not depend on which group was left.
        QCOMPARE(order.Take(), closeVideos() + stops());

        groups(frame)->setCurrentIndex(2);
        // Entering the Media group closes the previews once more after the usual round, which
        // makes 6 + 8 + 6 = 20 lines in this order.
        QCOMPARE(order.Take(), closeVideos() + stops() + closeVideos());
        group(frame, 2)->setCurrentIndex(1);
        QCOMPARE(order.Take(), closeVideos());

        groups(frame)->setCurrentIndex(7);
        // Drops the lines of the group change, so the next check sees the page change alone.
        order.Take();
        group(frame, 7)->setCurrentIndex(1);
        QCOMPARE(order.Take(), closeVideos());

        groups(frame)->setCurrentIndex(1);
        order.Take();
        group(frame, 1)->setCurrentIndex(2);
        QCOMPARE(order.Take(),
                 QStringList({ "FormParamSmtp::StopSmtpTest", "FormParamWifiAp::StopWifiApThread",
                               "FormParamWifi::StopWifiStaThread" }));
        groups(frame)->setCurrentIndex(9);
        order.Take();
        group(frame, 9)->setCurrentIndex(1);
        // The order is that of kStops, with NAS before FTP, and not that of the tabs, where FTP
        // comes before NAS.
        QCOMPARE(order.Take(),
                 QStringList({ "FormParamSd::StopUpdateSdInfo", "FormParamNas::StopUpdateNasInfo",
                               "FormParamFtp::StopFtpTest" }));

        // The direct call closes the previews but stops no poller, unlike a change of group.
        frame.CloseVideos();
        QCOMPARE(order.Take(), closeVideos());
    }

    // Showing the tab selects the current device, or the first one without making it current.
    void syncSelectsTheCurrentOrTheFirstDevice()
    {
        FormTabParam frame;
        PageLoads loads(frame);
        // With no device in the tree the call must do nothing, rather than load a page without a
        // device.
        frame.SyncCurrentDevice();
        QVERIFY(loads.Take().isEmpty());
        QVERIFY(frame.tabDevice().isEmpty());

        const DevicePtr a = ConfigTabFixture::Add(frame, 2);
        const DevicePtr b = ConfigTabFixture::Add(frame, 3);
        // An empty current MAC is the case in which the frame falls back on the first item of the
        // tree.
        DeviceToolsApp::SetCurrentMac(QString());
        frame.SyncCurrentDevice();
        QCOMPARE(ConfigTabFixture::Tree(frame)->currentItem(), ConfigTabFixture::Item(frame, a->GetMac()));
        QVERIFY(DeviceToolsApp::GetCurrentMac().isEmpty());
        QVERIFY(a->IsChecked());
        QCOMPARE(frame.tabDevice(), a->GetMac());
        QCOMPARE(PageMac(page(frame, "FormParamVideo")), a->GetMac());
        QCOMPARE(loads.Take(), QStringList({ "FormParamDeviceInfo" }));

        // From here on there is a current device, and it wins over both the first item and the
        // device the tab already shows.
        DeviceToolsApp::SetCurrentMac(b->GetMac());
        frame.SyncCurrentDevice();
        QCOMPARE(ConfigTabFixture::Tree(frame)->currentItem(), ConfigTabFixture::Item(frame, b->GetMac()));
        QCOMPARE(frame.tabDevice(), b->GetMac());
        QCOMPARE(loads.Take(), QStringList({ "FormParamDeviceInfo" }));
    }

    // The item of a dropped device stays; clicking it makes it current and changes nothing else.
    void clickOnADroppedDevice()
    {
        FormTabParam frame;
        frame.show();
        const DevicePtr a = ConfigTabFixture::Add(frame, 2);
        // Keeps only the MAC as text. The temporary pointer ends with this line, so the test
        // itself does not hold the device when it is discarded below.
        const QString dropped = ConfigTabFixture::Add(frame, 3)->GetMac();
        ConfigTabFixture::Click(frame, a);
        PageLoads loads(frame);
        DeviceToolsApp::DiscardDevice(dropped);
        QVERIFY(ConfigTabFixture::Item(frame, dropped));

        // The item still carries a MAC, but the registry has no device for it. The current MAC
        // moves, while ticks, pages and tab device stay with a.
        ConfigTabFixture::ClickItem(frame, ConfigTabFixture::Item(frame, dropped));
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), dropped);
        QVERIFY(a->IsChecked());
        QCOMPARE(frame.tabDevice(), a->GetMac());
        QCOMPARE(PageMac(page(frame, "FormParamNas")), a->GetMac());
        QVERIFY(loads.Take().isEmpty());
    }

    // Without an item for the tab device (the tree was emptied) no position is stored, and a
    // group change loads nothing once the registry forgot the device.
    void noItemNoMemory()
    {
        FormTabParam frame;
        frame.show();
        DevicePtr a = ConfigTabFixture::Add(frame, 2);
        ConfigTabFixture::Click(frame, a);
        frame.RemoveAllRows();
        groups(frame)->setCurrentIndex(4);
        // Slot 0 would hold 4 if the group change had been stored. The device itself still exists
        // here; what is missing is its item in the tree.
        QCOMPARE(int(ConfigTabFixture::TabState(a).bytes[0]), 0);

        PageLoads loads(frame);
        // Lets go of the test's own pointer before the registry is cleared, so that the device
        // does not live on through it.
        a.reset();
        QVERIFY(ConfigTabFixture::Clear());
        // The frame may still remember the MAC of the cleared device, so this change of group
        // meets a device that can no longer be looked up.
        groups(frame)->setCurrentIndex(8);
        QVERIFY(loads.Take().isEmpty());
    }

private:
    // Position of the PTZ group's page in the state bytes. The group's index in the tab is 7, so
    // the two numbers must not be mixed up, nor this slot with slot 9, which the tab has to leave
    // alone.
    static constexpr int SlotOfPtz = 8;
};

// The macro supplies main with the application object that widgets need. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ConfigTabFrameTest)
#include "config_tab_frame_test.moc"
