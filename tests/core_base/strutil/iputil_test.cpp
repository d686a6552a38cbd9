// IPv4 checks and conversions, MAC texts.

#include "core_base/iputil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace MERZAN;

namespace {
uint32_t ip(const char *text)
{
    return IpToHostOrder(text);
}
} // namespace

// The text needs four parts divided by single dots, each of digits only and at most 255 in value.
// Leading zeros do not count against a part: 00000000001 passes as 1, while 99999999999 is refused
// for its value.
TEST(IpUtil, ValidIpText)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        { "192.168.1.1", true },        { "010.1.1.1", true },         { "0.0.0.0", true },
        { "255.255.255.255", true },    { "00000000001.2.3.4", true }, { "192.168.1.256", false },
        { "192.168.1", false },         { "1.2.3.4.5", false },        { "1..2.3.4", false },
        { ".1.2.3.4", false },          { "1.2.3.4.", false },         { "1.2.3.a", false },
        { "1.2.3.-4", false },          { " 1.2.3.4", false },         { "", false },
        { "99999999999.1.1.1", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIpFormatText(c.text), c.valid);
    }
    EXPECT_FALSE(IsValidIp(nullptr, nullptr));

    // The pieces replace what the vector held before, so "stale" must be gone afterwards.
    std::vector<std::string> parts = { "stale" };
    EXPECT_TRUE(IsValidIp("10.20.30.40", &parts));
    EXPECT_EQ(parts, (std::vector<std::string> { "10", "20", "30", "40" }));
    EXPECT_TRUE(IsIpFormat(0));
    EXPECT_TRUE(IsIpFormat(0xC0A8010A));
}

TEST(IpUtil, UsableHostAddress)
{
    const struct
    {
        const char *text;
        bool usable;
    } cases[] = {
        { "10.0.0.1", true },         { "240.1.1.1", true },        { "192.168.1.255", true },
        { "127.0.0.1", false },       { "0.1.2.3", false },         { "224.0.0.1", false },
        { "239.255.255.250", false }, { "255.255.255.255", false }, { "0.0.0.0", false },
        { "1.2.3", false },           { "00.1.2.3", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsUsableHostIpText(c.text), c.usable);
    }
    EXPECT_TRUE(IsUsableHostIp(ip("10.0.0.1")));
    EXPECT_FALSE(IsUsableHostIp(ip("127.0.0.1")));
}

TEST(IpUtil, Masks)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        { "128.0.0.0", true },     { "255.255.255.0", true },  { "255.255.255.254", true },
        { "255.255.252.0", true }, { "0.0.0.0", false },       { "255.255.255.255", false },
        { "255.0.255.0", false },  { "255.255.255.1", false }, { "junk", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidMaskText(c.text), c.valid);
        // ip("junk") gives 0xFFFFFFFF, which is no valid mask either, so the text check and the
        // numeric check can share one expected result.
        EXPECT_EQ(IsValidMask(ip(c.text)), c.valid);
    }
    // Prefix 24 gives 0xFFFFFFFF << 8, that is 0xFFFFFF00. The loop starts at 1 because shifting a
    // 32-bit value by 32 is undefined; the two ends, prefixes 0 and 32, stand in the table above
    // as refused.
    for (int prefix = 1; prefix <= 31; ++prefix)
        EXPECT_TRUE(IsValidMask(0xFFFFFFFFu << (32 - prefix))) << prefix;
}

TEST(IpUtil, IpMaskGateway)
{
    const struct
    {
        const char *ip, *mask, *gateway;
        bool valid;
    } cases[] = {
        { "192.168.1.10", "255.255.255.0", "192.168.1.1", true },
        { "192.168.1.10", "255.255.255.0", "192.168.2.1", false },
        { "192.168.1.0", "255.255.255.0", "192.168.1.1", false },
        { "192.168.1.255", "255.255.255.0", "192.168.1.1", false },
        { "192.168.1.10", "255.255.255.0", "192.168.1.10", false },
        { "10.1.2.3", "255.0.0.0", "10.200.0.1", true },
        { "255.255.255.0", "255.255.255.0", "192.168.1.1", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " " + c.mask + " " + c.gateway);
        EXPECT_EQ(IsValidIpMaskGateway(ip(c.ip), ip(c.mask), ip(c.gateway)), c.valid);
        EXPECT_EQ(IsValidIpMaskGatewayText(c.ip, c.mask, c.gateway), c.valid);
    }
}

TEST(IpUtil, MulticastMergeAndConversions)
{
    EXPECT_TRUE(IsMulticastIp(ip("224.0.0.0")));
    EXPECT_TRUE(IsMulticastIp(ip("239.255.255.255")));
    EXPECT_FALSE(IsMulticastIp(ip("223.255.255.255")));
    EXPECT_FALSE(IsMulticastIp(ip("240.0.0.0")));
    EXPECT_TRUE(IsMulticastIpText("239.255.255.239"));

    const uint32_t mask = ip("255.255.255.0");
    EXPECT_EQ(MergeNetHost(ip("192.168.1.5"), mask, ip("10.0.0.7")), ip("192.168.1.7"));
    EXPECT_EQ(MergeNetHost(ip("192.168.1.5"), mask, ip("192.168.1.9")), ip("192.168.1.9"));

    const struct
    {
        const char *text;
        uint32_t value;
    } conversions[] = {
        { "192.168.1.10", 0xC0A8010Au },    { "0.0.0.0", 0u },
        { "255.255.255.255", 0xFFFFFFFFu }, { "not an ip", 0xFFFFFFFFu },
        { "010.0.0.1", 0x08000001u },       { "10.1", 0x0A000001u },
    };
    for (const auto &c : conversions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IpToHostOrder(c.text), c.value);
        EXPECT_EQ(IpToHostOrder(std::string(c.text)), c.value);
    }
    // The cast names the pointer overload, since a std::string cannot be built from null.
    EXPECT_EQ(IpToHostOrder(static_cast<const char *>(nullptr)), 0xFFFFFFFFu);
    EXPECT_EQ(HostOrderToIp(0xC0A80264u), "192.168.2.100");
    EXPECT_EQ(HostOrderToIp(0), "0.0.0.0");
    EXPECT_EQ(SwapBytes32(0x11223344u), 0x44332211u);
}

// Decimal parts whatever their leading zeros; anything IsValidIp refuses leaves out alone.
TEST(IpUtil, DecimalReader)
{
    const struct
    {
        const char *text;
        bool read;
        uint32_t value;
    } cases[] = {
        { "192.168.001.010", true, 0xC0A8010Au },
        { "8.8.8.08", true, 0x08080808u },
        { "0.0.0.0", true, 0u },
        { "255.255.255.255", true, 0xFFFFFFFFu },
        { "256.1.1.1", false, 0 },
        { "10.1", false, 0 },
        { "1.2.3.4 ", false, 0 },
        { "", false, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The starting value is one that no row expects, so a refused text that still wrote to the
        // output would show.
        uint32_t out = 0x12345678u;
        EXPECT_EQ(DecimalIpToHostOrder(c.text, &out), c.read);
        EXPECT_EQ(out, c.read ? c.value : 0x12345678u);
    }
    uint32_t out = 0;
    EXPECT_FALSE(DecimalIpToHostOrder(nullptr, &out));
    EXPECT_FALSE(DecimalIpToHostOrder("1.2.3.4", nullptr));
}

TEST(IpUtil, MacTexts)
{
    // Filler that matches none of the expected addresses, to prove that a refused text leaves all
    // six bytes alone, even when five parts were good as in 12:34:56:78:9a:zz.
    const uint8_t untouched[6] = { 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE };
    const struct
    {
        const char *text;
        // Picks the parser, ParseMacDash when true and ParseMac when false; each takes its own
        // separator only.
        bool dash;
        bool read;
        uint8_t bytes[6];
    } cases[] = {
        { "00:1a:2B:3c:4D:5e", false, true, { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E } },
        { "0A-0B-0C-0D-0E-0F", true, true, { 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F } },
        { "1:2:3:4:5:6z", false, true, { 1, 2, 3, 4, 5, 6 } }, // trailing letter after a digit
        { "1ff:2:3:4:5:6", false, true, { 0xFF, 2, 3, 4, 5, 6 } }, // low byte only
        { "12:34:56", false, false, {} }, // three parts
        { "12:34:56:78:9a:zz", false, false, {} },
        { "12-34-56-78-9a-bc", false, false, {} }, // wrong separator
        { "", false, false, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t out[6];
        memcpy(out, untouched, sizeof(out));
        EXPECT_EQ(c.dash ? ParseMacDash(c.text, out) : ParseMac(c.text, out), c.read);
        EXPECT_EQ(memcmp(out, c.read ? c.bytes : untouched, 6), 0);
    }
    uint8_t out[6];
    EXPECT_FALSE(ParseMac(nullptr, out));

    const uint8_t mac[6] = { 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F };
    // Both writers give two upper-case digits for each byte, so 0x0A keeps its leading zero.
    EXPECT_EQ(FormatMac(mac), "0A:0B:0C:0D:0E:0F");
    EXPECT_EQ(FormatMacDash(mac), "0A-0B-0C-0D-0E-0F");
}
