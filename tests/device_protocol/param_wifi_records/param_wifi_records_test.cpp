/*
 * Checks four Wi-Fi converters: station and access point settings, which can be read and written,
 * and the client list and site survey, which can only be read. Passwords travel as hex digits of
 * the field cipher, so expected texts are put together with the cipher itself instead of fixed
 * digits. The two lists are filled in element order up to a fixed size, and count tells how many
 * entries are valid. A further test covers handing records around by shared pointer through Qt's
 * meta types. The fixture at the end repeats the main cases through a session with the simulated
 * camera.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramwifiap.h"
#include "device_protocol/paramwifiapconnect.h"
#include "device_protocol/paramwifiscan.h"
#include "device_protocol/paramwifista.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <QMetaType>
#include <QVariant>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

using NETSDK::CParamWifiAP;
using NETSDK::CParamWifiApConnect;
using NETSDK::CParamWifiScan;
using NETSDK::CParamWifiSTA;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

namespace {

// The field cipher's hex form of a password, as the camera carries it.
std::string Enciphered(const char *clear)
{
    // EncodePassword is given no buffer size, so the room must be there beforehand: two digits for
    // each character and one byte for the terminating zero.
    std::string hex(2 * std::strlen(clear) + 1, '\0');
    NETSDK::CBaseParam::EncodePassword(clear, &hex[0]);
    // Drops the terminator from the string, so size() counts digits only: "k9#" reserves 7 bytes
    // and ends with 6.
    hex.resize(std::strlen(hex.c_str()));
    return hex;
}

// The value of attribute name in an XML text ("" when absent).
std::string AttributeOf(const std::string &xml, const std::string &name)
{
    // Blank, equals sign and quote are part of the search text, so only the complete attribute
    // name matches.
    const std::string open = " " + name + "='";
    const size_t at = xml.find(open);
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + open.size();
    // The value runs up to the next single quote. Without one the length becomes huge and substr
    // returns the rest of the text.
    return xml.substr(from, xml.find('\'', from) - from);
}

} // namespace

// ---- Station (kind 39) ----

TEST(WifiStationRecord, ThreeCharacterPasswordIsSixLowerCaseHexDigitsAndBack)
{
    NSD_WIFI_STA_MODE_CFG_S rec {};
    std::strcpy(rec.pwd, "k9#");
    const std::string pwd = AttributeOf(Built<CParamWifiSTA>(&rec), "pwd");
    ASSERT_EQ(pwd.size(), 6u);
    // The casts are required because the character functions are defined only for values of
    // unsigned char and EOF; a negative char would be undefined behaviour.
    for (char c : pwd)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))
                    && !std::isupper(static_cast<unsigned char>(c)))
            << pwd;
    // 6b3923 is the plain hex of the three characters: 'k' is 0x6b, '9' is 0x39 and '#' is 0x23.
    EXPECT_NE(pwd, "6b3923") << "never in clear";
    EXPECT_EQ(pwd, Enciphered("k9#"));

    NSD_WIFI_STA_MODE_CFG_S back {};
    ASSERT_EQ(ParseInto<CParamWifiSTA>("<root><wifista pwd='" + pwd + "'/></root>", &back), 0);
    EXPECT_STREQ(back.pwd, "k9#");
    // Upper-case digits read the same.
    std::string upper = pwd;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    NSD_WIFI_STA_MODE_CFG_S again {};
    ASSERT_EQ(ParseInto<CParamWifiSTA>("<root><wifista pwd='" + upper + "'/></root>", &again), 0);
    EXPECT_STREQ(again.pwd, "k9#");
}

TEST(WifiStationRecord, PasswordLengthsAndBounds)
{
    // The shortest and the longest password that come back unchanged; 63 characters give 126
    // digits.
    const struct
    {
        std::string clear;
        size_t digits; // of the written attribute
    } cases[] = {
        { "", 0 },
        { std::string(63, 'p'), 126 },
    };
    for (const auto &c : cases) {
        NSD_WIFI_STA_MODE_CFG_S rec {};
        // Only the characters are copied; the terminating zero comes from the record, which starts
        // zeroed.
        std::memcpy(rec.pwd, c.clear.data(), c.clear.size());
        const std::string pwd = AttributeOf(Built<CParamWifiSTA>(&rec), "pwd");
        EXPECT_EQ(pwd.size(), c.digits);
        NSD_WIFI_STA_MODE_CFG_S back;
        // Starting from 0x41 in every byte, the terminating zero must be written by the read
        // itself, and an empty password has to replace the old content instead of being skipped.
        std::memset(&back, 0x41, sizeof(back));
        ASSERT_EQ(ParseInto<CParamWifiSTA>("<root><wifista pwd='" + pwd + "'/></root>", &back), 0);
        EXPECT_EQ(std::string(back.pwd), c.clear);
    }

    // A field filled to its end without a zero: at most 63 characters are sent.
    NSD_WIFI_STA_MODE_CFG_S full {};
    std::memset(full.pwd, 'q', sizeof(full.pwd));
    EXPECT_EQ(AttributeOf(Built<CParamWifiSTA>(&full), "pwd").size(), 126u);

    // A longer password from the camera is cut to 63 characters.
    NSD_WIFI_STA_MODE_CFG_S cut {};
    // Enciphered, the 100 characters arrive as 200 digits, more than the field can hold once they
    // are deciphered.
    const std::string longer(100, 'r');
    ASSERT_EQ(
        ParseInto<CParamWifiSTA>("<root><wifista pwd='" + Enciphered(longer.c_str()) + "'/></root>", &cut),
        0);
    EXPECT_EQ(std::string(cut.pwd), std::string(63, 'r'));
    EXPECT_EQ(+cut.status, 0) << "the field after pwd stays";
}

TEST(WifiStationRecord, FixtureFillsEveryField)
{
    NSD_WIFI_STA_MODE_CFG_S rec {};
    // The answer mixes notations: pairwise is in hex, the network name contains an escaped
    // ampersand and the password is enciphered.
    ASSERT_EQ(ParseInto<CParamWifiSTA>("<root><code>0</code><wifista on='1' authtype='2' pairwise='0x3' "
                                       "watchap='1' ssid='Home &amp; Garden' pwd='"
                                           + Enciphered("secret!")
                                           + "' ipdhcp='0' ip='192.168.8.20' "
                                             "submask='255.255.255.0' gateway='192.168.8.1' dnsdhcp='0' "
                                             "dns1='192.168.8.1' dns2='9.9.9.9' status='1'/></root>",
                                       &rec),
              0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.authtype, 2);
    EXPECT_EQ(+rec.pairwise, 3);
    EXPECT_EQ(+rec.watchap, 1);
    EXPECT_STREQ(rec.ssid, "Home & Garden");
    EXPECT_STREQ(rec.pwd, "secret!");
    EXPECT_EQ(+rec.ipdhcp, 0);
    EXPECT_EQ(+rec.ip, 0xC0A80814u);
    EXPECT_EQ(+rec.submask, 0xFFFFFF00u);
    EXPECT_EQ(+rec.gateway, 0xC0A80801u);
    EXPECT_EQ(+rec.dnsdhcp, 0);
    EXPECT_EQ(+rec.dns1, 0xC0A80801u);
    EXPECT_EQ(+rec.dns2, 0x09090909u);
    EXPECT_EQ(+rec.status, 1);
}

TEST(WifiStationRecord, MissingValuesKeepNumbersAndEmptyTheNetwork)
{
    // The pattern makes untouched numbers recognisable, and "old" in both strings shows whether
    // they are emptied. Neither answer below carries a status, so it starts as 0 and has to stay
    // 0.
    const NSD_WIFI_STA_MODE_CFG_S before = [] {
        NSD_WIFI_STA_MODE_CFG_S r = Patterned<NSD_WIFI_STA_MODE_CFG_S>();
        std::strcpy(r.ssid, "old");
        std::strcpy(r.pwd, "old");
        r.status = 0;
        return r;
    }();
    // An answer without any wifista element is still a successful read here, while the uart and
    // video converters report NETSDK_ERR_NO_RECORD. Name and password are emptied in both cases,
    // so a caller cannot tell from the result that the element was missing.
    for (const char *answer :
         { "<root><code>0</code></root>", "<root><wifista on='' ssid='' pwd=''/></root>" }) {
        NSD_WIFI_STA_MODE_CFG_S rec = before;
        ASSERT_EQ(ParseInto<CParamWifiSTA>(answer, &rec), 0);
        EXPECT_STREQ(rec.ssid, "") << answer;
        EXPECT_STREQ(rec.pwd, "") << answer;
        EXPECT_EQ(+rec.status, 0) << "not connected: " << answer;
        EXPECT_EQ(std::memcmp(&rec, &before, offsetof(NSD_WIFI_STA_MODE_CFG_S, ssid)), 0) << answer;
        EXPECT_EQ(std::memcmp(rec.reserved, before.reserved, sizeof(rec.reserved)), 0) << answer;
    }
}

TEST(WifiStationRecord, RequestNeverCarriesStatus)
{
    NSD_WIFI_STA_MODE_CFG_S rec {};
    rec.on = 1;
    rec.authtype = 2;
    rec.pairwise = 4;
    rec.watchap = 1;
    // Apostrophe and angle brackets must be escaped, since the value stands between single quotes
    // inside a tag.
    std::strcpy(rec.ssid, "Cafe's <Net>");
    std::strcpy(rec.pwd, "abc");
    rec.ipdhcp = 0;
    rec.ip = 0xC0A80814u;
    rec.submask = 0xFFFFFF00u;
    rec.gateway = 0xC0A80801u;
    rec.dnsdhcp = 1;
    rec.dns1 = 0;
    rec.dns2 = 0x08080808u;
    // Set to a non-zero value so that the record has a status that could leak into the request.
    rec.status = 1;
    // The text is compared to the byte, including its form: wifista gets a closing tag of its own,
    // and no newline follows the closing root tag, unlike in the uart, user and video requests.
    EXPECT_EQ(
        Built<CParamWifiSTA>(&rec),
        std::string(kUtf8Head)
            + "<wifista on='1' authtype='2' pairwise='4' watchap='1' "
              "ssid='Cafe&apos;s &lt;Net&gt;' pwd='"
            + Enciphered("abc")
            + "' ipdhcp='0' ip='192.168.8.20' submask='255.255.255.0' gateway='192.168.8.1' dnsdhcp='1' "
              "dns1='0.0.0.0' dns2='8.8.8.8' >\n</wifista>\n</root>");
}

// ---- Access point (kind 38) ----

TEST(WifiAccessPointRecord, ReadAndRequest)
{
    NSD_WIFI_AP_MODE_CFG_S rec = Patterned<NSD_WIFI_AP_MODE_CFG_S>();
    const NSD_WIFI_AP_MODE_CFG_S before = rec;
    // A leading zero selects base 8, so channel 011 is 1*8 + 1 = 9, and the request built from the
    // record writes it back as a plain 9.
    ASSERT_EQ(ParseInto<CParamWifiAP>("<root><wifiap on='1' channel='011' connectnum='3' gateway='10.0.0.1' "
                                      "ssid='Cam-AP' pwd='"
                                          + Enciphered("apkey123") + "'/></root>",
                                      &rec),
              0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.channel, 9); // octal
    EXPECT_EQ(+rec.connectnum, 3);
    EXPECT_EQ(+rec.gateway, 0x0A000001u);
    EXPECT_STREQ(rec.ssid, "Cam-AP");
    EXPECT_STREQ(rec.pwd, "apkey123");
    EXPECT_EQ(std::memcmp(rec.reserved, before.reserved, sizeof(rec.reserved)), 0);

    // The request carries on, channel, gateway, ssid and pwd only.
    EXPECT_EQ(Built<CParamWifiAP>(&rec),
              std::string(kUtf8Head) + "<wifiap on='1' channel='9' gateway='10.0.0.1' ssid='Cam-AP' pwd='"
                  + Enciphered("apkey123") + "' />\n</root>");

    // As with the station, a missing element is no error: both strings are emptied and what lies
    // before ssid keeps its bytes.
    NSD_WIFI_AP_MODE_CFG_S bare = before;
    ASSERT_EQ(ParseInto<CParamWifiAP>("<root/>", &bare), 0);
    EXPECT_STREQ(bare.ssid, "");
    EXPECT_STREQ(bare.pwd, "");
    EXPECT_EQ(std::memcmp(&bare, &before, offsetof(NSD_WIFI_AP_MODE_CFG_S, ssid)), 0);
}

// ---- Client list (kind 191) and site survey (kind 192) ----

TEST(WifiClientList, EntryFollowsItsElementAndHoldsAtMost16)
{
    // The middle client has no mac. It must still take an entry of its own, with a zero mac, or
    // the third client's mac would end up beside the second client's address.
    NSD_WIFI_AP_CONNECT_S rec {};
    ASSERT_EQ(ParseInto<CParamWifiApConnect>("<root><connect ipaddr='10.0.0.2' mac='3c:22:fb:1:2:3'/>"
                                             "<connect ipaddr='10.0.0.3'/>"
                                             "<connect ipaddr='10.0.0.4' mac='3C:22:FB:01:02:05'/></root>",
                                             &rec),
              0);
    EXPECT_EQ(rec.count, 3);
    // Parts of a single digit are accepted, so 3c:22:fb:1:2:3 gives the same bytes as
    // 3C:22:FB:01:02:03.
    const uint8_t first[6] = { 0x3C, 0x22, 0xFB, 0x01, 0x02, 0x03 };
    const uint8_t zero[6] = {};
    const uint8_t third[6] = { 0x3C, 0x22, 0xFB, 0x01, 0x02, 0x05 };
    EXPECT_EQ(std::memcmp(rec.clients[0].mac, first, 6), 0);
    EXPECT_EQ(+rec.clients[1].ipaddr, 0x0A000003u);
    EXPECT_EQ(std::memcmp(rec.clients[1].mac, zero, 6), 0);
    EXPECT_EQ(+rec.clients[2].ipaddr, 0x0A000004u);
    EXPECT_EQ(std::memcmp(rec.clients[2].mac, third, 6), 0);

    // No element, exactly as many as fit, and four too many, which have to be dropped without an
    // error.
    const struct
    {
        int elements;
        int count;
    } sizes[] = { { 0, 0 }, { 16, 16 }, { 20, 16 } };
    for (const auto &s : sizes) {
        // The pattern leaves some old value in count, so an empty answer has to set it to 0
        // explicitly.
        NSD_WIFI_AP_CONNECT_S list = Patterned<NSD_WIFI_AP_CONNECT_S>();
        const NSD_WIFI_AP_CONNECT_S before = list;
        ASSERT_EQ(
            ParseInto<CParamWifiApConnect>(
                "<root>" + Repeat("<connect ipaddr='10.0.0.9' mac='a:b:c:d:e:f'/>", s.elements) + "</root>",
                &list),
            0);
        EXPECT_EQ(list.count, s.count) << s.elements;
        EXPECT_EQ(std::memcmp(list.reserved, before.reserved, sizeof(list.reserved)), 0);
        for (int i = 0; i < NSD_WIFI_AP_CLIENT_MAX; ++i) {
            // 0x0A000009 is 10.0.0.9. Entries from count onwards keep their old bytes, so a reader
            // must go by count and not by what an entry contains.
            EXPECT_EQ(+list.clients[i].ipaddr, i < s.count ? 0x0A000009u : +before.clients[i].ipaddr)
                << s.elements << " elements, entry " << i;
        }
    }
}

TEST(WifiScanResult, ItemsFollowTheirElementsAndHoldAtMost128)
{
    auto rec = std::make_unique<NSD_WIFI_SCAN_AP>();
    // The second item counts in spite of its empty name and unreadable mac, and its strength is
    // still taken: 0x10 is 16.
    ASSERT_EQ(
        ParseInto<CParamWifiScan>("<root><ap ssid='Office' mac='a0:63:91:10:20:31' wpatype='1' cipher='2' "
                                  "channel='11' strength='-70'/>"
                                  "<ap ssid='' mac='a0-63-91-10-20-32' strength='0x10'/></root>",
                                  rec.get()),
        0);
    EXPECT_EQ(rec->count, 2);
    const NSD_WIFI_SCAN_ITEM_S &office = rec->items[0];
    EXPECT_STREQ(office.ssid, "Office");
    const uint8_t mac[6] = { 0xA0, 0x63, 0x91, 0x10, 0x20, 0x31 };
    EXPECT_EQ(std::memcmp(office.mac, mac, 6), 0);
    EXPECT_EQ(+office.wpatype, 1);
    EXPECT_EQ(+office.cipher, 2);
    EXPECT_EQ(+office.channel, 11u);
    // The strength is signed, so the minus sign has to survive the conversion.
    EXPECT_EQ(+office.strength, -70);
    const uint8_t zero[6] = {};
    EXPECT_EQ(std::memcmp(rec->items[1].mac, zero, 6), 0) << "the hyphen form is not read";
    EXPECT_EQ(+rec->items[1].strength, 16);

    // The same three sizes for the survey, whose record ends at 128 items; the last two of 130 are
    // dropped.
    const struct
    {
        int elements;
        int count;
    } sizes[] = { { 0, 0 }, { 128, 128 }, { 130, 128 } };
    for (const auto &s : sizes) {
        auto list = std::make_unique<NSD_WIFI_SCAN_AP>(Patterned<NSD_WIFI_SCAN_AP>());
        const std::string answer = "<root>" + Repeat("<ap ssid='n' channel='1'/>", s.elements) + "</root>";
        ASSERT_EQ(ParseInto<CParamWifiScan>(answer, list.get()), 0);
        EXPECT_EQ(list->count, s.count) << s.elements;
        // Looks at the last filled item, index 127 for both 128 and 130 elements. With no items
        // the index would be -1, hence the condition.
        if (s.count > 0) {
            EXPECT_STREQ(list->items[s.count - 1].ssid, "n");
        }
    }
}

TEST(WifiRecords, ReadOnlyConvertersBuildNothing)
{
    NSD_WIFI_SCAN_AP scan {};
    NSD_WIFI_AP_CONNECT_S clients {};
    std::string xml = "untouched";
    // Building a read-only kind returns 0 and leaves the text alone, so the result code does not
    // tell a caller that there is nothing to send. The session refuses to write these kinds, as
    // the camera test further down checks.
    EXPECT_EQ(CParamWifiScan().Build(&scan, &xml, 0, 0), 0);
    EXPECT_EQ(CParamWifiApConnect().Build(&clients, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "untouched");

    MERZAN::CHXml doc;
    // The document is valid, so the missing record alone is left to make the reads below fail.
    ASSERT_TRUE(doc.Parse("<root/>", 1));
    CParamWifiSTA sta;
    CParamWifiAP ap;
    CParamWifiApConnect connect;
    CParamWifiScan survey;
    // The list type is spelled out because the four addresses have different types, from which a
    // braced list cannot deduce a common one.
    for (NETSDK::CBaseParam *c : std::initializer_list<NETSDK::CBaseParam *> { &sta, &ap, &connect, &survey })
        EXPECT_EQ(c->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(sta.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(ap.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
}

TEST(WifiRecords, SharedPointerMetaTypesAreRegisteredByName)
{
    // Looking up a name does not register it, so both types must already be known at this point,
    // before RegisterMetaType is called below. Qt needs this to copy the arguments of a queued
    // connection. Calling RegisterMetaType again must give the same ids.
    const int apType = QMetaType::type("QSharedPointer<NSD_WIFI_AP_MODE_CFG_S>");
    const int scanType = QMetaType::type("QSharedPointer<NSD_WIFI_SCAN_AP>");
    EXPECT_NE(apType, QMetaType::UnknownType);
    EXPECT_NE(scanType, QMetaType::UnknownType);
    EXPECT_EQ(apType, CParamWifiAP::RegisterMetaType());
    EXPECT_EQ(scanType, CParamWifiScan::RegisterMetaType());

    // A queued signal copies the pointer, not the record.
    auto record = QSharedPointer<NSD_WIFI_SCAN_AP>::create();
    record->count = 5;
    const QVariant carried = QVariant::fromValue(record);
    // The variant has to carry the id found by name, otherwise a receiver that asks for that type
    // would not recognise the value.
    EXPECT_EQ(carried.userType(), scanType);
    EXPECT_EQ(carried.value<QSharedPointer<NSD_WIFI_SCAN_AP>>().data(), record.data());
}

// ---- Round trips with the simulated camera ----

namespace {

class WifiCamera : public ParamCamera
{
protected:
    WifiCamera()
        : ParamCamera(119)
    {
    }

    void Configure(SimCameraConfig &config) override
    {
        // Swaps the client list answer for a single test, picked by the name of the running one.
        // The text must match the TEST_F name further down; if they differ, the camera answers
        // with its own list, which has two clients.
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
            == "TwentyClientsFill16")
            config.fixtureBodies.insert(
                QStringLiteral("/cgi/network.cgi?get=wifi_apconnect"),
                QByteArray::fromStdString(
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                    + Repeat("<connect ipaddr=\"192.168.10.7\" mac=\"3c:22:fb:0:0:7\" />\n", 20)
                    + "</root>\n"));
    }
};

} // namespace

TEST_F(WifiCamera, StationRoundTripsItsPassword)
{
    NSD_WIFI_STA_MODE_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFISTA, &rec, 0, 0), 0);
    EXPECT_STREQ(rec.ssid, "HomeNet");
    EXPECT_STREQ(rec.pwd, "HomeNet2024");
    EXPECT_EQ(+rec.status, 1);

    std::strcpy(rec.ssid, "Shop");
    // The old password is longer than the new one: strcpy alone would leave "et2024" from
    // "HomeNet2024" in the field behind the new terminator.
    std::memset(rec.pwd, 0, sizeof(rec.pwd));
    std::strcpy(rec.pwd, "p@ss");
    rec.ipdhcp = 0;
    rec.ip = 0xC0A80814u;
    // The camera reported 1. As the request carries no status, this 0 must not reach it, and the
    // read further down has to give 1 again.
    rec.status = 0;
    ASSERT_EQ(session->SetParam(NSD_PARAM_WIFISTA, &rec, 0, 0), 0);
    const QByteArray written = LastWritten();
    EXPECT_FALSE(written.contains("status")) << written.constData();
    EXPECT_FALSE(written.contains("p@ss")) << "the password travels enciphered";
    EXPECT_TRUE(written.endsWith("</wifista>\n</root>"));

    NSD_WIFI_STA_MODE_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFISTA, &back, 0, 0), 0);
    EXPECT_STREQ(back.ssid, "Shop");
    EXPECT_STREQ(back.pwd, "p@ss");
    EXPECT_EQ(+back.ip, 0xC0A80814u);
    EXPECT_EQ(+back.status, 1) << "the camera's own state";
}

TEST_F(WifiCamera, AccessPointRoundTrips)
{
    NSD_WIFI_AP_MODE_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFIAP, &rec, 0, 0), 0);
    EXPECT_STREQ(rec.pwd, "camera-ap-01");
    EXPECT_EQ(+rec.connectnum, 2);

    rec.channel = 11;
    // The angle brackets have to be escaped on the way out and restored when the record is read
    // back.
    std::strcpy(rec.ssid, "Cam <AP>");
    std::strcpy(rec.pwd, "new-key-99");
    // The number of connected clients is left out of the request, so this 9 stays local and the
    // camera goes on reporting its own 2.
    rec.connectnum = 9;
    ASSERT_EQ(session->SetParam(NSD_PARAM_WIFIAP, &rec, 0, 0), 0);
    EXPECT_FALSE(LastWritten().contains("connectnum"));

    NSD_WIFI_AP_MODE_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFIAP, &back, 0, 0), 0);
    EXPECT_EQ(+back.channel, 11);
    EXPECT_STREQ(back.ssid, "Cam <AP>");
    EXPECT_STREQ(back.pwd, "new-key-99");
    EXPECT_EQ(+back.connectnum, 2);
}

TEST_F(WifiCamera, ClientsAndSurveyAreReadOnly)
{
    NSD_WIFI_AP_CONNECT_S clients {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFI_APCONNECT, &clients, 0, 0), 0);
    EXPECT_EQ(clients.count, 2);
    // 0xC0A80A65 is 192.168.10.101.
    EXPECT_EQ(+clients.clients[1].ipaddr, 0xC0A80A65u);

    auto scan = QSharedPointer<NSD_WIFI_SCAN_AP>::create();
    // The session gets the bare pointer while the shared pointer keeps ownership, so scan has to
    // outlive the call.
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFI_SCAN, scan.data(), 0, 0), 0);
    ASSERT_EQ(scan->count, 3);
    EXPECT_STREQ(scan->items[1].ssid, "Office & Lab");
    EXPECT_EQ(+scan->items[1].strength, -70);
    EXPECT_EQ(+scan->items[1].channel, 11u);

    // Emptied after the reads, so that whatever is logged from here on comes from the two writes.
    // An empty log then shows that they are refused before anything is sent.
    camera->log().clear();
    EXPECT_EQ(session->SetParam(NSD_PARAM_WIFI_SCAN, scan.data(), 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->SetParam(NSD_PARAM_WIFI_APCONNECT, &clients, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(WifiCamera, TwentyClientsFill16)
{
    NSD_WIFI_AP_CONNECT_S clients {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WIFI_APCONNECT, &clients, 0, 0), 0);
    EXPECT_EQ(clients.count, 16);
    EXPECT_EQ(+clients.clients[15].ipaddr, 0xC0A80A07u);
}
