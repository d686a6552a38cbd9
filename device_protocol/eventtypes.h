#pragma once

// Types shared by the event and detection records: the weekly time segment and
// schedule, the list of linked alarm actions and a picture point.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One time span of the week: two little-endian 32-bit words of bit fields,
// read and changed with SegmentGet / SegmentSet (never C bit fields, whose
// layout the compiler chooses).
//   word 0: on (bit 0), begin_day (1-5), begin_hour (6-10), begin_minute
//           (11-16), begin_second (17-22), begin_millisec (23-31)
//   word 1: end_day (0-4), end_hour (5-9), end_minute (10-15), end_second
//           (16-21), end_millisec (22-30), type (31)
// Days are 1 to 6 for Monday to Saturday and 7 for Sunday; end_hour 24 with
// minute 0 is the end of the day.
struct NSD_SEGMENT_S
{
    uint32_t word[2];
};

constexpr int NSD_SEGMENT_COUNT = 28;

// The weekly schedule of an event record; a segment's index is its "id".
struct NSD_WEEK_SCHEDULE_S
{
    NSD_SEGMENT_S segment[NSD_SEGMENT_COUNT];
};

constexpr int NSD_ACTION_LINK_COUNT = 8;

// The alarm actions an event triggers: index[i] is i when action i is linked,
// -1 when it is not.
struct NSD_ACTION_LINK_S
{
    int32_t index[NSD_ACTION_LINK_COUNT];
};

// A point in percent of the picture (0 to 100); (-1, -1) marks an empty place.
struct NSD_POINT_S
{
    int32_t x;
    int32_t y;
};

#pragma pack(pop)

static_assert(sizeof(NSD_SEGMENT_S) == 8, "segment size");
static_assert(sizeof(NSD_WEEK_SCHEDULE_S) == 224, "schedule size");
static_assert(sizeof(NSD_ACTION_LINK_S) == 32, "action link size");
static_assert(sizeof(NSD_POINT_S) == 8, "point size");
static_assert(offsetof(NSD_POINT_S, y) == 4, "point layout");

namespace NETSDK {

// The bit fields of a segment, in the order of their XML attributes.
enum class SegmentField {
    On,
    BeginDay,
    EndDay,
    BeginHour,
    BeginMinute,
    BeginSecond,
    BeginMillisec,
    EndHour,
    EndMinute,
    EndSecond,
    EndMillisec,
    Type,
};

constexpr int kSegmentFieldCount = 12;

// Where one bit field sits and how it is named in the XML.
struct SegmentBits
{
    const char *name;
    uint8_t word;
    uint8_t shift;
    uint8_t width;
};

constexpr SegmentBits kSegmentBits[kSegmentFieldCount] = {
    { "on", 0, 0, 1 },
    { "begin_day", 0, 1, 5 },
    { "end_day", 1, 0, 5 },
    { "begin_hour", 0, 6, 5 },
    { "begin_minute", 0, 11, 6 },
    { "begin_second", 0, 17, 6 },
    { "begin_millisec", 0, 23, 9 },
    { "end_hour", 1, 5, 5 },
    { "end_minute", 1, 10, 6 },
    { "end_second", 1, 16, 6 },
    { "end_millisec", 1, 22, 9 },
    { "type", 1, 31, 1 },
};

constexpr uint32_t SegmentMask(const SegmentBits &bits)
{
    return bits.width >= 32 ? 0xFFFFFFFFu : ((1u << bits.width) - 1u);
}

inline uint32_t SegmentGet(const NSD_SEGMENT_S &segment, SegmentField field)
{
    const SegmentBits &bits = kSegmentBits[static_cast<int>(field)];
    return (segment.word[bits.word] >> bits.shift) & SegmentMask(bits);
}

// Stores the low bits of value that fit the field; the other fields stay.
inline void SegmentSet(NSD_SEGMENT_S *segment, SegmentField field, uint32_t value)
{
    const SegmentBits &bits = kSegmentBits[static_cast<int>(field)];
    const uint32_t mask = SegmentMask(bits) << bits.shift;
    segment->word[bits.word] = (segment->word[bits.word] & ~mask) | ((value << bits.shift) & mask);
}

} // namespace NETSDK
