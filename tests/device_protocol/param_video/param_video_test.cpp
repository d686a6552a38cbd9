/*
 * Checks the conversion between the video record NSD_VIDEO_CFG_S and its XML with the converter
 * alone, without a camera. The record holds the input settings of one channel and an array of
 * encoder entries. Reading takes the video element of the channel and spreads its venc children
 * over the entries by streamid; building goes the other way for a single stream, writing the input
 * settings and that one entry. Reads into a patterned record show which bytes stay untouched.
 */
#include "device_protocol/paramvideo.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <cstring>

using paramtest::kUtf8Head;
using paramtest::Patterned;

namespace {

int Parse(const std::string &answer, NSD_VIDEO_CFG_S *record, int channel)
{
    return paramtest::ParseInto<NETSDK::CParamVideo>(answer, record, channel);
}

// Hands back the result code as well as the text, because a refused stream is recognised by the
// code together with an unchanged text.
int Build(const NSD_VIDEO_CFG_S *record, std::string *xml, int channel, int stream)
{
    NETSDK::CParamVideo converter;
    return converter.Build(record, xml, channel, stream);
}

} // namespace

TEST(VideoParse, ChannelFromItsOwnElementOnly)
{
    // An element without "ch" belongs to no channel here, whereas in the uart answer it stands for
    // channel 0.
    const std::string answer
        = "<root>"
          "<video vi_width='111'><venc streamid='0' width='111'/></video>"
          "<video ch='0' vi_width='1920' rotate='1'><venc streamid='0' width='640'/></video>"
          "<video ch='1' vi_width='70000' mirror='0x3'><venc streamid='0' width='320'/></video>"
          "</root>";
    // A number too large for its field wraps and is neither refused nor clamped: 70000 - 65536 =
    // 4464.
    const struct
    {
        int channel;
        uint16_t viWidth;
        uint16_t width;
    } cases[] = {
        { 0, 1920, 640 }, { 1, 4464, 320 }, // 70000 cut to 16 bits
    };
    for (const auto &c : cases) {
        NSD_VIDEO_CFG_S rec {};
        ASSERT_EQ(Parse(answer, &rec, c.channel), 0);
        EXPECT_EQ(rec.vi_width, c.viWidth) << c.channel;
        EXPECT_EQ(rec.venc[0].width, c.width) << c.channel;
        // Only channel 0 carries rotate and only channel 1 carries mirror, so each check also
        // shows that nothing is taken from the other channel and that a missing attribute leaves
        // the initial 0.
        EXPECT_EQ(+rec.rotate, c.channel == 0 ? 1 : 0);
        EXPECT_EQ(+rec.mirror, c.channel == 1 ? 3 : 0);
    }

    // No element of the channel (the one without "ch" does not count): a failed read, untouched.
    for (int channel : { 2, -1 }) {
        // Asking for channel -1 makes sure that a missing "ch" is not treated as the number -1.
        const NSD_VIDEO_CFG_S before = Patterned<NSD_VIDEO_CFG_S>();
        NSD_VIDEO_CFG_S rec = before;
        ASSERT_EQ(Parse(answer, &rec, channel), NETSDK_ERR_NO_RECORD);
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0) << channel;
    }
}

TEST(VideoParse, EncoderEntriesByStreamNumber)
{
    const NSD_VIDEO_CFG_S before = Patterned<NSD_VIDEO_CFG_S>();
    NSD_VIDEO_CFG_S rec = before;
    ASSERT_EQ(Parse("<root><video ch='0'>"
                    "<venc streamid='0x2' maxreso='4294967295' qulity='90' br_type='2' enc_type='6'"
                    " keyinterval='50' width='1280' height='720' bitrate='4096' fr_numerator='25'"
                    " fr_denominator='1' bpinterval='3' profiles='2'/>"
                    "<venc streamid='6' width='1'/><venc streamid='-1' width='1'/><venc width='1'/>"
                    "<venc streamid='5' width='352' bitrate=''/>"
                    "<venc streamid='5' height='288'/>"
                    "</video></root>",
                    &rec, 0),
              0);
    const NSD_VENC_S &e = rec.venc[2];
    // 2^32 - 1 is beyond a signed 32-bit number, so the value must be read as unsigned.
    EXPECT_EQ(e.maxreso, 4294967295u);
    EXPECT_EQ(+e.qulity, 90);
    EXPECT_EQ(+e.br_type, 2);
    EXPECT_EQ(e.enc_type, 6);
    EXPECT_EQ(e.keyinterval, 50);
    EXPECT_EQ(e.width, 1280);
    EXPECT_EQ(e.height, 720);
    EXPECT_EQ(e.bitrate, 4096u);
    EXPECT_EQ(e.fr_numerator, 25);
    EXPECT_EQ(e.fr_denominator, 1);
    EXPECT_EQ(+e.bpinterval, 3);
    EXPECT_EQ(+e.profiles, 2);
    // No attribute supplies reserved2, so its pattern has to survive even in an entry that was
    // written.
    EXPECT_EQ(std::memcmp(e.reserved2, before.venc[2].reserved2, sizeof(e.reserved2)), 0);

    // Both stream-5 elements add what they carry; an empty bit rate keeps the old one.
    EXPECT_EQ(rec.venc[5].width, 352);
    EXPECT_EQ(rec.venc[5].height, 288);
    EXPECT_EQ(rec.venc[5].bitrate, before.venc[5].bitrate);

    // Streams 6, -1 and one without a number touch nothing: entries 0, 1, 3, 4,
    // the input fields and everything around them are as before.
    for (int s : { 0, 1, 3, 4 })
        EXPECT_EQ(std::memcmp(&rec.venc[s], &before.venc[s], sizeof(NSD_VENC_S)), 0) << s;
    // Compares everything that lies before the venc array in one go; fields placed behind the
    // array would not be covered.
    EXPECT_EQ(std::memcmp(&rec, &before, offsetof(NSD_VIDEO_CFG_S, venc)), 0);
}

TEST(VideoBuild, OneStreamOfTheRecord)
{
    NSD_VIDEO_CFG_S rec {};
    rec.vi_width = 2592;
    rec.vi_height = 1944;
    rec.system = 1;
    rec.rotate = 2;
    rec.mirror = 3;
    rec.crop_width = 16;
    rec.crop_height = 8;
    // Every entry gets its own width, 100 to 105, so the 102 expected below can come from stream 2
    // alone.
    for (int s = 0; s < NSD_VENC_STREAMS; ++s)
        rec.venc[s].width = static_cast<uint16_t>(100 + s);
    NSD_VENC_S &e = rec.venc[2];
    e.maxreso = 3000000000u; // unsigned on the wire
    e.qulity = 50;
    e.br_type = 1;
    e.enc_type = 1;
    e.keyinterval = 30;
    e.height = 360;
    e.bitrate = 0xFFFFFFFFu;
    e.fr_numerator = 15;
    e.fr_denominator = 1;
    e.bpinterval = 0;
    e.profiles = 3;

    // The old content has to be replaced; appending would leave "stale" in front of the XML
    // header.
    std::string xml = "stale";
    ASSERT_EQ(Build(&rec, &xml, 0, 2), 0);
    EXPECT_EQ(xml,
              std::string(kUtf8Head)
                  + "<video ch='0' vi_width='2592' vi_height='1944' system='1' rotate='2' mirror='3'"
                    " crop_width='16' crop_height='8'>\n"
                    "<venc streamid='2' maxreso='3000000000' qulity='50' br_type='1' enc_type='1'"
                    " keyinterval='30' width='102' height='360' bitrate='4294967295' fr_numerator='15'"
                    " fr_denominator='1' bpinterval='0' profiles='3'/>\n"
                    "</video>\n</root>\n");
}

TEST(VideoBuild, StreamsOutsideTheRecordAreRefused)
{
    NSD_VIDEO_CFG_S rec {};
    // One below the range, one just past its end and one far outside. A refused build must also
    // leave the caller's text as it was.
    for (int stream : { -1, 6, 1000 }) {
        std::string xml = "kept";
        EXPECT_EQ(Build(&rec, &xml, 0, stream), NETSDK_ERR_FAILED) << stream;
        EXPECT_EQ(xml, "kept");
    }
    // Stream 5 is the last entry and still has to be accepted, which fixes the limit between 5 and
    // 6.
    std::string xml;
    EXPECT_EQ(Build(&rec, &xml, 1, 5), 0);
}
