/*
 * Tests the converters for exposure, white balance, day/night and image tuning, first on texts
 * alone and then through a session. The text tests parse a handwritten answer into a record, or
 * build a request from one, to pin down which element is chosen, how numbers are converted and in
 * which order attributes are sent. The ImageCamera tests write a changed record to the simulated
 * camera, look at the logged request and read the record back. Except for day/night, an element is
 * selected by channel and set together, given as ch and id.
 */
#include "device_protocol/paramae.h"
#include "device_protocol/paramawb.h"
#include "device_protocol/paramimg.h"
#include "device_protocol/paramisp.h"
#include "device_protocol/paramkindtable.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CParamAE;
using NETSDK::CParamAWB;
using NETSDK::CParamImg;
using NETSDK::CParamIsp;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;

namespace {

// Compares padding and reserved bytes too, so both records must start from the same fill.
bool SameBytes(const void *a, const void *b, size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

// True when parsing the answer fails as a read without the asked element and leaves a patterned
// record byte for byte as it was.
template<typename Converter, typename Record> bool LeftAsPassed(const std::string &answer)
{
    const Record before = Patterned<Record>();
    // Starts as a copy of the pattern, so a single byte stored before the failure is noticed makes
    // the result false.
    Record rec = before;
    EXPECT_EQ(ParseInto<Converter>(answer, &rec), NETSDK_ERR_NO_RECORD);
    return SameBytes(&rec, &before, sizeof(rec));
}

// The request built from a patterned record that one element filled.
template<typename Converter, typename Record>
std::string Rebuilt(const std::string &element, int channel, int set)
{
    Record rec = Patterned<Record>(); // reserved bytes must not show
    // An attribute that the parser misses leaves the pattern in its field, and the odd number then
    // shows up in the rebuilt request.
    EXPECT_EQ(ParseInto<Converter>("<root>" + element + "</root>", &rec, channel, set), 0);
    return Built<Converter>(&rec, channel, set);
}

} // namespace

// ---- Selection of the element ----

TEST(ImageRecords, ExposureElementIsChosenByChannelAndSet)
{
    // mode tells which element fed the record; 0 means none matched.
    const std::string answer = "<root><code>0</code>"
                               "<ae ch='0' id='0' mode='1'/>"
                               "<ae ch='1' id='0' mode='2'/>"
                               "<ae ch='0x1' id='01' mode='3'/>" // bases: ch 1, id 1
                               "<ae ch='2' mode='4'/>" // no id: never matches
                               "<ae id='0' mode='5'/>" // no ch: never matches
                               "<ae ch='' id='' mode='6'/>"
                               "</root>";
    // A later match overwrites an earlier one, which makes the first case strict: if a missing or
    // empty key counted as 0, the elements with mode 5 or 6 would also match channel 0, set 0 and
    // replace the 1. Channel 2 finds nothing because its element has no id.
    const struct
    {
        int channel;
        int set;
        int mode;
    } cases[] = {
        { 0, 0, 1 }, { 1, 0, 2 }, { 1, 1, 3 }, { 2, 0, 0 }, { 0, 1, 0 }, { 3, 0, 0 },
    };
    for (const auto &c : cases) {
        // Zeroed for each case, so a mode of 0 means that nothing was stored.
        NSD_AE_CFG_S rec {};
        ASSERT_EQ(ParseInto<CParamAE>(answer, &rec, c.channel, c.set),
                  c.mode == 0 ? NETSDK_ERR_NO_RECORD : 0);
        EXPECT_EQ(+rec.mode, c.mode) << "channel " << c.channel << " set " << c.set;
    }
}

TEST(ImageRecords, WhiteBalanceAndTuningUseTheSameSelectionDayNightTheChannelOnly)
{
    // Channel and set must both match: the first element lacks an id and the third belongs to set
    // 1, so set 0 gets mode 8. If the id were ignored, the third would win with 9.
    const std::string awb = "<root><awb ch='1' mode='7'/><awb ch='1' id='0' mode='8'/>"
                            "<awb ch='1' id='1' mode='9'/></root>";
    NSD_AWB_CFG_S white {};
    ASSERT_EQ(ParseInto<CParamAWB>(awb, &white, 1, 0), 0);
    EXPECT_EQ(+white.mode, 8);

    // The second element has the right channel but no id. If it matched, it would come last for
    // channel 1 and leave noise at 2.
    const std::string isp = "<root><isp ch='1' id='1' noise='1'/><isp ch='1' noise='2'/>"
                            "<isp ch='0' id='1' noise='3'/></root>";
    NSD_ISP_CFG_S tuning {};
    ASSERT_EQ(ParseInto<CParamIsp>(isp, &tuning, 1, 1), 0);
    EXPECT_EQ(+tuning.noise, 1);

    // The day/night element is chosen by ch alone, whatever its id and the set asked for.
    const std::string img = "<root><img ch='0' id='1' profile='1'/><img ch='1' id='5' profile='2'/>"
                            "<img profile='3'/></root>";
    NSD_IMG_CFG_S day {};
    ASSERT_EQ(ParseInto<CParamImg>(img, &day, 1, 0), 0);
    EXPECT_EQ(+day.profile, 2);
    // Set 7 fits no id here and still finds the element. The record holds profile 2 from the read
    // before, so the 1 must be new, and the element without ch has not matched as channel 0.
    ASSERT_EQ(ParseInto<CParamImg>(img, &day, 0, 7), 0);
    EXPECT_EQ(+day.profile, 1);
}

TEST(ImageRecords, EveryMatchingElementIsAppliedTheLastWinsPerAttribute)
{
    // Both elements match and are applied in document order. The second names blc alone, which
    // goes from 1 to 3, while attributes it lacks keep what the first one stored.
    const std::string answer = "<root>"
                               "<ae ch='0' id='1' mode='2' meter='1' blc='1' max_gain='80' slow_shutter='1'/>"
                               "<ae ch='0' id='1' blc='3'/>"
                               "</root>";
    NSD_AE_CFG_S rec {};
    ASSERT_EQ(ParseInto<CParamAE>(answer, &rec, 0, 1), 0);
    EXPECT_EQ(+rec.mode, 2);
    EXPECT_EQ(+rec.meter, 1);
    EXPECT_EQ(+rec.max_gain, 80u);
    EXPECT_EQ(+rec.slow_shutter, 1);
    EXPECT_EQ(+rec.blc, 3);
}

TEST(ImageRecords, AnswerWithoutAMatchLeavesEachRecordAsPassed)
{
    // Exposure fails because its one element is for channel 1, the three others because they have
    // no element at all. The result is the same error in both situations.
    const std::string answer = "<root><code>532225</code><ae ch='1' id='0' mode='1'/></root>";
    // The inner parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((LeftAsPassed<CParamAE, NSD_AE_CFG_S>(answer)));
    EXPECT_TRUE((LeftAsPassed<CParamAWB, NSD_AWB_CFG_S>(answer)));
    EXPECT_TRUE((LeftAsPassed<CParamImg, NSD_IMG_CFG_S>(answer)));
    EXPECT_TRUE((LeftAsPassed<CParamIsp, NSD_ISP_CFG_S>(answer)));
}

TEST(ImageRecords, SharedConverterRules)
{
    paramtest::ExpectSharedRules({
        paramtest::KeyedCase<CParamAE, NSD_AE_CFG_S>("exposure"),
        paramtest::KeyedCase<CParamAWB, NSD_AWB_CFG_S>("white balance"),
        paramtest::KeyedCase<CParamImg, NSD_IMG_CFG_S>("day/night"),
        paramtest::KeyedCase<CParamIsp, NSD_ISP_CFG_S>("image tuning"),
    });
}

// ---- Numbers ----

TEST(ImageRecords, NumbersUseTheAutomaticBaseAndKeepTheLowBits)
{
    // One text goes into three widths at once. 70000 is 0x11170: the low 8 bits are 0x70, the low
    // 16 are 0x1170 or 4464, and 32 bits hold it whole. A leading 0 selects octal, where 8 is no
    // digit, so 08 gives 0. Text without leading digits gives 0 as well, not the old content.
    const struct
    {
        const char *text;
        uint8_t blc; // 8 bits
        uint16_t nuc_interval; // 16 bits
        uint32_t max_gain; // 32 bits
    } cases[] = {
        { "0x10", 16, 16, 16 },
        { "010", 8, 8, 8 },
        { "08", 0, 0, 0 },
        { "300", 44, 300, 300 },
        { "70000", 0x70, 4464, 70000 },
        { "-1", 0xFF, 0xFFFF, 0xFFFFFFFFu },
        { "12abc", 12, 12, 12 },
        { "abc", 0, 0, 0 },
    };
    for (const auto &c : cases) {
        NSD_AE_CFG_S rec;
        // This fill makes a store wider than its field visible, since it would spill into
        // neighbours that no attribute names.
        std::memset(&rec, 0x77, sizeof(rec));
        const std::string t = c.text;
        ASSERT_EQ(ParseInto<CParamAE>("<root><ae ch='0' id='0' blc='" + t + "' nuc_interval='" + t
                                          + "' max_gain='" + t + "'/></root>",
                                      &rec, 0, 0),
                  0);
        EXPECT_EQ(+rec.blc, +c.blc) << c.text;
        EXPECT_EQ(+rec.nuc_interval, +c.nuc_interval) << c.text;
        EXPECT_EQ(+rec.max_gain, +c.max_gain) << c.text;
        EXPECT_EQ(+rec.hl, 0x77) << "neighbours stay";
        EXPECT_EQ(+rec.smooth_interval, 0x7777) << "neighbours stay";
    }
}

TEST(ImageRecords, WdrLevelIsReadAsADecimalFraction)
{
    // An empty attribute keeps the 9 set beforehand, whereas abc is converted and gives 0. Text
    // behind the number is ignored.
    const struct
    {
        const char *text;
        float level;
    } cases[] = {
        { "1.5", 1.5f }, { "3", 3.0f }, { "0.25x", 0.25f }, { "abc", 0.0f }, { "", 9.0f },
    };
    for (const auto &c : cases) {
        NSD_ISP_CFG_S rec {};
        rec.wdr_level = 9.0f;
        ASSERT_EQ(
            ParseInto<CParamIsp>(std::string("<root><isp ch='0' id='0' wdr_level='") + c.text + "'/></root>",
                                 &rec, 0, 0),
            0);
        EXPECT_FLOAT_EQ(+rec.wdr_level, c.level) << c.text;
    }
}

TEST(ImageRecords, EveryAttributeReachesItsField)
{
    // Each attribute carries its own position as value, so two swapped fields or a name bound to
    // the wrong field give a mismatch at a known index.
    const std::string ae
        = "<root><ae ch='0' id='0' mode='1' meter='2' antiflicker='3' fixgain_flag='4' "
          "max_shutter='5' fix_shutter='6' max_gain='7' fix_gain='8' flicker_type='9' "
          "nuc_mode='10' blc='11' hl='12' nuc_interval='13' smooth_interval='14' fix_again='15' "
          "fix_dgain='16' fix_ispgain='17' slow_shutter='18'/></root>";
    NSD_AE_CFG_S a {};
    ASSERT_EQ(ParseInto<CParamAE>(ae, &a, 0, 0), 0);
    // Widens the fields to one type, in the order of the attributes above, so that a loop can
    // compare them.
    const unsigned aeValues[] = { a.mode,         a.meter,           a.antiflicker, a.fixgain_flag,
                                  a.max_shutter,  a.fix_shutter,     a.max_gain,    a.fix_gain,
                                  a.flicker_type, a.nuc_mode,        a.blc,         a.hl,
                                  a.nuc_interval, a.smooth_interval, a.fix_again,   a.fix_dgain,
                                  a.fix_ispgain,  a.slow_shutter };
    for (unsigned i = 0; i < 18; ++i)
        EXPECT_EQ(aeValues[i], i + 1) << "exposure attribute " << i;

    const std::string isp
        = "<root><isp ch='0' id='0' color_mode='1' noise='2' img_stabilize='3' wdr_mode='4' "
          "brightness='5' saturation='6' contrast='7' sharpness='8' auto_iris='9' "
          "iris_speed='10' defog='11' gamma_mode='12' dis='13' ldc='14' ldc_strength='15' "
          "digital_zoom='16' wdr_type='17' wdr_level='18'/></root>";
    NSD_ISP_CFG_S s {};
    ASSERT_EQ(ParseInto<CParamIsp>(isp, &s, 0, 0), 0);
    // wdr_level is left out because it is a float; it is compared separately after the loop.
    const unsigned ispValues[]
        = { s.color_mode, s.noise,     s.img_stabilize, s.wdr_mode,     s.brightness, s.saturation,
            s.contrast,   s.sharpness, s.auto_iris,     s.iris_speed,   s.defog,      s.gamma_mode,
            s.dis,        s.ldc,       s.ldc_strength,  s.digital_zoom, s.wdr_type };
    for (unsigned i = 0; i < 17; ++i)
        EXPECT_EQ(ispValues[i], i + 1) << "tuning attribute " << i;
    EXPECT_FLOAT_EQ(+s.wdr_level, 18.0f);

    // The two times break the numbering on purpose of range: 64800 is above 32767 and would not
    // survive a signed 16-bit field.
    const std::string img = "<root><img ch='0' profile='1' icr_mode='2' sensitivity='3' d2n_threshold='4' "
                            "n2d_threshold='5' d2n_sec='64800' n2d_sec='21600' light_mode='8' ir_bright='9' "
                            "white_bright='10' bright_control_mode='11'/></root>";
    NSD_IMG_CFG_S d {};
    ASSERT_EQ(ParseInto<CParamImg>(img, &d, 0, 0), 0);
    const unsigned imgValues[]
        = { d.profile, d.icr_mode,   d.sensitivity, d.d2n_threshold, d.n2d_threshold,      d.d2n_sec,
            d.n2d_sec, d.light_mode, d.ir_bright,   d.white_bright,  d.bright_control_mode };
    const unsigned imgExpected[] = { 1, 2, 3, 4, 5, 64800, 21600, 8, 9, 10, 11 };
    for (unsigned i = 0; i < 11; ++i)
        EXPECT_EQ(imgValues[i], imgExpected[i]) << "day/night attribute " << i;

    NSD_AWB_CFG_S w {};
    ASSERT_EQ(ParseInto<CParamAWB>("<root><awb ch='0' id='0' mode='2' rgb='1' rgain='300' grgain='40' "
                                   "gbgain='50' bgain='60'/></root>",
                                   &w, 0, 0),
              0);
    EXPECT_EQ(+w.mode, 2);
    EXPECT_EQ(+w.rgb, 1);
    EXPECT_EQ(+w.rgain, 300);
    EXPECT_EQ(+w.grgain, 40);
    EXPECT_EQ(+w.gbgain, 50);
    EXPECT_EQ(+w.bgain, 60);
}

// ---- Requests ----

// Each element read into a record and built back gives the same attributes in
// the same order: the request's order and number forms.
TEST(ImageRecords, RequestsCarryEveryFieldInTheCameraOrder)
{
    // The element is at once the input and, apart from its end, the expected output. That works
    // because its numbers are already in the form the builder writes, such as 1.50 with two
    // decimals. For day/night set 1 is passed, yet no id may appear.
    const struct
    {
        const char *name;
        // Each instance of Rebuilt has the same signature whatever its converter and record, so a
        // pointer lets one table cover four record types.
        std::string (*rebuilt)(const std::string &element, int channel, int set);
        int channel;
        int set;
        const char *element; // up to the end of the start tag's attributes
        // How the built element closes, which differs by kind: two use a separate end tag on the
        // next line, two close themselves.
        const char *end;
    } cases[] = {
        // flicker_type goes ninth; the element closes on its own line.
        { "exposure", &Rebuilt<CParamAE, NSD_AE_CFG_S>, 1, 1,
          "<ae ch='1' id='1' mode='2' meter='1' antiflicker='0' fixgain_flag='1' max_shutter='9' "
          "fix_shutter='8' flicker_type='1' max_gain='100' fix_gain='50' nuc_mode='0' blc='3' hl='4' "
          "nuc_interval='600' smooth_interval='70' fix_again='1024' fix_dgain='2048' "
          "fix_ispgain='4096' slow_shutter='1'",
          ">\n</ae>\n" },
        { "white balance", &Rebuilt<CParamAWB, NSD_AWB_CFG_S>, 0, 1,
          "<awb ch='0' id='1' mode='2' rgb='1' rgain='10' grgain='20' gbgain='30' bgain='65535'", "/>\n" },
        // No id, whatever set the caller passes.
        { "day/night", &Rebuilt<CParamImg, NSD_IMG_CFG_S>, 2, 1,
          "<img ch='2' profile='1' icr_mode='3' sensitivity='2' d2n_threshold='20' n2d_threshold='60' "
          "d2n_sec='64800' n2d_sec='21600' light_mode='2' ir_bright='80' white_bright='90' "
          "bright_control_mode='1'",
          ">\n</img>\n" },
        // wdr_level and wdr_type follow wdr_mode.
        { "image tuning", &Rebuilt<CParamIsp, NSD_ISP_CFG_S>, 0, 1,
          "<isp ch='0' id='1' color_mode='1' noise='2' img_stabilize='3' wdr_mode='4' wdr_level='1.50' "
          "wdr_type='17' brightness='5' saturation='6' contrast='7' sharpness='8' auto_iris='9' "
          "iris_speed='10' defog='11' gamma_mode='12' dis='13' ldc='14' ldc_strength='15' "
          "digital_zoom='16'",
          "/>\n" },
    };
    for (const auto &c : cases) {
        // The input is closed with a plain slash in each case, so the form in end must come from
        // the builder and is not copied from the input.
        EXPECT_EQ(c.rebuilt(std::string(c.element) + "/>", c.channel, c.set),
                  std::string(kUtf8Head) + c.element + c.end + "</root>\n")
            << c.name;
    }
}

TEST(ImageRecords, TuningWdrLevelIsSentWithTwoDecimals)
{
    // Trailing zeros are kept, so 7 becomes 7.00. The nearest float to 2.345 lies slightly above
    // it, so this is no tie and rounds up to 2.35.
    const struct
    {
        float level;
        const char *text;
    } levels[] = { { 1.5f, "wdr_level='1.50'" },
                   { 7.0f, "wdr_level='7.00'" },
                   { 0.0f, "wdr_level='0.00'" },
                   { 2.345f, "wdr_level='2.35'" } };
    for (const auto &l : levels) {
        NSD_ISP_CFG_S rec {};
        rec.wdr_level = l.level;
        EXPECT_NE(Built<CParamIsp>(&rec, 0, 0).find(l.text), std::string::npos) << l.text;
    }
}

// ---- Round trips with the simulated camera ----

namespace {

// Gives the tests a session and a camera that logs the requests it receives.
class ImageCamera : public ParamCamera
{
protected:
    ImageCamera()
        : ParamCamera(117)
    {
    }
};

} // namespace

TEST_F(ImageCamera, ExposureOfOneSetRoundTrips)
{
    NSD_AE_CFG_S set1 {};
    // The camera holds different gains for the two sets, 100 here and 60 in set 0, so a read that
    // mixed up the sets would fail at once.
    ASSERT_EQ(session->GetParam(NSD_PARAM_AE, &set1, 0, 1), 0);
    EXPECT_EQ(+set1.max_gain, 100u);
    EXPECT_EQ(+set1.slow_shutter, 1);

    set1.max_gain = 77;
    set1.flicker_type = 1;
    ASSERT_EQ(session->SetParam(NSD_PARAM_AE, &set1, 0, 1), 0);
    // The session must send exactly what the converter builds for this channel and set.
    EXPECT_EQ(LastWritten(), QByteArray::fromStdString(Built<CParamAE>(&set1, 0, 1)));

    NSD_AE_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_AE, &back, 0, 1), 0);
    EXPECT_TRUE(SameBytes(&back, &set1, sizeof(back)));
    NSD_AE_CFG_S set0 {};
    // Read after the write to set 1: a write that ignored the set would have turned this gain into
    // 77.
    ASSERT_EQ(session->GetParam(NSD_PARAM_AE, &set0, 0, 0), 0);
    EXPECT_EQ(+set0.max_gain, 60u) << "the other set is untouched";
}

TEST_F(ImageCamera, WhiteBalanceKinds10_11_53AreOneRequest)
{
    NSD_AWB_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_AWB, &rec, 0, 1), 0);
    EXPECT_EQ(+rec.rgain, 50);
    // These values differ from what was loaded, so the first pass really changes the camera; the
    // later kinds write the same record again.
    rec.mode = 2;
    rec.rgain = 61;
    rec.bgain = 39;

    // Despite its name it collects reads as well. Each kind adds its write and then its read, so
    // three kinds give 6 entries, with writes at even and reads at odd indexes.
    QList<SimLogEntry> writes;
    for (int kind : { 10, static_cast<int>(NSD_PARAM_AWB), 53 }) {
        // Without this, Requests() would return the entries of earlier kinds again and the total
        // would exceed 6.
        camera->log().clear();
        ASSERT_EQ(session->SetParam(kind, &rec, 0, 1), 0) << kind;
        NSD_AWB_CFG_S back {};
        ASSERT_EQ(session->GetParam(kind, &back, 0, 1), 0) << kind;
        EXPECT_TRUE(SameBytes(&back, &rec, sizeof(rec))) << kind;
        writes += Requests();
    }
    ASSERT_EQ(writes.size(), 6);
    for (int i = 0; i < writes.size(); ++i) {
        // i % 2 picks the first entry of the same sort: index 0 for writes, 1 for reads.
        EXPECT_EQ(writes[i].key, writes[i % 2].key);
        if (i % 2 == 0) // a read carries the second it was sent
            EXPECT_EQ(writes[i].data, writes[0].data);
    }
    EXPECT_EQ(writes[0].key, "/cgi/media.cgi?set=awb");
    EXPECT_EQ(writes[1].key, "/cgi/media.cgi?get=awb");
}

TEST_F(ImageCamera, DayNightAndTuningRoundTrip)
{
    NSD_IMG_CFG_S img {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_IMG, &img, 0, 0), 0);
    EXPECT_EQ(+img.d2n_sec, 64800u);
    img.profile = 2;
    img.light_mode = 1;
    // Written with set 1 but read with set 0 below: the record still comes back, because the set
    // plays no part for day/night.
    ASSERT_EQ(session->SetParam(NSD_PARAM_IMG, &img, 0, 1), 0);
    EXPECT_EQ(LastWritten().indexOf(" id="), -1);
    NSD_IMG_CFG_S imgBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_IMG, &imgBack, 0, 0), 0);
    EXPECT_TRUE(SameBytes(&imgBack, &img, sizeof(img)));

    NSD_ISP_CFG_S isp {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ISP, &isp, 0, 1), 0);
    EXPECT_EQ(+isp.color_mode, 2);
    isp.wdr_type = 2;
    isp.wdr_level = 3.0f;
    isp.brightness = 66;
    // Holds the request of the first kind. In the first pass the comparison is with itself; in the
    // second it shows that both kinds send identical bytes.
    QByteArray written;
    for (int kind : { 13, static_cast<int>(NSD_PARAM_ISP) }) {
        ASSERT_EQ(session->SetParam(kind, &isp, 0, 1), 0);
        if (written.isEmpty())
            written = LastWritten();
        EXPECT_EQ(LastWritten(), written) << "kind " << kind;
        EXPECT_EQ(Requests().last().key, "/cgi/media.cgi?set=isp");
        NSD_ISP_CFG_S back {};
        ASSERT_EQ(session->GetParam(kind, &back, 0, 1), 0);
        EXPECT_TRUE(SameBytes(&back, &isp, sizeof(isp))) << "kind " << kind;
    }
    // The float set to 3 above goes out with two decimals on this path too.
    EXPECT_NE(written.indexOf("wdr_level='3.00'"), -1);
}
