/*
 * Checks the text layer beneath the parameter converters without a session or camera: how
 * CXmlWriter forms attributes, elements and CDATA, how CBaseParam turns attribute texts into
 * fixed-width fields, and when converters refuse. Written() runs a lambda against a new writer and
 * returns the string, which tests compare byte for byte, parse back with CHXml, or both. The
 * reading tests call static helpers directly. Several fill their fields with a pattern first, so
 * that bytes left alone can be told from bytes written.
 */
#include "device_protocol/baseparam.h"
#include "device_protocol/fieldtext.h"
#include "device_protocol/paramface.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/xmlwriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

using NETSDK::CBaseParam;
using NETSDK::CXmlWriter;
using NETSDK::XmlEncoding;

namespace {

// Binds the writer to a string that already holds text. The exact comparisons below do not expect
// that text, so a writer that appended to it would fail them.
std::string Written(const std::function<void(CXmlWriter &)> &write)
{
    std::string xml = "old content";
    CXmlWriter w(&xml);
    write(w);
    return xml;
}

} // namespace

// ---- Writer ----

struct EscapeCase
{
    const char *text;
    const char *escaped;
};

class XmlEscape : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(XmlEscape, AttributeAndElementTextsAreEscaped)
{
    const EscapeCase &c = GetParam();
    EXPECT_EQ(CXmlWriter::Escape(c.text), c.escaped);
    // Values stand between single quotes, so an apostrophe left as it is would end the attribute
    // early. Element text goes through the same escaping.
    EXPECT_EQ(
        Written([&](CXmlWriter &w) { w.Open("e").Attr("a", c.text).Raw(">").Text(c.text).Raw("</e>"); }),
        std::string("<e a='") + c.escaped + "'>" + c.escaped + "</e>");

    // What is written parses back to the same text.
    const std::string xml = Written([&](CXmlWriter &w) {
        w.BeginRoot().Open("e").Attr("a", c.text).Raw(">").Text(c.text).Raw("</e>\n").EndRoot();
    });
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), 1)) << xml;
    EXPECT_EQ(doc.SelectAttribute("root/e", "a", nullptr, 0), c.text);
}

// Escaping does not look for entities already present: the ampersand of the sixth text is escaped
// again, and parsing gives back the five characters passed in. Bytes above 0x7F pass through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlEscape,
    ::testing::Values(EscapeCase { "plain value 123", "plain value 123" }, EscapeCase { "it's", "it&apos;s" },
                      EscapeCase { "a<b>c", "a&lt;b&gt;c" }, EscapeCase { "x&y", "x&amp;y" },
                      EscapeCase { "say \"hi\"", "say &quot;hi&quot;" }, EscapeCase { "&amp;", "&amp;amp;" },
                      EscapeCase { "caf\xC3\xA9", "caf\xC3\xA9" }));

TEST(XmlWriter, FixedWidthTextStopsAtItsWidth)
{
    // next lies directly behind name, as char arrays need no padding. A read past the four bytes
    // would yield abcdXYZ and fail the comparison.
    struct
    {
        char name[4];
        char next[4];
    } fields;
    std::memcpy(fields.name, "abcd", 4); // no terminating zero in the field
    std::memcpy(fields.next, "XYZ", 4);
    EXPECT_EQ(Written([&](CXmlWriter &w) { w.Attr("n", fields.name, sizeof(fields.name)); }), " n='abcd'");
    EXPECT_EQ(Written([&](CXmlWriter &w) { w.Text(fields.name, sizeof(fields.name)); }), "abcd");
    // A zero inside the given width ends the text as well.
    EXPECT_EQ(Written([&](CXmlWriter &w) { w.Attr("n", "ab\0cd", 5); }), " n='ab'");
}

TEST(XmlWriter, CDataSplitsItsTerminator)
{
    // The terminator cannot stand inside a section. At each occurrence the section is closed after
    // the two brackets and a new one opens with the greater-than sign, so nothing of the text is
    // lost. Two brackets alone need no split.
    const struct
    {
        const char *text;
        const char *section;
    } cases[] = {
        { "", "<![CDATA[]]>" },
        { "a 'b' <c> & d", "<![CDATA[a 'b' <c> & d]]>" },
        { "a]]>b", "<![CDATA[a]]]]><![CDATA[>b]]>" },
        { "]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>" },
        { "]]", "<![CDATA[]]]]>" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CXmlWriter::CDataSection(c.text), c.section) << c.text;
        const std::string xml
            = Written([&](CXmlWriter &w) { w.BeginRoot().Raw("<t>").CData(c.text).Raw("</t>\n").EndRoot(); });
        MERZAN::CHXml doc;
        EXPECT_TRUE(doc.Parse(xml.c_str(), 1)) << xml;
    }
}

TEST(XmlWriter, EnvelopeDeclaresItsEncodingAndEnds)
{
    EXPECT_EQ(Written([](CXmlWriter &w) { w.BeginRoot(XmlEncoding::Utf8).EndRoot(true); }),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n</root>\n");
    EXPECT_EQ(Written([](CXmlWriter &w) { w.BeginRoot(XmlEncoding::Gbk).EndRoot(false); }),
              "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<root>\n</root>");
}

TEST(XmlWriter, NumbersAddressesAndMacs)
{
    const uint8_t mac[6] = { 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0xFF };
    EXPECT_EQ(Written([&](CXmlWriter &w) {
                  // The unsigned value would come out as -1 if written as signed. The address is
                  // taken from its highest byte down: 0xC0, 0xA8, 0x01, 0x0A give 192.168.1.10.
                  w.Open("e")
                      .AttrU("u", 4294967295u)
                      .AttrI("i", -1)
                      .AttrIp("ip", 0xC0A8010Au)
                      .AttrMac("mac", mac)
                      .AttrFloat("score", 75.0f / 100.0f, 2)
                      .Raw(" />")
                      .ElementU("n", 7)
                      .ElementI("m", -7);
              }),
              "<e u='4294967295' i='-1' ip='192.168.1.10' mac='0A:0B:0C:0D:0E:FF' score='0.75' "
              "/><n>7</n><m>-7</m>");
}

// ---- Password attributes ----

TEST(PasswordAttribute, ThreeLettersRoundTrip)
{
    const char field[16] = "abc";
    const std::string xml = Written([&](CXmlWriter &w) {
        w.BeginRoot().Open("user").AttrPassword("psw", field, sizeof(field)).Raw(" />\n").EndRoot();
    });
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), 1));
    const std::string hex = doc.SelectAttribute("root/user", "psw", nullptr, 0);
    ASSERT_EQ(hex.size(), 6u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;

    char back[16];
    // The fill leaves no zero in the buffer, so the comparison below holds only if SetPassword
    // writes the terminator itself.
    std::memset(back, 'x', sizeof(back));
    EXPECT_TRUE(CBaseParam::SetPassword(back, sizeof(back), hex));
    EXPECT_STREQ(back, "abc");
}

TEST(PasswordAttribute, EmptyPasswordAndEmptyAttribute)
{
    // An empty password is still sent as an attribute, yet an empty attribute counts as no value
    // when read: the field keeps its content and the call returns false.
    EXPECT_EQ(Written([](CXmlWriter &w) { w.AttrPassword("psw", "", 16); }), " psw=''");
    char field[8] = "keep";
    EXPECT_FALSE(CBaseParam::SetPassword(field, sizeof(field), ""));
    EXPECT_STREQ(field, "keep");
}

TEST(PasswordAttribute, HexIsReadWithinItsBuffer)
{
    auto hexOf = [](const std::string &clear) {
        // Two digits per byte and one spare character behind them, which the resize cuts off.
        std::string hex(2 * clear.size() + 1, '\0');
        CBaseParam::EncodePassword(clear.c_str(), &hex[0]);
        hex.resize(2 * clear.size());
        return hex;
    };
    // Holds 255 characters, so the limit of 127 below does not come from the field.
    char field[256];

    // 200 enciphered bytes: only the first 127 are taken.
    const std::string longHex = hexOf(std::string(200, 'p'));
    ASSERT_EQ(longHex.size(), 400u);
    std::memset(field, 0, sizeof(field));
    EXPECT_TRUE(CBaseParam::SetPassword(field, sizeof(field), longHex));
    EXPECT_EQ(std::string(field), std::string(127, 'p'));

    // Conversion stops before the first pair that is not hex.
    std::string broken = hexOf("abcdef");
    // Offset 6 is the fourth pair, the one for d. The pairs behind it are valid hex but are no
    // longer read.
    broken.replace(6, 2, "zz");
    std::memset(field, 0, sizeof(field));
    CBaseParam::SetPassword(field, sizeof(field), broken);
    EXPECT_STREQ(field, "abc");

    // The clear text is bounded by the field.
    char small[4];
    CBaseParam::SetPassword(small, sizeof(small), hexOf("secret"));
    EXPECT_STREQ(small, "sec");
}

TEST(PasswordAttribute, HexByteFormat)
{
    char out[3];
    CBaseParam::FormatHexByte(out, 0x0A);
    EXPECT_STREQ(out, "0a");
    CBaseParam::FormatHexByte(out, 0xFF);
    EXPECT_STREQ(out, "ff");
}

// ---- Reading values ----

TEST(ReadValues, NumberBasesAndWidths)
{
    // Base 0 takes the base from the text: 0x means 16, a leading 0 means 8, otherwise 10.
    // Conversion ends at the first character that is no digit of that base, so 08 gives 0, as does
    // 0x1f in base 10. The fallback 77 is none of the expected values, so a 0 shows that the text
    // was converted.
    const struct
    {
        const char *text;
        int base;
        uint32_t expected;
    } cases[] = {
        { "0x1f", 0, 31 }, { "0x1F", 0, 31 },        { "0x1f", 10, 0 },  { "010", 0, 8 }, { "010", 10, 10 },
        { "08", 0, 0 },    { "-1", 0, 0xFFFFFFFFu }, { "12abc", 0, 12 }, { "abc", 0, 0 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CBaseParam::UIntOr<uint32_t>(c.text, 77u, c.base), c.expected)
            << c.text << " base " << c.base;
    }
    EXPECT_EQ(CBaseParam::UIntOr<uint32_t>("", 77u), 77u);
    // Values too wide for the type keep their low bits: 300 - 256 = 44, and 70000 - 65536 = 4464.
    EXPECT_EQ(CBaseParam::UIntOr<uint8_t>("300", 0), 44);
    EXPECT_EQ(CBaseParam::UIntOr<uint16_t>("70000", 0), 4464);
    EXPECT_EQ(CBaseParam::IntOr<int32_t>("-1", 5), -1);
    EXPECT_EQ(CBaseParam::IntOr<int32_t>("", 5), 5);
    EXPECT_EQ(CBaseParam::IpOr("192.168.1.10", 0), 0xC0A8010Au);
    // A text that is no address yields all bits set; the fallback is for an empty text.
    EXPECT_EQ(CBaseParam::IpOr("abc", 0), 0xFFFFFFFFu);
    EXPECT_EQ(CBaseParam::IpOr("", 7), 7u);
    // The text is a fraction and the result a hundred times larger. The fallback is already in the
    // result's scale and is returned as it is.
    EXPECT_FLOAT_EQ(CBaseParam::ScoreOr("0.5", 0), 50.0f);
    EXPECT_FLOAT_EQ(CBaseParam::ScoreOr("", 12.5f), 12.5f);
}

TEST(ReadValues, TextsAreCutToTheirField)
{
    char field[64];
    std::memset(field, 'x', sizeof(field));
    EXPECT_TRUE(CBaseParam::SetText(field, sizeof(field), std::string(70, 't')));
    EXPECT_EQ(std::string(field), std::string(63, 't'));

    // SetText takes an empty text as no value and keeps the field, whereas CopyText takes it as
    // the new content.
    EXPECT_FALSE(CBaseParam::SetText(field, sizeof(field), ""));
    EXPECT_EQ(std::string(field), std::string(63, 't'));
    CBaseParam::CopyText(field, sizeof(field), "");
    EXPECT_STREQ(field, "");
}

TEST(ReadValues, MacNeedsAllSixParts)
{
    uint8_t mac[6] = { 9, 9, 9, 9, 9, 9 };
    EXPECT_FALSE(CBaseParam::SetMac(mac, "00-1a-2B-3c-4D-5e"));
    // Too few parts are refused before the first is stored: byte 0 still holds 9, not 1.
    EXPECT_FALSE(CBaseParam::SetMac(mac, "01:02:03"));
    EXPECT_EQ(mac[0], 9);
    EXPECT_TRUE(CBaseParam::SetMacDash(mac, "00-1a-2B-3c-4D-5e"));
    const uint8_t expected[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    EXPECT_EQ(std::memcmp(mac, expected, 6), 0);
    // A part too large for a byte is not refused but loses its high bits: 106 is read as 0x106 and
    // stored as 0x06.
    EXPECT_TRUE(CBaseParam::SetMac(mac, "01:02:03:04:05:106"));
    EXPECT_EQ(mac[5], 0x06);
}

// ---- Converter defaults and the answer-code check ----

TEST(ConverterBase, DefaultsRefuse)
{
    // Used without a derived class, the converter refuses both directions, and Build leaves the
    // caller's string alone.
    CBaseParam base;
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse("<root><code>0</code></root>", 1));
    char record[4] = {};
    std::string xml = "untouched";
    EXPECT_EQ(base.Parse(&doc, record, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(base.Build(record, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(xml, "untouched");
}

TEST(ConverterBase, NoSuchOptionEndsDetectionReads)
{
    // 0x81F05 is 532229, so the first two answers carry one code in two forms. The first also has
    // a face element for channel 0: the code must win over it, or the face converter would fill
    // the record.
    const struct
    {
        const char *answer;
        int expected;
    } cases[] = {
        { "<root><code>532229</code><face ch='0' on='1'/></root>", NSD_CODE_NO_SUCH_OPTION },
        { "<root><code>0x81F05</code></root>", NSD_CODE_NO_SUCH_OPTION },
        // No rule of channel 0: a failed read.
        { "<root><code>0</code></root>", NETSDK_ERR_NO_RECORD },
        { "<root><code>532274</code></root>", NETSDK_ERR_NO_RECORD },
        { "<root><perimeter ch='1' on='1'/></root>", NETSDK_ERR_NO_RECORD },
    };
    std::unique_ptr<CBaseParam> converters[]
        = { std::make_unique<NETSDK::CParamFace>(), std::make_unique<NETSDK::CParamPerimeter>() };
    for (auto &converter : converters) {
        for (const auto &c : cases) {
            MERZAN::CHXml doc;
            ASSERT_TRUE(doc.Parse(c.answer, 1));
            unsigned char record[32];
            std::memset(record, 0xA5, sizeof(record));
            EXPECT_EQ(converter->Parse(&doc, record, 0, 0, 0), c.expected) << c.answer;
            for (unsigned char b : record)
                ASSERT_EQ(b, 0xA5);
        }
        MERZAN::CHXml doc;
        ASSERT_TRUE(doc.Parse("<root><code>0</code></root>", 1));
        // With a record this answer gives NETSDK_ERR_NO_RECORD, so the null pointer takes
        // precedence over the missing element.
        EXPECT_EQ(converter->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    }
}

// Texts cut to a field keep whole UTF-8 characters and leave nothing old behind.
TEST(ReadValues, TextsAreCutOnACharacterBoundary)
{
    const std::string euro = "\xE2\x82\xAC"; // three bytes
    // For abcde and the three-byte sign, a plain cut at 7 bytes would leave two bytes of the sign,
    // so the whole sign goes and 5 bytes remain. In the last text 1 + 3 * 2 = 7 bytes fit exactly.
    const struct
    {
        std::string text;
        std::string kept; // in a field of 8 bytes: at most 7
    } cases[] = {
        { "abcdefg", "abcdefg" },
        { "abcdefgh", "abcdefg" },
        { "abcde" + euro, "abcde" },
        { "abcd" + euro, "abcd" + euro },
        { euro + euro + euro, euro + euro },
        { "a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "a\xC3\xA9\xC3\xA9\xC3\xA9" },
    };
    for (const auto &c : cases) {
        char field[8];
        std::memset(field, 'x', sizeof(field));
        NETSDK::CBaseParam::CopyText(field, sizeof(field), c.text);
        EXPECT_EQ(std::string(field), c.kept) << c.text;
        EXPECT_EQ(std::string(field + c.kept.size(), sizeof(field) - c.kept.size()),
                  std::string(sizeof(field) - c.kept.size(), '\0'))
            << c.text;
        std::memset(field, 'x', sizeof(field));
        // SetKeepLast cuts by the same rule but leaves the last byte alone. A text of 7 bytes then
        // has no terminator, hence the comparison by length.
        EXPECT_TRUE(NETSDK::CFieldText::SetKeepLast(field, sizeof(field), c.text));
        EXPECT_EQ(std::string(field, c.kept.size()), c.kept) << c.text;
        EXPECT_EQ(field[7], 'x');
    }
}
