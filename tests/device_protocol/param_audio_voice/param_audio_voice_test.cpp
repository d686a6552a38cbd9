/*
 * Audio and voice file converters are run on literal XML and checked against the records and text
 * they give. An audio parse picks the single element whose ch equals the requested channel and
 * fails if there is none, whereas the voice file parse takes elements in the order they appear and
 * stops when its twelve entries are full. The build side is narrower: audio writes part of its
 * record, and voice files write nothing.
 */
#include "device_protocol/paramaudio.h"
#include "device_protocol/paramvoicefile.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <cstring>

using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

TEST(AudioParse, OneElementPerChannel)
{
    // The first element has no ch and other values than the second, so taking it for channel 0
    // would show at once in the sample rate, 1 in place of 8000.
    const std::string answer
        = "<root><audio on='1' sample_rate='1'/>"
          "<audio ch='0' on='1' input_type='2' encode_type='4' bit='16' sample_rate='8000' "
          "capture_volume='200'"
          " playback_volume='0x80' packet_len='320' channel_num='1' ao_packet_len='640' ao_channel_num='2'"
          " enable_aec='1' enable_anr='1' aec_intensity='3' anr_intensity='4' denoise_level='2'/>"
          "<audio ch='1' sample_rate='16000' enable_anr='0'/></root>";

    NSD_AUDIO_CFG_S zero {};
    ASSERT_EQ(ParseInto<NETSDK::CParamAudio>(answer, &zero, 0), 0);
    EXPECT_EQ(+zero.on, 1);
    EXPECT_EQ(+zero.input_type, 2);
    EXPECT_EQ(+zero.encode_type, 4);
    EXPECT_EQ(+zero.bit, 16);
    EXPECT_EQ(zero.sample_rate, 8000u);
    EXPECT_EQ(+zero.capture_volume, 200);
    EXPECT_EQ(+zero.playback_volume, 128);
    EXPECT_EQ(zero.packet_len, 320);
    EXPECT_EQ(+zero.channel_num, 1);
    EXPECT_EQ(zero.ao_packet_len, 640);
    EXPECT_EQ(+zero.ao_channel_num, 2);
    EXPECT_EQ(+zero.enable_aec, 1);
    EXPECT_EQ(+zero.enable_anr, 1);
    EXPECT_EQ(zero.aec_intensity, 3u);
    EXPECT_EQ(zero.anr_intensity, 4u);
    EXPECT_EQ(+zero.denoise_level, 2);

    // Channel 1 changes only what its element carries.
    NSD_AUDIO_CFG_S one = zero;
    ASSERT_EQ(ParseInto<NETSDK::CParamAudio>(answer, &one, 1), 0);
    EXPECT_EQ(one.sample_rate, 16000u);
    EXPECT_EQ(+one.enable_anr, 0);
    // Putting back the two values that channel 1 did change lets one memory comparison cover the
    // remaining fields.
    one.sample_rate = zero.sample_rate;
    one.enable_anr = zero.enable_anr;
    EXPECT_EQ(std::memcmp(&one, &zero, sizeof(one)), 0);

    // The element without "ch" serves no channel: a failed read.
    const NSD_AUDIO_CFG_S before = Patterned<NSD_AUDIO_CFG_S>();
    NSD_AUDIO_CFG_S none = before;
    // The pattern in the record has to survive, so a caller's preset values stay usable after this
    // error.
    ASSERT_EQ(ParseInto<NETSDK::CParamAudio>(answer, &none, 2), NETSDK_ERR_NO_RECORD);
    EXPECT_EQ(std::memcmp(&none, &before, sizeof(none)), 0);
}

TEST(AudioBuild, ChannelZeroAndOnlyTheWritableFields)
{
    // bit and anr_intensity are set on purpose although the expected text lacks them: these two
    // are read from a camera but not written.
    NSD_AUDIO_CFG_S rec {};
    rec.on = 1;
    rec.input_type = 2;
    rec.encode_type = 3;
    rec.bit = 16;
    rec.sample_rate = 8000;
    rec.capture_volume = 255;
    rec.playback_volume = 7;
    // Above 2147483647, the largest signed 32-bit value, so it would come out negative if it were
    // formatted as signed.
    rec.aec_intensity = 4000000000u;
    rec.anr_intensity = 5;
    rec.enable_aec = 1;
    rec.denoise_level = 2;
    const std::string expected = std::string(kUtf8Head)
        + "<audio ch='0' on='1' enable_aec='1' input_type='2' encode_type='3' sample_rate='8000'"
          " capture_volume='255' playback_volume='7' aec_intensity='4000000000' denoise_level='2'>\n"
          "</audio>\n</root>\n";
    // The channel argument has no effect on the text: a build for channel 1 also says ch='0'.
    for (int channel : { 0, 1 })
        EXPECT_EQ(Built<NETSDK::CParamAudio>(&rec, channel), expected) << channel;
}

TEST(VoiceFiles, TwelveEntriesInAnswerOrder)
{
    std::string answer = "<root><file name='first.mp3'/><file id='1'/><file name='third.mp3'/>"
                         "<file name='"
        + Repeat("n", 70) + "'/>";
    // Adds nine elements, f4 to f12, to the four above. That makes 13, one more than the list
    // holds.
    for (int n = 4; n < 13; ++n)
        answer += "<file name='f" + std::to_string(n) + "'/>";
    answer += "</root>";

    NSD_VOICE_FILE_LIST_S list {};
    // Preset so that the second element, which has an id but no name, can be seen to leave its
    // entry alone.
    std::memcpy(list.file[1].name, "kept", 5);
    ASSERT_EQ(ParseInto<NETSDK::CParamVoiceFile>(answer, &list), 0);
    EXPECT_STREQ(list.file[0].name, "first.mp3");
    EXPECT_EQ(+list.file[0].valid, 1);
    EXPECT_STREQ(list.file[1].name, "kept"); // no name: the entry stays as it was
    EXPECT_EQ(+list.file[1].valid, 0);
    // An element without a name still uses up its position, so the third one lands in entry 2 and
    // not in entry 1.
    EXPECT_STREQ(list.file[2].name, "third.mp3");
    // The name of 70 characters is cut to 63.
    EXPECT_EQ(std::string(list.file[3].name), Repeat("n", 63));
    EXPECT_STREQ(list.file[11].name, "f11"); // the 13th element is left out
    EXPECT_EQ(+list.file[11].valid, 1);

    NETSDK::CParamVoiceFile converter;
    std::string xml = "kept";
    // Building reports success yet leaves the string as it was, so a result of 0 does not mean
    // that there is something to send.
    EXPECT_EQ(converter.Build(&list, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "kept");
}
