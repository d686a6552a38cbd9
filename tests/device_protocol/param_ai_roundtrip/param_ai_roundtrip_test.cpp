/*
 * Detection records travel here through a session to a simulated camera and back as whole C
 * structs. A table of cases names, for each kind, the buffer size, the request key to look for, a
 * check on the loaded values and an edit. One loop loads, edits and saves each case, compares the
 * logged request with what the kind's converter builds from the same bytes, then reads again and
 * compares memory. The cases share one camera, so a later one sees what earlier ones saved. Two
 * further tests cover the default kinds, the face extension and the answers of a camera without
 * them.
 */
#include "device_protocol/paramface.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramperimeterintrusion.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using NETSDK::SegmentField;
using NETSDK::SegmentGet;
using NETSDK::SegmentSet;
using paramtest::As;

namespace {

// A camera with the AI defaults and the face extension.
class AiRoundTrip : public ParamCamera
{
protected:
    AiRoundTrip()
        : ParamCamera(57)
    {
    }
    void Configure(SimCameraConfig &config) override
    {
        // Appending keeps the directories already in the list, so this fixture set adds to them
        // and does not replace them.
        config.fixtureDirs << QStringLiteral(QUORVEX_AI_FIXTURES);
    }
};

// A plain camera: the built-in fixtures only.
class AiPlainCamera : public ParamCamera
{
protected:
    AiPlainCamera()
        : ParamCamera(58)
    {
    }
};

// One detection kind: what the fixture holds, an edit as the pages make it,
// and the bytes a read cannot give back (the camera's sizes are never sent).
struct Case
{
    // Passed to SetParam and FindParamKind; 100 is the one value that is not read back under its
    // own number.
    int kind;
    // Length of the record in bytes. The buffers handed to GetParam are allocated from it, so it
    // must match the struct that the two functions below cast to.
    size_t size;
    // The key under which the camera's log files the write; exactly one entry is expected there
    // after a save.
    const char *setKey;
    std::function<void(const std::vector<char> &)> checkLoaded;
    std::function<void(std::vector<char> &)> edit;
    // With offset and length both left at 0, nothing is skipped and the final comparison covers
    // the whole record.
    size_t sizesOffset = 0;
    size_t sizesLength = 0;
};

// The state the fixtures hold before an edit: segments 0 to 6 on until hour 24, and no action
// linked. The unary plus promotes small integers to int, so a mismatch prints as a number and not
// as a character.
void ExpectWholeWeek(const NSD_WEEK_SCHEDULE_S &schedule, const NSD_ACTION_LINK_S &link)
{
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(SegmentGet(schedule.segment[n], SegmentField::On), 1u) << n;
        EXPECT_EQ(SegmentGet(schedule.segment[n], SegmentField::EndHour), 24u) << n;
    }
    // The On bit lies in word 0, so a zero word shows that the segment after the seven days is
    // off.
    EXPECT_EQ(schedule.segment[7].word[0], 0u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(+link.index[i], -1) << i;
}

// Office hours on weekdays from segment 0, actions 0 and 5 linked.
void EditEvent(NSD_WEEK_SCHEDULE_S *schedule, NSD_ACTION_LINK_S *link)
{
    // Clearing first matters because the loaded schedule has seven segments on; without it
    // segments 5 and 6 would stay on beside the five written here.
    std::memset(schedule, 0, sizeof(*schedule));
    for (int n = 0; n < 5; ++n) {
        SegmentSet(&schedule->segment[n], SegmentField::On, 1);
        // Days count from 1, so segment 0 gets day 1 and segment 4 gets day 5.
        SegmentSet(&schedule->segment[n], SegmentField::BeginDay, n + 1);
        SegmentSet(&schedule->segment[n], SegmentField::EndDay, n + 1);
        SegmentSet(&schedule->segment[n], SegmentField::BeginHour, 8);
        SegmentSet(&schedule->segment[n], SegmentField::EndHour, 18);
    }
    // A linked action is stored as its own number at its own position, the others as -1, which
    // gives 0, -1, -1, -1, -1, 5, -1, -1.
    for (int i = 0; i < 8; ++i)
        link->index[i] = i == 0 || i == 5 ? i : -1;
}

// Needs room for eight points. The five beyond the triangle become -1, the value the fixture also
// holds in points that are not set, so no corner of an earlier polygon stays behind.
void Triangle(NSD_POINT_S *points)
{
    for (int i = 0; i < 8; ++i)
        points[i] = { -1, -1 };
    points[0] = { 20, 20 };
    points[1] = { 80, 20 };
    points[2] = { 50, 75 };
}

// Defined ahead of kCases, which copies it: objects at namespace scope in one source file are
// initialized in the order of their definitions.
const Case kPerimeter = {
    NSD_PARAM_PERIMETER,
    sizeof(NSD_PERIMETER_CFG_S),
    "/cgi/ai.cgi?set=perimeter",
    [](const std::vector<char> &b) {
        const auto &r = As<NSD_PERIMETER_CFG_S>(b);
        EXPECT_EQ(+r.on, 0);
        EXPECT_EQ(+r.detect_type, 6u);
        EXPECT_FLOAT_EQ(r.score, 50.0f);
        EXPECT_EQ(+r.polygon[0].point[3].x, 10);
        EXPECT_EQ(+r.polygon[7].point[7].y, -1);
        ExpectWholeWeek(r.schedule, r.link);
    },
    [](std::vector<char> &b) {
        auto &r = As<NSD_PERIMETER_CFG_S>(b);
        r.on = 1;
        // The score has to come back with the same bits, since the record is compared as memory
        // and not field by field.
        r.score = 53.0f;
        // 0x3E sets bits 1 to 5, where the loaded value 6 had only bits 1 and 2.
        r.detect_type = 0x3E;
        r.rect_osd_flicker_mode = 2;
        Triangle(r.polygon[7].point);
        EditEvent(&r.schedule, &r.link);
    },
};

// Order counts. Kind 100 follows kPerimeter and loads the record just saved, so it checks
// sensitivity, which the first edit leaves at 50. The last entry likewise checks capture_picture,
// which the face edit before it does not touch.
const Case kCases[] = {
    kPerimeter,
    { 100, sizeof(NSD_PERIMETER_CFG_S), "/cgi/ai.cgi?set=perimeter",
      [](const std::vector<char> &b) { EXPECT_EQ(+As<NSD_PERIMETER_CFG_S>(b).sensitivity, 50); },
      [](std::vector<char> &b) { As<NSD_PERIMETER_CFG_S>(b).sensitivity = 90; } },
    { NSD_PARAM_LINECROSSING, sizeof(NSD_LINE_CROSSING_CFG_S), "/cgi/ai.cgi?set=linecrossing",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_LINE_CROSSING_CFG_S>(b);
          EXPECT_EQ(+r.min_nonmotorvehicle_size.w, 32u);
          EXPECT_EQ(+r.line[0].double_direct, 2);
          EXPECT_EQ(+r.line[0].forbidden_direct, 3);
          EXPECT_EQ(+r.line[0].end_point.y, 90);
          EXPECT_EQ(+r.line[3].start_point.x, -1);
          ExpectWholeWeek(r.schedule, r.link);
      },
      [](std::vector<char> &b) {
          // No size field is edited here: the comparison skips six NSD_SIZE_S from
          // max_motor_vehicle_size on, so a change there would not be noticed.
          auto &r = As<NSD_LINE_CROSSING_CFG_S>(b);
          r.on = 1;
          r.score = 59.0f;
          for (int n = 0; n < 4; ++n)
              r.line[n].sensitivity = 77;
          r.line[2].enable = 1;
          r.line[2].start_point = { 0, 50 };
          r.line[2].end_point = { 100, 50 };
          r.line[2].forbidden_direct = 1;
          EditEvent(&r.schedule, &r.link);
      },
      offsetof(NSD_LINE_CROSSING_CFG_S, max_motor_vehicle_size), 6 * sizeof(NSD_SIZE_S) },
    { NSD_PARAM_PERIMETER_INTRUSION, sizeof(NSD_PERIMETER_INTRUSION_CFG_S),
      "/cgi/ai.cgi?set=perimeterintrusion",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_PERIMETER_INTRUSION_CFG_S>(b);
          EXPECT_EQ(+r.max_human_body_size.h, 1080u);
          EXPECT_EQ(+r.polygon[0].enable, 1);
          EXPECT_EQ(+r.polygon[0].point[2].y, 90);
          ExpectWholeWeek(r.schedule, r.link);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_PERIMETER_INTRUSION_CFG_S>(b);
          r.on = 1;
          // Polygon 1 is switched on beside polygon 0, which the fixture already has enabled, so
          // the write carries two active polygons.
          r.polygon[1].enable = 1;
          r.polygon[1].direct = 2;
          r.polygon[1].detect_type = 0x22;
          Triangle(r.polygon[1].point);
          EditEvent(&r.schedule, &r.link);
      },
      offsetof(NSD_PERIMETER_INTRUSION_CFG_S, max_motor_vehicle_size), 6 * sizeof(NSD_SIZE_S) },
    { NSD_PARAM_FACE, sizeof(NSD_FACE_CFG_S), "/cgi/ai.cgi?set=face",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_FACE_CFG_S>(b);
          EXPECT_EQ(+r.periodic_interval, 2u);
          EXPECT_EQ(+r.polygon[0].max_face_pixel, 500);
          EXPECT_FLOAT_EQ(r.score, 60.0f);
          ExpectWholeWeek(r.schedule, r.link);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_FACE_CFG_S>(b);
          r.on = 1;
          r.snap_mode = 2;
          r.periodic_interval = 1800;
          r.polygon[3].enable = 1;
          r.polygon[3].min_face_pixel = 60;
          Triangle(r.polygon[3].point);
          EditEvent(&r.schedule, &r.link);
      } },
    { NSD_PARAM_FACEEX, sizeof(NSD_FACE_CFG_S), "/cgi/ai.cgi?set=faceex",
      [](const std::vector<char> &b) { EXPECT_EQ(+As<NSD_FACE_CFG_S>(b).capture_picture, 2); },
      [](std::vector<char> &b) { As<NSD_FACE_CFG_S>(b).capture_picture = 0; } },
};

// Bytes equal outside [skip, skip + length).
void ExpectSameExcept(const std::vector<char> &a, const std::vector<char> &b, size_t skip, size_t length)
{
    // A fatal assertion leaves only this helper, but that is enough to keep memcmp from reading
    // past the shorter buffer.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), skip), 0);
    // skip + length must not exceed the size, or the unsigned subtraction would wrap to a huge
    // count. With 0 and 0 the call above compares no bytes and this one compares them all.
    EXPECT_EQ(std::memcmp(a.data() + skip + length, b.data() + skip + length, a.size() - skip - length), 0);
}

} // namespace

TEST_F(AiRoundTrip, WhatASetSendsIsTheBuildAndReadsBack)
{
    for (const Case &c : kCases) {
        // Adds the kind to each failure message of this pass. A failed ASSERT in the loop body
        // ends the test, so the remaining kinds are then not tried.
        SCOPED_TRACE(c.kind);
        std::vector<char> loaded(c.size, 0);
        // Kind 100 serves for writing only; its record is loaded, and later read back, as
        // NSD_PARAM_PERIMETER.
        ASSERT_EQ(session->GetParam(c.kind == 100 ? NSD_PARAM_PERIMETER : c.kind, loaded.data(), 0, 0), 0);
        c.checkLoaded(loaded);

        std::vector<char> edited = loaded;
        c.edit(edited);
        // The perimeter case and kind 100 share one request key, so without this the earlier write
        // would be counted again and the size check below would see 2.
        camera->log().clear();
        ASSERT_EQ(session->SetParam(c.kind, edited.data(), 0, 0), 0);

        // The test owns the converter that create() returns. Building from the same edited bytes
        // gives the text the session should have sent, so no XML has to be spelled out here.
        std::unique_ptr<NETSDK::CBaseParam> converter(NETSDK::FindParamKind(c.kind)->create());
        std::string built;
        ASSERT_EQ(converter->Build(edited.data(), &built, 0, 0), 0);
        const QList<SimLogEntry> writes = camera->log().http(QString::fromLatin1(c.setKey));
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes[0].data.toStdString(), built);
        EXPECT_EQ(writes[0].answerCode, 0);

        std::vector<char> back(c.size, 0);
        ASSERT_EQ(session->GetParam(c.kind == 100 ? NSD_PARAM_PERIMETER : c.kind, back.data(), 0, 0), 0);
        // The reference is the edited record, not the loaded one, so a field the camera dropped or
        // the converter left out shows up as a difference.
        ExpectSameExcept(back, edited, c.sizesOffset, c.sizesLength);
    }
}

TEST_F(AiRoundTrip, DefaultsAndTheFaceExtensionAreOffered)
{
    const struct
    {
        int kind;
        size_t size;
        uint8_t on;
    } defaults[] = {
        { NSD_PARAM_PERIMETER_DEF, sizeof(NSD_PERIMETER_CFG_S), 1 },
        { NSD_PARAM_LINECROSSING_DEF, sizeof(NSD_LINE_CROSSING_CFG_S), 0 },
        { NSD_PARAM_PERIMETER_INTRUSION_DEF, sizeof(NSD_PERIMETER_INTRUSION_CFG_S), 0 },
        { NSD_PARAM_FACE_DEF, sizeof(NSD_FACE_CFG_S), 1 },
    };
    for (const auto &d : defaults) {
        std::vector<unsigned char> record(d.size, 0);
        EXPECT_EQ(session->GetParam(d.kind, record.data(), 0, 0), 0) << d.kind;
        // The on flag is the first byte of these records, which lets one loop check four kinds
        // without casting to their types.
        EXPECT_EQ(record[0], d.on) << d.kind;
    }
    // Kinds 106 and 182 are one record on this camera: a write through one reads back through the other.
    NSD_FACE_CFG_S face {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_FACEEX, &face, 0, 0), 0);
    face.snap_num = 3;
    ASSERT_EQ(session->SetParam(NSD_PARAM_FACEEX, &face, 0, 0), 0);
    NSD_FACE_CFG_S other {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_FACE, &other, 0, 0), 0);
    // The whole struct is compared, so bytes that a read leaves alone count too; both records
    // start zeroed for that reason.
    EXPECT_EQ(std::memcmp(&face, &other, sizeof(face)), 0);
}

TEST_F(AiPlainCamera, LacksTheDefaultsButHasTheRecords)
{
    // The fill value makes a stray write visible. The loop reuses the buffer, so each refused kind
    // must leave it whole for the next check.
    std::vector<char> record(sizeof(NSD_FACE_CFG_S), 0x5A);
    for (int kind : { NSD_PARAM_FACEEX, NSD_PARAM_PERIMETER_DEF, NSD_PARAM_FACE_DEF }) {
        EXPECT_EQ(session->GetParam(kind, record.data(), 0, 0), NSD_CODE_NO_SUCH_OPTION) << kind;
        EXPECT_EQ(record, std::vector<char>(record.size(), 0x5A)) << kind;
    }
    // The same buffer now takes a successful read: its first byte goes from 0x5A to 0, which shows
    // that the record was really written.
    EXPECT_EQ(session->GetParam(NSD_PARAM_FACE, record.data(), 0, 0), 0);
    EXPECT_EQ(record[0], 0); // on

    // A channel the camera does not have: a failed read that leaves the preset record.
    std::vector<char> lines(sizeof(NSD_LINE_CROSSING_CFG_S), 0x33);
    // The third argument is the channel. A kind that is offered but has no record for that channel
    // gives a different code from a kind that is not offered at all.
    EXPECT_EQ(session->GetParam(NSD_PARAM_LINECROSSING, lines.data(), 1, 0), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(lines, std::vector<char>(lines.size(), 0x33));
}
