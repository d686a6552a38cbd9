/*
 * Checks BuildBroadcastDatagram byte by byte. The expected layout is a 28-byte header, an 80-byte
 * body head and then the XML, clear or enciphered. The tests read the numbers back with GetBig32
 * and decipher the key fields with the helper's own RC4 instead of the production code. The two
 * numbers passed in are fixed, which makes the output repeatable and lets whole datagrams be
 * compared.
 */
#include "device_protocol/netsdk_def.h"
#include "device_protocol/searchframe.h"
#include "framehelpers.h"

#include <gtest/gtest.h>

using namespace NETSDK;
using framehelpers::GetBig32;
using framehelpers::Rc4Text;

namespace {

const char kRebootXml[]
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<reboot mac='AA:BB:CC:DD:EE:FF'/>\n"
      "</root>\n";

TEST(BroadcastDatagram, HeaderAndBodyTable)
{
    struct Case
    {
        const char *mac;
        int command;
        bool encrypt;
        uint8_t macTail[3];
        uint32_t bodyCommand;
    };
    // The header takes the last three octets of a colon-separated MAC: "e" is read as 0x0E, and
    // "1ff" keeps its low byte 0xFF. With dashes or too few octets, all three bytes are zero.
    // Commands 25, 26, 27 and 32 are written to the body as given, while 24, 28, 31 and 99 become
    // 0.
    const std::vector<Case> table = {
        { "AA:BB:CC:DD:EE:FF", 26, false, { 0xDD, 0xEE, 0xFF }, 26 },
        { "AA:BB:CC:DD:EE:FF", 26, true, { 0xDD, 0xEE, 0xFF }, 26 },
        { "aa:bb:cc:0d:e:1ff", 25, true, { 0x0D, 0x0E, 0xFF }, 25 },
        { "AA-BB-CC-DD-EE-FF", 27, false, { 0, 0, 0 }, 27 },
        { "AA:BB:CC", 32, false, { 0, 0, 0 }, 32 },
        { "", 32, true, { 0, 0, 0 }, 32 },
        { "00:11:22:33:44:55", 24, false, { 0x33, 0x44, 0x55 }, 0 },
        { "00:11:22:33:44:55", 28, false, { 0x33, 0x44, 0x55 }, 0 },
        { "00:11:22:33:44:55", 31, false, { 0x33, 0x44, 0x55 }, 0 },
        { "00:11:22:33:44:55", 99, false, { 0x33, 0x44, 0x55 }, 0 },
    };
    const std::string xml = kRebootXml;
    for (const Case &c : table) {
        SCOPED_TRACE(std::string(c.mac) + " command " + std::to_string(c.command)
                     + (c.encrypt ? " rc4" : " clear"));
        std::vector<uint8_t> d;
        ASSERT_EQ(BuildBroadcastDatagram(xml.c_str(), c.command, c.mac, c.encrypt, 0x1f2e, 0x0042, &d), 0);
        ASSERT_EQ(d.size(), 108 + xml.size());
        EXPECT_EQ(d[0], 0xFE);
        EXPECT_EQ(d[1], 0x51);
        EXPECT_EQ(d[12], c.encrypt ? 3 : 2);
        EXPECT_EQ(d[13], c.macTail[0]);
        EXPECT_EQ(d[14], c.macTail[1]);
        EXPECT_EQ(d[15], c.macTail[2]);
        // This length counts what follows the 28-byte header, so it is 28 less than the datagram
        // size.
        EXPECT_EQ(GetBig32(d, 24), 80 + xml.size());
        EXPECT_EQ(GetBig32(d, 28), 0x11332244u);
        EXPECT_EQ(GetBig32(d, 32), c.bodyCommand);
        EXPECT_EQ(d[36], 1);
        // The number is sent as four lower-case hex digits with leading zeros, so 0x0042 becomes
        // "0042" before it is enciphered.
        EXPECT_EQ(Rc4Text(NSD_CHECK_KEY, &d[37], 4), "0042");
        EXPECT_EQ(d[100], 1);
        EXPECT_EQ(d[101], 0);
        EXPECT_EQ(d[102], c.encrypt ? 4 : 0);
        EXPECT_EQ(GetBig32(d, 104), xml.size());
        // Everything else in header and body is zero.
        for (size_t i = 2; i < 108; ++i) {
            // The ranges 24 to 40 and 68 to 71 include the two enciphered four-byte fields, at 37
            // and 68, whose raw bytes are not predicted here.
            const bool set = i == 12 || (i >= 13 && i <= 15) || (i >= 24 && i <= 40) || (i >= 68 && i <= 71)
                || i == 100 || i == 102 || i >= 104;
            if (!set) {
                EXPECT_EQ(d[i], 0) << "byte " << i;
            }
        }
        // The session key is sent enciphered in either mode; it deciphers the XML in mode 3.
        const std::string sessionKey = Rc4Text("lq_finder_tok", &d[68], 4);
        EXPECT_EQ(sessionKey, "1f2e");
        const std::string payload(d.begin() + 108, d.end());
        EXPECT_EQ(c.encrypt ? Rc4Text(sessionKey, &d[108], xml.size()) : payload, xml);
    }
}

TEST(BroadcastDatagram, LengthFollowsTheXml)
{
    // 65399 + 108 = 65507 bytes is the largest payload a UDP datagram can carry over IPv4, so
    // 65400 bytes of XML must be refused.
    for (size_t length : { size_t(1), size_t(120), size_t(1500), size_t(65399) }) {
        const std::string xml(length, 'x');
        std::vector<uint8_t> d;
        ASSERT_EQ(BuildBroadcastDatagram(xml.c_str(), 26, "AA:BB:CC:DD:EE:FF", false, 1, 2, &d), 0);
        EXPECT_EQ(d.size(), length + 108);
        EXPECT_EQ(GetBig32(d, 24), length + 80);
        EXPECT_EQ(GetBig32(d, 104), length);
    }
    std::vector<uint8_t> d;
    const std::string tooLong(65400, 'x');
    EXPECT_EQ(BuildBroadcastDatagram(tooLong.c_str(), 26, "AA:BB:CC:DD:EE:FF", false, 1, 2, &d),
              NETSDK_ERR_FAILED);
}

TEST(BroadcastDatagram, BadArgumentsAreRefused)
{
    std::vector<uint8_t> d;
    EXPECT_EQ(BuildBroadcastDatagram(nullptr, 26, "AA:BB:CC:DD:EE:FF", false, 1, 2, &d), NETSDK_ERR_FAILED);
    EXPECT_EQ(BuildBroadcastDatagram("", 26, "AA:BB:CC:DD:EE:FF", false, 1, 2, &d), NETSDK_ERR_FAILED);
    EXPECT_EQ(BuildBroadcastDatagram("<root/>", 26, nullptr, false, 1, 2, &d), NETSDK_ERR_FAILED);
    // A refused call leaves the output vector untouched.
    EXPECT_TRUE(d.empty());
}

TEST(BroadcastDatagram, SameTailNamesBothCameras)
{
    std::vector<uint8_t> a, b;
    // The header holds only DD:EE:FF of either address, so with the same XML and numbers the
    // datagrams are identical. Cameras that share a tail can be told apart only by the MAC inside
    // the XML.
    ASSERT_EQ(BuildBroadcastDatagram(kRebootXml, 26, "00:00:00:DD:EE:FF", false, 7, 7, &a), 0);
    ASSERT_EQ(BuildBroadcastDatagram(kRebootXml, 26, "11:22:33:DD:EE:FF", false, 7, 7, &b), 0);
    EXPECT_EQ(a, b);
}

} // namespace
