/*
 * Hand-written XML goes into the action and scheme converters, and the records and text that come
 * out are checked without a camera. Parsing fills a configuration of eight entries, where ch
 * selects the entry. Building differs between the two: an action is built singly, with its number
 * passed beside it, while schemes go out as the complete set of eight. Records are mostly filled
 * with a pattern before a parse, so that bytes which should stay untouched can be compared with a
 * copy.
 */
#include "device_protocol/paramaction.h"
#include "device_protocol/paramscheme.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using NETSDK::CParamAction;
using NETSDK::CParamScheme;
using NETSDK::SegmentField;
using NETSDK::SegmentSet;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

namespace {

// Compares memory, reserved bytes included, so a converter that writes outside its fields is
// caught. The size must not exceed either object.
bool SameBytes(const void *a, const void *b, size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

} // namespace

// ---- Alarm actions (kind 50) ----

TEST(ActionRecord, ElementsFillTheEntriesTheirChNames)
{
    // Among the elements are two with their own trap: ch 3 carries a second child that does not
    // belong to its type, and ch 5 has no action_type at all.
    const char answer[]
        = "<root><code>0</code>"
          "<action ch='0' valid='1' action_name='snap' action_type='1' dev_chn='0' prepare_second='0x10'"
          " action_millisec='5000' save_type='0x13' ftp_id='255' smtp_id='-1' act_mode='1'>"
          "<snap num='3' snap_streamid='2' interval='010'/></action>"
          "<action ch='3' valid='1' action_type='2'><record streamid='1' audio='1' timelapse='0' "
          "prerectime='5'"
          " timelapse_playfr='25'/><snap num='9'/></action>"
          "<action ch='8' valid='1' action_name='ignored'/>"
          "<action ch='' valid='1' action_name='ignored'/>"
          "<action valid='1' action_name='ignored'/>"
          "<action ch='5' valid='0'><do status='1'/></action>" // the caller's type (4) picks the group
          "</root>";
    // Entry 5 gets type 4 before the copy is taken, because its element names no type and the
    // parser then goes by the one already in the record.
    const NSD_ACTION_CFG_S before = [] {
        auto rec = Patterned<NSD_ACTION_CFG_S>();
        rec.action[5].action_type = 4;
        return rec;
    }();
    NSD_ACTION_CFG_S rec = before;
    ASSERT_EQ(ParseInto<CParamAction>(answer, &rec), 0);

    const NSD_ACTION_S &a0 = rec.action[0];
    EXPECT_EQ(+a0.valid, 1);
    EXPECT_STREQ(a0.action_name, "snap");
    EXPECT_EQ(+a0.action_type, 1);
    // Numbers follow the C prefixes: 0x10 is read as 16, and the interval 010 further down is
    // octal and gives 8.
    EXPECT_EQ(+a0.prepare_second, 16);
    EXPECT_EQ(+a0.action_millisec, 5000u);
    EXPECT_EQ(+a0.save_type, 0x13u);
    EXPECT_EQ(+a0.ftp_id, 255);
    EXPECT_EQ(+a0.smtp_id, 255); // -1 cut to eight bits
    EXPECT_EQ(+a0.act_mode, 1);
    EXPECT_EQ(+a0.parameters.snap.num, 3);
    EXPECT_EQ(+a0.parameters.snap.snap_streamid, 2);
    EXPECT_EQ(+a0.parameters.snap.interval, 8);

    // No action_name: the name is cleared; only the group of the type is read.
    const NSD_ACTION_S &a3 = rec.action[3];
    // All 16 bytes are compared, not just the first, so the old name must be gone to the end of
    // the field.
    EXPECT_EQ(std::string(a3.action_name, sizeof(a3.action_name)), std::string(16, '\0'));
    // Other attributes behave differently from the name: a missing dev_chn leaves the caller's
    // value.
    EXPECT_EQ(+a3.dev_chn, +before.action[3].dev_chn);
    // The groups share one union. Had the snap child been read as well, its 9 would have landed on
    // the bytes of streamid.
    EXPECT_EQ(+a3.parameters.record.streamid, 1u);
    EXPECT_EQ(+a3.parameters.record.audio, 1);
    EXPECT_EQ(+a3.parameters.record.timelapse, 0);
    EXPECT_EQ(+a3.parameters.record.prerectime, 5);
    EXPECT_EQ(+a3.parameters.record.timelapse_playfr, 25);
    // An entry with valid 0 is still parsed in full, its child included.
    EXPECT_EQ(+rec.action[5].parameters.do_.status, 1u);
    EXPECT_EQ(+rec.action[5].valid, 0);

    // Elements with ch 8, an empty ch or none are skipped; entries no element names are untouched.
    for (int i : { 1, 2, 4, 6, 7 })
        EXPECT_TRUE(SameBytes(&rec.action[i], &before.action[i], sizeof(NSD_ACTION_S))) << i;
}

// Two ways to have nothing to read: type 6 finds a light child without attributes, and type 5 has
// no group, so its do child is passed over. Neither may clear the union.
TEST(ActionRecord, MissingGroupChildKeepsTheParameters)
{
    NSD_ACTION_CFG_S rec = Patterned<NSD_ACTION_CFG_S>();
    const NSD_ACTION_PARAM_U before = rec.action[2].parameters;
    ASSERT_EQ(ParseInto<CParamAction>("<root><action ch='2' action_type='6'><light/></action>"
                                      "<action ch='2' action_type='5'><do status='1'/></action></root>",
                                      &rec),
              0);
    // Both elements name entry 2 and are applied in turn, so the type of the later one remains.
    EXPECT_EQ(+rec.action[2].action_type, 5);
    EXPECT_TRUE(SameBytes(&rec.action[2].parameters, &before, sizeof(before)));
}

TEST(ActionRecord, BuildWritesOneActionWithTheChildOfItsType)
{
    NSD_ACTION_S action {};
    action.valid = 1;
    // Six bytes take in the terminating zero of the five-letter name.
    std::memcpy(action.action_name, "relay", 6);
    action.action_type = 4;
    action.prepare_second = 2;
    action.action_millisec = 10000;
    // Written in decimal: 0x11 goes out as 17, although a parse accepts the hexadecimal form too.
    action.save_type = 0x11;
    action.ftp_id = 255;
    action.smtp_id = 255;
    action.act_mode = 1;
    action.parameters.do_.status = 1;
    // The second argument becomes ch; the action struct itself does not hold its number.
    EXPECT_EQ(
        Built<CParamAction>(&action, 3),
        std::string(kUtf8Head)
            + "<action ch='3' valid='1' action_name='relay' action_type='4' dev_chn='0' prepare_second='2'"
              " action_millisec='10000' save_type='17' ftp_id='255' smtp_id='255' act_mode='1'>\n"
              "<do status='1'/>\n"
              "</action>\n</root>\n");

    // The child line of each type, its attributes in the written order; none for the others.
    const struct
    {
        uint8_t type;
        const char *child;
    } cases[] = {
        { 0, "" },
        { 1, "<snap num='513' snap_streamid='5' interval='1027'/>\n" },
        { 2,
          "<record streamid='67305985' audio='5' timelapse='6' prerectime='2055' timelapse_playfr='9'/>\n" },
        { 3, "<ptz cmd='513' param1='3' param2='4'/>\n" },
        { 4, "<do status='67305985'/>\n" },
        { 5, "" },
        { 6, "<light status='67305985' light_frequency='5'/>\n" },
        { 7, "<voice num='1' interval='1027' fileid='2'/>\n" },
        { 8, "" },
        { 255, "" },
    };
    // The bytes 1 to 36 give each field a value that tells its offset and width. On a
    // little-endian machine the first two bytes read 0x0201, or 513, and the first four
    // 0x04030201, or 67305985. In snap, interval is 1027 from bytes 3 and 4 and snap_streamid is
    // 5, so the written order is not the order in memory.
    NSD_ACTION_S typed {};
    for (int i = 0; i < 36; ++i)
        typed.parameters.reserved[i] = static_cast<uint8_t>(i + 1);
    for (const auto &c : cases) {
        typed.action_type = c.type;
        const std::string xml = Built<CParamAction>(&typed, 0);
        // This closes the opening action tag, so what follows is the child line, if there is one,
        // and the closing tags.
        const std::string head = "' act_mode='0'>\n";
        const size_t body = xml.find(head);
        ASSERT_NE(body, std::string::npos) << xml;
        EXPECT_EQ(xml.substr(body + head.size()), std::string(c.child) + "</action>\n</root>\n") << +c.type;
    }
}

TEST(ActionRecord, NameIsEscapedAndBoundedByItsField)
{
    NSD_ACTION_S action {};
    // The text is exactly 16 characters long and fills the field, so the builder has to stop at
    // the field's end and not look for a zero.
    std::memcpy(action.action_name, "it's <mine> & 16", 16); // no zero byte in the field
    action.action_type = 9;
    const std::string xml = Built<CParamAction>(&action, 7);
    EXPECT_NE(
        xml.find("<action ch='7' valid='0' action_name='it&apos;s &lt;mine&gt; &amp; 16' action_type='9'"),
        std::string::npos)
        << xml;

    // The escaped name reads back cut to the field less one.
    NSD_ACTION_CFG_S rec {};
    ASSERT_EQ(ParseInto<CParamAction>(xml, &rec), 0);
    // The cut counts decoded characters, so an entity such as &apos; uses up one place. Of the 16
    // characters 15 return, and the last byte holds the zero.
    EXPECT_STREQ(rec.action[7].action_name, "it's <mine> & 1");
}

// ---- Arming schemes (kinds 51, 55) ----

TEST(SchemeRecord, ElementsFillTheSchemesTheirChNames)
{
    // Scheme 1 has just four action elements and two segments, which shows what happens to the
    // rest. An action is placed by its position among its siblings, a segment by its id.
    const std::string answer = "<root><code>0</code>"
                               "<scheme ch='1' on='1' name='Night' type='2'>"
        + Repeat("<action>-1</action>", 3)
        + "<action>3</action>"
          "<segment id='0' on='1' begin_day='7' end_day='7' end_hour='24'/>"
          "<segment id='1' on='1' begin_day='1' end_day='1' begin_hour='8' end_hour='18'/>"
          "</scheme>"
          "<scheme ch='2' on='0' name=''/>"
          "<scheme ch='8' on='1' name='ignored'/>"
          "<scheme on='1' name='ignored'/>"
          "</root>";
    const NSD_SCHEME_CFG_S before = Patterned<NSD_SCHEME_CFG_S>();
    NSD_SCHEME_CFG_S rec = before;
    ASSERT_EQ(ParseInto<CParamScheme>(answer, &rec), 0);

    const NSD_SCHEME_S &s1 = rec.scheme[1];
    EXPECT_EQ(+s1.on, 1);
    EXPECT_EQ(+s1.type, 2);
    EXPECT_STREQ(s1.name, "Night");
    // The word and its zero take 6 bytes; the other 10 of the 16 must have been cleared.
    EXPECT_EQ(std::string(s1.name + 6, 10), std::string(10, '\0'));
    EXPECT_EQ(+s1.link.index[0], -1);
    EXPECT_EQ(+s1.link.index[3], 3);
    // There is no fifth action element, so this link keeps the caller's value.
    EXPECT_EQ(+s1.link.index[4], +before.scheme[1].link.index[4]);
    // On is bit 0 and the begin day starts at bit 1: 1 + (7 << 1) is 0xF.
    EXPECT_EQ(s1.schedule.segment[0].word[0], 0xFu);
    // The second word holds the end: day 7 in the low bits and hour 24 from bit 5, so 0x300 + 7.
    EXPECT_EQ(s1.schedule.segment[0].word[1], 0x307u);
    // On and day 1 give 0x3; the begin hour 8 starts at bit 6.
    EXPECT_EQ(s1.schedule.segment[1].word[0], 0x3u | (8u << 6));
    // Covers the 26 segments from number 2 on, eight bytes each, which no element names.
    EXPECT_TRUE(SameBytes(&s1.schedule.segment[2], &before.scheme[1].schedule.segment[2], 26 * 8));
    EXPECT_TRUE(SameBytes(s1.reserved1, before.scheme[1].reserved1, sizeof(s1.reserved1)));
    EXPECT_TRUE(SameBytes(s1.reserved2, before.scheme[1].reserved2, sizeof(s1.reserved2)));

    // An empty name keeps the caller's name.
    EXPECT_EQ(+rec.scheme[2].on, 0);
    EXPECT_TRUE(SameBytes(rec.scheme[2].name, before.scheme[2].name, 16));

    for (int i : { 0, 3, 4, 5, 6, 7 })
        EXPECT_TRUE(SameBytes(&rec.scheme[i], &before.scheme[i], sizeof(NSD_SCHEME_S))) << i;
}

TEST(SchemeRecord, BuildAlwaysWritesEightSchemesOfEightActions)
{
    NSD_SCHEME_CFG_S rec {};
    // A zeroed record still yields eight schemes with eight actions each, but no segment lines,
    // since a segment that is not set is left out.
    std::string expected = kUtf8Head;
    for (int i = 0; i < 8; ++i)
        expected += "<scheme ch='" + std::to_string(i) + "' on='0' name='' type='0'>\n"
            + Repeat("<action>0</action>\n", 8) + "</scheme>\n";
    expected += "</root>\n";
    EXPECT_EQ(Built<CParamScheme>(&rec), expected);

    rec.scheme[4].on = 1;
    rec.scheme[4].type = 3;
    // Seven bytes include the zero. The byte 0xE9 is expected to pass unchanged, while the
    // apostrophe becomes an entity.
    std::memcpy(rec.scheme[4].name, "Caf\xe9's", 7);
    for (int n = 0; n < 8; ++n)
        rec.scheme[4].link.index[n] = n % 2 ? n : -1;
    // Segments 0 and 1 stay empty, so the expected text goes from the last action straight to id
    // 2: the id is the array position, not a running count.
    SegmentSet(&rec.scheme[4].schedule.segment[2], SegmentField::On, 1);
    SegmentSet(&rec.scheme[4].schedule.segment[2], SegmentField::BeginDay, 2);
    SegmentSet(&rec.scheme[4].schedule.segment[2], SegmentField::EndDay, 2);
    SegmentSet(&rec.scheme[4].schedule.segment[2], SegmentField::EndHour, 12);
    const std::string xml = Built<CParamScheme>(&rec);
    EXPECT_NE(xml.find("<scheme ch='4' on='1' name='Caf\xe9&apos;s' type='3'>\n"
                       "<action>-1</action>\n<action>1</action>\n<action>-1</action>\n<action>3</action>\n"
                       "<action>-1</action>\n<action>5</action>\n<action>-1</action>\n<action>7</action>\n"
                       "<segment id='2' on='1' begin_day='2' end_day='2' begin_hour='0' begin_minute='0'"
                       " begin_second='0' begin_millisec='0' end_hour='12' end_minute='0' end_second='0'"
                       " end_millisec='0' type='0' ></segment>\n"
                       "</scheme>\n<scheme ch='5'"),
              std::string::npos)
        << xml;
}

TEST(SchemeRecord, EditingOneSchemeSendsTheOthersAsLoaded)
{
    // Eight loaded schemes with schedules and links; the user edits scheme 3 only.
    NSD_SCHEME_CFG_S loaded {};
    // Each scheme gets different content, so a mix-up between entries would show. Scheme i has i +
    // 1 segments and its own pattern of links: scheme 0 links 0, 3 and 6, scheme 1 links 2 and 5.
    for (int i = 0; i < 8; ++i) {
        NSD_SCHEME_S &s = loaded.scheme[i];
        s.on = i % 2;
        s.type = static_cast<uint8_t>(i);
        std::snprintf(s.name, sizeof(s.name), "scheme%d", i);
        for (int n = 0; n < 8; ++n)
            s.link.index[n] = (n + i) % 3 ? -1 : n;
        for (int n = 0; n <= i; ++n) {
            SegmentSet(&s.schedule.segment[n], SegmentField::On, 1);
            // The eighth segment, which only scheme 7 has, wraps round to day 1.
            SegmentSet(&s.schedule.segment[n], SegmentField::BeginDay, n % 7 + 1);
            SegmentSet(&s.schedule.segment[n], SegmentField::EndHour, 24);
        }
    }
    NSD_SCHEME_CFG_S edited = loaded;
    edited.scheme[3].on = 1;
    edited.scheme[3].link.index[6] = 6;
    // The copied zero overwrites the last letter of the old name. Leftover letters behind it would
    // fail the byte comparison below.
    std::memcpy(edited.scheme[3].name, "edited", 7);

    // Starting from zero means that each value found here came through the XML and none was there
    // before.
    NSD_SCHEME_CFG_S sent {};
    ASSERT_EQ(ParseInto<CParamScheme>(Built<CParamScheme>(&edited), &sent), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(SameBytes(&sent.scheme[i], &edited.scheme[i], sizeof(NSD_SCHEME_S))) << i;
}

// ---- Both ----

TEST(AlarmActionRecords, AnswerWithoutTheirElementsLeavesTheRecords)
{
    // The second answer has empty wrapper elements, which must not be taken for action or scheme
    // entries.
    for (const char *answer :
         { "<root><code>0</code></root>", "<root><code>0</code><actions/><schemes/></root>" }) {
        const auto actions = Patterned<NSD_ACTION_CFG_S>();
        auto gotActions = actions;
        // An answer without matching elements counts as success here, so the return code alone
        // does not tell a caller that anything was filled.
        ASSERT_EQ(ParseInto<CParamAction>(answer, &gotActions), 0);
        EXPECT_TRUE(SameBytes(&gotActions, &actions, sizeof(actions)));

        const auto schemes = Patterned<NSD_SCHEME_CFG_S>();
        auto gotSchemes = schemes;
        ASSERT_EQ(ParseInto<CParamScheme>(answer, &gotSchemes), 0);
        EXPECT_TRUE(SameBytes(&gotSchemes, &schemes, sizeof(schemes)));
    }
}

TEST(AlarmActionRecords, NullRecordsAreRefused)
{
    MERZAN::CHXml doc;
    // The document holds a matching element for each converter, so the error can only come from
    // the null record.
    ASSERT_TRUE(doc.Parse("<root><action ch='0'/><scheme ch='0'/></root>", 1));
    CParamAction action;
    CParamScheme scheme;
    std::string xml = "kept";
    EXPECT_EQ(action.Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(scheme.Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(action.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(scheme.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    // A refused build must not clear or extend the caller's string.
    EXPECT_EQ(xml, "kept");
}
