/*
 * Checks how an XML answer about abilities becomes a packed byte buffer. The request lists ids,
 * and each id that has output appends one block, a 32-bit count followed by its items, in request
 * order and without padding between blocks. The tests therefore read at offsets that add up the
 * sizes of the blocks before. Many of them fill the buffer with 0xEE first, so that bytes the
 * converter leaves alone can be told from written zeros.
 */
#include "device_protocol/paramability.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Slots without an id stay 0. The number of ids is not checked here, so a caller must not pass
// more than the request has slots.
NSD_ABILITY_REQUEST Request(std::initializer_list<uint16_t> ids, uint8_t stream)
{
    NSD_ABILITY_REQUEST request {};
    int slot = 0;
    for (uint16_t id : ids)
        request.id[slot++] = id;
    request.stream = stream;
    return request;
}

struct Result
{
    int code;
    std::vector<uint8_t> bytes;
};

// size is both the real length of the buffer and the limit given to the converter. fill is what
// unwritten bytes still show afterwards.
Result Parse(const std::string &answer, const NSD_ABILITY_REQUEST &request, int size = 256, uint8_t fill = 0)
{
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(answer.c_str(), 1)) << answer;
    Result result { 0, std::vector<uint8_t>(static_cast<size_t>(size), fill) };
    NETSDK::CParamAbility converter;
    result.code = converter.ParseAbility(&doc, result.bytes.data(), size, &request);
    return result;
}

// Reads little-endian. The top byte is widened to unsigned first, because shifting it as an int
// could reach the sign bit.
uint32_t U32(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<uint8_t> &b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

TEST(AbilityNames, RequestNamesAndUnknownIds)
{
    const struct
    {
        int id;
        const char *name;
    } cases[] = {
        { 1, "vi" },         { 2, "venc" },
        { 3, "res" },        { 29, "hnr_mode" },
        { 103, "quality" },  { 115, "recommend_vbitrate" },
        { 206, "max_mask" }, { 215, "img_ae_flicker" },
        { 305, "ai_pet" },   { 0, nullptr },
        { 30, nullptr },     { 114, nullptr },
        { 207, nullptr },    { 306, nullptr },
    };
    // The ids form groups with gaps: 29 has a name and 30 has none, 114 is a hole just before 115,
    // and 207 is unknown although 215 is known.
    for (const auto &c : cases) {
        const char *name = NETSDK::CParamAbility::RequestName(c.id);
        if (c.name) {
            EXPECT_STREQ(name, c.name) << c.id;
        } else {
            EXPECT_EQ(name, nullptr) << c.id;
        }
    }
}

TEST(AbilityParse, StreamRangeThenRangeWithEmptySlotBetween)
{
    const Result r
        = Parse("<root><vbitrate stream='0' min='64' max='4096'/><vbitrate stream='1' min='32' max='2048'/>"
                "<gov min='1' max='150'/></root>",
                Request({ 100, 0, 102 }, 1));
    ASSERT_EQ(r.code, 0);
    // The vbitrate block takes bytes 0 to 11: count 1, then min and max of stream 1. The 0 in the
    // second slot writes nothing and does not end the list, so gov starts at 12.
    EXPECT_EQ(U32(r.bytes, 0), 1u);
    EXPECT_EQ(U32(r.bytes, 4), 32u);
    EXPECT_EQ(U32(r.bytes, 8), 2048u);
    EXPECT_EQ(U32(r.bytes, 12), 1u);
    EXPECT_EQ(U32(r.bytes, 16), 1u);
    EXPECT_EQ(U32(r.bytes, 20), 150u);
    EXPECT_EQ(U32(r.bytes, 24), 0u); // nothing after 4 + 8 + 4 + 8 bytes
}

TEST(AbilityParse, RequestOnlyIdsWriteNothing)
{
    const Result r = Parse("<root><gov min='1' max='150'/><hdrlist><hdr>1</hdr></hdrlist>"
                           "<framerate min='1' max='25'/></root>",
                           Request({ 102, 28, 14, 101 }, 0));
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(U32(r.bytes, 0), 1u);
    // Ids 28 and 14 write not even a zero count, although the answer contains an hdrlist. That
    // differs from an id that has a block but no element in the answer, which writes count 0.
    EXPECT_EQ(U32(r.bytes, 12), 1u); // the framerate block follows the gov block directly
    EXPECT_EQ(U32(r.bytes, 16), 1u);
    EXPECT_EQ(U32(r.bytes, 20), 25u);
}

TEST(AbilityParse, EncoderItems)
{
    const Result r
        = Parse("<root><venclist><venc encodetype='96'><bitratetype>0</bitratetype>"
                "<bitratetype>1</bitratetype></venc>"
                "<venc encodetype='265'><profile>2</profile><profile></profile><profile>4</profile>"
                "</venc></venclist></root>",
                Request({ 2 }, 0), 64, 0xEE);
    ASSERT_EQ(r.code, 0);
    // An item is 14 bytes: the type in 2, 2 unwritten, 6 for bitrate types and 4 for profiles. The
    // first starts at 4 and the second at 4 + 14 = 18. Unused places hold 0xFF.
    EXPECT_EQ(U32(r.bytes, 0), 2u);
    EXPECT_EQ(U16(r.bytes, 4), 96);
    EXPECT_EQ(r.bytes[6], 0xEE); // bytes 2..3 of an item are not written
    const std::vector<uint8_t> first(r.bytes.begin() + 8, r.bytes.begin() + 18);
    EXPECT_EQ(first, (std::vector<uint8_t> { 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }));
    EXPECT_EQ(U16(r.bytes, 18), 265);
    const std::vector<uint8_t> second(r.bytes.begin() + 22, r.bytes.begin() + 32);
    // The empty second profile keeps its place as 0xFF, so the 4 stays third and does not move up.
    EXPECT_EQ(second, (std::vector<uint8_t> { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0xFF, 4, 0xFF }));
}

TEST(AbilityParse, SizesListsAndQualityName)
{
    const Result r = Parse(
        "<root><vilist><res width='2592' height='1944'/></vilist>"
        "<reslist stream='0x1'><res width='9' height='9'/></reslist>"
        "<reslist stream='1'><res width='1280' height='720'/><res width='640' height='360'/></reslist>"
        "<reslist><res width='8' height='8'/></reslist>"
        "<awblist><awb>0</awb><awb>3</awb></awblist>"
        "<colorlist profile='1'><color>5</color></colorlist><colorlist profile='0'><color>6</color>"
        "</colorlist><qulity min='1' max='6'/></root>",
        Request({ 1, 3, 5, 12, 103 }, 1), 256, 0xEE);
    ASSERT_EQ(r.code, 0);
    size_t at = 0;
    EXPECT_EQ(U32(r.bytes, at), 1u); // vi: one 12-byte input size
    EXPECT_EQ(U16(r.bytes, at + 4), 2592);
    EXPECT_EQ(U16(r.bytes, at + 6), 1944);
    EXPECT_EQ(r.bytes[at + 8], 0xEE);
    at += 4 + 12;
    // The list without a stream attribute is skipped as well. A size here takes 4 bytes, two
    // 16-bit numbers, unlike the 12 bytes of a vi size, so the second height lies at 4 + 4 + 2 =
    // 10.
    EXPECT_EQ(U32(r.bytes, at), 2u); // res of stream 1 only ("0x1" reads as 0)
    EXPECT_EQ(U16(r.bytes, at + 4), 1280);
    EXPECT_EQ(U16(r.bytes, at + 10), 360);
    at += 4 + 8;
    EXPECT_EQ(U32(r.bytes, at), 2u); // awb values
    EXPECT_EQ(U32(r.bytes, at + 8), 3u);
    at += 4 + 8;
    // The request's stream number also selects the profile: with 1 the value is 5, not the 6 of
    // profile 0.
    EXPECT_EQ(U32(r.bytes, at), 1u); // color of profile 1
    EXPECT_EQ(U32(r.bytes, at + 4), 5u);
    at += 4 + 4;
    EXPECT_EQ(U32(r.bytes, at), 1u); // "quality" answered as "qulity"
    EXPECT_EQ(U32(r.bytes, at + 8), 6u);
}

TEST(AbilityParse, SingleValues)
{
    const Result r
        = Parse("<root><ai_vg>1</ai_vg><ai_face></ai_face><min_ai_face_pixel>-2</min_ai_face_pixel></root>",
                Request({ 300, 302, 213, 305 }, 0), 64, 0xEE);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(U32(r.bytes, 0), 1u);
    EXPECT_EQ(U32(r.bytes, 4), 1u);
    // Without a value the block is only 4 bytes long, so the next one starts at 12 and not at 16.
    EXPECT_EQ(U32(r.bytes, 8), 0u); // empty text: count 0, no value
    EXPECT_EQ(U32(r.bytes, 12), 1u);
    // -2 is stored as its 32-bit two's complement pattern.
    EXPECT_EQ(U32(r.bytes, 16), 0xFFFFFFFEu);
    EXPECT_EQ(U32(r.bytes, 20), 0u); // ai_pet absent
    EXPECT_EQ(r.bytes[24], 0xEE);
}

TEST(AbilityParse, BufferBounds)
{
    const std::string answer = "<root><awblist><awb>1</awb><awb>2</awb></awblist><ai_vg>1</ai_vg></root>";
    const struct
    {
        std::initializer_list<uint16_t> ids;
        int size;
        int code;
    } cases[] = {
        { { 5 }, 13, 0 }, // count + two items end before the buffer's end
        { { 5 }, 12, NETSDK_ERR_FAILED }, // the last item would end exactly at the end
        { { 300 }, 8, 0 }, // count and single value need only fit
        { { 300 }, 7, NETSDK_ERR_FAILED },
        { { 300 }, 3, NETSDK_ERR_FAILED }, // not even the count fits
        { { 5, 300 }, 20, 0 },
        { { 5, 300 }, 19, NETSDK_ERR_FAILED },
    };
    // A list needs one byte more than it fills: 4 + 2 * 4 = 12 bytes fail at size 12 and pass at
    // 13. A single value may end exactly at the end, so 8 bytes are enough. Together they take 12
    // + 8 = 20, and there the last block decides.
    for (const auto &c : cases) {
        const Result r = Parse(answer, Request(c.ids, 0), c.size, 0xEE);
        EXPECT_EQ(r.code, c.code) << "size " << c.size;
    }
    // A failing block leaves the blocks before it.
    const Result r = Parse(answer, Request({ 300, 5 }, 0), 12, 0xEE);
    // ai_vg fills the first 8 bytes. The 4 left would hold the count of the awb block but not its
    // items, so the call fails while the first block stays readable.
    EXPECT_EQ(r.code, NETSDK_ERR_FAILED);
    EXPECT_EQ(U32(r.bytes, 0), 1u);
    EXPECT_EQ(U32(r.bytes, 4), 1u);
}

TEST(AbilityParse, NullArgumentsAndCommonForm)
{
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse("<root/>", 1));
    NETSDK::CParamAbility converter;
    const NSD_ABILITY_REQUEST request = Request({ 1 }, 0);
    uint8_t out[16];
    EXPECT_EQ(converter.ParseAbility(&doc, nullptr, 16, &request), NETSDK_ERR_FAILED);
    EXPECT_EQ(converter.ParseAbility(&doc, out, 16, nullptr), NETSDK_ERR_FAILED);
    // The common Parse has no parameter for the id request and fails even with a valid document
    // and buffer; Build fails as well.
    EXPECT_EQ(converter.Parse(&doc, out, 0, 0, 16), NETSDK_ERR_FAILED);
    std::string xml;
    EXPECT_EQ(converter.Build(out, &xml, 0, 0), NETSDK_ERR_FAILED);
}
