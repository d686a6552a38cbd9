/*
 * Checks a table that parses a camera's binary ability answers and serves the values by id. Answer
 * builds the little-endian blocks, and FakeCamera hands them out through a callback while it
 * records each request. The tests pass that callback to ReadVideo, ReadImage or ReadAi and then
 * look values up with GetStreamInfo. The order of the blocks in an answer has to follow the order
 * of the requested ids, since the blocks carry a count but no id.
 */
#include "device_tools/deviceabilitytable.h"

#include "device_protocol/netsdk_def.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>
#include <map>
#include <vector>

namespace {

// An ability answer built block by block, little-endian.
struct Answer
{
    std::vector<uint8_t> bytes;

    // Returns the answer itself so that blocks can be chained in the order in which they are read.
    Answer &Int(int32_t v)
    {
        uint8_t b[4];
        qToLittleEndian<qint32>(v, b);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    // A block of n 32-bit items base, base + 1, ...
    Answer &List(int n, int32_t base = 1)
    {
        Int(n);
        for (int i = 0; i < n; ++i)
            Int(base + i);
        return *this;
    }
    // A block with one item of two words: Range(32, 8192) appends 1, 32 and 8192, twelve bytes in
    // all.
    Answer &Range(int32_t min, int32_t max) { return Int(1).Int(min).Int(max); }
    // A count of 0 with no item behind it, so the next block starts four bytes later.
    Answer &Absent() { return Int(0); }
    // Entries are 14 bytes long and entry i starts with the value i * 16, so entry 1 holds 16 to
    // 29. A byte read back therefore shows which entry it came from.
    Answer &Venc(int n)
    {
        Int(n);
        for (int i = 0; i < n; ++i)
            for (int b = 0; b < 14; ++b)
                bytes.push_back(uint8_t(i * 16 + b));
        return *this;
    }
};

struct Request
{
    std::vector<uint16_t> ids;
    int channel;
    int stream;
};

// Answers by stream number; records every request.
struct FakeCamera
{
    std::map<int, Answer> answers;
    std::map<int, int> failures; // stream -> code
    std::vector<Request> requests;

    DeviceAbilityTable::Fetch Fetch()
    {
        // The callback keeps a pointer to this camera, which must outlive it. The request is
        // recorded before the failure check, so a failed one is counted too.
        return [this](const uint16_t *ids, int count, int channel, int stream, void *out, int size) {
            requests.push_back({ std::vector<uint16_t>(ids, ids + count), channel, stream });
            if (failures.count(stream))
                return failures[stream];
            // A stream without an answer gets an empty one here, and the fetch succeeds without
            // writing a byte. An answer longer than the caller's buffer is cut to its size.
            const std::vector<uint8_t> &b = answers[stream].bytes;
            std::memcpy(out, b.data(), std::min<size_t>(b.size(), size_t(size)));
            return 0;
        };
    }
};

Answer VideoStream(int vencCount, int resCount, int32_t rateMax)
{
    Answer a;
    // The item is three words; the first carries 1920 in its low half and 1080 in its high half.
    a.Int(1).Int(1920 | (1080 << 16)).Int(0).Int(0); // one input size item
    // After the input size come the blocks for ids 2, 3, 100, 102 and 103, in that order.
    a.Venc(vencCount).List(resCount, 100).Range(32, rateMax).Range(1, 50).Range(1, 6);
    return a;
}

TEST(AbilityTable, VideoReadFillsStreamsOneBelowTheStreamCount)
{
    FakeCamera cam;
    cam.answers[1] = VideoStream(2, 3, 8192);
    Answer stream2; // a stream whose vi block is empty: 4 bytes
    stream2.Absent().Venc(1).List(2, 200).Range(16, 4096).Absent().Range(2, 5);
    cam.answers[2] = stream2;

    DeviceAbilityTable table;
    EXPECT_EQ(table.ReadVideo(3, cam.Fetch()), 0);
    ASSERT_EQ(cam.requests.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(cam.requests[s].ids, (std::vector<uint16_t> { 1, 2, 3, 100, 102, 103 }));
        EXPECT_EQ(cam.requests[s].channel, 0);
        EXPECT_EQ(cam.requests[s].stream, s + 1);
    }

    int32_t vi[3] = {};
    EXPECT_EQ(table.GetStreamInfo(1, false, 0, 1, vi, nullptr), 0);
    EXPECT_EQ(vi[0], 1920 | (1080 << 16));

    // GetStreamInfo is given no buffer size, so the buffer has room for the full capacity.
    uint8_t venc[DeviceAbilityTable::kVencMax * 14] = {};
    int n = -1;
    EXPECT_EQ(table.GetStreamInfo(2, false, 0, 1, venc, &n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(venc[14], 16); // second entry's first byte
    int32_t res[DeviceAbilityTable::kResMax] = {};
    EXPECT_EQ(table.GetStreamInfo(3, false, 0, 2, res, &n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(res[1], 201);

    // Stream 2 has no block for id 102. The lookup still succeeds and writes 0 and 0, which the -1
    // preset below tells apart from an untouched buffer.
    struct RangeCase
    {
        int id, stream;
        int32_t min, max;
    } ranges[] = { { 100, 1, 32, 8192 }, { 102, 1, 1, 50 }, { 103, 1, 1, 6 },
                   { 100, 2, 16, 4096 }, { 102, 2, 0, 0 },  { 103, 2, 2, 5 } };
    for (const RangeCase &c : ranges) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " stream " << c.stream);
        int32_t pair[2] = { -1, -1 };
        EXPECT_EQ(table.GetStreamInfo(c.id, false, 0, c.stream, pair, nullptr), 0);
        EXPECT_EQ(pair[0], c.min);
        EXPECT_EQ(pair[1], c.max);
    }
}

TEST(AbilityTable, StreamCountsThatReadNothingOrTooMuch)
{
    struct Case
    {
        // A count of n asks for streams 1 to n - 1, with six as the limit: 7 and 200 both end at
        // six requests. Counts of 1 or less ask for nothing and still return 0.
        int streamNum;
        size_t requests;
    } cases[] = { { 0, 0 }, { 1, 0 }, { -5, 0 }, { 2, 1 }, { 7, 6 }, { 200, 6 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "streamnum " << c.streamNum);
        FakeCamera cam;
        for (int s = 1; s <= 7; ++s)
            cam.answers[s] = VideoStream(1, 1, s);
        DeviceAbilityTable table;
        EXPECT_EQ(table.ReadVideo(c.streamNum, cam.Fetch()), 0);
        EXPECT_EQ(cam.requests.size(), c.requests);
        int n = -1;
        uint8_t venc[DeviceAbilityTable::kVencMax * 14];
        EXPECT_EQ(table.GetStreamInfo(2, false, 0, 1, venc, &n), 0);
        // Without a request the list is empty rather than an error.
        EXPECT_EQ(n, c.requests ? 1 : 0);
    }
}

TEST(AbilityTable, OversizedCountsAreClampedAndTheNextBlockStillLinesUp)
{
    FakeCamera cam;
    // vi: three items of 12 bytes
    Answer video;
    // Three items of three words hold 10 to 18; only the first item, 10 to 12, is handed back.
    video.Int(3);
    for (int i = 0; i < 9; ++i)
        video.Int(i + 10);
    // The parser has to advance by the count in the answer, not by the clamped one: 25 sizes take
    // 100 bytes although 20 are kept. The two-pair block is a further trap, and Range(7, 8) at the
    // end reads correctly only if every skip was right.
    video.Venc(15).List(25, 300).Int(2).Int(1).Int(2).Int(3).Int(4).Range(5, 6).Range(7, 8);
    cam.answers[1] = video;

    DeviceAbilityTable table;
    ASSERT_EQ(table.ReadVideo(2, cam.Fetch()), 0);
    int32_t vi[3];
    table.GetStreamInfo(1, false, 0, 1, vi, nullptr);
    EXPECT_EQ(vi[0], 10);
    EXPECT_EQ(vi[2], 12);
    // Guard bytes after the largest list show nothing beyond the capacity is written.
    std::vector<uint8_t> venc(DeviceAbilityTable::kVencMax * 14 + 16, 0xAB);
    int n = 0;
    EXPECT_EQ(table.GetStreamInfo(2, false, 0, 1, venc.data(), &n), 0);
    EXPECT_EQ(n, DeviceAbilityTable::kVencMax);
    EXPECT_EQ(venc[DeviceAbilityTable::kVencMax * 14], 0xAB);
    std::vector<int32_t> res(DeviceAbilityTable::kResMax + 4, -1);
    EXPECT_EQ(table.GetStreamInfo(3, false, 0, 1, res.data(), &n), 0);
    EXPECT_EQ(n, DeviceAbilityTable::kResMax);
    // The sizes start at 300, so the twentieth is 319; the element after it keeps its preset -1.
    EXPECT_EQ(res[19], 319);
    EXPECT_EQ(res[20], -1);
    int32_t pair[2];
    table.GetStreamInfo(100, false, 0, 1, pair, nullptr); // two ranges: the first is kept
    EXPECT_EQ(pair[0], 1);
    EXPECT_EQ(pair[1], 2);
    table.GetStreamInfo(103, false, 0, 1, pair, nullptr);
    EXPECT_EQ(pair[0], 7);
    EXPECT_EQ(pair[1], 8);

    // image lists: shutter keeps 24, awb keeps 5
    FakeCamera img;
    for (int slot = 0; slot < 2; ++slot) {
        Answer i;
        i.List(9, 1).List(1, 50); // awb (9 > 5), ae
        i.List(30, 1000).List(2, 60); // shutter (30 > 24), photometry
        i.List(1).List(1).List(1).List(1).List(1); // color wdr img_profile icr_mode wdr_type
        for (int r = 0; r < 8; ++r)
            i.Range(r, 100 + r + slot);
        i.List(6, 70); // img_ae_flicker (6 > 5)
        img.answers[slot] = i;
    }
    ASSERT_EQ(table.ReadImage(img.Fetch()), 0);
    ASSERT_EQ(img.requests.size(), 2u);
    EXPECT_EQ(img.requests[1].stream, 1);
    // Nine lists, eight ranges and the flicker list make 18 ids.
    EXPECT_EQ(img.requests[0].ids.size(), 18u);
    std::vector<int32_t> list(30, -1);
    EXPECT_EQ(table.GetStreamInfo(5, true, 0, 0, list.data(), &n), 0);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(list[5], -1);
    EXPECT_EQ(table.GetStreamInfo(10, true, 0, 1, list.data(), &n), 0);
    EXPECT_EQ(n, 24);
    EXPECT_EQ(list[23], 1023);
    EXPECT_EQ(table.GetStreamInfo(215, true, 0, 0, list.data(), &n), 0);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(list[0], 70);
    EXPECT_EQ(table.GetStreamInfo(113, true, 0, 1, pair, nullptr), 0);
    // Id 113 is the last of the eight ranges: 100 + 7 for its position, plus 1 for the slot, gives
    // 108.
    EXPECT_EQ(pair[1], 108);
}

TEST(AbilityTable, MalformedAnswersFailWithoutReadingPastThem)
{
    struct Case
    {
        const char *name;
        Answer answer;
    };
    Answer hugeCount;
    // This count times 14 bytes does not fit in 32 bits, so a bounds check on a 32-bit product
    // could wrap and accept it.
    hugeCount.Int(0).Int(0x7fffffff); // venc count whose items would lie far beyond the answer
    Answer negative;
    negative.Int(0).Int(0).Int(-1);
    Answer pastEnd; // res items run 4 bytes past the 2048-byte answer
    // 509 items would end exactly at byte 2048 after the three counts; 510 items end at 2052.
    pastEnd.Int(0).Int(0).Int((2048 - 12) / 4 + 1);
    const Case cases[]
        = { { "huge count", hugeCount }, { "negative count", negative }, { "past the end", pastEnd } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeCamera cam;
        // Stream 1 is valid and is read first, so the failure on stream 2 must leave its entry in
        // place.
        cam.answers[1] = VideoStream(1, 1, 9);
        cam.answers[2] = c.answer;
        DeviceAbilityTable table;
        EXPECT_EQ(table.ReadVideo(3, cam.Fetch()), NETSDK_ERR_FAILED);
        int n = -1;
        uint8_t venc[DeviceAbilityTable::kVencMax * 14];
        EXPECT_EQ(table.GetStreamInfo(2, false, 0, 1, venc, &n), 0);
        EXPECT_EQ(n, 1) << "the stream read before stays";
    }

    FakeCamera failing;
    failing.answers[1] = VideoStream(1, 1, 9);
    failing.failures[2] = NETSDK_ERR_CONNECT;
    DeviceAbilityTable table;
    // A count of 5 would ask for streams 1 to 4. The read stops at stream 2 and returns the
    // fetch's own code unchanged.
    EXPECT_EQ(table.ReadVideo(5, failing.Fetch()), NETSDK_ERR_CONNECT);
    EXPECT_EQ(failing.requests.size(), 2u) << "no request after the failed one";
}

TEST(AbilityTable, AiFlagsAndValues)
{
    FakeCamera cam;
    // Six blocks for ids 300 to 305: an absent one reads as 0, and the block with 9 and 10 yields
    // its first item.
    cam.answers[0].Int(1).Int(4).Absent().Int(1).Int(-2).Absent().Int(2).Int(9).Int(10).Absent();
    DeviceAbilityTable table;
    ASSERT_EQ(table.ReadAi(cam.Fetch()), 0);
    ASSERT_EQ(cam.requests.size(), 1u);
    EXPECT_EQ(cam.requests[0].ids, (std::vector<uint16_t> { 300, 301, 302, 303, 304, 305 }));
    const int32_t expected[] = { 4, 0, -2, 0, 9, 0 };
    for (int i = 0; i < 6; ++i) {
        int32_t value = 77;
        // Index 0 without the zero-based flag means slot -1 for a stream id, yet the AI ids accept
        // it.
        EXPECT_EQ(table.GetStreamInfo(300 + i, false, 0, 0, &value, nullptr), 0);
        EXPECT_EQ(value, expected[i]) << "ai id " << 300 + i;
    }
    // a new read clears what the last one found
    cam.answers[0] = Answer().Absent().Absent().Absent().Absent().Absent().Absent();
    ASSERT_EQ(table.ReadAi(cam.Fetch()), 0);
    int32_t value = 77;
    table.GetStreamInfo(300, false, 0, 0, &value, nullptr);
    EXPECT_EQ(value, 0);
}

TEST(AbilityTable, LookUpsOutsideTheTableAreRefusedAndWriteNothing)
{
    FakeCamera cam;
    cam.answers[1] = VideoStream(1, 1, 9);
    DeviceAbilityTable table;
    ASSERT_EQ(table.ReadVideo(2, cam.Fetch()), 0);

    struct Case
    {
        // When false, the slot is index - 1, so index 6 is the last stream slot, 5. When true, the
        // index is the slot itself and 6 is already one too many.
        int id;
        bool zeroBased;
        int index;
        int result;
    } cases[] = {
        { 42, false, 1, NETSDK_ERR_FAILED }, // unknown id
        { 4, false, 1, 0 }, // known, kept nowhere
        { 17, false, 1, 0 },
        { 206, false, 1, 0 },
        { 2, false, 0, NETSDK_ERR_FAILED }, // slot -1
        { 2, false, 7, NETSDK_ERR_FAILED }, // slot 6
        { 3, true, 6, NETSDK_ERR_FAILED },
        { 100, false, 99, NETSDK_ERR_FAILED },
        { 5, true, 2, NETSDK_ERR_FAILED }, // image slots are 0 and 1
        { 104, true, -1, NETSDK_ERR_FAILED },
        { 2, false, 6, 0 }, // the last stream slot
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " index " << c.index);
        uint8_t out[256];
        std::memset(out, 0xCD, sizeof out);
        int n = -7;
        EXPECT_EQ(table.GetStreamInfo(c.id, c.zeroBased, 0, c.index, out, &n), c.result);
        // Ids that are known but not kept return 0 and still leave both outputs alone, so a result
        // of 0 does not prove that anything was written.
        if (c.result != 0 || c.id == 4 || c.id == 17 || c.id == 206) {
            EXPECT_EQ(n, -7);
            EXPECT_EQ(out[0], 0xCD);
        }
    }
    int n = 0;
    // A missing output buffer is refused, and so is a missing count for a list. Ids 1, 100 and 103
    // accept a null count in the tests above.
    EXPECT_EQ(table.GetStreamInfo(2, false, 0, 1, nullptr, &n), NETSDK_ERR_FAILED);
    uint8_t out[256];
    EXPECT_EQ(table.GetStreamInfo(3, false, 0, 1, out, nullptr), NETSDK_ERR_FAILED);
}

} // namespace
