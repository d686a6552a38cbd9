// Masks, regions of interest, stitching and digital zoom; the rules every media
// converter shares.
#include "device_protocol/paramaudio.h"
#include "device_protocol/paramdigitptz.h"
#include "device_protocol/parammask.h"
#include "device_protocol/paramosd.h"
#include "device_protocol/paramroi.h"
#include "device_protocol/paramstitch.h"
#include "device_protocol/paramvideo.h"
#include "device_protocol/paramvoicefile.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <cstring>

using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;

namespace {

// Every attribute of the nth element holds n, counted from 1, so a value found in a record tells
// which element it came from. Areas(2) yields one element full of 1s and one full of 2s, and slot
// i of a record must end up holding i + 1.
std::string Areas(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        out += "<area x='" + n + "' y='" + n + "' width='" + n + "' height='" + n + "' pan='" + n + "' tilt='"
            + n + "' zoom='" + n + "' areaflag='" + n + "'/>";
    }
    return out;
}

} // namespace

TEST(MaskParse, AreasInDocumentOrderUpToEight)
{
    // The counts lie below, at and above the capacity of the area arrays. With 10 areas the loop
    // below still visits only the record's slots, so elements 9 and 10 must be dropped without
    // spilling into what follows.
    for (int count : { 3, 8, 10 }) {
        const NSD_MASK_CFG_S before = Patterned<NSD_MASK_CFG_S>();
        NSD_MASK_CFG_S rec = before;
        // The leading mask has no ch and carries nine areas. If it were read for channel 0, the
        // round with 3 areas would find 4 to 8 in slots 3 to 7, where the old pattern has to
        // survive.
        const std::string answer = "<root><mask on='1'>" + Areas(9) + "</mask><mask ch='0' on='1'>"
            + Areas(count) + "</mask></root>";
        ASSERT_EQ(ParseInto<NETSDK::CParamMask>(answer, &rec, 0), 0);
        // The unary plus promotes a narrow field to int, so a failed check prints a number instead
        // of a character.
        EXPECT_EQ(+rec.on, 1);
        for (int i = 0; i < NSD_MEDIA_AREAS; ++i) {
            SCOPED_TRACE(std::to_string(count) + " areas, area " + std::to_string(i));
            // With count 3, slots 0 to 2 must hold 1 to 3. The other slots are compared with the
            // copy taken before the read, since parsing may not clear the areas an answer leaves
            // out.
            if (i < count) {
                const uint16_t n = static_cast<uint16_t>(i + 1);
                EXPECT_EQ(rec.area[i].x, n);
                EXPECT_EQ(rec.area[i].height, n);
                EXPECT_EQ(rec.pan[i], n);
                EXPECT_EQ(rec.tilt[i], n);
                EXPECT_EQ(rec.zoom[i], n);
                EXPECT_EQ(rec.areaflag[i], n);
            } else {
                EXPECT_EQ(std::memcmp(&rec.area[i], &before.area[i], sizeof(NSD_RECT_S)), 0);
                EXPECT_EQ(rec.pan[i], before.pan[i]);
                EXPECT_EQ(rec.tilt[i], before.tilt[i]);
                EXPECT_EQ(rec.zoom[i], before.zoom[i]);
                EXPECT_EQ(rec.areaflag[i], before.areaflag[i]);
            }
        }
        EXPECT_EQ(std::memcmp(rec.reserved2, before.reserved2, sizeof(rec.reserved2)), 0);
    }

    // The element without "ch" serves no channel: a failed read, the record untouched.
    const NSD_MASK_CFG_S before = Patterned<NSD_MASK_CFG_S>();
    NSD_MASK_CFG_S rec = before;
    ASSERT_EQ(ParseInto<NETSDK::CParamMask>("<root><mask on='1'>" + Areas(2) + "</mask></root>", &rec, 0),
              NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
}

// Only the first and last slots are filled, which pins both ends of the written list. The value
// 65535 must come out as a positive number, so pan has to be treated as unsigned on its way to
// text.
TEST(MaskBuild, AllEightAreas)
{
    NSD_MASK_CFG_S rec {};
    rec.on = 1;
    rec.area[0] = { 10, 20, 30, 40 };
    rec.pan[0] = 65535;
    rec.tilt[0] = 2;
    rec.zoom[0] = 3;
    rec.areaflag[0] = 1;
    rec.area[7] = { 1, 2, 3, 4 };
    std::string expected = std::string(kUtf8Head) + "<mask ch='2' on='1'>\n"
        + "<area x='10' y='20' width='30' height='40' pan='65535' tilt='2' zoom='3' areaflag='1' />\n";
    // Slots left at zero are still written. Reading assigns areas by document order, so skipping
    // the six empty ones would bring slot 7 back as slot 1.
    for (int i = 1; i < 7; ++i)
        expected += "<area x='0' y='0' width='0' height='0' pan='0' tilt='0' zoom='0' areaflag='0' />\n";
    expected += "<area x='1' y='2' width='3' height='4' pan='0' tilt='0' zoom='0' areaflag='0' />\n"
                "</mask>\n</root>\n";
    EXPECT_EQ(Built<NETSDK::CParamMask>(&rec, 2), expected);
}

// An element has to match on both numbers. The first one lacks a stream and is never chosen:
// channel 0, stream 0 must give x 1 from the second element, not 9 from the first.
TEST(RoiParse, ChannelAndStreamBothMatch)
{
    const std::string answer = "<root>"
                               "<roi ch='0' on='1'><area x='9'/></roi>"
                               "<roi ch='0' stream='0' on='0'><area x='1' y='1' width='1' height='1'/></roi>"
                               "<roi ch='0' stream='1' on='1'><area x='2' y='3' width='4' height='5'/>"
                               "<area x='6'/></roi>"
                               "<roi ch='1' stream='1' on='0'><area x='7'/></roi>"
                               "</root>";
    // The last two cases name a channel that is present with a stream it lacks (0/2 and 1/0). They
    // must fail instead of falling back to another stream of the same channel.
    const struct
    {
        int channel;
        int stream;
        int on; // -1: untouched
        uint16_t x0;
    } cases[] = {
        { 0, 0, 0, 1 }, { 0, 1, 1, 2 }, { 1, 1, 0, 7 }, { 0, 2, -1, 0 }, { 1, 0, -1, 0 },
    };
    for (const auto &c : cases) {
        const NSD_ROI_CFG_S before = Patterned<NSD_ROI_CFG_S>();
        NSD_ROI_CFG_S rec = before;
        ASSERT_EQ(ParseInto<NETSDK::CParamRoi>(answer, &rec, c.channel, c.stream),
                  c.on < 0 ? NETSDK_ERR_NO_RECORD : 0);
        SCOPED_TRACE(std::to_string(c.channel) + "/" + std::to_string(c.stream));
        if (c.on < 0) {
            // Comparing all bytes shows that a failed read wrote nothing, not even the areas of an
            // element that matched on channel alone.
            EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
            continue;
        }
        EXPECT_EQ(+rec.on, c.on);
        EXPECT_EQ(rec.area[0].x, c.x0);
    }

    // A second read of channel 0, stream 1 looks past the first attribute: the last one of area 0
    // must be 5, and the next area element must land in slot 1 although it carries only x.
    NSD_ROI_CFG_S rec {};
    ASSERT_EQ(ParseInto<NETSDK::CParamRoi>(answer, &rec, 0, 1), 0);
    EXPECT_EQ(rec.area[0].height, 5);
    EXPECT_EQ(rec.area[1].x, 6);
}

// Slot 3 alone is set, yet eight areas are expected, because an area's place in the list is its
// slot number. Channel and stream both come from the Build arguments, as the record has no part in
// them here.
TEST(RoiBuild, ChannelStreamAndEightAreas)
{
    NSD_ROI_CFG_S rec {};
    rec.on = 1;
    rec.area[3] = { 25, 25, 50, 50 };
    std::string expected = std::string(kUtf8Head) + "<roi ch='1' stream='2' on='1'>\n";
    for (int i = 0; i < 8; ++i)
        expected += i == 3 ? "<area x='25' y='25' width='50' height='50' />\n"
                           : "<area x='0' y='0' width='0' height='0' />\n";
    expected += "</roi>\n</root>\n";
    EXPECT_EQ(Built<NETSDK::CParamRoi>(&rec, 1, 2), expected);
}

// Unlike the mask and region converters, this one does not select by channel. The call asks for
// channel 3, the first element says 5 and is used anyway, and the second element must not replace
// its distance of 50000 with 1.
TEST(Stitch, FirstElementAndStreamOnTheWire)
{
    NSD_STITCH_CFG_S rec = Patterned<NSD_STITCH_CFG_S>();
    const NSD_STITCH_CFG_S before = rec;
    ASSERT_EQ(
        ParseInto<NETSDK::CParamStitch>(
            "<root><stitch ch='5' distance='50000' mode='0x102'/><stitch distance='1' mode='1'/></root>",
            &rec, 3, 1),
        0);
    EXPECT_EQ(rec.distance, 50000u);
    // 0x102 is 0x100 + 2, so the low byte that is kept is 2.
    EXPECT_EQ(+rec.mode, 2); // cut to 8 bits
    EXPECT_EQ(std::memcmp(rec.reserved, before.reserved, sizeof(rec.reserved)), 0);

    NSD_STITCH_CFG_S out {};
    out.distance = 1200;
    out.mode = 1;
    // Channel 4 leaves no trace in the request: the element carries the stream but no ch
    // attribute.
    EXPECT_EQ(Built<NETSDK::CParamStitch>(&out, 4, 1),
              std::string(kUtf8Head) + "<stitch distance='1200' stream='1' mode='1' />\n</root>\n");
}

TEST(DigitPtz, ChannelElementOnly)
{
    const std::string answer = "<root><digitptz enable='1' multiple='9'></digitptz>"
                               "<digitptz ch='1' enable='1' multiple='16'></digitptz></root>";
    // The record starts with values that differ from both elements, so the first read shows that
    // neither the element without ch (multiple 9) nor that of channel 1 (multiple 16) leaks into
    // channel 0.
    NSD_DIGIT_PTZ_CFG_S rec { 0, 4, {} };
    ASSERT_EQ(ParseInto<NETSDK::CParamDigitPtz>(answer, &rec, 0), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(+rec.enable, 0);
    EXPECT_EQ(+rec.multiple, 4);
    ASSERT_EQ(ParseInto<NETSDK::CParamDigitPtz>(answer, &rec, 1), 0);
    EXPECT_EQ(+rec.enable, 1);
    EXPECT_EQ(+rec.multiple, 16);

    // The record just parsed for channel 1 is built again, which should reproduce the element that
    // was read, now with its closing tag on a line of its own.
    EXPECT_EQ(Built<NETSDK::CParamDigitPtz>(&rec, 1),
              std::string(kUtf8Head) + "<digitptz ch='1' enable='1' multiple='16'>\n</digitptz>\n</root>\n");
}

TEST(MediaRecords, SharedConverterRules)
{
    // The mask, region and digital zoom converters, which report NETSDK_ERR_NO_RECORD above when
    // no element matches, are entered as keyed cases. Stitch takes the plain form, in line with
    // its reading an element of another channel. A new media converter needs a row here with its
    // matching record type.
    paramtest::ExpectSharedRules({
        paramtest::KeyedCase<NETSDK::CParamVideo, NSD_VIDEO_CFG_S>("video"),
        paramtest::KeyedCase<NETSDK::CParamAudio, NSD_AUDIO_CFG_S>("audio"),
        paramtest::Case<NETSDK::CParamVoiceFile, NSD_VOICE_FILE_LIST_S>("voice files"),
        paramtest::KeyedCase<NETSDK::CParamOsd, NSD_OSD_CFG_S>("display"),
        paramtest::KeyedCase<NETSDK::CParamMask, NSD_MASK_CFG_S>("mask"),
        paramtest::KeyedCase<NETSDK::CParamRoi, NSD_ROI_CFG_S>("region"),
        paramtest::Case<NETSDK::CParamStitch, NSD_STITCH_CFG_S>("stitch"),
        paramtest::KeyedCase<NETSDK::CParamDigitPtz, NSD_DIGIT_PTZ_CFG_S>("digital zoom"),
    });
}
