// Which optional pages the Configurations tab shows for a device, from the records its login
// kept: one table of cases, each a previous device and the device then selected.
#include "configtabfixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Older than the gate, which makes it a fitting default for a device that should show no Wi-Fi
// pages.
const char *const kOld = "V1.0.3.30-build:20250101000000";
// The highest firmware here that still hides the Wi-Fi pages: the comparison is strict, so an
// equal version does not pass.
const char *const kGate = "V1.0.4.3-build:20250707000000";
// The version number equals that of kGate, so only the build stamp can make this one newer.
const char *const kAfterGate = "V1.0.4.3-build:20250708000000"; // a later build day

// Groups with optional pages, by index in the tab.
enum { TimeNetwork = 1, Media = 2, Alarm = 5, Platform = 6, Ptz = 7, Storage = 9 };
// Runs in the same order as Case::expected: expected[i] is compared with the titles of group
// kGroups[i], so an entry added or moved here must be added or moved there too.
const int kGroups[] = { TimeNetwork, Media, Alarm, Platform, Ptz, Storage };

// The records and firmware the fixture gives a device in place of a real login.
struct Device
{
    DeviceRecords records;
    const char *firmware = kOld;
};

// Every optional page shown.
Device everything(const char *firmware = kAfterGate)
{
    Device d;
    d.records = AllInputsSet();
    d.firmware = firmware;
    return d;
}

// Works on a copy and returns it, so cases can build on one another: absent is everything() with
// one field changed, and the first RZN-71 case changes absent in turn.
Device with(Device d, const std::function<void(DeviceRecords &)> &change)
{
    change(d.records);
    return d;
}

// The capability record present with every flag clear; nothing else set.
Device capabilityAllClear()
{
    Device d;
    // The record has to be marked present for its clear flags to hide pages. With 0 here the flags
    // would not be applied, and the pages would stay as they were.
    d.records.capability.present = 1;
    return d;
}

// These lists hold the titles given when the tab is built. A page that was taken out and put back
// can carry another one, such as Mobile View for P2P Mobile View or SD for TF Card.
const QStringList kTimeNetworkAll
    = { "IP Address", "Ports", "Date and Time",        "DDNS",   "SMTP", "AlarmCenter",
        "RS485",      "HTTPS", "IP Address Filtering", "WIFIAP", "WIFI" };
const QStringList kMediaAll
    = { "Video Setup", "Image Setup", "Audio Setup", "OSD", "Privacy Mask", "ROI", "Stitch" };
const QStringList kAlarmAll = { "Motion Detection",     "Digital I/O Alarm",    "Human Vehicle",
                                "Cross Line Detection", "Perimeter Protection", "Face Detection" };
const QStringList kPlatformAll = { "ONVIF", "RTSP", "RTP", "RTMP", "P2P Mobile View", "HIK", "MEARI" };
const QStringList kPtzAll = { "PTZ Control", "PTZ Setup", "Digital Zoom", "Special Preset" };
const QStringList kStorageAll = { "TF Card", "FTP", "NAS" };

// Returns a shortened copy and ignores a title that is not in the list, so a misspelt title shows
// up only as a mismatch in the case that uses it.
QStringList without(QStringList list, const QStringList &gone)
{
    for (const QString &title : gone)
        list.removeAll(title);
    return list;
}

// The previous device matters because pages carry over: a selection starts from what the last
// device left in the tabs. When hasPrevious is false, previous is only a filler and is not used.
struct Case
{
    const char *name;
    bool hasPrevious;
    Device previous;
    Device current;
    // Titles of TimeNetwork, Media, Alarm, Platform, Ptz, Storage after the current device.
    QStringList expected[6];
};

} // namespace

class ConfigTabRulesTest : public QObject
{
    Q_OBJECT

private:
    ConfigTabFixture m_core;
    // Gives each device its own number, so no two of them share an identity. The run uses 18
    // numbers, 10 to 27; being one byte, the counter would wrap after 255.
    uint8_t m_next = 10;

    DevicePtr add(FormTabParam &frame, const Device &device)
    {
        return ConfigTabFixture::Add(frame, m_next++, device.records, device.firmware);
    }

private slots:
    void initTestCase() { m_core.Start(); }
    void cleanup() { QVERIFY(ConfigTabFixture::Clear()); }
    void cleanupTestCase() { m_core.Stop(); }

    void pagesFollowTheDevice()
    {
        // The flags inside the record stay set and only its presence is cleared, which shows that
        // flags of an absent record are not applied.
        const Device absent = with(everything(), [](DeviceRecords &r) { r.capability.present = 0; });
        // Changes only the model text, so a difference from the first case can come only from the
        // model.
        const auto model = [](const char *text) {
            return with(everything(), [text](DeviceRecords &r) { SetModel(&r, text); });
        };
        // The first case is the base line for those built on everything(). In the case with an
        // absent record DDNS and SMTP stay away as the previous device left them, while RS485
        // returns because it does not depend on that record. The model XRZT8 has its letters in
        // the middle, so the text is searched and not just compared from its start. The title
        // Human Vehicle Detection marks a page that was put back, whereas Human Vehicle is the
        // title from creation.
        const QList<Case> cases = {
            { "every input set: every page, creation titles",
              false,
              {},
              everything(),
              { kTimeNetworkAll, kMediaAll, kAlarmAll, kPlatformAll, kPtzAll, kStorageAll } },
            { "records all zero (login not done)",
              false,
              {},
              Device(),
              { without(kTimeNetworkAll, { "RS485", "WIFIAP", "WIFI" }),
                kMediaAll,
                { "Motion Detection", "Digital I/O Alarm" },
                kPlatformAll,
                { "PTZ Control", "PTZ Setup" },
                kStorageAll } },
            { "capability absent keeps what the previous device left, hides Wi-Fi",
              true,
              capabilityAllClear(),
              absent,
              { { "IP Address", "Ports", "Date and Time", "AlarmCenter", "RS485" },
                without(kMediaAll, { "Stitch" }),
                { "Digital I/O Alarm", "Human Vehicle Detection", "Cross Line Detection",
                  "Perimeter Protection", "Face Detection" },
                { "Mobile View", "MEARI" },
                { "PTZ Control", "PTZ Setup", "Digital Zoom", "Special Preset" },
                { "NAS" } } },
            { "RZN-71 without a capability record: no mobile view, no NAS",
              false,
              {},
              with(absent, [](DeviceRecords &r) { SetModel(&r, "RZN-71"); }),
              { without(kTimeNetworkAll, { "WIFIAP", "WIFI" }),
                kMediaAll,
                kAlarmAll,
                without(kPlatformAll, { "P2P Mobile View" }),
                kPtzAll,
                { "TF Card", "FTP" } } },
            { "RZN-71 with a capability record: the mobile flag decides",
              false,
              {},
              model("RZN-71"),
              { kTimeNetworkAll,
                kMediaAll,
                kAlarmAll,
                { "ONVIF", "RTSP", "RTP", "RTMP", "Mobile View", "HIK", "MEARI" },
                kPtzAll,
                { "TF Card", "FTP" } } },
            { "RZN: no NAS",
              false,
              {},
              model("RZN-20"),
              { kTimeNetworkAll, kMediaAll, kAlarmAll, kPlatformAll, kPtzAll, { "TF Card", "FTP" } } },
            { "RZT: no NAS",
              false,
              {},
              model("XRZT8"),
              { kTimeNetworkAll, kMediaAll, kAlarmAll, kPlatformAll, kPtzAll, { "TF Card", "FTP" } } },
            { "hardware platform 29: no NAS, no MEARI",
              false,
              {},
              with(everything(), [](DeviceRecords &r) { r.sysInfo.hwplatform = 29; }),
              { kTimeNetworkAll,
                kMediaAll,
                kAlarmAll,
                without(kPlatformAll, { "MEARI" }),
                kPtzAll,
                { "TF Card", "FTP" } } },
            { "Wi-Fi gate: exactly that firmware is not newer",
              false,
              {},
              everything(kGate),
              { without(kTimeNetworkAll, { "WIFIAP", "WIFI" }), kMediaAll, kAlarmAll, kPlatformAll, kPtzAll,
                kStorageAll } },
            { "Wi-Fi gate: a later build, access point then station back in place",
              true,
              Device(),
              everything(kAfterGate),
              { kTimeNetworkAll,
                kMediaAll,
                { "Motion Detection", "Digital I/O Alarm", "Human Vehicle Detection", "Cross Line Detection",
                  "Perimeter Protection", "Face Detection" },
                kPlatformAll,
                kPtzAll,
                kStorageAll } },
            { "pages back after a device without them: insertion titles and places",
              true,
              with(capabilityAllClear(),
                   [](DeviceRecords &r) {
                       // With Cross Line kept, Human Vehicle returns behind it. In the case above,
                       // where Cross Line was gone too, Human Vehicle comes first.
                       r.ai[0] = 1; // cross line stays
                       r.ai[1] = 1;
                       r.ai[2] = 1;
                       // With this page kept, Digital Zoom is put back after it, so the expected
                       // PTZ order ends the other way round than at creation.
                       r.sysInfo.externaltype = 1; // special preset stays
                   }),
              everything(),
              { kTimeNetworkAll,
                kMediaAll,
                { "Motion Detection", "Digital I/O Alarm", "Cross Line Detection", "Human Vehicle Detection",
                  "Perimeter Protection", "Face Detection" },
                { "ONVIF", "Mobile View", "RTSP", "MEARI", "RTMP", "RTP", "HIK" },
                { "PTZ Control", "PTZ Setup", "Special Preset", "Digital Zoom" },
                { "SD", "NAS", "FTP" } } },
        };

        for (const Case &c : cases) {
            // Needs a new frame for each case, because the tabs keep what earlier devices did to
            // them and one case would otherwise colour the next.
            FormTabParam frame;
            frame.show();
            if (c.hasPrevious)
                ConfigTabFixture::Click(frame, add(frame, c.previous));
            // Only the titles after this click are checked; the click before it just prepares the
            // tabs.
            ConfigTabFixture::Click(frame, add(frame, c.current));
            for (int i = 0; i < 6; ++i) {
                const QStringList shown = ConfigTabFixture::Titles(frame, kGroups[i]);
                // The message names the case, the group and the titles found, which a plain
                // comparison inside this loop would not tell.
                QVERIFY2(shown == c.expected[i],
                         qPrintable(QStringLiteral("%1, group %2: %3")
                                        .arg(c.name)
                                        .arg(kGroups[i])
                                        .arg(shown.join(", "))));
            }
            // The pointers returned by add were temporaries, so nothing in this loop still holds a
            // device when the registry is cleared.
            QVERIFY(ConfigTabFixture::Clear());
        }
    }

    // The same device twice leaves every group as it was.
    void sameDeviceTwiceChangesNothing()
    {
        FormTabParam frame;
        frame.show();
        // Starts with a device that takes optional pages out, so the next one has to put them
        // back. The repeated click must then neither insert a page twice nor move one.
        ConfigTabFixture::Click(frame, add(frame, capabilityAllClear()));
        const DevicePtr device = add(frame, everything());
        ConfigTabFixture::Click(frame, device);
        QList<QStringList> before;
        // Goes through all the groups, also those without optional pages.
        for (int g = 0; g < FormTabParam::kGroupCount; ++g)
            before << ConfigTabFixture::Titles(frame, g);
        ConfigTabFixture::Click(frame, device);
        for (int g = 0; g < FormTabParam::kGroupCount; ++g)
            QCOMPARE(ConfigTabFixture::Titles(frame, g), before[g]);
    }

    // Removing the page a group shows loads nothing by itself; the restore then loads the page
    // the group shows, once.
    void removingTheShownPageLoadsNothingByItself()
    {
        FormTabParam frame;
        frame.show();
        const DevicePtr a = add(frame, everything());
        // ai[0] decides on the Cross Line page, so b lacks the very page that a will be showing.
        const DevicePtr b = add(frame, with(everything(), [](DeviceRecords &r) { r.ai[0] = 0; }));
        ConfigTabFixture::Click(frame, a);
        QTabWidget *alarm = ConfigTabFixture::Group(frame, Alarm);
        ConfigTabFixture::Groups(frame)->setCurrentIndex(Alarm);
        alarm->setCurrentWidget(ConfigTabFixture::Page(frame, "FormParamLcd"));
        // Hands a's stored position to b, which now remembers a page it does not have.
        DeviceTabState state = ConfigTabFixture::TabState(a);
        b->SetTabState(&state);
        const DeviceTabState kept = state;

        PageLoads loads(frame);
        ConfigTabFixture::Click(frame, b);
        QCOMPARE(alarm->indexOf(ConfigTabFixture::Page(frame, "FormParamLcd")), -1);
        // When the current page is removed, QTabWidget makes another page current by itself. That
        // change must not load anything, so the single entry comes from the restore that follows.
        QCOMPARE(loads.Take(), QStringList({ PageClass(alarm->currentWidget()) }));
        const DeviceTabState after = ConfigTabFixture::TabState(b);
        // Compares every byte: neither the forced change of page nor the restore may overwrite the
        // position b remembers.
        QCOMPARE(std::memcmp(&kept, &after, sizeof after), 0);
    }
};

QTEST_MAIN(ConfigTabRulesTest)
#include "config_tab_rules_test.moc"
