/*
 * Checks how weekly segments, action links and points pass between XML text and their records. The
 * read tests parse a small fragment through Parent, preload the target with marker values, call a
 * CEventXml reader and look at which entries changed. The write tests hand a lambda to Written and
 * compare the exact text, spaces and line ends included. The first segment test pins down the
 * two-word bit layout that the later segment and schedule tests build on.
 */
#include "device_protocol/eventxml.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CEventXml;
using NETSDK::CXmlWriter;
using NETSDK::SegmentField;
using NETSDK::SegmentGet;
using NETSDK::SegmentSet;
using paramtest::Repeat;

namespace {

// The children of <root><e>...</e></root>, read by one of the readers.
struct Parent
{
    // EXPECT_TRUE is used because the fatal ASSERT macros return from the enclosing function and
    // do not compile in a constructor. A failed parse is therefore reported while the test runs
    // on.
    explicit Parent(const std::string &children)
    {
        EXPECT_TRUE(doc.Parse(("<root><e>" + children + "</e></root>").c_str(), 1));
        element = doc.SelectNode("root/e");
    }
    MERZAN::CHXml doc;
    MERZAN::CHXmlElement *element = nullptr;
};

// Runs the callback on a writer bound to a fresh string and returns what was appended, so a test
// sees just the text of its own call.
template<typename Write> std::string Written(Write write)
{
    std::string xml;
    CXmlWriter w(&xml);
    write(w);
    return xml;
}

// A segment in force on day 7 from hour 0 to hour 24. Fields not set here stay zero from the
// initializer.
NSD_SEGMENT_S WholeSunday()
{
    NSD_SEGMENT_S s {};
    SegmentSet(&s, SegmentField::On, 1);
    SegmentSet(&s, SegmentField::BeginDay, 7);
    SegmentSet(&s, SegmentField::EndDay, 7);
    SegmentSet(&s, SegmentField::EndHour, 24);
    return s;
}

// The text of WholeSunday() after its id, so that a test can put "<segment id='N' " in front for
// whichever array position it filled.
const char kWholeSundayAttributes[] = "on='1' begin_day='7' end_day='7' begin_hour='0' begin_minute='0' "
                                      "begin_second='0' begin_millisec='0' end_hour='24' end_minute='0' "
                                      "end_second='0' end_millisec='0' type='0' ></segment>\n";

} // namespace

// ---- Segments ----

TEST(Segment, BitFieldsHaveTheirPlacesAndWidths)
{
    // Within each word the masks adjoin without gaps or overlap and together cover 32 bits. Days
    // and hours take 5 bits, minutes and seconds 6, milliseconds 9, and the two flags 1.
    const struct
    {
        SegmentField field;
        int word;
        uint32_t mask; // the field at its place, all ones
    } fields[] = {
        { SegmentField::On, 0, 0x1u },
        { SegmentField::BeginDay, 0, 0x3Eu },
        { SegmentField::BeginHour, 0, 0x7C0u },
        { SegmentField::BeginMinute, 0, 0x1F800u },
        { SegmentField::BeginSecond, 0, 0x7E0000u },
        { SegmentField::BeginMillisec, 0, 0xFF800000u },
        { SegmentField::EndDay, 1, 0x1Fu },
        { SegmentField::EndHour, 1, 0x3E0u },
        { SegmentField::EndMinute, 1, 0xFC00u },
        { SegmentField::EndSecond, 1, 0x3F0000u },
        { SegmentField::EndMillisec, 1, 0x7FC00000u },
        { SegmentField::Type, 1, 0x80000000u },
    };
    for (const auto &f : fields) {
        NSD_SEGMENT_S s {};
        // A value with all bits set shows place and width at once: a setter that failed to cut it
        // to the field would spill into the neighbouring bits.
        SegmentSet(&s, f.field, 0xFFFFFFFFu);
        EXPECT_EQ(s.word[f.word], f.mask) << static_cast<int>(f.field);
        // 1 - f.word picks the other word, which must stay untouched.
        EXPECT_EQ(s.word[1 - f.word], 0u) << static_cast<int>(f.field);
        // Clearing it again leaves every other field set.
        NSD_SEGMENT_S full { { 0xFFFFFFFFu, 0xFFFFFFFFu } };
        SegmentSet(&full, f.field, 0);
        EXPECT_EQ(full.word[f.word], ~f.mask) << static_cast<int>(f.field);
    }
    // Word 0 is 1 for On plus 7 << 1 for the day, 0xF. Word 1 is 7 for the day plus 24 << 5 for
    // the hour, 0x300 + 7 = 0x307.
    const NSD_SEGMENT_S sunday = WholeSunday();
    EXPECT_EQ(sunday.word[0], 0xFu);
    EXPECT_EQ(sunday.word[1], 0x307u);
    // Copying the raw bytes fixes the memory layout as well as the arithmetic: 0x307 in word 1 has
    // to appear as 07 at offset 4 and 03 at offset 5.
    unsigned char bytes[8];
    std::memcpy(bytes, &sunday, 8);
    EXPECT_EQ(bytes[0], 0x0F); // little-endian words
    EXPECT_EQ(bytes[4], 0x07);
    EXPECT_EQ(bytes[5], 0x03);
}

// Attributes that are absent or empty give zero here, unlike point coordinates, which keep their
// earlier value when missing.
TEST(Segment, ReaderClearsThenKeepsTheLowBits)
{
    // Values are cut to the width of their field. 33 is binary 100001, so five bits leave 1,
    // placed at bit 6. By the same rule on='0x3' becomes 1 and type='2' becomes 0, while 511 just
    // fits the nine bits of end_millisec.
    const struct
    {
        const char *element;
        uint32_t word0, word1;
    } cases[] = {
        { "<segment id='3' on='1' begin_day='7' end_day='7' begin_hour='0' begin_minute='0' begin_second='0' "
          "begin_millisec='0' end_hour='24' end_minute='0' end_second='0' end_millisec='0' type='0' "
          "></segment>",
          0xFu, 0x307u },
        { "<segment/>", 0, 0 },
        { "<segment begin_hour='33'/>", 1u << 6, 0 }, // 33 keeps its low five bits
        { "<segment on='0x3' type='2' end_millisec='511'/>", 1u, 511u << 22 },
        { "<segment on='' begin_day=''/>", 0, 0 },
    };
    for (const auto &c : cases) {
        Parent p(c.element);
        // The alternating bits put stale ones in both words, so a reader that merged into the old
        // contents instead of clearing them would be caught.
        NSD_SEGMENT_S s { { 0xAAAAAAAAu, 0x55555555u } };
        CEventXml::ReadSegment(p.doc.SelectNode("segment", p.element), &s);
        EXPECT_EQ(s.word[0], c.word0) << c.element;
        EXPECT_EQ(s.word[1], c.word1) << c.element;
    }
    // Without an element the reader returns before the clearing step, so the old value survives.
    NSD_SEGMENT_S untouched { { 1, 2 } };
    CEventXml::ReadSegment(nullptr, &untouched);
    EXPECT_EQ(untouched.word[0], 1u);
}

// The position of an element among its siblings decides which segment it fills. All elements carry
// id 9, yet they land in segments 0, 1, 2 and so on.
TEST(Schedule, ElementsFillSegmentsInOrderUpTo28)
{
    const std::string sunday = "<segment id='9' on='1' begin_day='7' end_day='7' end_hour='24'/>";
    const struct
    {
        int elements;
        int filled;
    } cases[] = { { 0, 0 }, { 2, 2 }, { 28, 28 }, { 30, 28 } };
    // With 30 elements the last two are dropped. With 0 or 2 the remaining segments keep the
    // marker, which shows that the reader does not clear the entries it has no element for.
    for (const auto &c : cases) {
        Parent p(Repeat(sunday, c.elements));
        NSD_WEEK_SCHEDULE_S schedule;
        for (auto &s : schedule.segment)
            s = { { 0xAAAAAAAAu, 0x55555555u } };
        CEventXml::ReadSchedule(&p.doc, p.element, &schedule);
        for (int n = 0; n < NSD_SEGMENT_COUNT; ++n) {
            const uint32_t word0 = n < c.filled ? 0xFu : 0xAAAAAAAAu;
            EXPECT_EQ(schedule.segment[n].word[0], word0) << c.elements << " elements, segment " << n;
        }
    }
}

// The On bit alone decides whether a segment is written, and the id is its array index, so ids in
// the output may have gaps. Since reading goes by position, segment 5 written alone would be read
// back as segment 0.
TEST(Schedule, OnlySegmentsInForceAreWritten)
{
    NSD_WEEK_SCHEDULE_S schedule {};
    EXPECT_EQ(Written([&](CXmlWriter &w) { CEventXml::WriteSchedule(w, schedule); }), "");

    schedule.segment[5] = WholeSunday();
    schedule.segment[6] = WholeSunday();
    SegmentSet(&schedule.segment[6], SegmentField::On, 0); // off: left out whatever else it holds
    EXPECT_EQ(Written([&](CXmlWriter &w) { CEventXml::WriteSchedule(w, schedule); }),
              std::string("<segment id='5' ") + kWholeSundayAttributes);

    // Segment 27 is the last one. It has no days or hours set but is still written because On is
    // 1, and 511 is the largest value its nine-bit field can show.
    schedule.segment[0] = WholeSunday();
    SegmentSet(&schedule.segment[27], SegmentField::On, 1);
    SegmentSet(&schedule.segment[27], SegmentField::Type, 1);
    SegmentSet(&schedule.segment[27], SegmentField::BeginMillisec, 511);
    EXPECT_EQ(Written([&](CXmlWriter &w) { CEventXml::WriteSchedule(w, schedule); }),
              std::string("<segment id='0' ") + kWholeSundayAttributes + "<segment id='5' "
                  + kWholeSundayAttributes
                  + "<segment id='27' on='1' begin_day='0' end_day='0' begin_hour='0' begin_minute='0' "
                    "begin_second='0' begin_millisec='511' end_hour='0' end_minute='0' end_second='0' "
                    "end_millisec='0' type='1' ></segment>\n");
}

// ---- Action links ----

TEST(ActionLink, AtMostEightEntriesInOrder)
{
    // In the expected lists 9 marks an entry the reader left alone. An empty action element uses
    // up its place without storing anything, so the 1 after it goes to entry 1. 4294967295 wraps
    // to -1, and of ten elements the first eight count.
    const struct
    {
        std::string children;
        int32_t expected[8];
    } cases[] = {
        { "<action>0</action><action>-1</action><action>0x2</action>", { 0, -1, 2, 9, 9, 9, 9, 9 } },
        { "<action></action><action>1</action>", { 9, 1, 9, 9, 9, 9, 9, 9 } },
        { Repeat("<action>4294967295</action>", 10), { -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "", { 9, 9, 9, 9, 9, 9, 9, 9 } },
    };
    for (const auto &c : cases) {
        Parent p(c.children);
        NSD_ACTION_LINK_S link;
        for (auto &i : link.index)
            i = 9;
        CEventXml::ReadLink(&p.doc, p.element, &link);
        // The unary plus passes a copy of the value, so the macro does not bind a reference to the
        // record's own field.
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(+link.index[n], c.expected[n]) << c.children << " entry " << n;
    }
}

// Entries of -1 are written too, which keeps the other entries at their positions: 7 at index 7
// comes out as the eighth element.
TEST(ActionLink, AllEightEntriesWrittenSigned)
{
    NSD_ACTION_LINK_S link { { -1, -1, -1, -1, -1, -1, -1, -1 } };
    EXPECT_EQ(Written([&](CXmlWriter &w) { CEventXml::WriteLink(w, link); }),
              Repeat("<action>-1</action>\n", 8));
    link = { { 0, -1, 2, -1, -1, -1, -1, 7 } };
    EXPECT_EQ(Written([&](CXmlWriter &w) { CEventXml::WriteLink(w, link); }),
              "<action>0</action>\n<action>-1</action>\n<action>2</action>\n"
                  + Repeat("<action>-1</action>\n", 4) + "<action>7</action>\n");
}

// ---- Points ----

TEST(Points, PolygonReadsAtMostItsPointsInOrder)
{
    // Ten point elements against a limit of 3, so both the order and the cut-off can be seen.
    Parent p("<point id='7' x='10' y='20'/><point x='-1' y='0x10'/><point y='5'/>"
             + Repeat("<point x='1' y='1'/>", 7));
    NSD_POINT_S points[8];
    for (auto &pt : points)
        pt = { 50, 60 };
    CEventXml::ReadPolygonPoints(&p.doc, p.element, points, 3);
    EXPECT_EQ(+points[0].x, 10); // id does not place a point
    EXPECT_EQ(+points[0].y, 20);
    EXPECT_EQ(+points[1].x, -1);
    EXPECT_EQ(+points[1].y, 16);
    EXPECT_EQ(+points[2].x, 50); // missing x keeps its value
    EXPECT_EQ(+points[2].y, 5);
    // The array has room for eight, so these entries prove that the limit passed in stops the
    // reader.
    for (int n = 3; n < 8; ++n)
        EXPECT_EQ(+points[n].x, 50) << n;
}

// Points of -1 are kept in the output so that the id of a later point still equals its index.
TEST(Points, EveryPolygonPointIsWrittenEmptyOnesIncluded)
{
    NSD_POINT_S points[8];
    for (auto &pt : points)
        pt = { -1, -1 };
    points[0] = { 0, 100 };
    points[2] = { 25, 75 };
    std::string expected = " <point id='0' x='0' y='100' /> <point id='1' x='-1' y='-1' />"
                           " <point id='2' x='25' y='75' />";
    for (int n = 3; n < 8; ++n)
        expected += " <point id='" + std::to_string(n) + "' x='-1' y='-1' />";
    EXPECT_EQ(Written([&](CXmlWriter &w) { CEventXml::WritePolygonPoints(w, points, 8); }), expected);
}

TEST(Points, LineEndsReadAndWritten)
{
    Parent p("<start_point x='10' /><end_point x='90' y='80' /><end_point x='1' y='1' />");
    NSD_POINT_S start { 5, 6 };
    NSD_POINT_S end { 7, 8 };
    CEventXml::ReadLinePoints(&p.doc, p.element, &start, &end);
    EXPECT_EQ(+start.x, 10);
    EXPECT_EQ(+start.y, 6); // missing y keeps its value
    EXPECT_EQ(+end.x, 90); // the first end_point counts
    EXPECT_EQ(+end.y, 80);

    // The same start and end are used again, so 10 and 80 are the results of the first read, left
    // alone when neither element is present.
    Parent none("<other/>");
    CEventXml::ReadLinePoints(&none.doc, none.element, &start, &end);
    EXPECT_EQ(+start.x, 10);
    EXPECT_EQ(+end.y, 80);

    // One leading space comes before the pair and none between the two elements, with no line end
    // after them.
    EXPECT_EQ(Written([&](CXmlWriter &w) {
                  CEventXml::WriteLinePoints(w, { 10, -1 }, { -1, 80 });
              }),
              " <start_point x='10' y='-1' /><end_point x='-1' y='80' />");
}
