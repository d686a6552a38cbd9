/*
 * Exercises five record converters, ONVIF, ONVIF identity, RTSP, RTP and user links, first alone
 * and then through a session with a simulated camera. In the first half an answer text goes
 * through ParseInto into a record, which is checked field by field, and where requests exist Built
 * turns a record back into text that is compared with a literal. Records start from zero or from a
 * byte pattern, depending on whether a test looks at values or at bytes a read must leave alone.
 * The second half reads with GetParam, edits the record, sends it with SetParam and reads it again
 * into a fresh record.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramonvif.h"
#include "device_protocol/paramonvifex.h"
#include "device_protocol/paramrtp.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramuserlink.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CParamOnvif;
using NETSDK::CParamOnvifEx;
using NETSDK::CParamRtp;
using NETSDK::CParamRtsp;
using NETSDK::CParamUserLink;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;

namespace {

// Both ONVIF converters announce GBK, while RTSP and RTP start with kUtf8Head. The head leaves
// root open, so each expected text appends its element and the closing tag.
constexpr char kGbkHead[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<root>\n";

} // namespace

// ---- ONVIF (kind 75) ----

TEST(OnvifRecord, ReadsEveryFieldAndWritesThemBackInOrder)
{
    // One pass covers both directions: the record filled by the read is handed to Built unchanged.
    NSD_ONVIF_CFG_S rec {};
    ASSERT_EQ(ParseInto<CParamOnvif>(
                  "<root><onvif on='1' enabletalk='0' synctime='1' syncparam='0x1' enablemeta='1' "
                  "authorized='1' compatiblemode='1' companyname='Velmora &amp; Co' hostname='cam-7' "
                  "location='Hall' wlanip='192.168.1.20'/></root>",
                  &rec),
              0);
    // The unary plus promotes small integers to int, so a failure prints a number instead of a
    // character, and it yields a copy rather than a reference to the field.
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.syncparam, 1);
    EXPECT_EQ(+rec.enablemeta, 1);
    EXPECT_EQ(+rec.compatiblemode, 1);
    EXPECT_STREQ(rec.companyname, "Velmora & Co");
    EXPECT_EQ(+rec.wlanip, 0xC0A80114u) << "host order: 192 in the highest byte";
    // The result is normalised, not an echo: syncparam came in as '0x1' and leaves as '1', and the
    // company name, held as plain "Velmora & Co", has its ampersand escaped again.
    EXPECT_EQ(Built<CParamOnvif>(&rec),
              std::string(kGbkHead)
                  + "<onvif on='1' enabletalk='0' synctime='1' syncparam='1' enablemeta='1' authorized='1' "
                    "compatiblemode='1' companyname='Velmora &amp; Co' hostname='cam-7' location='Hall' "
                    "wlanip='192.168.1.20' />\n</root>\n");
}

// Texts and numbers follow different rules here: a text without a value becomes empty, while a
// number without one keeps what the caller had. Both hold whether the onvif element is absent or
// merely has an empty attribute.
TEST(OnvifRecord, MissingValuesKeepNumbersAndEmptyTexts)
{
    for (const char *answer : { "<root/>", "<root><onvif on=''/></root>" }) {
        // The pattern gives neighbouring bytes different values, so a shifted write shows as well
        // as a cleared one.
        NSD_ONVIF_CFG_S rec = Patterned<NSD_ONVIF_CFG_S>();
        const NSD_ONVIF_CFG_S before = rec;
        ASSERT_EQ(ParseInto<CParamOnvif>(answer, &rec), 0);
        EXPECT_STREQ(rec.companyname, "") << answer;
        EXPECT_STREQ(rec.hostname, "") << answer;
        EXPECT_STREQ(rec.location, "") << answer;
        // The three texts lie between companyname and wlanip. The record is therefore compared in
        // two pieces, everything before them and everything from wlanip to the end, including
        // reserved or padding bytes.
        EXPECT_EQ(std::memcmp(&rec, &before, offsetof(NSD_ONVIF_CFG_S, companyname)), 0) << answer;
        EXPECT_EQ(std::memcmp(&rec.wlanip, &before.wlanip,
                              sizeof(NSD_ONVIF_CFG_S) - offsetof(NSD_ONVIF_CFG_S, wlanip)),
                  0)
            << answer;
    }
}

// ---- ONVIF identity (kind 172) ----

TEST(OnvifIdentityRecord, RequestCarriesOnlyNonEmptyTexts)
{
    // An empty text drops its attribute altogether instead of writing an empty one, down to a bare
    // element. The last row shows that Build escapes the stored characters as they are: a record
    // holding "M&amp;N" is sent as "M&amp;amp;N", because an existing entity gets no special
    // treatment.
    const struct
    {
        const char *manufacturer;
        const char *name;
        const char *id;
        const char *element;
    } cases[] = {
        { "", "", "HW-9", "<onvif hardware_id='HW-9' />" },
        { "", "", "", "<onvif />" },
        { "M&amp;N", "Model 'X'", "",
          "<onvif manufacturer='M&amp;amp;N' hardware_name='Model &apos;X&apos;' />" },
    };
    for (const auto &c : cases) {
        NSD_ONVIF_EX_CFG_S rec {};
        std::strcpy(rec.manufacturer, c.manufacturer);
        std::strcpy(rec.hardware_name, c.name);
        std::strcpy(rec.hardware_id, c.id);
        // Firmware is filled in for each case but appears in no expected element: it can be read
        // from the camera but is not sent to it.
        std::strcpy(rec.firmware, "V9.9");
        EXPECT_EQ(Built<CParamOnvifEx>(&rec), std::string(kGbkHead) + c.element + "\n</root>\n");
    }
}

// A read leaves no old text behind: attributes missing from the answer empty their fields, so a
// caller cannot combine two partial answers in one record. An overlong text is cut, here from 60
// characters to 47 followed by a terminating zero.
TEST(OnvifIdentityRecord, EveryTextIsReplacedOnARead)
{
    NSD_ONVIF_EX_CFG_S rec = Patterned<NSD_ONVIF_EX_CFG_S>();
    ASSERT_EQ(ParseInto<CParamOnvifEx>("<root><onvif hardware_name='IPC-1' firmware='" + std::string(60, 'f')
                                           + "'/></root>",
                                       &rec),
              0);
    EXPECT_STREQ(rec.manufacturer, "");
    EXPECT_STREQ(rec.hardware_name, "IPC-1");
    EXPECT_STREQ(rec.hardware_id, "");
    EXPECT_EQ(std::string(rec.firmware), std::string(47, 'f'));
}

// ---- RTSP (kind 76) and RTP (kind 78) ----

TEST(RtspRecord, IdentifiersKeepAtMost31CharactersAndTheLastByte)
{
    NSD_RTSP_CFG_S rec {};
    // A marker in the last byte of the field. The read copies at most 31 characters and must leave
    // this byte as the caller set it.
    rec.videoflag[31] = 'L';
    ASSERT_EQ(ParseInto<CParamRtsp>("<root><rtsp port='0x22a' videoflag='" + std::string(40, 'v')
                                        + "' audioflag='a'/></root>",
                                    &rec),
              0);
    // 0x22a is 2*256 + 2*16 + 10 = 554, so the port accepts hexadecimal.
    EXPECT_EQ(+rec.port, 554);
    // The length is given explicitly because the marker occupies the place of the terminator;
    // reading the field as a C string would run on into the next one.
    EXPECT_EQ(std::string(rec.videoflag, 31), std::string(31, 'v'));
    EXPECT_EQ(rec.videoflag[31], 'L');
    EXPECT_STREQ(rec.audioflag, "a");
    // RTSP requests end with a line feed after the root tag, whereas the RTP request below stops
    // at the tag itself.
    EXPECT_EQ(Built<CParamRtsp>(&rec).substr(std::strlen(kUtf8Head)).back(), '\n') << "ends with a line feed";
}

// As with the RTSP identifiers, a long url fills 63 characters and byte 63 stays the caller's. The
// reserved bytes must survive the read too.
TEST(RtpRecord, ReadAndRequest)
{
    NSD_RTP_CFG_S rec = Patterned<NSD_RTP_CFG_S>();
    const NSD_RTP_CFG_S before = rec;
    ASSERT_EQ(ParseInto<CParamRtp>("<root><rtp enable='1' streamid='2' rtpport='5004' url='"
                                       + std::string(70, '2') + "' mtu='1400'/></root>",
                                   &rec),
              0);
    EXPECT_EQ(+rec.enable, 1);
    EXPECT_EQ(+rec.streamid, 2);
    EXPECT_EQ(+rec.rtpport, 5004);
    EXPECT_EQ(std::string(rec.url, 63), std::string(63, '2'));
    EXPECT_EQ(rec.url[63], before.url[63]);
    EXPECT_EQ(+rec.mtu, 1400);
    EXPECT_EQ(std::memcmp(rec.reserved, before.reserved, sizeof(rec.reserved)), 0);

    // The url has no guaranteed terminator after the long read; strcpy supplies one before the
    // record is built.
    std::strcpy(rec.url, "239.0.0.1");
    EXPECT_EQ(Built<CParamRtp>(&rec),
              std::string(kUtf8Head)
                  + "<rtp enable='1' streamid='2' rtpport='5004' url='239.0.0.1' mtu='1400' />\n</root>");

    // Empty attributes count as missing, for the text as well as the number, so the whole record
    // must stay byte for byte the same.
    NSD_RTP_CFG_S same = before;
    ASSERT_EQ(ParseInto<CParamRtp>("<root><rtp enable='' url=''/></root>", &same), 0);
    EXPECT_EQ(std::memcmp(&same, &before, sizeof(same)), 0);
}

// ---- User links (kind 179) ----

TEST(UserLinkRecord, PresentFollowsTheRtmpValue)
{
    // Presence depends on rtmplink having a value, not on what the value is: a 0 still sets it,
    // and an answer with rtsplink alone does not. Numbers use the automatic base and keep their
    // low 8 bits, so '010' is octal 8 and 260 becomes 260 - 256 = 4.
    const struct
    {
        const char *answer;
        // In the order rtmplink, rtsplink, netsdklink, h5link, mearilink. A 9 stands for a value
        // the answer lacks, which keeps the caller's byte.
        int values[5];
        int present;
    } cases[] = {
        { "<root><rtmplink><av>0</av></rtmplink><rtsplink><av>0</av></rtsplink><netsdklink><av>0</av></"
          "netsdklink>"
          "<h5link><av>0</av></h5link><mearilink><av>0</av></mearilink></root>",
          { 0, 0, 0, 0, 0 },
          1 },
        { "<root><rtmplink><av>1</av></rtmplink><rtsplink><av>0x2</av></rtsplink><netsdklink><av>3</av></"
          "netsdklink>"
          "<h5link><av>010</av></h5link><mearilink><av>260</av></mearilink></root>",
          { 1, 2, 3, 8, 4 },
          1 },
        { "<root><rtsplink><av>2</av></rtsplink></root>", { 9, 2, 9, 9, 9 }, 0 },
    };
    for (const auto &c : cases) {
        NSD_USER_LINK_S rec {};
        // Marks the five link values, which must be the first five bytes of the record. The
        // present byte lies outside them and starts at 0, so a 1 can come only from the read.
        std::memset(&rec, 9, 5);
        ASSERT_EQ(ParseInto<CParamUserLink>(c.answer, &rec), 0);
        const uint8_t got[5] = { rec.rtmplink, rec.rtsplink, rec.netsdklink, rec.h5link, rec.mearilink };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(+got[i], c.values[i]) << c.answer << " value " << i;
        EXPECT_EQ(+rec.present, c.present) << c.answer;
    }
}

TEST(StreamingServiceRecords, SharedConverterRules)
{
    // These three leave a record alone when their element is missing, which the shared check tests
    // with a record full of 0x5A.
    paramtest::ExpectSharedRules({
        paramtest::Case<CParamRtsp, NSD_RTSP_CFG_S>("RTSP"),
        paramtest::Case<CParamRtp, NSD_RTP_CFG_S>("RTP"),
        paramtest::Case<CParamUserLink, NSD_USER_LINK_S>("user links"),
    });
    // The ONVIF records empty their texts on every read, so only the null record is shared.
    MERZAN::CHXml doc;
    ASSERT_TRUE(doc.Parse("<root/>", 1));
    std::string xml = "untouched";
    CParamOnvif onvif;
    CParamOnvifEx onvifEx;
    // The element type has to be spelled out: the two pointers have different types, so a bare
    // brace list could not be deduced.
    for (NETSDK::CBaseParam *c : std::initializer_list<NETSDK::CBaseParam *> { &onvif, &onvifEx }) {
        EXPECT_EQ(c->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(c->Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    }
    // The user links are read only: no request is ever built.
    NSD_USER_LINK_S rec {};
    EXPECT_EQ(CParamUserLink().Build(&rec, &xml, 0, 0), NETSDK_ERR_FAILED);
    // Checked once for all three refusals: a failing Build must not touch the caller's string.
    EXPECT_EQ(xml, "untouched");
}

// ---- Round trips with the simulated camera ----

namespace {

// Fixture for the round trips. The tests take session, camera and the request log helpers from
// ParamCamera, and googletest constructs a new fixture object for each test.
class StreamingCamera : public ParamCamera
{
protected:
    StreamingCamera()
        : ParamCamera(143)
    {
    }
};

} // namespace

TEST_F(StreamingCamera, OnvifAndItsIdentityRoundTrip)
{
    NSD_ONVIF_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ONVIF, &rec, 0, 0), 0);
    EXPECT_STREQ(rec.location, "Lobby");
    EXPECT_EQ(+rec.wlanip, 0xC0A80114u);
    // One number and one text change; the angle brackets in the text make the trip depend on
    // escaping in the request and decoding in the answer.
    rec.synctime = 0;
    std::strcpy(rec.location, "Car park <B2>");
    ASSERT_EQ(session->SetParam(NSD_PARAM_ONVIF, &rec, 0, 0), 0);
    EXPECT_TRUE(LastWritten().startsWith("<?xml version=\"1.0\" encoding=\"GBK\"?>"));
    NSD_ONVIF_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ONVIF, &back, 0, 0), 0);
    // Comparing whole records works because both started from zero and the new location is longer
    // than "Lobby". A shorter text copied over it would leave old characters behind its terminator
    // and the bytes would differ.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(back)), 0);

    NSD_ONVIF_EX_CFG_S ex {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ONVIFEX, &ex, 0, 0), 0);
    // The firmware has to be non-empty here, otherwise its absence from the request below would
    // prove nothing.
    EXPECT_STRNE(ex.firmware, "");
    std::strcpy(ex.manufacturer, "Acme");
    ASSERT_EQ(session->SetParam(NSD_PARAM_ONVIFEX, &ex, 0, 0), 0);
    EXPECT_FALSE(LastWritten().contains("firmware"));
    NSD_ONVIF_EX_CFG_S exBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ONVIFEX, &exBack, 0, 0), 0);
    EXPECT_STREQ(exBack.manufacturer, "Acme");
    // The hardware name was sent back as it was read, so changing the manufacturer must not
    // disturb it.
    EXPECT_STREQ(exBack.hardware_name, ex.hardware_name);
}

TEST_F(StreamingCamera, RtspAndRtpRoundTrip)
{
    NSD_RTSP_CFG_S rtsp {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTSP, &rtsp, 0, 0), 0);
    EXPECT_EQ(+rtsp.port, 554);
    rtsp.port = 8554;
    std::strcpy(rtsp.videoflag, "trackID0");
    ASSERT_EQ(session->SetParam(NSD_PARAM_RTSP, &rtsp, 0, 0), 0);
    NSD_RTSP_CFG_S rtspBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTSP, &rtspBack, 0, 0), 0);
    // Both records began as zero, so bytes that no read fills are equal as well.
    EXPECT_EQ(std::memcmp(&rtspBack, &rtsp, sizeof(rtsp)), 0);

    NSD_RTP_CFG_S rtp {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTP, &rtp, 0, 0), 0);
    EXPECT_STREQ(rtp.url, "239.0.0.1");
    rtp.enable = 1;
    rtp.rtpport = 6000;
    ASSERT_EQ(session->SetParam(NSD_PARAM_RTP, &rtp, 0, 0), 0);
    // No line feed follows the root tag, the same ending the RTP converter gives on its own.
    EXPECT_TRUE(LastWritten().endsWith("</root>"));
    NSD_RTP_CFG_S rtpBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTP, &rtpBack, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&rtpBack, &rtp, sizeof(rtp)), 0);
}

TEST_F(StreamingCamera, UserLinksSendTheirFixedBody)
{
    NSD_USER_LINK_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_USER_LINKS, &rec, 0, 0), 0);
    // The read just made is the last entry of the log. Its body is compared exactly, including the
    // two spaces after the element name.
    const QList<SimLogEntry> seen = Requests();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().data,
              QByteArray("<?xml version=\"1.0\"?><root><userlink  channel=\"0xff\" from=\"0xff\" /></root>"));
    EXPECT_EQ(+rec.present, 1);
    EXPECT_EQ(+rec.rtsplink, 2);
    EXPECT_EQ(+rec.netsdklink, 1);

    // Emptying the log first means that anything found in it afterwards was sent by SetParam. None
    // may be: the converter builds no request for this kind, so the call has to fail before
    // reaching the camera.
    camera->log().clear();
    EXPECT_NE(session->SetParam(NSD_PARAM_USER_LINKS, &rec, 0, 0), 0);
    EXPECT_TRUE(Requests().isEmpty());
}
