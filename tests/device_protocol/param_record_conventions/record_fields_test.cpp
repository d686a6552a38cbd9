/*
 * Checks the table-driven copying between XML attributes and packed records. A RecordField table
 * names the attribute, offset, size and kind of each member, and CRecordFields::Read and Write
 * walk that table for a given record. Most read tests start from Preset() so that a value left
 * alone can be told from one set to zero. The last tests cover picking elements by channel or
 * index, and attributes whose name differs from the member's.
 */
#include "device_protocol/recordfields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using NETSDK::CRecordFields;
using NETSDK::CXmlWriter;
using NETSDK::RecordField;

namespace {

#pragma pack(push, 1)
// Packed to one byte, so the offsets have no padding: u16 is at 1, u32 at 3, i8 at 7 and i32 at 8.
// Both texts are eight bytes wide, including their terminator.
struct Sample
{
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    int8_t i8;
    int32_t i32;
    char kept[8];
    char cleared[8];
};
#pragma pack(pop)

// The order of the rows is the order in which attributes are written, and the table test refers to
// rows by number, so inserting one in the middle affects both.
const RecordField kSampleFields[] = {
    NSD_NUMBER_FIELD(Sample, u8),
    NSD_NUMBER_FIELD(Sample, u16),
    NSD_NUMBER_FIELD(Sample, u32),
    NSD_NUMBER_FIELD(Sample, i8),
    NSD_NUMBER_FIELD(Sample, i32),
    NSD_TEXT_FIELD(Sample, kept, Text),
    NSD_TEXT_FIELD(Sample, cleared, TextAlways),
};

// The numbers all differ and are nonzero, so a kept field cannot be mistaken for a cleared one or
// for its neighbour. The copied lengths 5 and 4 include the terminating zero.
Sample Preset()
{
    Sample s;
    s.u8 = 11;
    s.u16 = 22;
    s.u32 = 33;
    s.i8 = 44;
    s.i32 = 55;
    std::memcpy(s.kept, "keep", 5);
    std::memcpy(s.cleared, "old", 4);
    return s;
}

// Reads one element named e over the preset values. The record is returned by value, so it
// outlives the local document.
Sample ReadFrom(const std::string &element)
{
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(("<root>" + element + "</root>").c_str(), 1));
    Sample s = Preset();
    CRecordFields::Read(doc.SelectNode("root/e"), &s, kSampleFields);
    return s;
}

} // namespace

TEST(RecordFields, TableTakesItsKindsFromTheRecord)
{
    EXPECT_EQ(kSampleFields[0].kind, RecordField::Unsigned);
    EXPECT_EQ(kSampleFields[3].kind, RecordField::Signed);
    // Offset 3 is one byte of u8 plus two of u16, which holds just as long as the record stays
    // packed.
    EXPECT_EQ(kSampleFields[2].offset, 3u);
    EXPECT_EQ(kSampleFields[2].size, 4u);
}

// A leading 0x means hexadecimal and a leading 0 octal, so "010" is 8, and "08" stops at the 8 and
// gives 0. Text without digits stores 0 instead of keeping the old number. 70000 is 0x11170: the
// low 16 bits are 0x1170 = 4464 and the low byte is 0x70.
TEST(RecordFields, NumbersUseTheAutomaticBaseAndTheFieldWidth)
{
    const struct
    {
        const char *text;
        uint8_t u8;
        uint16_t u16;
        uint32_t u32;
        int8_t i8;
        int32_t i32;
    } cases[] = {
        { "0x1F", 31, 31, 31, 31, 31 },
        { "010", 8, 8, 8, 8, 8 },
        { "08", 0, 0, 0, 0, 0 },
        { "-1", 255, 65535, 0xFFFFFFFFu, -1, -1 },
        { "70000", 0x70, 4464, 70000, 0x70, 70000 },
        { "12abc", 12, 12, 12, 12, 12 },
        { "abc", 0, 0, 0, 0, 0 },
    };
    for (const auto &c : cases) {
        const std::string v = c.text;
        const Sample s
            = ReadFrom("<e u8='" + v + "' u16='" + v + "' u32='" + v + "' i8='" + v + "' i32='" + v + "'/>");
        // The unary plus promotes the one-byte fields to int, so failures print numbers instead of
        // characters, and avoids binding a reference to a packed member.
        EXPECT_EQ(+s.u8, +c.u8) << c.text;
        EXPECT_EQ(+s.u16, +c.u16) << c.text;
        EXPECT_EQ(+s.u32, +c.u32) << c.text;
        EXPECT_EQ(+s.i8, +c.i8) << c.text;
        EXPECT_EQ(+s.i32, +c.i32) << c.text;
    }
}

TEST(RecordFields, MissingAndEmptyAttributesKeepNumbersAndKeptTexts)
{
    // Absent and empty attributes must act alike. Numbers and Text fields keep the preset, while a
    // TextAlways field is overwritten with an empty string.
    for (const char *element : { "<e/>", "<e u8='' u16='' u32='' i8='' i32='' kept='' cleared=''/>" }) {
        const Sample s = ReadFrom(element);
        EXPECT_EQ(+s.u8, 11);
        EXPECT_EQ(+s.u16, 22);
        EXPECT_EQ(+s.u32, 33u);
        EXPECT_EQ(+s.i8, 44);
        EXPECT_EQ(+s.i32, 55);
        EXPECT_STREQ(s.kept, "keep");
        EXPECT_STREQ(s.cleared, "") << "copied every time";
    }
}

TEST(RecordFields, TextsAreCutToTheirWidth)
{
    const struct
    {
        const char *text;
        const char *stored;
    } cases[] = {
        { "1234567", "1234567" }, // width - 1
        { "12345678", "1234567" }, // exactly the width
        { "123456789abc", "1234567" },
    };
    for (const auto &c : cases) {
        const Sample s = ReadFrom(std::string("<e kept='") + c.text + "' cleared='" + c.text + "'/>");
        // Comparing the full eight bytes checks the terminator in the last one as well as the
        // seven characters before it.
        EXPECT_EQ(std::string(s.kept, sizeof(s.kept)), std::string(c.stored) + '\0') << c.text;
        EXPECT_EQ(std::string(s.cleared, sizeof(s.cleared)), std::string(c.stored) + '\0') << c.text;
    }
}

TEST(RecordFields, WrittenInTableOrderSignedAndEscaped)
{
    Sample s {};
    s.u8 = 255;
    s.u16 = 65535;
    s.u32 = 0xFFFFFFFFu;
    s.i8 = -1;
    s.i32 = -2;
    // These eight characters fill the field to its last byte, so the writer has to stop at the
    // width; they also include the five characters that need escaping.
    std::memcpy(s.kept, "a'b<&>\"x", 8); // a full field without a zero byte
    std::string xml;
    CXmlWriter w(&xml);
    CRecordFields::Write(w, &s, kSampleFields);
    EXPECT_EQ(xml,
              " u8='255' u16='65535' u32='4294967295' i8='-1' i32='-2' kept='a&apos;b&lt;&amp;&gt;&quot;x'"
              " cleared=''");

    // What is written reads back.
    MERZAN::CHXml doc;
    // The written text starts with a space, so it can directly follow the element name.
    ASSERT_TRUE(doc.Parse(("<root><e" + xml + "/></root>").c_str(), 1));
    Sample back {};
    CRecordFields::Read(doc.SelectNode("root/e"), &back, kSampleFields);
    EXPECT_EQ(+back.u32, 0xFFFFFFFFu);
    EXPECT_EQ(+back.i8, -1);
    EXPECT_EQ(+back.i32, -2);
    // The round trip loses the final x: the writer emits all eight characters, but the reader
    // reserves the last byte for the terminator.
    EXPECT_STREQ(back.kept, "a'b<&>\""); // cut to the width less one
}

TEST(RecordFields, ElementSelectionByChannelAndIndex)
{
    MERZAN::CHXml doc;
    // The channel is compared as a number: '0x7' and '007' both mean 7.
    ASSERT_TRUE(
        doc.Parse("<root><e ch='0' n='0'/><e ch='0x7' n='1'/><e ch='8' n='2'/><e ch='' n='3'/><e n='4'/>"
                  "<e ch='-1' n='5'/><e ch='007' n='6'/></root>",
                  1));
    auto names = [](const std::vector<MERZAN::CHXmlElement *> &elements) {
        std::string out;
        for (const MERZAN::CHXmlElement *e : elements)
            out += MERZAN::CHXml::GetAttribute(e, "n");
        return out;
    };
    EXPECT_EQ(names(CRecordFields::ChannelElements(&doc, "root/e", 0)), "0"); // no "ch" is no channel
    // "16" stands for elements 1 and 6 joined together, in document order.
    EXPECT_EQ(names(CRecordFields::ChannelElements(&doc, "root/e", 7)), "16");
    EXPECT_EQ(names(CRecordFields::ChannelElements(&doc, "root/e", 8)), "2");
    EXPECT_EQ(names(CRecordFields::ChannelElements(&doc, "root/none", 0)), "");

    std::string indexed;
    // Indexes from 0 up to but not including 8 are accepted, so ch 8 is skipped here although
    // ChannelElements finds it. Both elements for index 7 are returned, leaving it to the caller
    // which one counts.
    for (const auto &[index, e] : CRecordFields::IndexedElements(&doc, "root/e", 8))
        indexed += std::to_string(index) + ":" + MERZAN::CHXml::GetAttribute(e, "n") + " ";
    EXPECT_EQ(indexed, "0:0 7:1 7:6 "); // ch 8, empty, missing and -1 feed no entry

    // Lists indexed by another attribute.
    ASSERT_TRUE(
        doc.Parse("<root><u id='3' n='a'/><u ch='1' n='b'/><u id='8' n='c'/><u id='0' n='d'/></root>", 1));
    std::string byId;
    for (const auto &[index, e] : CRecordFields::IndexedElements(&doc, "root/u", 8, "id"))
        byId += std::to_string(index) + ":" + MERZAN::CHXml::GetAttribute(e, "n") + " ";
    // The result follows the document, not the index, so 3 comes before 0. The element with just
    // "ch" is skipped because "id" is the attribute asked for.
    EXPECT_EQ(byId, "3:a 0:d ");
}

TEST(RecordFields, FieldsWhoseAttributeHasAnotherName)
{
    const RecordField fields[] = {
        NSD_NAMED_NUMBER_FIELD(Sample, i32, "offset"),
        NSD_NAMED_TEXT_FIELD(Sample, cleared, "label", TextAlways),
    };
    EXPECT_EQ(fields[0].kind, RecordField::Signed);
    EXPECT_EQ(fields[1].offset, offsetof(Sample, cleared));
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse("<root><e offset='-3' i32='9'/></root>", 1));
    // The element also has i32='9', which must be ignored now that the attribute is called
    // "offset". With no "label" present, the TextAlways field loses its preset "old".
    Sample s = Preset();
    CRecordFields::Read(doc.SelectNode("root/e"), &s, fields);
    EXPECT_EQ(+s.i32, -3);
    EXPECT_STREQ(s.cleared, "");
    std::string xml;
    CXmlWriter w(&xml);
    CRecordFields::Write(w, &s, fields);
    EXPECT_EQ(xml, " offset='-3' label=''");
}
