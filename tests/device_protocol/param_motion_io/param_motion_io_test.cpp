/*
 * Checks how motion detection, alarm input and alarm output records are read from XML text and
 * written back to it, with no session or camera involved. Reads go into records prefilled with
 * known bytes, so the tests can tell a field that was set from one that was left alone. Writes are
 * compared with the exact text, since the order of attributes and child elements is part of what
 * is fixed here. The three converters share their rules for choosing an element by channel, for a
 * missing element and for null pointers, and the last tests run all of them through those rules.
 */
#include "device_protocol/paramdoalarm.h"
#include "device_protocol/paramio.h"
#include "device_protocol/parammotion.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CParamDoAlarm;
using NETSDK::CParamIO;
using NETSDK::CParamMotion;
using NETSDK::SegmentField;
using NETSDK::SegmentSet;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

namespace {

// Text expected for the segment that MondayWorkHours fills when it sits at index 1 of a schedule;
// the id is that index. The two must be changed together.
const char kSegmentAttributes[]
    = "<segment id='1' on='1' begin_day='1' end_day='1' begin_hour='8' begin_minute='30'"
      " begin_second='0' begin_millisec='0' end_hour='17' end_minute='0' end_second='0'"
      " end_millisec='0' type='0' ></segment>\n";

// Sets day 1 from 08:30 to 17:00. Fields not set here stay zero from the initialiser and appear as
// zeros in kSegmentAttributes.
NSD_SEGMENT_S MondayWorkHours()
{
    NSD_SEGMENT_S s {};
    SegmentSet(&s, SegmentField::On, 1);
    SegmentSet(&s, SegmentField::BeginDay, 1);
    SegmentSet(&s, SegmentField::EndDay, 1);
    SegmentSet(&s, SegmentField::BeginHour, 8);
    SegmentSet(&s, SegmentField::BeginMinute, 30);
    SegmentSet(&s, SegmentField::EndHour, 17);
    return s;
}

} // namespace

// ---- Motion detection (kind 9) ----

TEST(MotionRecord, OnlyTheElementOfTheChannelIsRead)
{
    // Channel 1 is asked for and stands between two decoys. The last element has no ch, and if it
    // were accepted it would overwrite the sensitivity of 64 (0x40) with 99.
    const std::string answer = "<root><code>0</code>"
                               "<motion ch='0' on='0' sensitivity='1' threshold='1' persistent='1'>"
                               "<block>FFFF</block><action>0</action></motion>"
                               "<motion ch='1' on='1' sensitivity='0x40' threshold='20' persistent='30000'>"
                               "<block>0001ff</block>"
                               "<action>0</action><action>-1</action>"
                               "<segment on='1' begin_day='7' end_day='7' end_hour='24'/>"
                               "</motion>"
                               "<motion on='1' sensitivity='99'/>"
                               "</root>";
    const NSD_MOTION_CFG_S before = Patterned<NSD_MOTION_CFG_S>();
    NSD_MOTION_CFG_S rec = before;
    ASSERT_EQ(ParseInto<CParamMotion>(answer, &rec, 1), 0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.sensitivity, 64);
    EXPECT_EQ(+rec.threshold, 20);
    EXPECT_EQ(+rec.persistent, 30000u);
    EXPECT_EQ(+rec.block.cell[0], 0);
    EXPECT_EQ(+rec.block.cell[1], 1);
    EXPECT_EQ(+rec.block.cell[2], 0xFF);
    // The six digits of "0001ff" fill three cells, lower case included. The other 393 of the 396
    // cells keep their previous bytes.
    EXPECT_EQ(std::memcmp(rec.block.cell + 3, before.block.cell + 3, 393), 0);
    EXPECT_EQ(+rec.link.index[0], 0);
    EXPECT_EQ(+rec.link.index[1], -1);
    // Two action elements fill entries 0 and 1. Entries without an element keep what they held and
    // are not reset to -1.
    EXPECT_EQ(+rec.link.index[2], +before.link.index[2]);
    // The fields are packed into words: end_day 7 plus end_hour 24 shifted left by 5 bits gives 7
    // + 768 = 775, or 0x307. Attributes the segment leaves out add no bits.
    EXPECT_EQ(rec.schedule.segment[0].word[1], 0x307u);
    // The schedule has 28 segments of 8 bytes. One was read, so the remaining 27 must be
    // unchanged.
    EXPECT_EQ(std::memcmp(&rec.schedule.segment[1], &before.schedule.segment[1], 27 * 8), 0);
    EXPECT_EQ(+rec.reserved1, +before.reserved1);
    EXPECT_EQ(std::memcmp(rec.reserved2, before.reserved2, sizeof(rec.reserved2)), 0);
}

TEST(MotionRecord, BlockTextFillsAtMostTheGrid)
{
    const struct
    {
        std::string block;
        int cells; // leading cells set to 0x01
    } cases[] = {
        { "", 0 },
        { "01", 1 },
        { Repeat("01", 396), 396 },
        { Repeat("01", 400), 396 }, // digits past the 792nd are ignored
        { "010", 1 }, // an odd last digit is ignored
        { "0101zz01", 2 }, // reading stops at a pair that is not hexadecimal
    };
    for (const auto &c : cases) {
        NSD_MOTION_CFG_S rec;
        // 0xEE differs from the 0x01 that the digits write, so every cell shows whether it was
        // reached.
        std::memset(&rec, 0xEE, sizeof(rec));
        ASSERT_EQ(ParseInto<CParamMotion>(
                      "<root><motion ch='0'><block>" + c.block + "</block></motion></root>", &rec),
                  0);
        // For "0101zz01" only cells 0 and 1 are set. The last pair is valid but comes after the
        // stop, so cell 3 must still hold 0xEE.
        for (int i = 0; i < 396; ++i)
            ASSERT_EQ(+rec.block.cell[i], i < c.cells ? 0x01 : 0xEE)
                << c.block.size() << " digits, cell " << i;
        EXPECT_EQ(rec.schedule.segment[0].word[0], 0xEEEEEEEEu) << "the grid stays inside its field";
    }
}

TEST(MotionRecord, BuildWritesGridLinkThenSchedule)
{
    NSD_MOTION_CFG_S rec {};
    rec.on = 1;
    rec.sensitivity = 50;
    rec.threshold = 10;
    rec.persistent = 20000;
    // An entry of -1 is written like any other number, not skipped. Entry 2 is the exception
    // below, so the text has two -1 actions, then 2, then five more -1, eight in all.
    for (auto &i : rec.link.index)
        i = -1;
    rec.link.index[2] = 2;
    // Only segment 1 is set and only one segment element is expected, so the untouched segments do
    // not appear in the request. The id in the text keeps the index from getting lost.
    rec.schedule.segment[1] = MondayWorkHours();
    EXPECT_EQ(Built<CParamMotion>(&rec, 2),
              std::string(kUtf8Head)
                  + "<motion ch='2' on='1' sensitivity='50' threshold='10' persistent='20000'>\n" + "<block>"
                  + std::string(792, '0') + "</block>\n" + Repeat("<action>-1</action>\n", 2)
                  + "<action>2</action>\n" + Repeat("<action>-1</action>\n", 5) + kSegmentAttributes
                  + "</motion>\n</root>\n");
}

TEST(MotionRecord, CellsAreWrittenAsUpperCaseDigitsRowByRow)
{
    NSD_MOTION_CFG_S rec {};
    // Each cell takes two digits, so cell 22 starts at digit 44 and cell 395 at digit 790.
    rec.block.cell[22] = 1; // first cell of the second row
    rec.block.cell[395] = 0xAB; // last cell
    const std::string xml = Built<CParamMotion>(&rec);
    const size_t open = xml.find("<block>");
    ASSERT_NE(open, std::string::npos);
    // 7 is the length of the opening tag. It is added to reach the first digit and subtracted
    // again to get the length up to the closing tag.
    const std::string block = xml.substr(open + 7, xml.find("</block>") - open - 7);
    ASSERT_EQ(block.size(), 792u);
    EXPECT_EQ(block.substr(44, 2), "01"); // positions 45 and 46 counting from 1
    EXPECT_EQ(block.substr(790), "AB");
    EXPECT_EQ(block.substr(0, 44), std::string(44, '0'));
    // Covers digits 46 to 789, which lie between the two cells that were set.
    EXPECT_EQ(block.substr(46, 744), std::string(744, '0'));
}

// ---- Alarm input (kind 52) and output (kind 59) ----

TEST(AlarmInputRecord, ElementWithoutChIsNeverUsed)
{
    const char answer[] = "<root>"
                          "<di type='1' on='1' persistent='1'><action>1</action></di>"
                          "<di ch='' type='1' on='1'/>"
                          "<di ch='1' type='1' on='1' persistent='0x100'><action>1</action>"
                          "<segment on='1' begin_day='1'/></di>"
                          "<di ch='1' on='0'/>" // later matches win
                          "</root>";
    // Only channel 1 has an element with its number. Channels 0 and 2 must fail and leave every
    // byte of the record as it was.
    for (int channel : { 0, 1, 2 }) {
        const NSD_ALARM_IN_CFG_S before = Patterned<NSD_ALARM_IN_CFG_S>();
        NSD_ALARM_IN_CFG_S rec = before;
        ASSERT_EQ(ParseInto<CParamIO>(answer, &rec, channel), channel == 1 ? 0 : NETSDK_ERR_NO_RECORD);
        if (channel != 1) {
            EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0) << channel;
            continue;
        }
        EXPECT_EQ(+rec.type, 1);
        // The second element for channel 1 carries only on, so it changes on to 0 while type,
        // persistent, the link and the schedule keep the values of the first. Later matches are
        // merged in and do not start from an empty record.
        EXPECT_EQ(+rec.on, 0);
        EXPECT_EQ(+rec.persistent, 256u);
        EXPECT_EQ(+rec.link.index[0], 1);
        // on and begin_day, both 1, occupy the two lowest bits and give 3. No end attributes were
        // given, so the second word must be 0.
        EXPECT_EQ(rec.schedule.segment[0].word[0], 0x3u);
        EXPECT_EQ(rec.schedule.segment[0].word[1], 0u);
        EXPECT_EQ(std::memcmp(rec.reserved2, before.reserved2, sizeof(rec.reserved2)), 0);
    }
}

TEST(AlarmInputRecord, BuildWritesTypeBeforeOnAndLinkBeforeSchedule)
{
    NSD_ALARM_IN_CFG_S rec {};
    rec.type = 1;
    rec.on = 1;
    rec.persistent = 5000;
    // Entries 0 and 1 get their own index and the other six get -1. This also shows that 0 is a
    // real value that gets written, distinct from the unused -1.
    for (int n = 0; n < 8; ++n)
        rec.link.index[n] = n < 2 ? n : -1;
    rec.schedule.segment[1] = MondayWorkHours();
    EXPECT_EQ(Built<CParamIO>(&rec, 1),
              std::string(kUtf8Head) + "<di ch='1' type='1' on='1' persistent='5000'>\n"
                  + "<action>0</action>\n<action>1</action>\n" + Repeat("<action>-1</action>\n", 6)
                  + kSegmentAttributes + "</di>\n</root>\n");
}

TEST(AlarmOutputRecord, ChannelElementReadAndWritten)
{
    const char answer[] = "<root><docfg type='1'/><docfg ch='0' type='0'/><docfg ch='2' type='1'/></root>";
    const struct
    {
        int channel;
        uint8_t type;
    } cases[] = { { 0, 0 }, { 1, 7 }, { 2, 1 } };
    for (const auto &c : cases) {
        // 7 occurs in none of the elements, so finding it after the failed read of channel 1
        // proves that neither the element without ch nor a neighbouring channel was used.
        NSD_ALARM_OUT_CFG_S rec { 7 };
        ASSERT_EQ(ParseInto<CParamDoAlarm>(answer, &rec, c.channel),
                  c.channel == 1 ? NETSDK_ERR_NO_RECORD : 0);
        EXPECT_EQ(+rec.type, +c.type) << c.channel;
    }
    const NSD_ALARM_OUT_CFG_S rec { 1 };
    EXPECT_EQ(Built<CParamDoAlarm>(&rec, 3),
              std::string(kUtf8Head) + "<docfg ch='3' type='1'>\n</docfg>\n</root>\n");
}

// ---- All three ----

TEST(EventRecords, AnswerWithoutTheirElementsLeavesTheRecords)
{
    // "motions" and "dis" begin with the names of real elements, so a converter that compared only
    // a prefix would wrongly accept them.
    const char answer[] = "<root><code>0</code><motions/><dis/></root>";
    const auto motion = Patterned<NSD_MOTION_CFG_S>();
    auto gotMotion = motion;
    ASSERT_EQ(ParseInto<CParamMotion>(answer, &gotMotion), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(std::memcmp(&gotMotion, &motion, sizeof(motion)), 0);

    const auto input = Patterned<NSD_ALARM_IN_CFG_S>();
    auto gotInput = input;
    ASSERT_EQ(ParseInto<CParamIO>(answer, &gotInput), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(std::memcmp(&gotInput, &input, sizeof(input)), 0);

    NSD_ALARM_OUT_CFG_S output { 0x5A };
    ASSERT_EQ(ParseInto<CParamDoAlarm>(answer, &output), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(+output.type, 0x5A);
}

TEST(EventRecords, NullRecordsAreRefused)
{
    MERZAN::CHXml doc;
    // The document holds an element for channel 0 of each kind, so a refusal below can only come
    // from the null record and not from a missing element.
    ASSERT_TRUE(doc.Parse("<root><motion ch='0'/><di ch='0'/><docfg ch='0'/></root>", 1));
    CParamMotion motion;
    CParamIO input;
    CParamDoAlarm output;
    for (NETSDK::CBaseParam *converter :
         std::initializer_list<NETSDK::CBaseParam *> { &motion, &input, &output }) {
        // Build must leave the caller's string alone when it fails, neither clearing it nor adding
        // a header first.
        std::string xml = "kept";
        EXPECT_EQ(converter->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(converter->Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(xml, "kept");
    }
}
