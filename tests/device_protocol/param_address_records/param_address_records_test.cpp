/*
 * Converts the Ethernet address, OEM MAC and port records between camera XML and fixed-layout
 * structs and checks both directions. The first tests feed hand-written answers to Parse or
 * compare the exact text from Build. The last three go through a session with a simulated camera:
 * a record is read, changed and written, and the address and port records are then read again.
 * Several records start from a known byte pattern, because a missing number must leave its field
 * alone and a zeroed record could not show that.
 */
#include "core_base/iputil.h"
#include "device_protocol/parameth.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramoemeth.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CParamEth;
using NETSDK::CParamNet;
using NETSDK::CParamOemEth;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;

namespace {

// Wraps the attributes in an answer with code 0 and one dns child inside eth. The dns element is
// present even when no dns attributes are given, so such a case still meets an empty dns child.
std::string EthAnswer(const std::string &ethAttributes, const std::string &dnsAttributes = "")
{
    return "<root><code>0</code><eth " + ethAttributes + "><dns " + dnsAttributes + "/></eth></root>";
}

} // namespace

// ---- IP address (kind 27) ----

TEST(AddressRecord, FixtureFillsEveryField)
{
    NSD_ETH_CFG_S rec {};
    ASSERT_EQ(ParseInto<CParamEth>(EthAnswer("ondhcp='1' ip='192.168.1.10' submask='255.255.255.0' "
                                             "gateway='192.168.1.1' ip6='fe80::1' submask6='64' "
                                             "gateway6='fe80::fffe' hostname='lobby-cam' dhcp_mode='1' "
                                             "dhcp_fixed_time='24'",
                                             "ondhcp='1' dns1='8.8.8.8' dns2='1.1.1.1'"),
                                   &rec),
              0);
    EXPECT_EQ(+rec.ondhcp, 1);
    EXPECT_EQ(+rec.ip, 0xC0A8010Au); // 192, 168, 1, 10 most significant first
    EXPECT_EQ(+rec.submask, 0xFFFFFF00u);
    EXPECT_EQ(+rec.gateway, 0xC0A80101u);
    EXPECT_STREQ(rec.ip6, "fe80::1");
    EXPECT_STREQ(rec.submask6, "64");
    EXPECT_STREQ(rec.gateway6, "fe80::fffe");
    EXPECT_STREQ(rec.hostname, "lobby-cam");
    EXPECT_EQ(+rec.dhcp_mode, 1);
    EXPECT_EQ(+rec.dhcp_fixed_time, 24);
    EXPECT_EQ(+rec.dns_ondhcp, 1);
    EXPECT_EQ(+rec.dns1, 0x08080808u);
    EXPECT_EQ(+rec.dns2, 0x01010101u);
    // The DHCP switch sits where the pages read it.
    EXPECT_EQ(reinterpret_cast<const unsigned char *>(&rec)[18], 1);
}

// The record starts filled with 0x11, so an expected 0x11111111, 0x1111 or 0x11 means that the
// field was not touched.
TEST(AddressRecord, ValueConversions)
{
    // The bases show in the first two rows: 012 is octal 10 for ondhcp but decimal 12 for
    // dhcp_mode, and 0x10 is 16 for ondhcp but stops at the x and gives 0 in the decimal fields.
    // 70000 is cut to 16 bits: 70000 - 65536 = 4464. A short address puts its last number in the
    // low bytes, so 10.1 means 10.0.0.1. An empty address is skipped, not read as a bad one.
    const struct
    {
        const char *eth;
        uint32_t ip;
        uint8_t ondhcp;
        uint8_t dhcpMode;
        uint16_t fixedTime;
    } cases[] = {
        // ondhcp reads with base 0, dhcp_mode and dhcp_fixed_time with base 10.
        { "ondhcp='012' dhcp_mode='012' dhcp_fixed_time='012'", 0x11111111u, 10, 12, 12 },
        { "ondhcp='0x10' dhcp_mode='0x10' dhcp_fixed_time='0x10'", 0x11111111u, 16, 0, 0 },
        { "dhcp_fixed_time='70000'", 0x11111111u, 0x11, 0x11, 4464 },
        // Addresses by the classic rules; a text that is no address is 255.255.255.255.
        { "ip='abc'", 0xFFFFFFFFu, 0x11, 0x11, 0x1111 },
        { "ip='10.1'", 0x0A000001u, 0x11, 0x11, 0x1111 },
        { "ip='0x7f.1'", 0x7F000001u, 0x11, 0x11, 0x1111 },
        { "ip=''", 0x11111111u, 0x11, 0x11, 0x1111 },
    };
    for (const auto &c : cases) {
        NSD_ETH_CFG_S rec;
        std::memset(&rec, 0x11, sizeof(rec));
        ASSERT_EQ(ParseInto<CParamEth>(EthAnswer(c.eth), &rec), 0);
        EXPECT_EQ(+rec.ip, c.ip) << c.eth;
        EXPECT_EQ(+rec.ondhcp, +c.ondhcp) << c.eth;
        EXPECT_EQ(+rec.dhcp_mode, +c.dhcpMode) << c.eth;
        EXPECT_EQ(+rec.dhcp_fixed_time, +c.fixedTime) << c.eth;
    }
}

// Text fields end up empty when their attribute is missing or empty, unlike the numbers, which
// keep their old value.
TEST(AddressRecord, TextsAreReplacedOnEveryReadAndBounded)
{
    NSD_ETH_CFG_S rec = Patterned<NSD_ETH_CFG_S>();
    std::strcpy(rec.hostname, "kept?");
    std::strcpy(rec.ip6, "kept?");
    const NSD_ETH_CFG_S before = rec;
    // Both long values exceed their fields: 40 letters are cut to 31 in hostname and 60 to 47 in
    // gateway6, which leaves the last byte for the terminating zero.
    const std::string longName(40, 'h');
    ASSERT_EQ(
        ParseInto<CParamEth>(
            EthAnswer("ip6='' gateway6='" + std::string(60, 'g') + "' hostname='" + longName + "'"), &rec),
        0);
    EXPECT_EQ(std::string(rec.hostname), std::string(31, 'h'));
    EXPECT_STREQ(rec.ip6, "");
    EXPECT_STREQ(rec.submask6, "") << "missing: emptied";
    EXPECT_EQ(std::string(rec.gateway6), std::string(47, 'g'));
    EXPECT_EQ(std::memcmp(rec.reserved3, before.reserved3, sizeof(rec.reserved3)), 0);

    // No eth element at all: the numbers stay, the four texts are emptied.
    NSD_ETH_CFG_S bare = before;
    ASSERT_EQ(ParseInto<CParamEth>("<root><code>0</code></root>", &bare), 0);
    EXPECT_STREQ(bare.hostname, "");
    EXPECT_STREQ(bare.ip6, "");
    EXPECT_EQ(std::memcmp(&bare, &before, offsetof(NSD_ETH_CFG_S, ip6)), 0);
    EXPECT_EQ(+bare.dhcp_mode, +before.dhcp_mode);
    EXPECT_EQ(+bare.dhcp_fixed_time, +before.dhcp_fixed_time);
}

// The exact text matters here: the attribute order, the blank before the closing brackets of eth
// and dns, and no line feed after the root end tag.
TEST(AddressRecord, RequestWithItsDnsChildAndNoFinalLineFeed)
{
    NSD_ETH_CFG_S rec = Patterned<NSD_ETH_CFG_S>();
    rec.ondhcp = 0;
    rec.ip = 0xC0A8010Au;
    rec.submask = 0xFFFFFF00u;
    rec.gateway = 0xC0A80101u;
    std::strcpy(rec.ip6, "fe80::1");
    std::strcpy(rec.submask6, "64");
    rec.gateway6[0] = 0;
    // The quotes must be escaped because attribute values stand in single quotes; the ampersand
    // and the angle brackets become entities too.
    std::strcpy(rec.hostname, "Gate 'A' & <B>");
    rec.dhcp_mode = 1;
    rec.dhcp_fixed_time = 48;
    rec.dns_ondhcp = 0;
    rec.dns1 = 0x08080808u;
    rec.dns2 = 0;
    EXPECT_EQ(Built<CParamEth>(&rec),
              std::string(kUtf8Head)
                  + "<eth ondhcp='0' ip='192.168.1.10' submask='255.255.255.0' gateway='192.168.1.1' "
                    "ip6='fe80::1' submask6='64' gateway6='' hostname='Gate &apos;A&apos; &amp; &lt;B&gt;' "
                    "dhcp_mode='1' dhcp_fixed_time='48' >\n"
                    "<dns ondhcp='0' dns1='8.8.8.8' dns2='0.0.0.0' />\n"
                    "</eth>\n</root>");

    // A text that fills its field without a zero is written up to the field's end.
    std::memset(rec.hostname, 'n', sizeof(rec.hostname));
    const std::string xml = Built<CParamEth>(&rec);
    // Finding dhcp_mode right after the closing quote shows that exactly 32 letters were written
    // and that the copy did not run on into the next field.
    EXPECT_NE(xml.find("hostname='" + std::string(32, 'n') + "' dhcp_mode="), std::string::npos);
}

// ---- OEM MAC (kind 35) ----

TEST(OemMacRecord, ReadInHyphenFormOnly)
{
    // A text that is not six hyphen-separated hex pairs is no error: Parse still returns 0 and the
    // old bytes stay, so the rows marked false expect 0xEE throughout.
    const struct
    {
        const char *mac;
        bool read;
    } cases[] = {
        { "00-1a-2B-3c-4D-5e", true },  { "00:1a:2b:3c:4d:5e", false },
        { "00-1a-2b-3c-4d", false },    { "", false },
        { "zz-1a-2b-3c-4d-5e", false },
    };
    for (const auto &c : cases) {
        NSD_OEM_ETH_CFG_S rec;
        std::memset(&rec, 0xEE, sizeof(rec));
        ASSERT_EQ(ParseInto<CParamOemEth>(std::string("<root><oemeth mac='") + c.mac + "'/></root>", &rec),
                  0);
        const uint8_t expected[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
        const uint8_t untouched[6] = { 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE };
        EXPECT_EQ(std::memcmp(rec.mac, c.read ? expected : untouched, 6), 0) << c.mac;
        EXPECT_EQ(+rec.reserved[0], 0xEE);
    }
}

// The written form differs from the form that is read, so giving this text back to Parse would
// leave the MAC unchanged.
TEST(OemMacRecord, WrittenInColonFormWithoutFinalLineFeed)
{
    NSD_OEM_ETH_CFG_S rec {};
    const uint8_t mac[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    std::memcpy(rec.mac, mac, 6);
    EXPECT_EQ(Built<CParamOemEth>(&rec),
              std::string(kUtf8Head) + "<oemeth mac='00:1A:2B:3C:4D:5E' >\n</oemeth>\n</root>");
}

TEST(AddressRecords, SharedConverterRules)
{
    paramtest::ExpectSharedRules({
        paramtest::Case<CParamOemEth, NSD_OEM_ETH_CFG_S>("OEM MAC"),
        paramtest::Case<CParamNet, NSD_NET_CFG_S>("ports"),
    });
    // The address record empties its texts on every read, so only the null record is shared.
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse("<root/>", 1));
    std::string xml;
    EXPECT_EQ(CParamEth().Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(CParamEth().Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
}

// ---- Ports (kind 25): signed decimal forms ----

TEST(PortRecord, SignedDecimalValues)
{
    // Base 10 makes 010 read as ten and 0x10 stop at the x with 0; a leading blank is skipped. -1
    // becomes all ones in either width, and 70000, which is 0x11170, keeps 0x1170 = 4464 in 16
    // bits and 0x70 in 8 bits.
    const struct
    {
        const char *text;
        uint16_t port; // multicast port, 16 bits
        uint8_t brokenDetect; // 8 bits
    } cases[] = {
        { "0x10", 0, 0 },       { "010", 10, 10 },       { " 12", 12, 12 },
        { "-1", 0xFFFF, 0xFF }, { "70000", 4464, 0x70 },
    };
    for (const auto &c : cases) {
        NSD_NET_CFG_S rec {};
        const std::string t = c.text;
        ASSERT_EQ(ParseInto<CParamNet>("<root><net broken_detect='" + t + "' multicast_ttl='" + t
                                           + "'><multicast port='" + t + "'/><port listen='" + t
                                           + "'/></net></root>",
                                       &rec),
                  0);
        EXPECT_EQ(+rec.port, +c.port) << c.text;
        EXPECT_EQ(+rec.multicast_ttl, +c.port) << c.text;
        EXPECT_EQ(+rec.broken_detect, +c.brokenDetect) << c.text;
    }
}

// ---- Round trips with the simulated camera ----

namespace {

// Adds nothing to ParamCamera but the constructor argument; the session, the camera and the
// request log come from that base. The protected constructor leaves creation to the classes that
// TEST_F derives.
class AddressCamera : public ParamCamera
{
protected:
    AddressCamera()
        : ParamCamera(118)
    {
    }
};

} // namespace

TEST_F(AddressCamera, AddressRecordRoundTrips)
{
    NSD_ETH_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ETH, &rec, 0, 0), 0);
    EXPECT_EQ(QString::fromStdString(MERZAN::HostOrderToIp(rec.ip)), camera->ip());
    EXPECT_STREQ(rec.submask6, "64");
    EXPECT_EQ(QString::fromUtf8(rec.hostname), camera->config().name);

    rec.ondhcp = 0;
    rec.dhcp_fixed_time = 12;
    rec.dns2 = 0x01010101u;
    std::strcpy(rec.hostname, "yard & gate");
    ASSERT_EQ(session->SetParam(NSD_PARAM_ETH, &rec, 0, 0), 0);
    // The session must send just what the converter builds on its own from the same record.
    EXPECT_EQ(LastWritten(), QByteArray::fromStdString(Built<CParamEth>(&rec)));
    EXPECT_TRUE(LastWritten().endsWith("</eth>\n</root>"));

    NSD_ETH_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ETH, &back, 0, 0), 0);
    // The comparison also covers the bytes behind the zero of a text, so it holds only while
    // nothing of the previous hostname remains after the new one.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);
}

TEST_F(AddressCamera, OemMacIsReadHyphenatedAndWrittenWithColons)
{
    NSD_OEM_ETH_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_OEM_ETH, &rec, 0, 0), 0);
    // The camera answers its own MAC, hyphenated.
    const QByteArray own = QByteArray::fromHex(camera->config().mac.toLatin1().replace(':', ""));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(rec.mac), 6).toHex(), own.toHex());

    // Only the last byte changes, so the other five in the request must be the ones read before,
    // which shows that the hyphenated answer was parsed.
    rec.mac[5] = 0xA7;
    ASSERT_EQ(session->SetParam(NSD_PARAM_OEM_ETH, &rec, 0, 0), 0);
    ASSERT_EQ(Requests().size(), 2);
    EXPECT_EQ(Requests().last().key, "/cgi/network.cgi?set=oem_eth");
    EXPECT_TRUE(LastWritten().contains("<oemeth mac='00:1A:2B:00:00:A7' >")) << LastWritten().constData();
}

TEST_F(AddressCamera, PortRecordRoundTripsItsFiveValues)
{
    NSD_NET_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_NET, &rec, 0, 0), 0);
    EXPECT_EQ(+rec.http, camera->httpPort());
    EXPECT_EQ(+rec.port, 5000);

    rec.listen = 30005;
    rec.https = 8443;
    rec.multicast_ttl = 32;
    rec.port = 6000; // never sent
    ASSERT_EQ(session->SetParam(NSD_PARAM_NET, &rec, 0, 0), 0);
    // Unlike the address and MAC requests, this one has a line feed after the root end tag.
    EXPECT_TRUE(LastWritten().endsWith("</net>\n</root>\n"));

    NSD_NET_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_NET, &back, 0, 0), 0);
    EXPECT_EQ(+back.listen, 30005);
    EXPECT_EQ(+back.https, 8443);
    EXPECT_EQ(+back.multicast_ttl, 32);
    EXPECT_EQ(+back.http, camera->httpPort());
    EXPECT_EQ(+back.port, 5000);
}
