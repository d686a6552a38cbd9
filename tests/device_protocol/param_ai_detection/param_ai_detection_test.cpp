/*
 * Checks the converters for the perimeter, line crossing, perimeter intrusion and face records.
 * The first shared tests reach them through the kind table, hold a record as raw bytes and check
 * common rules: result codes, the choice of the element by channel, and bytes that must stay
 * untouched. The later tests mostly name a converter type, read answers into a record and compare
 * the request built from a filled one. Where converters differ, as in number bases or in eight
 * written areas against four, the expected values spell that out.
 */
#include "device_protocol/paramface.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramperimeterintrusion.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using NETSDK::CBaseParam;
using NETSDK::CParamFace;
using NETSDK::CParamLineCrossing;
using NETSDK::CParamPerimeter;
using NETSDK::CParamPerimeterIntrusion;
using NETSDK::SegmentField;
using NETSDK::SegmentSet;
using paramtest::Built;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

namespace {

// Head expected in front of the built requests. It already opens the root element, so the expected
// texts add only the record element and the end tag of the root.
constexpr char kGbkHead[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<root>\n";

// The four detection converters, as the kind table makes them.
struct Detector
{
    int kind;
    const char *element;
    // Size of the record struct in bytes, which lets a test hold any of the four records in a
    // plain byte vector.
    size_t size;
};

const Detector kDetectors[] = {
    { NSD_PARAM_PERIMETER, "perimeter", sizeof(NSD_PERIMETER_CFG_S) },
    { NSD_PARAM_LINECROSSING, "linecrossing", sizeof(NSD_LINE_CROSSING_CFG_S) },
    { NSD_PARAM_PERIMETER_INTRUSION, "perimeterintrusion", sizeof(NSD_PERIMETER_INTRUSION_CFG_S) },
    { NSD_PARAM_FACE, "face", sizeof(NSD_FACE_CFG_S) },
};

// Runs Parse on the converter that the kind table creates, so a test needs only the kind number
// and not the converter type. The kind must be in the table, because the lookup result is
// dereferenced directly. The record is passed as a bare pointer and must have the struct size of
// that kind.
int ParseKind(int kind, const std::string &answer, void *record, int channel)
{
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(answer.c_str(), 1)) << answer;
    std::unique_ptr<CBaseParam> converter(NETSDK::FindParamKind(kind)->create());
    return converter->Parse(&doc, record, channel, 0, 0);
}

// Counterpart of ParseKind for requests, with the same need for a kind that is in the table. The
// text starts as "stale", so a full comparison of the result also shows that Build replaces the
// old content and does not append to it.
std::string BuildKind(int kind, const void *record, int channel = 0)
{
    std::unique_ptr<CBaseParam> converter(NETSDK::FindParamKind(kind)->create());
    std::string xml = "stale";
    EXPECT_EQ(converter->Build(record, &xml, channel, 0), 0);
    return xml;
}

// Matches a record whose eight link.index entries hold the same number.
std::string Actions(const char *text = "-1")
{
    return Repeat(std::string("<action>") + text + "</action>\n", 8);
}

// Eight points on one line, with a blank in front of each, as Build writes corners at -1, -1. The
// end tag and the blank before it are left to the caller.
std::string EmptyPoints()
{
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += " <point id='" + std::to_string(i) + "' x='-1' y='-1' />";
    return out;
}

void SetAllPoints(NSD_POINT_S *points, int value)
{
    for (int i = 0; i < 8; ++i)
        points[i] = { value, value };
}

// Runs from hour 0 to hour 24 of day 7, so the end is hour 24 of the same day and not hour 0 of
// the next. The fields go through SegmentSet because a segment is packed into words.
NSD_SEGMENT_S SundayAllDay()
{
    NSD_SEGMENT_S s {};
    SegmentSet(&s, SegmentField::On, 1);
    SegmentSet(&s, SegmentField::BeginDay, 7);
    SegmentSet(&s, SegmentField::EndDay, 7);
    SegmentSet(&s, SegmentField::EndHour, 24);
    return s;
}

// The text for SundayAllDay when it is stored in segment[2]: the id is the array index. The zeroed
// segments around it do not appear in the expected requests.
const char kSundaySegment[]
    = "<segment id='2' on='1' begin_day='7' end_day='7' begin_hour='0' begin_minute='0'"
      " begin_second='0' begin_millisec='0' end_hour='24' end_minute='0' end_second='0'"
      " end_millisec='0' type='0' ></segment>\n";

} // namespace

// ---- What the four records share ----

TEST(AiDetection, NoSuchOptionLeavesThePresetRecord)
{
    // The code is decided before the element counts: 532229, also in hex as 0x81F05, gives its own
    // result even when a readable element for channel 0 follows. The neighbouring 532228, a plain
    // 0 and a missing code do not stop the read by themselves; these rows end in the no-record
    // result because no element is there.
    const struct
    {
        const char *code; // null: no code element
        bool element; // a record element for channel 0 follows the code
        int expected;
    } cases[] = {
        { "532229", true, NSD_CODE_NO_SUCH_OPTION },
        { "0x81F05", true, NSD_CODE_NO_SUCH_OPTION },
        { "532229", false, NSD_CODE_NO_SUCH_OPTION },
        // No rule of the channel: a failed read.
        { "0", false, NETSDK_ERR_NO_RECORD },
        { "532228", false, NETSDK_ERR_NO_RECORD },
        { nullptr, false, NETSDK_ERR_NO_RECORD },
    };
    for (const Detector &d : kDetectors) {
        for (const auto &c : cases) {
            std::string answer = "<root>";
            if (c.code)
                answer += std::string("<code>") + c.code + "</code>";
            if (c.element)
                answer += std::string("<") + d.element
                    + " ch='0' on='1' score='0.9'><action>3</action>"
                      "<polygon><point x='5' y='5'/></polygon><line enable='1'/></"
                    + d.element + ">";
            answer += "</root>";
            // With 0xA5 in the whole record, a single stored byte would show. After either result
            // the caller must find its preset values unchanged.
            std::vector<unsigned char> record(d.size, 0xA5);
            EXPECT_EQ(ParseKind(d.kind, answer, record.data(), 0), c.expected) << answer;
            EXPECT_EQ(record, std::vector<unsigned char>(d.size, 0xA5)) << answer;
        }
        MERZAN::CHXml doc;
        ASSERT_TRUE(doc.Parse("<root/>", 1));
        std::unique_ptr<CBaseParam> converter(NETSDK::FindParamKind(d.kind)->create());
        // Build must refuse a null record before it touches the output text.
        std::string xml = "kept";
        EXPECT_EQ(converter->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED) << d.element;
        EXPECT_EQ(converter->Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED) << d.element;
        EXPECT_EQ(xml, "kept");
    }
}

// A missing or empty ch counts as channel 0. The text 0x1 divides the converters: perimeter reads
// it as decimal, stops at the x and gets 0, so it matches channel 0, while the others get 1 and
// match channel 1.
TEST(AiDetection, ElementIsChosenByChannel)
{
    // The first byte of each record is "on".
    const struct
    {
        const char *ch; // null: no "ch" attribute
        int channel;
        bool perimeterApplies;
        bool othersApply;
    } cases[] = {
        { nullptr, 0, true, true }, { nullptr, 1, false, false },
        { "", 0, true, true },      { "1", 1, true, true },
        { "1", 0, false, false },   { "0x1", 1, false, true }, // perimeter: decimal only
        { "0x1", 0, true, false },  { "01", 1, true, true },
    };
    for (const Detector &d : kDetectors) {
        for (const auto &c : cases) {
            std::string answer = std::string("<root><code>0</code><") + d.element;
            if (c.ch)
                answer += std::string(" ch='") + c.ch + "'";
            answer += " on='7'/></root>";
            std::vector<unsigned char> record(d.size, 0xA5);
            const bool applies = d.kind == NSD_PARAM_PERIMETER ? c.perimeterApplies : c.othersApply;
            ASSERT_EQ(ParseKind(d.kind, answer, record.data(), c.channel),
                      applies ? 0 : NETSDK_ERR_NO_RECORD);
            EXPECT_EQ(record[0], applies ? 7 : 0xA5) << answer << " channel " << c.channel;
            // The answer sets nothing but on, so the bytes after the first must keep their preset
            // value even when the element applies.
            EXPECT_EQ(std::vector<unsigned char>(record.begin() + 1, record.end()),
                      std::vector<unsigned char>(d.size - 1, 0xA5));
        }
    }
}

TEST(AiDetection, ScoresKeepTheirTwoDecimals)
{
    // The record holds the score in percent and the text holds a fraction, so 0.53 is stored as 53
    // and written as 0.53 again. The text 0x gives 0, and .07 gains its leading zero on the way
    // out.
    const struct
    {
        const char *text;
        float stored;
        const char *written;
    } cases[] = {
        { "0.5", 50.0f, "0.50" }, { "0.53", 53.0f, "0.53" }, { "0.59", 59.0f, "0.59" },
        { "1", 100.0f, "1.00" },  { ".07", 7.0f, "0.07" },   { "0x", 0.0f, "0.00" },
    };
    for (const auto &c : cases) {
        NSD_PERIMETER_CFG_S rec {};
        ASSERT_EQ(ParseInto<CParamPerimeter>(
                      std::string("<root><perimeter ch='0' score='") + c.text + "'/></root>", &rec),
                  0);
        EXPECT_FLOAT_EQ(rec.score, c.stored) << c.text;
        EXPECT_NE(Built<CParamPerimeter>(&rec).find(std::string(" score='") + c.written + "' "),
                  std::string::npos)
            << c.text;
    }
    // Every two-decimal threshold survives any number of load and save rounds.
    for (int percent = 0; percent <= 100; ++percent) {
        // Splits the percentage into units and hundredths: 7 gives 0.07 and 100 gives 1.00.
        char text[8];
        std::snprintf(text, sizeof(text), "%d.%02d", percent / 100, percent % 100);
        NSD_FACE_CFG_S rec {};
        std::string answer = std::string("<root><face score='") + text + "'/></root>";
        // From the second round on, the input is the converter's own output, so a loss of one
        // hundredth per conversion would add up and show in the last text.
        for (int round = 0; round < 3; ++round) {
            ASSERT_EQ(ParseInto<CParamFace>(answer, &rec), 0);
            answer = Built<CParamFace>(&rec);
        }
        EXPECT_NE(answer.find(std::string(" score='") + text + "' "), std::string::npos) << text;
    }
    NSD_LINE_CROSSING_CFG_S rec {};
    // 33.333 percent is 0.33333 as a fraction, and two decimals of it are written.
    rec.score = 33.333f;
    EXPECT_NE(Built<CParamLineCrossing>(&rec).find(" score='0.33'>"), std::string::npos);
}

// ---- Human and vehicle detection ----

TEST(PerimeterRecord, ReadsHeaderScheduleLinksAndAreas)
{
    // Nine areas whose ids run down from 8 to 0 while x runs up from 0 to 8, so x tells where an
    // area landed. Their first point has id 7 yet must land in point[0]. The area with x 2 gets
    // two more points, one with an empty x and one without y.
    std::string polygons;
    for (int n = 0; n < 9; ++n)
        polygons += "<polygon id='" + std::to_string(8 - n) + "'><point id='7' x='" + std::to_string(n)
            + "' y='0x10'/>" + (n == 2 ? "<point x='' y='-3'/><point x='4'/>" : "") + "</polygon>";
    // The header mixes number forms. on is decimal, so 0x1 gives 0, while drawline_flag accepts
    // the prefix and gives 1. draw_video_osd is read as octal, so 010 gives 8. sensitivity is cut
    // to a byte, 300 - 256 = 44, and the empty leave_interval keeps the old value.
    const std::string answer
        = "<root><code>0</code><perimeter ch='0' on='0x1' drawline_flag='0x1' draw_video_osd='010'"
          " rect_osd_flicker_mode='2' sensitivity='300' score='0.75' detect_type='0x3E' leave_interval=''>"
          "<action>0</action><action>-1</action><action>2</action>"
        + Repeat("<segment on='1' begin_day='7' end_day='7' end_hour='24'/>", 30) + polygons
        + "</perimeter></root>";
    const NSD_PERIMETER_CFG_S before = Patterned<NSD_PERIMETER_CFG_S>();
    NSD_PERIMETER_CFG_S rec = before;
    ASSERT_EQ(ParseInto<CParamPerimeter>(answer, &rec), 0);
    EXPECT_EQ(+rec.on, 0); // plain decimal
    EXPECT_EQ(+rec.drawline_flag, 1);
    EXPECT_EQ(+rec.draw_video_osd, 8);
    EXPECT_EQ(+rec.rect_osd_flicker_mode, 2);
    EXPECT_EQ(+rec.sensitivity, 300 & 0xFF);
    EXPECT_FLOAT_EQ(rec.score, 75.0f);
    EXPECT_EQ(+rec.detect_type, 0x3Eu);
    EXPECT_EQ(+rec.leave_interval, +before.leave_interval);
    EXPECT_EQ(+rec.link.index[0], 0);
    EXPECT_EQ(+rec.link.index[1], -1);
    EXPECT_EQ(+rec.link.index[2], 2);
    EXPECT_EQ(+rec.link.index[3], +before.link.index[3]);
    // end_day takes the low three bits of this word and end_hour starts at bit 5, so 7 + (24 << 5)
    // = 0x307. The whole word is compared, so its other bits must be zero although the record
    // started from a pattern.
    for (int n = 0; n < 28; ++n)
        EXPECT_EQ(rec.schedule.segment[n].word[1], 0x307u) << n;
    // Areas by order, not by id; the ninth is ignored.
    for (int n = 0; n < 8; ++n) {
        const NSD_POLYGON_S &area = rec.polygon[n];
        const NSD_POLYGON_S &old = before.polygon[n];
        EXPECT_EQ(+area.point[0].x, n) << n;
        EXPECT_EQ(+area.point[0].y, 16) << n;
        if (n == 2) {
            // The coordinates are taken one by one: the empty x and the missing y keep their old
            // numbers, while the other half of the same point is stored.
            EXPECT_EQ(+area.point[1].x, +old.point[1].x);
            EXPECT_EQ(+area.point[1].y, -3);
            EXPECT_EQ(+area.point[2].x, 4);
            EXPECT_EQ(+area.point[2].y, +old.point[2].y);
        }
        const int kept = n == 2 ? 3 : 1;
        EXPECT_EQ(std::memcmp(&area.point[kept], &old.point[kept], (8 - kept) * sizeof(NSD_POINT_S)), 0) << n;
    }
    EXPECT_EQ(std::memcmp(rec.reserved1, before.reserved1, sizeof(rec.reserved1)), 0);
}

// The expected order is header, actions, areas, then segments. The detection types go out in
// decimal, 0x3E as 62, and ch comes from the channel 1 given to Build, not from the record.
TEST(PerimeterRecord, BuildsAllEightAreasWithAllPoints)
{
    NSD_PERIMETER_CFG_S rec {};
    rec.on = 1;
    rec.drawline_flag = 1;
    rec.draw_video_osd = 1;
    rec.rect_osd_flicker_mode = 2;
    rec.sensitivity = 60;
    rec.score = 33.333f;
    rec.detect_type = 0x3E;
    rec.leave_interval = 10;
    for (int i = 0; i < 8; ++i)
        rec.link.index[i] = i == 4 ? 4 : -1;
    for (NSD_POLYGON_S &area : rec.polygon)
        SetAllPoints(area.point, -1);
    rec.polygon[1].point[0] = { 0, 100 };
    rec.schedule.segment[2] = SundayAllDay();

    std::string areas;
    for (int n = 0; n < 8; ++n) {
        std::string points = EmptyPoints();
        // Area 1 has a real first corner, so the first point in its text is swapped for 0, 100 and
        // the other seven stay.
        if (n == 1)
            points.replace(0, std::string(" <point id='0' x='-1' y='-1' />").size(),
                           " <point id='0' x='0' y='100' />");
        areas += "<polygon id='" + std::to_string(n) + "'>" + points + " </polygon>\n";
    }
    const std::string expected = std::string(kGbkHead)
        + "<perimeter ch='1' on='1' drawline_flag='1' draw_video_osd='1'"
          " rect_osd_flicker_mode='2' sensitivity='60' score='0.33' detect_type='62'"
          " leave_interval='10'>\n"
        + Repeat("<action>-1</action>\n", 4) + "<action>4</action>\n" + Repeat("<action>-1</action>\n", 3)
        + areas + kSundaySegment + "</perimeter>\n</root>\n";
    EXPECT_EQ(Built<CParamPerimeter>(&rec, 1), expected);
}

// ---- Line crossing ----

TEST(LineCrossingRecord, ReadsSizesAndLinesByOrder)
{
    // The answer has gaps: min_motor_vehicle_size lacks h, min_human_body_size is absent, the
    // first line's start_point lacks y and the second line has no start_point. Those fields must
    // keep the values of before. The lines come with ids 3 and 0 and land in line[0] and line[1].
    const std::string answer
        = "<root><linecrossing ch='0' on='1' drawline_flag='0x1' draw_video_osd='1' rect_osd_flicker_mode='1'"
          " leave_interval='30' score='0.8'>"
          "<max_motor_vehicle_size w='1920' h='1080'/><min_motor_vehicle_size w='64'/>"
          "<max_nonmotor_vehicle_size w='0x100' h='512'/><min_nonmotor_vehicle_size w='1' h='1'/>"
          "<max_human_body_size w='720' h='1080'/>"
          "<line id='3' enable='1' percentage='50' double_direct='2' sensitivity='70' priority='1'"
          " time_threshold='2' forbidden_direct='3' detect_type='0x22'>"
          "<start_point x='10'/><end_point x='90' y='80'/></line>"
          "<line id='0' enable='0' forbidden_direct='-1'><end_point x='-1' y='-1'/></line>"
          "</linecrossing></root>";
    const NSD_LINE_CROSSING_CFG_S before = Patterned<NSD_LINE_CROSSING_CFG_S>();
    NSD_LINE_CROSSING_CFG_S rec = before;
    ASSERT_EQ(ParseInto<CParamLineCrossing>(answer, &rec), 0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.drawline_flag, 1);
    EXPECT_EQ(+rec.rect_osd_flicker_mode, 1);
    EXPECT_EQ(+rec.leave_interval, 30);
    EXPECT_FLOAT_EQ(rec.score, 80.0f);
    EXPECT_EQ(+rec.max_motor_vehicle_size.w, 1920u);
    EXPECT_EQ(+rec.max_motor_vehicle_size.h, 1080u);
    EXPECT_EQ(+rec.min_motor_vehicle_size.w, 64u);
    EXPECT_EQ(+rec.min_motor_vehicle_size.h, +before.min_motor_vehicle_size.h);
    EXPECT_EQ(+rec.max_nonmotor_vehicle_size.w, 256u);
    // Only the camera's spelling without the underscore feeds the smallest non-motor size.
    EXPECT_EQ(std::memcmp(&rec.min_nonmotorvehicle_size, &before.min_nonmotorvehicle_size, 8), 0);
    EXPECT_EQ(+rec.max_human_body_size.h, 1080u);
    EXPECT_EQ(std::memcmp(&rec.min_human_body_size, &before.min_human_body_size, 8), 0);

    const NSD_LINE_S &first = rec.line[0]; // id 3 comes first
    EXPECT_EQ(+first.enable, 1);
    EXPECT_EQ(+first.percentage, 50);
    EXPECT_EQ(+first.double_direct, 2);
    EXPECT_EQ(+first.sensitivity, 70);
    EXPECT_EQ(+first.priority, 1);
    EXPECT_EQ(+first.time_threshold, 2);
    EXPECT_EQ(+first.forbidden_direct, 3);
    EXPECT_EQ(+first.detect_type, 0x22u);
    EXPECT_EQ(+first.start_point.x, 10);
    EXPECT_EQ(+first.start_point.y, +before.line[0].start_point.y);
    EXPECT_EQ(+first.end_point.x, 90);
    EXPECT_EQ(+first.end_point.y, 80);
    EXPECT_EQ(+rec.line[1].forbidden_direct, -1);
    EXPECT_EQ(std::memcmp(&rec.line[1].start_point, &before.line[1].start_point, 8), 0);
    EXPECT_EQ(+rec.line[1].end_point.x, -1);
    // Two of the eight lines were sent; the other six must stay as they were.
    EXPECT_EQ(std::memcmp(&rec.line[2], &before.line[2], 6 * sizeof(NSD_LINE_S)), 0);
    EXPECT_EQ(std::memcmp(rec.line[0].reserved2, before.line[0].reserved2, sizeof(rec.line[0].reserved2)), 0);
}

// The record holds eight lines and a body size, but the request carries only the first four lines
// and no size element, so values set in the rest do not reach the camera.
TEST(LineCrossingRecord, BuildsFourLinesAndNoSizes)
{
    NSD_LINE_CROSSING_CFG_S rec {};
    rec.on = 1;
    rec.draw_video_osd = 1;
    rec.leave_interval = 5;
    rec.score = 50.0f;
    rec.max_human_body_size = { 720, 1080 };
    for (int i = 0; i < 8; ++i)
        rec.link.index[i] = -1;
    for (int n = 0; n < 8; ++n) {
        NSD_LINE_S &line = rec.line[n];
        line.enable = 1;
        line.percentage = 50;
        line.double_direct = 2;
        line.sensitivity = static_cast<uint8_t>(10 * n);
        line.forbidden_direct = 3;
        line.detect_type = 0x06;
        line.start_point = { n, -1 };
        line.end_point = { 100, n };
    }
    std::string lines;
    for (int n = 0; n < 4; ++n) {
        const std::string i = std::to_string(n);
        lines += "<line id='" + i + "' enable='1' percentage='50' double_direct='2' sensitivity='"
            + std::to_string(10 * n)
            + "' priority='0' time_threshold='0' forbidden_direct='3' detect_type='6'>" + " <start_point x='"
            + i + "' y='-1' /><end_point x='100' y='" + i + "' /> </line>\n";
    }
    const std::string expected = std::string(kGbkHead)
        + "<linecrossing ch='0' on='1' drawline_flag='0' draw_video_osd='1'"
          " rect_osd_flicker_mode='0' leave_interval='5' score='0.50'>\n"
        + Actions() + lines + "</linecrossing>\n</root>\n";
    EXPECT_EQ(Built<CParamLineCrossing>(&rec), expected);
}

// ---- Perimeter intrusion ----

TEST(PerimeterIntrusionRecord, ReadsAreasForItsChannelOnly)
{
    const std::string answer
        = "<root><perimeterintrusion ch='0' on='1' score='0.35' rect_osd_flicker_mode='2'>"
          "<min_nonmotorvehicle_size w='32' h='48'/>"
          "<polygon id='0' enable='1' percentage='0x20' direct='2' sensitivity='80' priority='3'"
          " time_threshold='4' detect_type='0x22'><point x='1' y='2'/><point x='3' y='4'/><point x='5' "
          "y='6'/>"
          "</polygon></perimeterintrusion></root>";
    const NSD_PERIMETER_INTRUSION_CFG_S before = Patterned<NSD_PERIMETER_INTRUSION_CFG_S>();
    NSD_PERIMETER_INTRUSION_CFG_S rec = before;
    // The element is for channel 0, so a read for channel 1 finds nothing and must leave the whole
    // record alone. That also lets the same record serve the read for channel 0 that follows.
    ASSERT_EQ(ParseInto<CParamPerimeterIntrusion>(answer, &rec, 1), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);

    ASSERT_EQ(ParseInto<CParamPerimeterIntrusion>(answer, &rec, 0), 0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_FLOAT_EQ(rec.score, 35.0f);
    EXPECT_EQ(+rec.rect_osd_flicker_mode, 2);
    // The element name without an underscore between nonmotor and vehicle fills this field; the
    // line crossing test shows the other spelling being ignored.
    EXPECT_EQ(+rec.min_nonmotorvehicle_size.w, 32u);
    EXPECT_EQ(+rec.min_nonmotorvehicle_size.h, 48u);
    const NSD_PID_POLYGON_S &area = rec.polygon[0];
    EXPECT_EQ(+area.enable, 1);
    EXPECT_EQ(+area.percentage, 32);
    EXPECT_EQ(+area.direct, 2);
    EXPECT_EQ(+area.sensitivity, 80);
    EXPECT_EQ(+area.priority, 3);
    EXPECT_EQ(+area.time_threshold, 4);
    EXPECT_EQ(+area.detect_type, 0x22u); // human and pet
    EXPECT_EQ(+area.point[2].y, 6);
    EXPECT_EQ(std::memcmp(&area.point[3], &before.polygon[0].point[3], 5 * sizeof(NSD_POINT_S)), 0);
    EXPECT_EQ(std::memcmp(area.reserved1, before.polygon[0].reserved1, sizeof(area.reserved1)), 0);
    EXPECT_EQ(std::memcmp(&rec.polygon[1], &before.polygon[1], 7 * sizeof(NSD_PID_POLYGON_S)), 0);
}

// Four of the eight filled areas are written, and the size set in the record is left out, as for
// line crossing. Settings such as direct and sensitivity stand on the polygon element here, unlike
// the perimeter request, where a polygon carries only its id.
TEST(PerimeterIntrusionRecord, BuildsFourAreas)
{
    NSD_PERIMETER_INTRUSION_CFG_S rec {};
    rec.on = 1;
    rec.drawline_flag = 1;
    rec.score = 59.0f;
    rec.max_motor_vehicle_size = { 1920, 1080 };
    for (int i = 0; i < 8; ++i)
        rec.link.index[i] = i;
    for (int n = 0; n < 8; ++n) {
        NSD_PID_POLYGON_S &area = rec.polygon[n];
        area.enable = 1;
        area.direct = static_cast<uint8_t>(n % 3);
        area.sensitivity = 50;
        area.detect_type = 0x3E;
        SetAllPoints(area.point, -1);
    }
    rec.schedule.segment[2] = SundayAllDay();
    std::string areas;
    for (int n = 0; n < 4; ++n)
        areas += "<polygon id='" + std::to_string(n) + "' enable='1' percentage='0' direct='"
            + std::to_string(n % 3) + "' sensitivity='50' priority='0' time_threshold='0' detect_type='62'>"
            + EmptyPoints() + " </polygon>\n";
    std::string actions;
    for (int i = 0; i < 8; ++i)
        actions += "<action>" + std::to_string(i) + "</action>\n";
    const std::string expected = std::string(kGbkHead)
        + "<perimeterintrusion ch='0' on='1' drawline_flag='1' draw_video_osd='0'"
          " rect_osd_flicker_mode='0' leave_interval='0' score='0.59'>\n"
        + actions + areas + kSundaySegment + "</perimeterintrusion>\n</root>\n";
    EXPECT_EQ(Built<CParamPerimeterIntrusion>(&rec), expected);
}

// ---- Face detection ----

TEST(FaceRecord, ConvertsIntervalsAndPixelSizes)
{
    // The text is 1000 times the stored number, and the division drops the remainder: 1500 is
    // stored as 1 and written as 1000, and 999 becomes 0. 0x7D0 is 2000 and gives 2. Loading and
    // saving can therefore change an interval that is not a multiple of 1000.
    const struct
    {
        const char *interval;
        uint32_t stored;
        const char *written;
    } cases[] = {
        { "1500", 1, "1000" },
        { "999", 0, "0" },
        { "1800000", 1800, "1800000" },
        { "0x7D0", 2, "2000" },
    };
    for (const auto &c : cases) {
        NSD_FACE_CFG_S rec {};
        const std::string answer = std::string("<root><face periodic_interval='") + c.interval
            + "'><polygon min_face_pixel='70000' max_face_pixel='0xFFFF'/></face></root>";
        ASSERT_EQ(ParseInto<CParamFace>(answer, &rec), 0);
        EXPECT_EQ(+rec.periodic_interval, c.stored) << c.interval;
        EXPECT_EQ(+rec.polygon[0].min_face_pixel, 4464); // cut to 16 bits
        EXPECT_EQ(+rec.polygon[0].max_face_pixel, 65535);
        EXPECT_NE(Built<CParamFace>(&rec).find(std::string(" periodic_interval='") + c.written + "' "),
                  std::string::npos)
            << c.interval;
    }
}

TEST(FaceRecord, ReadsEveryHeaderAttribute)
{
    const std::string answer
        = "<root><face ch='0' on='1' drawline_flag='1' draw_face_info='1' draw_video_osd='0x1'"
          " rect_osd_flicker_mode='2' leave_interval='255' capture_picture='2' score='0.6' open_snap_mode='3'"
          " snap_mode='2' snap_num='3' max_face_num='20' periodic_interval='60000' speed_duration='500'>"
          "<action>1</action><segment on='1' begin_day='1'/>"
          "<polygon enable='1' sensitivity='70'><point x='0' y='0'/></polygon></face></root>";
    const NSD_FACE_CFG_S before = Patterned<NSD_FACE_CFG_S>();
    NSD_FACE_CFG_S rec = before;
    ASSERT_EQ(ParseInto<CParamFace>(answer, &rec), 0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.drawline_flag, 1);
    EXPECT_EQ(+rec.draw_face_info, 1);
    EXPECT_EQ(+rec.draw_video_osd, 1);
    EXPECT_EQ(+rec.rect_osd_flicker_mode, 2);
    EXPECT_EQ(+rec.leave_interval, 255);
    EXPECT_EQ(+rec.capture_picture, 2);
    EXPECT_FLOAT_EQ(rec.score, 60.0f);
    EXPECT_EQ(+rec.open_snap_mode, 3);
    EXPECT_EQ(+rec.snap_mode, 2);
    EXPECT_EQ(+rec.snap_num, 3);
    EXPECT_EQ(+rec.max_face_num, 20);
    // This interval is divided by 1000, 60000 to 60, while speed_duration below keeps the 500 it
    // was sent.
    EXPECT_EQ(+rec.periodic_interval, 60u);
    EXPECT_EQ(+rec.speed_duration, 500u);
    EXPECT_EQ(+rec.link.index[0], 1);
    // on is the lowest bit and begin_day starts at the next one, so 1 + (1 << 1) = 0x3. The begin
    // time was not sent, and no bit of the old pattern may remain in the word.
    EXPECT_EQ(rec.schedule.segment[0].word[0], 0x3u);
    EXPECT_EQ(+rec.polygon[0].enable, 1);
    EXPECT_EQ(+rec.polygon[0].sensitivity, 70);
    EXPECT_EQ(+rec.polygon[0].min_face_pixel, +before.polygon[0].min_face_pixel);
    EXPECT_EQ(+rec.reserved1, +before.reserved1);
    EXPECT_EQ(std::memcmp(rec.reserved2, before.reserved2, sizeof(rec.reserved2)), 0);
}

// The request must come out the same whichever of the two face kinds is looked up. Of the eight
// filled areas four are written, and no segment appears because the schedule is zero.
TEST(FaceRecord, BuildsFourAreasTheSameForBothKinds)
{
    NSD_FACE_CFG_S rec {};
    rec.on = 1;
    rec.drawline_flag = 1;
    rec.draw_face_info = 1;
    rec.leave_interval = 3;
    rec.capture_picture = 2;
    rec.score = 75.0f;
    rec.snap_num = 1;
    rec.max_face_num = 10;
    // Goes out as 2000, while speed_duration is written as the 1000 it holds.
    rec.periodic_interval = 2;
    rec.speed_duration = 1000;
    for (int i = 0; i < 8; ++i)
        rec.link.index[i] = -1;
    for (int n = 0; n < 8; ++n) {
        NSD_FACE_AREA_S &area = rec.polygon[n];
        area.enable = 1;
        area.sensitivity = 50;
        area.min_face_pixel = 40;
        area.max_face_pixel = 500;
        SetAllPoints(area.point, -1);
    }
    std::string areas;
    for (int n = 0; n < 4; ++n)
        areas += "<polygon id='" + std::to_string(n)
            + "' enable='1' sensitivity='50' min_face_pixel='40' max_face_pixel='500'>" + EmptyPoints()
            + " </polygon>\n";
    const std::string expected = std::string(kGbkHead)
        + "<face ch='0' on='1' drawline_flag='1' draw_face_info='1' draw_video_osd='0'"
          " rect_osd_flicker_mode='0' leave_interval='3' capture_picture='2' score='0.75'"
          " open_snap_mode='0' snap_mode='0' snap_num='1' max_face_num='10'"
          " periodic_interval='2000' speed_duration='1000'>\n"
        + Actions() + areas + "</face>\n</root>\n";
    EXPECT_EQ(BuildKind(NSD_PARAM_FACE, &rec), expected);
    EXPECT_EQ(BuildKind(NSD_PARAM_FACEEX, &rec), expected);
}
