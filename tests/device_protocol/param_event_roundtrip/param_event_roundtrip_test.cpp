/*
 * Sends event settings through a session to a simulated camera and reads them back. For each entry
 * of kCases the main test loads the camera's defaults, checks and edits them, and writes the
 * edited part. It then compares the logged request with what a separately created converter
 * builds, and the record read back with the edited one. The entries run in order against one
 * camera, so an earlier write is still there for a later entry. Two more tests cover separate
 * channels and a completely filled scheme record.
 */
#include "device_protocol/paramaction.h"
#include "device_protocol/paramdoalarm.h"
#include "device_protocol/paramio.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/parammotion.h"
#include "device_protocol/paramscheme.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using NETSDK::SegmentField;
using NETSDK::SegmentGet;
using NETSDK::SegmentSet;
using paramtest::As;

namespace {

class EventRoundTrip : public ParamCamera
{
protected:
    EventRoundTrip()
        : ParamCamera(40)
    {
    }
};

// One event kind: what the camera's defaults hold, an edit, and which part of
// the record a write sends (the action record sends one action at a time).
struct Case
{
    int kind;
    // Size of the whole record. A read fills all of it, even where a write sends a part.
    size_t size;
    // Key under which the camera logs the write; the test uses it to pick the request out of the
    // log.
    const char *setKey;
    std::function<void(const std::vector<char> &)> checkLoaded;
    std::function<void(std::vector<char> &)> edit;
    // Byte offset of the part passed to SetParam. It must fit sentChannel: for actions, offset 3 *
    // sizeof(NSD_ACTION_S) goes with channel 3.
    size_t sentOffset = 0;
    int sentChannel = 0;
};

// The fixtures arm every weekday around the clock, Sunday first.
void ExpectWholeWeek(const NSD_WEEK_SCHEDULE_S &schedule)
{
    // Segment n holds this day: Sunday is 7, not 0, and comes first.
    const uint32_t days[] = { 7, 1, 2, 3, 4, 5, 6 };
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(SegmentGet(schedule.segment[n], SegmentField::On), 1u) << n;
        EXPECT_EQ(SegmentGet(schedule.segment[n], SegmentField::BeginDay), days[n]) << n;
        EXPECT_EQ(SegmentGet(schedule.segment[n], SegmentField::EndHour), 24u) << n;
    }
    // The eighth segment has no weekday and must stay unset.
    EXPECT_EQ(schedule.segment[7].word[0], 0u);
}

// As the schedule editor saves: one segment per weekday from segment 0, Sunday
// first (here office hours), and actions 1 and 3 linked.
void EditEvent(NSD_WEEK_SCHEDULE_S *schedule, NSD_ACTION_LINK_S *link)
{
    // Clearing first removes the loaded times. EndMinute is not set below, so it stays 0 and the
    // day runs from 8:30 to 17:00.
    std::memset(schedule, 0, sizeof(*schedule));
    for (int n = 0; n < 7; ++n) {
        const uint32_t day = n == 0 ? 7 : n;
        SegmentSet(&schedule->segment[n], SegmentField::On, 1);
        SegmentSet(&schedule->segment[n], SegmentField::BeginDay, day);
        SegmentSet(&schedule->segment[n], SegmentField::EndDay, day);
        SegmentSet(&schedule->segment[n], SegmentField::BeginHour, 8);
        SegmentSet(&schedule->segment[n], SegmentField::BeginMinute, 30);
        SegmentSet(&schedule->segment[n], SegmentField::EndHour, 17);
    }
    // A linked action stands in the slot of its own number and other slots hold -1, which gives
    // -1, 1, -1, 3, -1, -1, -1, -1.
    for (int i = 0; i < 8; ++i)
        link->index[i] = i == 1 || i == 3 ? i : -1;
}

// Kind 55 shares record type and request key with NSD_PARAM_SCHEME. It must come after that entry
// as it stands: the earlier edit touches scheme 5 alone, so scheme 0 is still on when kind 55
// loads it, and is then switched off.
const Case kCases[] = {
    { NSD_PARAM_MOTION, sizeof(NSD_MOTION_CFG_S), "/cgi/event.cgi?set=motion",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_MOTION_CFG_S>(b);
          // The unary plus yields a temporary integer, so gtest binds no reference to the record's
          // field and prints a one-byte value as a number.
          EXPECT_EQ(+r.sensitivity, 50);
          EXPECT_EQ(+r.persistent, 10000u);
          EXPECT_EQ(+r.block.cell[395], 1);
          EXPECT_EQ(+r.link.index[7], -1);
          ExpectWholeWeek(r.schedule);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_MOTION_CFG_S>(b);
          r.on = 1;
          r.threshold = 0x7F;
          std::memset(r.block.cell, 0, sizeof(r.block.cell));
          // Two cells far apart stay on, so cells sent in a shifted order would show when the
          // record is compared.
          r.block.cell[22] = 1;
          r.block.cell[395] = 1;
          EditEvent(&r.schedule, &r.link);
      } },
    { NSD_PARAM_ALARM_IO, sizeof(NSD_ALARM_IN_CFG_S), "/cgi/event.cgi?set=alarm_io",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_ALARM_IN_CFG_S>(b);
          EXPECT_EQ(+r.persistent, 10000u);
          ExpectWholeWeek(r.schedule);
      },
      [](std::vector<char> &b) {
          auto &r = As<NSD_ALARM_IN_CFG_S>(b);
          r.type = 1;
          r.on = 1;
          // The largest 32-bit value must survive as unsigned in both the request and the answer.
          r.persistent = 0xFFFFFFFFu;
          EditEvent(&r.schedule, &r.link);
      } },
    { NSD_PARAM_ALARM_DO, sizeof(NSD_ALARM_OUT_CFG_S), "/cgi/event.cgi?set=alarm_do",
      [](const std::vector<char> &b) { EXPECT_EQ(+As<NSD_ALARM_OUT_CFG_S>(b).type, 0); },
      [](std::vector<char> &b) { As<NSD_ALARM_OUT_CFG_S>(b).type = 1; } },
    { NSD_PARAM_SCHEME, sizeof(NSD_SCHEME_CFG_S), "/cgi/event.cgi?set=scheme",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_SCHEME_CFG_S>(b);
          EXPECT_EQ(+r.scheme[0].on, 1);
          EXPECT_STREQ(r.scheme[7].name, "scheme7");
          EXPECT_EQ(+r.scheme[0].link.index[1], 1);
          ExpectWholeWeek(r.scheme[0].schedule);
      },
      [](std::vector<char> &b) {
          // One scheme edited, the seven others sent as loaded.
          auto &s = As<NSD_SCHEME_CFG_S>(b).scheme[5];
          s.on = 1;
          // The count of 16 takes in the terminator behind 15 characters.
          std::memcpy(s.name, "Late 'shift' <2", 16); // escaped on the wire
          EditEvent(&s.schedule, &s.link);
      } },
    { 55, sizeof(NSD_SCHEME_CFG_S), "/cgi/event.cgi?set=scheme",
      [](const std::vector<char> &b) { EXPECT_EQ(+As<NSD_SCHEME_CFG_S>(b).scheme[0].on, 1); },
      [](std::vector<char> &b) { As<NSD_SCHEME_CFG_S>(b).scheme[0].on = 0; } },
    { NSD_PARAM_ACTION, sizeof(NSD_ACTION_CFG_S), "/cgi/event.cgi?set=action",
      [](const std::vector<char> &b) {
          const auto &r = As<NSD_ACTION_CFG_S>(b);
          EXPECT_STREQ(r.action[0].action_name, "snap");
          EXPECT_EQ(+r.action[1].parameters.record.prerectime, 5);
          EXPECT_EQ(+r.action[7].ftp_id, 255);
      },
      [](std::vector<char> &b) {
          NSD_ACTION_S &a = As<NSD_ACTION_CFG_S>(b).action[3];
          a.valid = 1;
          std::memcpy(a.action_name, "light & voice", 14);
          a.action_type = 6;
          a.action_millisec = 60000;
          a.parameters.light.status = 1;
          a.parameters.light.light_frequency = 2;
      },
      3 * sizeof(NSD_ACTION_S), 3 },
};

} // namespace

TEST_F(EventRoundTrip, WhatASetSendsIsTheBuildAndReadsBack)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.kind);
        // Zeroed because the records are compared with memcmp: bytes that a read does not set must
        // be equal in loaded and back.
        std::vector<char> loaded(c.size, 0);
        ASSERT_EQ(session->GetParam(c.kind, loaded.data(), 0, 0), 0);
        c.checkLoaded(loaded);

        std::vector<char> edited = loaded;
        c.edit(edited);
        // Drops the requests of the load and of earlier entries, so that exactly one write is
        // expected below.
        camera->log().clear();
        const char *sent = edited.data() + c.sentOffset;
        ASSERT_EQ(session->SetParam(c.kind, sent, c.sentChannel, 0), 0);

        // create() hands over ownership. This converter has no part in the write above, so equal
        // texts show that the session sends just what Build returns.
        std::unique_ptr<NETSDK::CBaseParam> converter(NETSDK::FindParamKind(c.kind)->create());
        std::string built;
        ASSERT_EQ(converter->Build(sent, &built, c.sentChannel, 0), 0);
        const QList<SimLogEntry> writes = camera->log().http(QString::fromLatin1(c.setKey));
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes[0].data.toStdString(), built);
        EXPECT_EQ(writes[0].answerCode, 0);

        std::vector<char> back(c.size, 0);
        ASSERT_EQ(session->GetParam(c.kind, back.data(), 0, 0), 0);
        // Compares the whole record even if one part was sent. For actions this also shows that
        // the write of action 3 left the seven others as they were.
        EXPECT_EQ(std::memcmp(back.data(), edited.data(), c.size), 0);
    }
}

TEST_F(EventRoundTrip, ChannelsOfOneKindStayApart)
{
    // A write to alarm output 1 adds its element; output 0 keeps its own.
    NSD_ALARM_OUT_CFG_S out { 1 };
    ASSERT_EQ(session->SetParam(NSD_PARAM_ALARM_DO, &out, 1, 0), 0);
    // 9 is the type of neither output, so both values checked below must come from the camera.
    NSD_ALARM_OUT_CFG_S zero { 9 };
    NSD_ALARM_OUT_CFG_S one { 9 };
    ASSERT_EQ(session->GetParam(NSD_PARAM_ALARM_DO, &zero, 0, 0), 0);
    ASSERT_EQ(session->GetParam(NSD_PARAM_ALARM_DO, &one, 1, 0), 0);
    EXPECT_EQ(+zero.type, 0);
    EXPECT_EQ(+one.type, 1);

    // A channel the camera does not have: a failed read, the record as the caller passed it.
    NSD_MOTION_CFG_S motion;
    std::memset(&motion, 0x33, sizeof(motion));
    ASSERT_EQ(session->GetParam(NSD_PARAM_MOTION, &motion, 5, 0), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(+motion.on, 0x33);
    EXPECT_EQ(+motion.block.cell[0], 0x33);
}

// Eight schemes of seven scheduled days each: the largest scheme request there is.
TEST_F(EventRoundTrip, FullSchemeRecordIsWrittenAndReadBack)
{
    auto record = std::make_unique<NSD_SCHEME_CFG_S>();
    std::memset(record.get(), 0, sizeof(*record));
    for (int i = 0; i < NSD_SCHEME_COUNT; ++i) {
        NSD_SCHEME_S &s = record->scheme[i];
        s.on = 1;
        EditEvent(&s.schedule, &s.link);
        // The schedules and links are the same in all eight schemes, so the number in the name is
        // what reveals a mixed order. The name also needs escaping.
        std::snprintf(s.name, sizeof(s.name), "Scheme <%d> & co", i);
    }
    ASSERT_EQ(session->SetParam(NSD_PARAM_SCHEME, record.get(), 0, 0), 0);

    auto back = std::make_unique<NSD_SCHEME_CFG_S>();
    std::memset(back.get(), 0, sizeof(*back));
    ASSERT_EQ(session->GetParam(NSD_PARAM_SCHEME, back.get(), 0, 0), 0);
    for (int i = 0; i < NSD_SCHEME_COUNT; ++i) {
        SCOPED_TRACE(i);
        const NSD_SCHEME_S &sent = record->scheme[i];
        const NSD_SCHEME_S &got = back->scheme[i];
        EXPECT_EQ(+got.on, 1);
        EXPECT_EQ(std::memcmp(&got.schedule, &sent.schedule, sizeof(sent.schedule)), 0);
        EXPECT_EQ(std::memcmp(&got.link, &sent.link, sizeof(sent.link)), 0);
        // Compared as a string, so bytes behind the terminator do not count here.
        EXPECT_STREQ(got.name, sent.name);
    }
}
