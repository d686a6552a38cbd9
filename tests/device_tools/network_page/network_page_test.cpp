// The "IP Address" page against simulated cameras: what a load reads and shows, where a save goes.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamnetwork.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// EthBody's answers are stored under these keys, faults are set by them and the logs are searched
// by them. They also define what PageRequests counts as the page's own traffic, so a new request
// of the page must be added there to be seen by the order checks.
const char kGetEth[] = "/cgi/network.cgi?get=eth";
const char kSetEth[] = "/cgi/network.cgi?set=eth";
const char kGetInfo[] = "/cgi/devicemanage.cgi?get=deviceinfo";
// The oem_eth pair carries the MAC. It is read only when the firmware allows a MAC change, and
// written before the address.
const char kGetOem[] = "/cgi/network.cgi?get=oem_eth";
const char kSetOem[] = "/cgi/network.cgi?set=oem_eth";
// Used only to set the hardware platform in ipv6Part; PageRequests leaves it out.
const char kGetSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";
// Firmware at the MAC-change gate itself: not newer, so no MAC change.
const char kGateFirmware[] = "V1.0.3.5-build:20240710000000";

using Attrs = QMap<QString, QString>;

// An address answer: a static 192.168.1.20/24 with IPv4 only, attributes changed by eth and dns.
QByteArray EthBody(const Attrs &eth = {}, const Attrs &dns = {})
{
    // Attrs is a QMap, so the attributes are written sorted by name and not in this order. The fix
    // time is in minutes, while the page shows hours.
    Attrs e { { "ondhcp", "0" },
              { "ip", "192.168.1.20" },
              { "submask", "255.255.255.0" },
              { "gateway", "192.168.1.1" },
              { "ip6", "" },
              { "submask6", "" },
              { "gateway6", "" },
              { "hostname", "cam" },
              { "dhcp_mode", "0" },
              { "dhcp_fixed_time", "150" } };
    Attrs d { { "ondhcp", "0" }, { "dns1", "8.8.8.8" }, { "dns2", "8.8.4.4" } };
    // An override replaces a default or adds an attribute; it cannot remove one. An empty value
    // leaves the attribute present but empty.
    for (auto it = eth.begin(); it != eth.end(); ++it)
        e[it.key()] = it.value();
    for (auto it = dns.begin(); it != dns.end(); ++it)
        d[it.key()] = it.value();
    // Values are not escaped, so they must not contain a double quote, "<" or "&".
    auto attributes = [](const Attrs &attrs) {
        QByteArray text;
        for (auto it = attrs.begin(); it != attrs.end(); ++it)
            text += ' ' + it.key().toUtf8() + "=\"" + it.value().toUtf8() + '"';
        return text;
    };
    // The dns element sits inside eth. Both have an attribute "ondhcp", one for the address and
    // one for the DNS servers.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<eth" + attributes(e) + ">\n<dns"
        + attributes(d) + " />\n</eth>\n</root>\n";
}

// Only the platform varies, since it decides whether the IPv6 part is shown when there is no
// capability record.
QByteArray SysInfoBody(int hwplatform)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" streamnum=\"3\" "
           "rs485=\"1\" hwplatform=\""
        + QByteArray::number(hwplatform) + "\" />\n</root>\n";
}

// An attribute of one element of a written request.
QString Written(const SimLogEntry &entry, const QString &element, const QString &name)
{
    // "[^>]*" keeps the match inside one tag, so "ondhcp" of eth is never taken from dns. The
    // "\\s" before the name and the "='" after it demand the whole name: "ip" matches neither
    // "ip6" nor a longer name ending in "ip". The values must be in single quotes, as the page
    // writes them.
    const QRegularExpression re("<" + element + "\\b[^>]*\\s" + name + "='([^']*)'");
    // Without a match this is a null string, which compares equal to an empty one.
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

// The keys of the address page's requests one camera saw, in order.
QStringList PageRequests(SimCamera &camera)
{
    // The log also holds requests that are not the page's, such as keep_alive, which would upset
    // the comparisons of order.
    QStringList keys;
    for (const SimLogEntry &e : camera.log().http()) {
        if (e.key == kGetEth || e.key == kSetEth || e.key == kGetInfo || e.key == kGetOem || e.key == kSetOem)
            keys << e.key;
    }
    return keys;
}

struct Page : PageUnderTest<FormParamNetwork>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QRadioButton *Radio(const char *name) { return Widget<QRadioButton>(name); }
    // Returns a plain QWidget, enough to ask a whole group of fields whether it is visible.
    QWidget *Part(const char *name) { return Widget<QWidget>(name); }
};

} // namespace

class NetworkPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

    // Cameras .2 (current) and .3, both ticked, answering body.
    static bool StartTwo(PageFleet &fleet, const QByteArray &body,
                         const std::function<void(SimCameraConfig &)> &change = {})
    {
        // The change runs after the body is stored, so a test can still replace the address answer
        // or set the firmware of both cameras.
        return fleet.StartPair([&](SimCameraConfig &config) {
            config.fixtureBodies[kGetEth] = body;
            if (change)
                change(config);
        });
    }

private slots:
    // Has to come before the first page is built; Qt Test calls it once ahead of the test
    // functions.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void load_data()
    {
        // An empty firmware keeps the simulated camera's default, which is one that allows the MAC
        // change.
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<bool>("macEditable");
        QTest::addColumn<QString>("mac");
        QTest::newRow("MAC change") << "" << QStringList { kGetEth, kGetInfo, kGetOem } << true
                                    << "00:1A:2B:00:00:02";
        // At the gate the third read is left out and the MAC field is read-only, yet it still
        // shows the address, so the text does not depend on the oem_eth read.
        QTest::newRow("firmware at the gate")
            << kGateFirmware << QStringList { kGetEth, kGetInfo } << false << "00:1A:2B:00:00:02";
    }
    // The reads in order, and what the fields show: a loaded fix time of 150 minutes shows 2.
    void load()
    {
        QFETCH(QString, firmware);
        PageFleet fleet;
        // DHCP with dhcp_mode 1 brings up the fix time field, and "ondhcp" of dns selects
        // automatic DNS, so one answer covers both groups of widgets.
        QVERIFY(StartTwo(fleet, EthBody({ { "ondhcp", "1" }, { "dhcp_mode", "1" } }, { { "ondhcp", "1" } }),
                         [&](SimCameraConfig &config) {
                             if (!firmware.isEmpty())
                                 config.firmware = firmware;
                         }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(PageRequests(fleet.Camera(0)), "reads");
        // The second camera is ticked too, but a load reads the current one only.
        QVERIFY(PageRequests(fleet.Camera(1)).isEmpty());
        QTEST(!p.Edit("lineEdit_macAddr")->isReadOnly(), "macEditable");
        QTEST(p.Edit("lineEdit_macAddr")->text(), "mac");
        QVERIFY(p.Radio("radioButton_dhcp")->isChecked());
        // Under DHCP the address is shown but cannot be typed over, unlike the fix time below.
        QVERIFY(p.Edit("lineEdit_ipv4")->isReadOnly());
        QVERIFY(p.Part("widget_dhcpFixTime")->isVisible());
        // 150 minutes are 2.5 hours; the field shows the whole hours.
        QCOMPARE(p.Edit("lineEdit_dhcpFixTime")->text(), QString("2"));
        QVERIFY(!p.Edit("lineEdit_dhcpFixTime")->isReadOnly());
        QCOMPARE(p.Edit("lineEdit_ipv4")->text(), QString("192.168.1.20"));
        QCOMPARE(p.Edit("lineEdit_hostname")->text(), QString("cam"));
        QVERIFY(p.Radio("radioButton_autoDns")->isChecked());
        QVERIFY(p.Part("widget_autoDNS")->isVisible());
        QVERIFY(!p.Part("widget_staticDNS")->isVisible());
        QCOMPARE(p.Edit("lineEdit_autoDNS")->text(), QString("8.8.8.8"));
    }

    // DHCP: one record to both cameras with the DNS choice of the radio buttons; the untouched fix
    // time goes back as loaded; the MAC goes to the current camera alone, before the address.
    void dhcpSaveReachesBoth()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet, EthBody({ { "ondhcp", "1" } }, { { "ondhcp", "1" } })));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // A click rather than setChecked, so that the handlers of a real click run too.
        p.Radio("radioButton_staticDns")->click();
        p.Edit("lineEdit_dnsFirst")->setText("9.9.9.9");
        // Emptied first, as the loaded "cam" would use up three of the 31 bytes. Typing key by key
        // goes through the field's input limit, which drops the last nine of the 40 letters.
        p.Edit("lineEdit_hostname")->clear();
        QTest::keyClicks(p.Edit("lineEdit_hostname"), QString(40, QLatin1Char('h'))); // 31 bytes taken
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(boxes.count(), 0);

        const QList<SimLogEntry> a = fleet.Camera(0).log().http(kSetEth);
        const QList<SimLogEntry> b = fleet.Camera(1).log().http(kSetEth);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        // Byte for byte the same request: under DHCP nothing in the record belongs to one camera.
        QCOMPARE(a.first().data, b.first().data);
        QCOMPARE(Written(a.first(), "eth", "ondhcp"), QString("1"));
        QCOMPARE(Written(a.first(), "dns", "ondhcp"), QString("0"));
        QCOMPARE(Written(a.first(), "dns", "dns1"), QString("9.9.9.9"));
        // Working the value out again from the 2 hours of a load would give 120; an untouched
        // field must send back the loaded 150.
        QCOMPARE(Written(a.first(), "eth", "dhcp_fixed_time"), QString("150"));
        QCOMPARE(Written(a.first(), "eth", "hostname"), QString(31, QLatin1Char('h')));

        // The first three requests are the reads of the load (eth, deviceinfo, oem_eth), so
        // positions 3 and 4 are the first two of the save.
        QCOMPARE(PageRequests(fleet.Camera(0)).mid(3, 2), QStringList({ kSetOem, kSetEth }));
        QCOMPARE(Written(fleet.Camera(0).log().http(kSetOem).first(), "oemeth", "mac"),
                 QString("00:1A:2B:00:00:02"));
        QCOMPARE(fleet.Writes(1, kSetOem), 0);
        QTRY_COMPARE(fleet.Camera(0).log().http(kGetEth).size(), 2); // reloaded
    }

    // A static address goes to the current camera alone, after the warning, with static DNS although
    // the automatic-DNS radio (hidden) was checked.
    void staticSaveReachesTheCurrentOnly()
    {
        PageFleet fleet;
        // Static address but automatic DNS: a combination the page cannot show, as it hides the
        // DNS choice for a static address.
        QVERIFY(StartTwo(fleet, EthBody({}, { { "ondhcp", "1" } })));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.Radio("radioButton_autoDns")->isChecked());
        QVERIFY(!p.Radio("radioButton_autoDns")->isVisible());
        // The zero-padded parts are accepted and written without their zeros, as 192.168.1.30.
        p.Edit("lineEdit_ipv4")->setText("192.168.001.030");
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("The static address is written to the current device only."));
        QCOMPARE(boxes.last().type, 1);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QList<SimLogEntry> a = fleet.Camera(0).log().http(kSetEth);
        QCOMPARE(a.size(), 1);
        QCOMPARE(Written(a.first(), "eth", "ondhcp"), QString("0"));
        // The loaded 1 must not go back: a static address forces static DNS whatever the hidden
        // radio button says.
        QCOMPARE(Written(a.first(), "dns", "ondhcp"), QString("0"));
        QCOMPARE(Written(a.first(), "eth", "ip"), QString("192.168.1.30"));
        QCOMPARE(fleet.Writes(1, kSetEth), 0);
        // The MAC stays away from the second camera as well.
        QCOMPARE(fleet.Writes(1, kSetOem), 0);

        // Alone among the ticked: no warning.
        fleet.MakeCurrent(0);
        QVERIFY(p.Load());
        p.Save();
        // The counts run on from the first save: still the one box, but a second address write.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(fleet.Writes(0, kSetEth), 2);
    }

    // A refused MAC: failure tip, no address written, the page reads again.
    void refusedMacWrite()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet, EthBody({ { "ondhcp", "1" } })));
        // The camera answers the MAC write with an error code, so the request arrives but is not
        // accepted.
        fleet.Camera(0).setFault(kSetOem, *SimFault::parse("code:532274"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        // The MAC goes first, so its refusal ends the save before the address is sent, even to the
        // camera that refused nothing.
        QCOMPARE(fleet.Writes(0, kSetEth), 0);
        QCOMPARE(fleet.Writes(1, kSetEth), 0);
        // One read from the load and one from the reload, which follows a failed save too.
        QTRY_COMPARE(fleet.Camera(0).log().http(kGetEth).size(), 2);
    }

    // 99 hours becomes 48 in the field and 2880 minutes are written; a prefix of 200 becomes 128. An
    // IPv6 address makes the record a static one: DHCP or not, it goes to the current camera alone.
    // An empty fix time writes 0.
    void numbersAreClamped()
    {
        PageFleet fleet;
        // dhcp_mode 1 is set so that the fix time field is in use.
        QVERIFY(StartTwo(fleet, EthBody({ { "ondhcp", "1" }, { "dhcp_mode", "1" } })));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Above the 48 hours the page accepts. The save corrects the field itself and writes 48 *
        // 60 = 2880 minutes.
        p.Edit("lineEdit_dhcpFixTime")->setText("99");
        p.Edit("lineEdit_ipv6")->setText("fe80::2");
        p.Edit("lineEdit_ipv6Gateway")->setText("fe80::1");
        p.Edit("lineEdit_ipv6Mask")->setText("200");
        p.Save();
        QCOMPARE(p.Edit("lineEdit_dhcpFixTime")->text(), QString("48"));
        QCOMPARE(p.Edit("lineEdit_ipv6Mask")->text(), QString("128"));
        // The warning for a static address appears although DHCP is on; the IPv6 address alone
        // brings it about.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("The static address is written to the current device only."));
        const SimLogEntry written = fleet.Camera(0).log().http(kSetEth).last();
        // Being treated as static decides only where the record goes; the DHCP flag in it stays 1.
        QCOMPARE(Written(written, "eth", "ondhcp"), QString("1"));
        QCOMPARE(Written(written, "eth", "dhcp_fixed_time"), QString("2880"));
        QCOMPARE(Written(written, "eth", "submask6"), QString("128"));
        QCOMPARE(Written(written, "eth", "ip6"), QString("fe80::2"));
        QCOMPARE(fleet.Writes(1, kSetEth), 0);

        QTRY_COMPARE(fleet.Camera(0).log().http(kGetEth).size(), 2);
        // The logged request proves only that the reload has begun. Clearing the field before it
        // is finished could be undone by the loaded value, and a save would be refused, leaving
        // the first write as the last one in the log.
        QTRY_VERIFY(p.page.IsLoaded());
        p.Edit("lineEdit_dhcpFixTime")->clear();
        p.Save();
        QCOMPARE(Written(fleet.Camera(0).log().http(kSetEth).last(), "eth", "dhcp_fixed_time"), QString("0"));
    }

    void refusedInput_data()
    {
        // Each entry names a field and its new text; the fields not named keep the valid static
        // record of EthBody, so only the typed change can fail.
        QTest::addColumn<QStringList>("typed"); // field=text
        QTest::addColumn<QString>("tip");
        QTest::newRow("address") << QStringList { "lineEdit_ipv4=256.1.1.1" } << "IPv4 address error!";
        QTest::newRow("mask") << QStringList { "lineEdit_ipv4Mask=255.255.255" } << "IPv4 subnet mask error!";
        // An empty text after "=" clears the field; with a static address a missing IPv4 gateway
        // is an error.
        QTest::newRow("gateway") << QStringList { "lineEdit_ipv4Gateway=" } << "IPv4 gatway error!";
        QTest::newRow("DNS1") << QStringList { "lineEdit_dnsFirst=8.8.8.x" } << "DNS1 error!";
        QTest::newRow("DNS2") << QStringList { "lineEdit_dnsSecond=1.1.1.1.1" } << "DNS2 error!";
        // A group of an IPv6 address has at most four hex digits; this one has five.
        QTest::newRow("IPv6 address") << QStringList { "lineEdit_ipv6=12345::1" } << "IPv6 address error!";
        // The address has to be filled in correctly, so that the gateway is the field at fault.
        QTest::newRow("malformed IPv6 gateway")
            << QStringList { "lineEdit_ipv6=fe80::2", "lineEdit_ipv6Gateway=fe80::x" }
            << "IPv6 Gateway error!";
        // Address and gateway are both valid here, which leaves the empty prefix as the only
        // error.
        QTest::newRow("IPv6 without a prefix")
            << QStringList { "lineEdit_ipv6=fe80::2", "lineEdit_ipv6Gateway=fe80::1" }
            << "IPv6 subnet mask is empty!";
        QTest::newRow("network address") << QStringList { "lineEdit_ipv4=192.168.1.0" } << "Invalid IP";
        // Each part is a valid number, but the one bits of the mask are not contiguous.
        QTest::newRow("mask with a hole")
            << QStringList { "lineEdit_ipv4Mask=255.0.255.0" } << "Invalid SubMask";
        QTest::newRow("unusable address, then another subnet")
            << QStringList { "lineEdit_ipv4=0.0.0.0", "lineEdit_ipv4Gateway=10.0.0.1" }
            << "IP and gateway not in the same subnet";
        // Twelve hex digits without separators are not accepted; the page uses the form with
        // colons.
        QTest::newRow("MAC") << QStringList { "lineEdit_macAddr=AABBCCDDEEFF" } << "Mac addr error!";
        // 31 characters, but "é" takes two bytes: 30 + 2 = 32, one over the limit. Text set by
        // setText is not cut as typed keys are, so the save has to refuse it.
        QTest::newRow("host name over its 31 bytes")
            << QStringList { "lineEdit_hostname=" + QString(30, QLatin1Char('h')) + QString::fromUtf8("é") }
            << "The text is too long!";
    }
    // A failing text or address check: its tip, nothing written to either camera.
    void refusedInput()
    {
        QFETCH(QStringList, typed);
        PageFleet fleet;
        QVERIFY(StartTwo(fleet, EthBody()));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Splits at the first "=": section 0 is the widget's name and everything after it the
        // text, which may be empty.
        for (const QString &change : typed)
            p.Edit(qPrintable(change.section('=', 0, 0)))->setText(change.section('=', 1));
        p.Save();
        QTEST(p.Tip()->text(), "tip");
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
        // Two cameras are ticked and the address is static, so a save that passed the checks would
        // have shown the warning. No box means that the checks come first.
        QCOMPARE(boxes.count(), 0);
        // Leaves time for a write sent late to appear in the logs.
        QTest::qWait(50);
        for (int camera : { 0, 1 }) {
            // The keep_alive request also has "?set=" in its key but does not come from a save, so
            // it is let through; the key is printed when another one is found.
            for (const SimLogEntry &e : fleet.Camera(camera).log().http())
                QVERIFY2(!e.key.contains("?set=") || e.key.endsWith("=keep_alive"), qPrintable(e.key));
        }
    }

    // A loaded fix time past the typed range (150 h) shows whole and goes back as loaded.
    void longFixTimeShownWhole()
    {
        PageFleet fleet;
        // 9000 minutes are 150 hours, beyond the 48 that can be typed.
        QVERIFY(StartTwo(
            fleet, EthBody({ { "ondhcp", "1" }, { "dhcp_mode", "1" }, { "dhcp_fixed_time", "9000" } })));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_dhcpFixTime")->text(), QString("150"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QList<SimLogEntry> a = fleet.Camera(0).log().http(kSetEth);
        const QList<SimLogEntry> b = fleet.Camera(1).log().http(kSetEth);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        QCOMPARE(a.first().data, b.first().data);
        // The limit applies to an edited value only: the untouched one is not cut to 2880.
        QCOMPARE(Written(a.first(), "eth", "dhcp_fixed_time"), QString("9000"));
    }

    // A link-local IPv6 address without a gateway saves: the host name change reaches both cameras
    // (DHCP, so not static) with the same request, the empty gateway as loaded.
    void ipv6WithoutGateway()
    {
        PageFleet fleet;
        // The prefix is given because an address without one is refused; only the gateway is left
        // empty.
        QVERIFY(StartTwo(fleet, EthBody({ { "ondhcp", "1" }, { "ip6", "fe80::2" }, { "submask6", "64" } })));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // An empty IPv6 gateway is allowed, whereas a malformed one is refused in refusedInput.
        QCOMPARE(p.Edit("lineEdit_ipv6Gateway")->text(), QString());
        p.Edit("lineEdit_hostname")->setText("renamed");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QList<SimLogEntry> a = fleet.Camera(0).log().http(kSetEth);
        QCOMPARE(a.size(), 1);
        QCOMPARE(Written(a.first(), "eth", "hostname"), QString("renamed"));
        QCOMPARE(Written(a.first(), "eth", "ip6"), QString("fe80::2"));
        QCOMPARE(Written(a.first(), "eth", "gateway6"), QString());
        // An IPv6 address makes it a static record: the current camera alone.
        QCOMPARE(fleet.Writes(1, kSetEth), 0);
    }

    void ipv6Part_data()
    {
        QTest::addColumn<int>("hwplatform");
        QTest::addColumn<QString>("capability"); // sys_cap_ipv6; empty: no capability record
        QTest::addColumn<bool>("shown");
        // Without the record the platform number decides: 29 hides the IPv6 part and 1 shows it.
        // With the record its value decides, and the last two rows turn the result round for the
        // same two platforms.
        QTest::newRow("platform 29 without a capability record") << 29 << "" << false;
        QTest::newRow("platform 1 without a capability record") << 1 << "" << true;
        QTest::newRow("platform 29 with sys_cap_ipv6") << 29 << "1" << true;
        QTest::newRow("platform 1 without sys_cap_ipv6") << 1 << "0" << false;
    }
    void ipv6Part()
    {
        QFETCH(int, hwplatform);
        QFETCH(QString, capability);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.fixtureBodies[kGetEth] = EthBody({ { "ip6", "fe80::2" }, { "gateway6", "fe80::1" } });
            config.fixtureBodies[kGetSysInfo] = SysInfoBody(hwplatform);
            if (capability.isEmpty()) {
                // Firmware this old logs in without the record.
                config.firmware = "V1.0.3.3-build:20240607154401";
                // Takes the capability answer away from the simulated camera, so that the page has
                // only the platform to go by.
                config.missingKinds << "/cgi/ability.cgi?ability=sys_cap_all";
            } else {
                config.capabilities["sys_cap_ipv6"] = capability;
            }
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QTEST(p.Part("widget_ipv6")->isVisible(), "shown");
        // The field is filled even when its group is hidden, so the loaded address is not lost.
        QCOMPARE(p.Edit("lineEdit_ipv6")->text(), QString("fe80::2"));
    }

    // Save stays refused after a load that found the camera offline, or whose read failed.
    void saveNeedsALoad()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet, EthBody()));
        // The camera is there, but its password is another one, so the login fails and the device
        // stays offline.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(offline));
        // The signal is emitted directly, as this load is not expected to succeed.
        emit p.page.RequestParam();
        QTest::qWait(100);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));

        // The same page moves to a camera that is online, so its state has to follow the new load.
        p.page.SetMac(fleet.Mac(0));
        // The address read before this one succeeds; one failed read in the sequence is enough to
        // make the whole load count as failed.
        fleet.Camera(0).queueFaults(kGetInfo, { *SimFault::parse("close") });
        emit p.page.RequestParam();
        // A count of 1 also shows that the load of the offline camera opened no box.
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // Neither of the two refused saves may have reached a camera, ticked or current.
        QCOMPARE(fleet.Writes(0, kSetEth) + fleet.Writes(1, kSetEth), 0);
        QCOMPARE(fleet.Writes(0, kSetOem), 0);
    }

    // One of two ticked cameras refuses a DHCP save: failure tip, and it reaches the result list.
    void refusedDhcpSaveIsReported()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet, EthBody({ { "ondhcp", "1" } })));
        // The refusal comes from the camera that is not current, so the result must take in more
        // than the one on the page.
        fleet.Camera(1).setFault(kSetEth, *SimFault::parse("code:532274"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        // Only the refusing camera is listed. The report may come after the save has returned,
        // hence the wait.
        QTRY_COMPARE(fleet.probe.Matching("ShowConfigureStatus"),
                     QStringList({ "ShowConfigureStatus 1 " + fleet.Mac(1) }));
        // The refusal does not stop the other write: the current camera still got its record once.
        QCOMPARE(fleet.Writes(0, kSetEth), 1);
    }
};

// The page is made of widgets, so the main function generated here has to create a QApplication,
// which it does when Qt Widgets is in use.
QTEST_MAIN(NetworkPageTest)
#include "network_page_test.moc"
