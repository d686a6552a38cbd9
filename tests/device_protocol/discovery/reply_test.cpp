/*
 * Feeds DecodeSearchReply with datagrams from the Reply builder and checks the return code and the
 * DeviceSearchRecord it fills. The tests follow the decoder's path: first the frame's fields and
 * lengths, then the session key, and then the XML attributes and how each is converted and stored.
 * A malformed frame gives NETSDK_ERR_BAD_PACKET, while a sound frame whose XML cannot be read
 * gives NETSDK_ERR_FAILED. Several tests fill the record with 0x5A beforehand, so that bytes the
 * decoder did not write would show.
 */
#include "device_protocol/netsdk_def.h"
#include "device_protocol/searchframe.h"
#include "framehelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace NETSDK;
using framehelpers::Reply;

namespace {

const std::string kFullXml
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<DeviceSearchReply DeviceId=\"QV0001\" DeviceName=\"Gate camera\" SN=\"SN123456\""
      " SoftwareVer=\"V1.0.3.24-build:20250422080009\" MachineType=\"IPC-B2\""
      " HttpPort=\"8080\" DeviceType=\"3\" Port=\"60000\" UpdatePort=\"60001\""
      " DeviceIp=\"10.77.0.2\" Gateway=\"10.77.0.254\" Submask=\"255.255.255.0\""
      " DNS1=\"8.8.8.8\" DNS2=\"8.8.4.4\" DHCP1=\"1\" DHCP2=\"0\""
      " MacAddress=\"aa:bb:cc:dd:ee:0f\" OriginMacAddress=\"00:11:22:33:44:55\""
      " FactoryFlag=\"2\" AllSubNetOnvif=\"1\" MachineInfo=\"Bullet 4MP\""
      " RunningTime=\"3600\" AFVer=\"AF-2.1\" ExternalType=\"70000\" PtzTypeName=\"PTZ-X\""
      " FaceType=\"5\" ChannelNum=\"2\" InnerVideoIn=\"1\" IsStitchMode=\"1\" Nic=\"1\"/>";

// The value goes in without escaping, so a test can pass entities such as "&amp;" or invalid bytes
// straight to the parser. It must not contain a double quote.
std::string WithAttribute(const std::string &name, const std::string &value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R " + name + "=\"" + value + "\"/>";
}

int Decode(const std::vector<uint8_t> &d, DeviceSearchRecord *record)
{
    return DecodeSearchReply(d.data(), int(d.size()), record);
}

TEST(DiscoveryReplyParse, FrameChecks)
{
    // "change" edits the reply before it is serialised, so lengths left at -1 still match the XML.
    // "cut" edits the finished bytes, so the length fields keep announcing the original size.
    // Either may be null.
    struct Case
    {
        const char *what;
        std::function<void(Reply &)> change;
        std::function<void(std::vector<uint8_t> &)> cut;
        int expected;
    };
    // The header length must be 80 plus the XML size, so a value that also counts the 28 header
    // bytes is refused. The magic 0x44223311 is the right one with its bytes reversed. An XML
    // length 3 too small passes the frame checks but drops the closing "/> from the text, which
    // then fails to parse.
    const std::vector<Case> table = {
        { "valid clear answer", nullptr, nullptr, 0 },
        { "valid enciphered answer", [](Reply &r) { r.mode = 3; }, nullptr, 0 },
        { "28 bytes", nullptr, [](std::vector<uint8_t> &d) { d.resize(28); }, NETSDK_ERR_BAD_PACKET },
        { "no bytes", nullptr, [](std::vector<uint8_t> &d) { d.clear(); }, NETSDK_ERR_BAD_PACKET },
        { "mode 1", [](Reply &r) { r.mode = 1; }, nullptr, NETSDK_ERR_BAD_PACKET },
        { "mode 4", [](Reply &r) { r.mode = 4; }, nullptr, NETSDK_ERR_BAD_PACKET },
        { "command 24", [](Reply &r) { r.command = 24; }, nullptr, NETSDK_ERR_BAD_PACKET },
        { "magic in the wrong order", [](Reply &r) { r.magic = 0x44223311; }, nullptr,
          NETSDK_ERR_BAD_PACKET },
        { "XML length 0", [](Reply &r) { r.xmlLengthField = 0; }, nullptr, NETSDK_ERR_BAD_PACKET },
        { "XML length one more than received",
          [](Reply &r) { r.xmlLengthField = int64_t(kFullXml.size()) + 1; }, nullptr, NETSDK_ERR_BAD_PACKET },
        { "XML length far beyond the datagram", [](Reply &r) { r.xmlLengthField = 0xFFFFFFF0; }, nullptr,
          NETSDK_ERR_BAD_PACKET },
        { "header length equal to the datagram",
          [](Reply &r) { r.headerLengthField = int64_t(108 + kFullXml.size()); }, nullptr,
          NETSDK_ERR_BAD_PACKET },
        { "frame cut inside the body", nullptr, [](std::vector<uint8_t> &d) { d.resize(60); },
          NETSDK_ERR_BAD_PACKET },
        { "XML cut short in transit", nullptr, [](std::vector<uint8_t> &d) { d.resize(d.size() - 5); },
          NETSDK_ERR_BAD_PACKET },
        { "XML length shorter than sent: read only that much",
          [](Reply &r) { r.xmlLengthField = int64_t(kFullXml.size()) - 3; }, nullptr, NETSDK_ERR_FAILED },
        { "not XML", [](Reply &r) { r.xml = "camera says hello"; }, nullptr, NETSDK_ERR_FAILED },
    };
    for (const Case &c : table) {
        Reply reply;
        reply.xml = kFullXml;
        if (c.change)
            c.change(reply);
        std::vector<uint8_t> d = reply.Bytes();
        if (c.cut)
            c.cut(d);
        DeviceSearchRecord record;
        // With the record pre-filled, the address check on success passes only if the decoder
        // wrote the text and its terminator.
        std::memset(&record, 0x5A, sizeof(record));
        EXPECT_EQ(Decode(d, &record), c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_STREQ(record.ip, "10.77.0.2") << c.what;
        }
    }
}

TEST(DiscoveryReplyParse, EncipheredAnswerKeyLengths)
{
    struct Case
    {
        int8_t keyLength;
        std::string sessionKey; // as the camera enciphered the XML
        bool readable;
    };
    // Values outside 1..16 mean a 4-byte key; 16 means all sixteen bytes.
    const std::vector<Case> table = {
        { 0, "k3y9", true },
        { 4, "k3y9", true },
        { 17, "k3y9", true },
        { -1, "k3y9", true },
        { 16, "0123456789abcdef", true },
        { 2, "k3", true },
        { 4, std::string("\0abc", 4), false }, // empty key text
    };
    for (const Case &c : table) {
        Reply reply;
        reply.mode = 3;
        reply.keyLength = c.keyLength;
        reply.sessionKey = c.sessionKey;
        reply.xml = kFullXml;
        DeviceSearchRecord record;
        // The cast makes a failure print the key length as a number, since an int8_t would be
        // streamed as a character.
        EXPECT_EQ(Decode(reply.Bytes(), &record), c.readable ? 0 : NETSDK_ERR_FAILED) << int(c.keyLength);
        if (c.readable) {
            EXPECT_STREQ(record.id, "QV0001") << int(c.keyLength);
        }
    }
}

TEST(DiscoveryReplyParse, RecordFieldsAtTheirOffsets)
{
    Reply reply;
    reply.xml = kFullXml;
    DeviceSearchRecord r;
    ASSERT_EQ(Decode(reply.Bytes(), &r), 0);
    // Some fields are read by name and others at fixed byte offsets, so a change in the record's
    // layout fails here even if the names still compile.
    const auto *raw = reinterpret_cast<const uint8_t *>(&r);

    EXPECT_STREQ(&reinterpret_cast<const char *>(raw)[0], "QV0001");
    EXPECT_STREQ(r.name, "Gate camera");
    EXPECT_STREQ(r.sn, "SN123456");
    EXPECT_STREQ(r.softwareVer, "V1.0.3.24-build:20250422080009");
    EXPECT_STREQ(r.machineType, "IPC-B2");
    EXPECT_EQ(r.httpPort, 8080);
    EXPECT_EQ(r.deviceType, 3);
    EXPECT_EQ(r.port, 60000);
    EXPECT_EQ(r.updatePort, 60001);
    EXPECT_STREQ(reinterpret_cast<const char *>(raw + 188), "10.77.0.2");
    EXPECT_STREQ(r.gateway, "10.77.0.254");
    EXPECT_STREQ(r.mask, "255.255.255.0");
    EXPECT_STREQ(r.dns1, "8.8.8.8");
    EXPECT_STREQ(r.dns2, "8.8.4.4");
    // 268 and 269 hold DHCP1 and DHCP2. The XML gives them different values, so a swap would be
    // noticed.
    EXPECT_EQ(raw[268], 1);
    EXPECT_EQ(raw[269], 0);
    const uint8_t mac[6] = { 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x0F };
    const uint8_t origin[6] = { 0x00, 0x11, 0x22, 0x33, 0x44, 0x55 };
    // Both MAC addresses are stored as six raw bytes, not as text, one directly after the other.
    EXPECT_EQ(std::memcmp(raw + 270, mac, 6), 0);
    EXPECT_EQ(std::memcmp(raw + 276, origin, 6), 0);
    EXPECT_EQ(raw[282], 2);
    EXPECT_EQ(raw[283], 1);
    EXPECT_STREQ(r.machineInfo, "Bullet 4MP");
    EXPECT_EQ(r.runningTime, 3600u);
    EXPECT_STREQ(r.afVer, "AF-2.1");
    EXPECT_EQ(r.externalType, 70000u);
    EXPECT_STREQ(r.ptzTypeName, "PTZ-X");
    EXPECT_EQ(r.faceType, 5);
    // Four single-byte fields in a row: ChannelNum, InnerVideoIn, IsStitchMode and Nic.
    EXPECT_EQ(raw[438], 2);
    EXPECT_EQ(raw[439], 1);
    EXPECT_EQ(raw[440], 1);
    EXPECT_EQ(raw[441], 1);
    // No attribute fills the four bytes before the address at 188 or those from 442 to 703, and
    // the decoder must leave them zero.
    for (size_t i : { 184, 185, 186, 187 })
        EXPECT_EQ(raw[i], 0) << i;
    for (size_t i = 442; i < 704; ++i)
        ASSERT_EQ(raw[i], 0) << i;
}

TEST(DiscoveryReplyParse, AttributeConversions)
{
    struct Case
    {
        const char *attribute;
        std::string value;
        std::function<void(const DeviceSearchRecord &)> check;
    };
    // In AFVer, each control or non-ASCII character becomes one space, however many bytes it has,
    // while DeviceName keeps its UTF-8. RunningTime accepts hex and octal prefixes, so "010" is 8.
    // HttpPort is decimal and cut to 16 bits: 70000 - 65536 = 4464, -1 gives 65535, and "0x50"
    // stops at the x and gives 0. ChannelNum keeps 8 bits, so 258 becomes 2. Some literals are
    // split because a following letter such as "c" would be taken as part of the hex escape.
    const std::vector<Case> table = {
        { "AFVer",
          "a\tb\xC3\xA9"
          "c",
          [](const DeviceSearchRecord &r) { EXPECT_STREQ(r.afVer, "a b c"); } },
        { "AFVer", "x\xF0\x9F\x98\x80y\x7Fz",
          [](const DeviceSearchRecord &r) { EXPECT_STREQ(r.afVer, "x y z"); } },
        { "AFVer",
          "bad\xFF"
          "byte",
          [](const DeviceSearchRecord &r) { EXPECT_STREQ(r.afVer, "bad byte"); } },
        { "RunningTime", "0x10", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.runningTime, 16u); } },
        { "RunningTime", "010", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.runningTime, 8u); } },
        { "RunningTime", "4294967295",
          [](const DeviceSearchRecord &r) { EXPECT_EQ(r.runningTime, 0xFFFFFFFFu); } },
        { "HttpPort", "70000", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.httpPort, 4464); } },
        { "HttpPort", "-1", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.httpPort, 65535); } },
        { "HttpPort", "0x50", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.httpPort, 0); } },
        { "ChannelNum", "258", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.channelNum, 2); } },
        { "DeviceId", "0123456789ABCDEFGHIJ",
          [](const DeviceSearchRecord &r) {
              // The text is cut to 15 characters plus the terminator, and the empty name shows
              // that the rest did not spill into another field.
              EXPECT_STREQ(r.id, "0123456789ABCDE");
              EXPECT_EQ(r.name[0], 0);
          } },
        { "DeviceIp", "10.77.0.200.extra.text",
          [](const DeviceSearchRecord &r) { EXPECT_STREQ(r.ip, "10.77.0.200.ext"); } },
        { "MacAddress", "aa:bb:cc",
          [](const DeviceSearchRecord &r) {
              // An address with too few octets is dropped as a whole, not stored in part.
              for (uint8_t b : r.mac)
                  EXPECT_EQ(b, 0);
          } },
        { "MacAddress", "AA:BB:CC:DD:EE:1FF",
          [](const DeviceSearchRecord &r) { EXPECT_EQ(r.mac[5], 0xFF); } },
        { "DeviceName", "", [](const DeviceSearchRecord &r) { EXPECT_EQ(r.name[0], 0); } },
        { "DeviceName", "Caf\xC3\xA9 &amp; bar",
          [](const DeviceSearchRecord &r) { EXPECT_STREQ(r.name, "Caf\xC3\xA9 & bar"); } },
    };
    for (const Case &c : table) {
        Reply reply;
        reply.xml = WithAttribute(c.attribute, c.value);
        DeviceSearchRecord record;
        ASSERT_EQ(Decode(reply.Bytes(), &record), 0) << c.attribute << "=" << c.value;
        // The checks run inside lambdas that do not know their row, so the trace names the
        // attribute and value when one fails.
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
        c.check(record);
    }
}

TEST(DiscoveryReplyParse, XmlEndsAtItsFirstZeroByte)
{
    Reply reply;
    // The length 6 keeps the leading zero byte in the string. The frame announces the XML with the
    // junk included, yet the decoder must stop at the zero, or the stray "<" would break the
    // parse.
    reply.xml = WithAttribute("DeviceIp", "10.77.0.3") + std::string("\0<junk", 6);
    DeviceSearchRecord record;
    ASSERT_EQ(Decode(reply.Bytes(), &record), 0);
    EXPECT_STREQ(record.ip, "10.77.0.3");
}

TEST(DiscoveryReplyParse, OnlyTheReceiveBufferCounts)
{
    // 108 + 1940 bytes fill the 2048-byte buffer; anything beyond was never received.
    const std::string head = "<?xml version=\"1.0\"?><R DeviceIp=\"10.77.0.4\" Pad=\"";
    for (size_t xmlSize : { size_t(1940), size_t(1941), size_t(5000) }) {
        Reply reply;
        // The padding is what remains after the head and the three closing characters, which makes
        // the XML exactly xmlSize bytes long.
        reply.xml = head + std::string(xmlSize - head.size() - 3, 'x') + "\"/>";
        ASSERT_EQ(reply.xml.size(), xmlSize);
        DeviceSearchRecord record;
        // 108 + 1940 = 2048 just fits. With 1941 the announced XML is one byte longer than what
        // counts as received, so the frame is refused as if it had been cut.
        const int expected = xmlSize <= 1940 ? 0 : NETSDK_ERR_BAD_PACKET;
        EXPECT_EQ(Decode(reply.Bytes(), &record), expected) << xmlSize;
    }
}

// A root element without attributes is a valid answer that yields an empty record, whereas a
// document with no root element is an error.
TEST(DiscoveryReplyParse, NoRootElementOrNoAttributes)
{
    const std::vector<std::pair<std::string, int>> table = {
        { "<?xml version=\"1.0\"?>", NETSDK_ERR_FAILED },
        { "<!-- only a comment -->", NETSDK_ERR_FAILED },
        { "<R/>", 0 },
    };
    for (const auto &row : table) {
        Reply reply;
        reply.xml = row.first;
        DeviceSearchRecord record;
        std::memset(&record, 0x5A, sizeof(record));
        EXPECT_EQ(Decode(reply.Bytes(), &record), row.second) << row.first;
        const auto *raw = reinterpret_cast<const uint8_t *>(&record);
        // The record must be all zero even when the XML is rejected, which shows that the decoder
        // clears it on that path too and leaves none of the 0x5A filler.
        for (size_t i = 0; i < sizeof(record); ++i)
            ASSERT_EQ(raw[i], 0) << row.first << " byte " << i;
    }
}

} // namespace
