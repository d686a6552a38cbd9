/*
 * Checks how four converters move values between XML answers and the fixed records callers pass
 * in: network ports, RTSP settings, AI working status and AI rule counts. ParseInto and Built run
 * a new converter per call, so each check depends only on its answer and its record. Records are
 * often filled with marker values first, which shows whether a missing or empty value keeps the
 * old content or gets a default. Build results are compared as whole text, so attribute order,
 * spacing and line feeds count.
 */
#include "device_protocol/paramaiarearulenum.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramworkingstatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Returns the converter's own result, so a test can expect a failure too. The record is untyped,
// and the caller must pass the type that belongs to the converter.
template<typename Converter> int ParseInto(const std::string &answer, void *record, int channel = 0)
{
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(answer.c_str(), 1)) << answer;
    Converter converter;
    return converter.Parse(&doc, record, channel, 0, 0);
}

template<typename Converter, typename Record> std::string Built(const Record &record, int channel = 0)
{
    Converter converter;
    // The old text must be gone afterwards: Build has to replace the string, not append to it.
    std::string xml = "stale";
    EXPECT_EQ(converter.Build(&record, &xml, channel, 0), 0);
    return xml;
}

const char kUtf8Head[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";

} // namespace

// ---- Ports (kind 25) ----

TEST(NetRecord, FixtureFillsPortsWithTheirBases)
{
    // The unary plus in the checks below passes a promoted value in place of the field itself, so
    // narrow fields are printed as numbers.
    NSD_NET_CFG_S rec {};
    ASSERT_EQ(ParseInto<NETSDK::CParamNet>(
                  "<root><code>0</code><net broken_detect='1' broken_ip='192.168.1.1' multicast_ttl='64'>"
                  "<port listen='0x10' oldlisten='34567' http='80' update='60001' https='443'/>"
                  "<multicast port='0x10'/></net></root>",
                  &rec),
              0);
    EXPECT_EQ(+rec.listen, 16);
    EXPECT_EQ(+rec.oldlisten, 34567);
    EXPECT_EQ(+rec.http, 80);
    EXPECT_EQ(+rec.update, 60001);
    EXPECT_EQ(+rec.https, 443);
    EXPECT_EQ(+rec.port, 0); // signed decimal: "0x10" reads as 0
    EXPECT_EQ(+rec.broken_detect, 1);
    EXPECT_EQ(+rec.broken_ip, 0xC0A80101u);
    EXPECT_EQ(+rec.multicast_ttl, 64);
    // The update port sits where the upgrade reads it.
    uint16_t update;
    // Reads the two bytes at offset 10 directly, so a change to the record's layout fails here
    // even if the named field still works. The copy avoids an unaligned read.
    std::memcpy(&update, reinterpret_cast<const char *>(&rec) + 10, 2);
    EXPECT_EQ(update, 60001);
}

TEST(NetRecord, AnswerWithoutElementsKeepsEverything)
{
    NSD_NET_CFG_S rec;
    // A non-zero fill, so that clearing a field would show as a difference.
    std::memset(&rec, 0x33, sizeof(rec));
    NSD_NET_CFG_S before = rec;
    ASSERT_EQ(ParseInto<NETSDK::CParamNet>("<root><code>0</code></root>", &rec), 0);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
}

TEST(NetRecord, BuildCarriesTheFiveEditedValues)
{
    NSD_NET_CFG_S rec {};
    rec.listen = 34567;
    rec.http = 80;
    rec.update = 60001;
    rec.https = 443;
    rec.multicast_ttl = 64;
    // These four values are set but must not appear in the built text, which carries only the TTL
    // and four ports.
    rec.oldlisten = 1;
    rec.port = 2;
    rec.broken_detect = 3;
    rec.broken_ip = 4;
    EXPECT_EQ((Built<NETSDK::CParamNet>(rec)),
              std::string(kUtf8Head)
                  + "<net multicast_ttl='64'>\n"
                    "<port listen='34567' http='80' update='60001' https='443' />\n"
                    "</net>\n</root>\n");
}

// ---- RTSP (kind 76) ----

TEST(RtspRecord, FixtureAndBounds)
{
    NSD_RTSP_CFG_S rec {};
    // Longer than the field: 31 characters and the terminator are kept.
    const std::string longFlag(40, 'v');
    ASSERT_EQ(
        ParseInto<NETSDK::CParamRtsp>("<root><code>0</code><rtsp port='0x22a' rtspsport='322' authorized='1' "
                                      "mtu='1400' videoflag='"
                                          + longFlag + "' audioflag='audio' audiobackflag=''/></root>",
                                      &rec),
        0);
    // The port is read with its base: 0x22a is 2*256 + 2*16 + 10 = 554.
    EXPECT_EQ(+rec.port, 554);
    EXPECT_EQ(+rec.rtspsport, 322);
    EXPECT_EQ(+rec.authorized, 1);
    EXPECT_EQ(+rec.mtu, 1400);
    EXPECT_EQ(std::string(rec.videoflag), std::string(31, 'v'));
    EXPECT_STREQ(rec.audioflag, "audio");
    EXPECT_STREQ(rec.audiobackflag, "");
    uint16_t port;
    // Pins the port to offset 2 of the record, apart from its name.
    std::memcpy(&port, reinterpret_cast<const char *>(&rec) + 2, 2);
    EXPECT_EQ(port, 554);

    std::strcpy(rec.audiobackflag, "keep");
    // Empty attributes count as missing, so both the port and the text from before stay.
    ASSERT_EQ(ParseInto<NETSDK::CParamRtsp>("<root><rtsp port='' audiobackflag=''/></root>", &rec), 0);
    EXPECT_EQ(+rec.port, 554);
    EXPECT_STREQ(rec.audiobackflag, "keep");
}

TEST(RtspRecord, BuildRoundTrips)
{
    NSD_RTSP_CFG_S rec {};
    rec.port = 554;
    rec.rtspsport = 322;
    rec.authorized = 1;
    rec.mtu = 1400;
    std::strcpy(rec.videoflag, "video");
    // The apostrophe would end the single-quoted attribute, so it must be written as an entity and
    // come back as one character.
    std::strcpy(rec.audioflag, "a'b");
    const std::string xml = Built<NETSDK::CParamRtsp>(rec);
    EXPECT_EQ(xml,
              std::string(kUtf8Head)
                  + "<rtsp port='554' rtspsport='322' authorized='1' mtu='1400' videoflag='video' "
                    "audioflag='a&apos;b' audiobackflag='' />\n</root>\n");
    NSD_RTSP_CFG_S back {};
    ASSERT_EQ(ParseInto<NETSDK::CParamRtsp>(xml, &back), 0);
    // Comparing all bytes works because both records start zeroed, leaving equal bytes behind the
    // short strings.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);
}

// ---- AI working status (kind 187) and rule counts (kind 188) ----

TEST(WorkingStatus, ElementOfTheChannelOnly)
{
    // The element for channel 1 comes first, so a converter that simply took the first element
    // would fail for channel 0.
    const char answer[] = "<root><code>0</code>"
                          "<workingstatus ch='1'><ai_pv>1</ai_pv><ai_vg>0</ai_vg><ai_region>0</ai_region>"
                          "<ai_face>0</ai_face></workingstatus>"
                          "<workingstatus><ai_pv>0</ai_pv><ai_vg>1</ai_vg><ai_face></ai_face></workingstatus>"
                          "</root>";
    const struct
    {
        int channel;
        uint32_t pv, vg, region, face;
    } cases[] = {
        { 0, 0, 1, 9, 9 }, // no "ch" counts as 0; missing or empty children keep the value
        { 1, 1, 0, 0, 0 },
        { 2, 9, 9, 9, 9 },
    };
    for (const auto &c : cases) {
        // Markers: 7 in the reserved field, which no read may change, and 9 in the four flags, so
        // a 9 in the table above means "kept".
        NSD_AI_WORKING_STATUS_S rec { 7, 9, 9, 9, 9 };
        // Channel 2 has no element: a failed read.
        ASSERT_EQ(ParseInto<NETSDK::CParamWorkingStatus>(answer, &rec, c.channel),
                  c.channel == 2 ? NETSDK_ERR_NO_RECORD : 0);
        EXPECT_EQ(+rec.reserved, 7u);
        EXPECT_EQ(+rec.ai_pv, c.pv) << c.channel;
        EXPECT_EQ(+rec.ai_vg, c.vg) << c.channel;
        EXPECT_EQ(+rec.ai_region, c.region) << c.channel;
        EXPECT_EQ(+rec.ai_face, c.face) << c.channel;
    }
}

TEST(WorkingStatus, BuildOnOneLineWithoutFinalLineFeed)
{
    // The fields run reserved, pv, vg, region, face, so only ai_vg is set.
    const NSD_AI_WORKING_STATUS_S rec { 0, 0, 1, 0, 0 };
    EXPECT_EQ(Built<NETSDK::CParamWorkingStatus>(rec, 0),
              std::string(kUtf8Head)
                  + "<workingstatus ch='0'><ai_pv>0</ai_pv><ai_vg>1</ai_vg><ai_region>0</ai_region>"
                    "<ai_face>0</ai_face></workingstatus>\n</root>");
}

TEST(RuleCounts, MissingCountsAreFour)
{
    const struct
    {
        const char *answer;
        int32_t pv, vg, region, face;
    } cases[] = {
        { "<root><max_ai_face_rule>2</max_ai_face_rule></root>", 4, 4, 4, 2 },
        { "<root><max_ai_pv_rule>0</max_ai_pv_rule><max_ai_vg_rule>0x8</max_ai_vg_rule>"
          "<max_ai_region_rule></max_ai_region_rule></root>",
          0, 8, 4, 4 },
    };
    for (const auto &c : cases) {
        // Starting from -1 separates a written default from a kept value: a missing count must
        // become 4. A count of 0 in the answer stays 0, and "0x8" is read as hexadecimal.
        NSD_AI_RULE_NUM_S rec { -1, -1, -1, -1 };
        ASSERT_EQ(ParseInto<NETSDK::CParamAiAreaRuleNum>(c.answer, &rec), 0);
        EXPECT_EQ(+rec.max_ai_pv_rule, c.pv);
        EXPECT_EQ(+rec.max_ai_vg_rule, c.vg);
        EXPECT_EQ(+rec.max_ai_region_rule, c.region);
        EXPECT_EQ(+rec.max_ai_face_rule, c.face);
    }
    NETSDK::CParamAiAreaRuleNum converter;
    std::string xml = "unchanged";
    NSD_AI_RULE_NUM_S rec {};
    // Build reports success here but leaves the text alone, unlike the converters checked through
    // Built.
    EXPECT_EQ(converter.Build(&rec, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "unchanged");
}

TEST(LoginRecords, NullRecordsAreRefused)
{
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse("<root><code>0</code></root>", 1));
    NETSDK::CParamNet net;
    NETSDK::CParamRtsp rtsp;
    NETSDK::CParamWorkingStatus status;
    NETSDK::CParamAiAreaRuleNum rules;
    std::string xml;
    // Goes through base pointers, so one loop covers four converters. The document is valid, which
    // leaves the null record as the reason for the failure.
    for (NETSDK::CBaseParam *converter :
         std::initializer_list<NETSDK::CBaseParam *> { &net, &rtsp, &status, &rules })
        EXPECT_EQ(converter->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(net.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(rtsp.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(status.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
}
