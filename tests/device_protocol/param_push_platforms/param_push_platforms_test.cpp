/*
 * Checks the converters for RTMP push addresses, the two mobile records and the HIK and MEARI
 * settings, first on XML strings and then against the simulated camera. The RTMP part carries most
 * of the logic: a read joins the attributes of each url element into one address, and a build
 * splits that address into attributes again, so both halves must agree on ports, brackets and
 * empty pieces. The other records are flat, and their tests mainly settle which fields are kept,
 * emptied or left out of a write.
 */
#include "device_protocol/paramhik.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/parammeari.h"
#include "device_protocol/parammobile.h"
#include "device_protocol/parammobilecuid.h"
#include "device_protocol/paramrtmp.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using NETSDK::CParamHik;
using NETSDK::CParamMeari;
using NETSDK::CParamMobile;
using NETSDK::CParamMobileCUID;
using NETSDK::CParamRTMP;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;

namespace {

// RTMP and mobile requests announce GBK, whereas the HIK and MEARI requests below start with the
// UTF-8 head.
constexpr char kGbkHead[] = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<root>\n";

// Every address starts as empty text and the caller owns the record. The build tests depend on
// this, as they set only a few entries.
std::unique_ptr<NSD_RTMP_CFG_S> ZeroRtmp()
{
    return std::make_unique<NSD_RTMP_CFG_S>(NSD_RTMP_CFG_S {});
}

} // namespace

// ---- RTMP push (kind 80) ----

TEST(RtmpRecord, ChildrenJoinIntoTheirEntries)
{
    auto rec = ZeroRtmp();
    ASSERT_EQ(
        ParseInto<CParamRTMP>(
            "<root><rtmp on='1'>"
            "<url ch='0' streamtype='1' serverip='10.0.0.5' port='1935' appname='live2' streamid='cam1'/>"
            "<url ch='2' streamtype='5' serverip='h' port='0x10' appname='a' streamid='s'/>"
            "<url ch='1' streamtype='0'/>"
            "<url ch='0' streamtype='2' serverip='first'/>"
            "<url ch='0' streamtype='2' serverip='second' port='99'/>"
            "</rtmp></root>",
            rec.get()),
        0);
    EXPECT_EQ(+rec->on, 1);
    EXPECT_STREQ(rec->stream[0][1].url, "rtmp://10.0.0.5:1935/live2/cam1");
    EXPECT_STREQ(rec->stream[2][5].url, "rtmp://h:16/a/s");
    EXPECT_STREQ(rec->stream[1][0].url, "rtmp://:0//") << "all pieces missing";
    EXPECT_STREQ(rec->stream[0][2].url, "rtmp://second:99//") << "a later child wins";
}

TEST(RtmpRecord, ChildrenOutsideTheTableAreSkipped)
{
    // The patterned record and its copy make any stray write visible. The rtmp element has no "on"
    // here, so that field must be kept as well.
    auto rec = std::make_unique<NSD_RTMP_CFG_S>(Patterned<NSD_RTMP_CFG_S>());
    auto before = std::make_unique<NSD_RTMP_CFG_S>(*rec);
    // Channel 32 and stream 6 are the first values past the table, and negative numbers are
    // refused. An empty or missing "ch" skips the child here; it is not taken as channel 0.
    ASSERT_EQ(ParseInto<CParamRTMP>("<root><rtmp>"
                                    "<url ch='32' streamtype='1' serverip='x'/>"
                                    "<url ch='0' streamtype='6' serverip='x'/>"
                                    "<url ch='-1' streamtype='1' serverip='x'/>"
                                    "<url ch='0' streamtype='-2' serverip='x'/>"
                                    "<url ch='' streamtype='1' serverip='x'/>"
                                    "<url streamtype='1' serverip='x'/>"
                                    "<url ch='0x7fffffff' streamtype='1' serverip='x'/>"
                                    "</rtmp></root>",
                                    rec.get()),
              0);
    EXPECT_EQ(std::memcmp(rec.get(), before.get(), sizeof(NSD_RTMP_CFG_S)), 0);
}

TEST(RtmpRecord, LongAddressIsCutTo255)
{
    auto rec = ZeroRtmp();
    // This marker shows that the cut address does not spill into the entry's reserved bytes.
    rec->stream[0][1].reserved[0] = 0x77;
    ASSERT_EQ(ParseInto<CParamRTMP>("<root><rtmp><url ch='0' streamtype='1' serverip='s' port='1' appname='"
                                        + std::string(300, 'a') + "' streamid='x'/></rtmp></root>",
                                    rec.get()),
              0);
    EXPECT_EQ(std::strlen(rec->stream[0][1].url), 255u);
    EXPECT_EQ(+rec->stream[0][1].reserved[0], 0x77);
}

TEST(RtmpRecord, AddressesSplitForTheRequest)
{
    // The host ends at the last colon, so "a:1:2" gives host "a:1" and port 2, and square brackets
    // are dropped. Without a colon the port is 1935, after a bare colon it is 0, and digits are
    // read up to the first other character. The first path piece is the app and all the rest is
    // the stream id. If the id is missing, the whole address is sent as empty pieces with port 0.
    // The scheme may be in capitals.
    const struct
    {
        const char *url;
        const char *child; // attributes after streamtype
    } cases[] = {
        { "rtmp://10.0.0.5:1935/live2/cam1",
          "serverip='10.0.0.5' port='1935' appname='live2' streamid='cam1'" },
        { "", "serverip='' port='0' appname='' streamid=''" },
        { "rtmp://host/app/id", "serverip='host' port='1935' appname='app' streamid='id'" },
        { "rtmp://host:1935/app/id/extra", "serverip='host' port='1935' appname='app' streamid='id/extra'" },
        { "rtmp://cam.example.net:1936/live/a/b/",
          "serverip='cam.example.net' port='1936' appname='live' streamid='a/b/'" },
        { "rtmp://[fd00::5]:1936/live/cam", "serverip='fd00::5' port='1936' appname='live' streamid='cam'" },
        { "rtmp://[fd00::5]/live/cam", "serverip='fd00::5' port='1935' appname='live' streamid='cam'" },
        { "rtmp://host:1935/app", "serverip='' port='0' appname='' streamid=''" },
        { "rtmp://host:/app/id", "serverip='host' port='0' appname='app' streamid='id'" },
        { "rtmp://host:80x/app/id", "serverip='host' port='80' appname='app' streamid='id'" },
        { "rtmp://a:1:2/app/id", "serverip='a:1' port='2' appname='app' streamid='id'" },
        { "RTMP://h:5/a&b/'s'", "serverip='h' port='5' appname='a&amp;b' streamid='&apos;s&apos;'" },
        { "rtmp", "serverip='' port='0' appname='' streamid=''" },
    };
    for (const auto &c : cases) {
        auto rec = ZeroRtmp();
        rec->on = 1;
        std::strcpy(rec->stream[0][1].url, c.url);
        // Streams 1 and 2 of channel 0 are the only ones sent. The "never" addresses below, in
        // stream 3 and in channel 1, must not show up in the request.
        std::strcpy(rec->stream[0][2].url, "rtmp://second:1/b/c");
        std::strcpy(rec->stream[0][3].url, "rtmp://never:1/b/c");
        std::strcpy(rec->stream[1][1].url, "rtmp://never:1/b/c");
        EXPECT_EQ(Built<CParamRTMP>(rec.get()),
                  std::string(kGbkHead) + "<rtmp on='1'>\n<url ch='0' streamtype='1' " + c.child
                      + " /><url ch='0' streamtype='2' serverip='second' port='1' appname='b' streamid='c' />"
                        "</rtmp>\n</root>")
            << c.url;
    }
}

TEST(RtmpRecord, SplitKeepsEmptyPieces)
{
    // The result has one piece more than there are separators, with empty pieces kept: "a//b/" has
    // three slashes and gives four pieces. Dropping the empty ones would shift the later pieces
    // out of place.
    const struct
    {
        const char *text;
        std::vector<std::string> pieces;
    } cases[] = {
        { "", { "" } },
        { "a/b", { "a", "b" } },
        { "a//b/", { "a", "", "b", "" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CParamRTMP::Split(c.text, '/'), c.pieces) << c.text;
    // Joining does not check the port; a negative number is printed as it is.
    EXPECT_EQ(CParamRTMP::JoinAddress("h", -1, "a", "s"), "rtmp://h:-1/a/s");
}

TEST(RtmpRecord, UnchangedAddressesRoundTripByteForByte)
{
    const std::string children[] = {
        "<url ch='0' streamtype='1' serverip='10.0.0.5' port='1935' appname='live' streamid='cam1' />",
        "<url ch='0' streamtype='1' serverip='fd00::5' port='1936' appname='live' streamid='cam' />",
        "<url ch='0' streamtype='1' serverip='push.example.net' port='443' appname='app' streamid='a/b/c' />",
        "<url ch='0' streamtype='1' serverip='' port='0' appname='' streamid='' />",
    };
    for (const std::string &child : children) {
        // The build writes stream 2 as well, so the answer must contain it for the two texts to be
        // equal.
        const std::string second
            = "<url ch='0' streamtype='2' serverip='h' port='1' appname='a' streamid='s' />";
        const std::string answer = "<root><rtmp on='1'>" + child + second + "</rtmp></root>";
        auto rec = ZeroRtmp();
        ASSERT_EQ(ParseInto<CParamRTMP>(answer, rec.get()), 0);
        EXPECT_EQ(Built<CParamRTMP>(rec.get()),
                  std::string(kGbkHead) + "<rtmp on='1'>\n" + child + second + "</rtmp>\n</root>")
            << child;
    }
}

// ---- Mobile view (kinds 79 and 173) ----

TEST(MobileRecord, ReadsCuidEveryTimeAndWritesOnOnly)
{
    // The id is cut to 63 characters on a read. The request holds "on" alone: neither sendalarm
    // nor the id is ever sent back.
    NSD_MOBILE_CFG_S rec = Patterned<NSD_MOBILE_CFG_S>();
    const NSD_MOBILE_CFG_S before = rec;
    ASSERT_EQ(ParseInto<CParamMobile>(
                  "<root><mobile on='1' sendalarm='1' cuid='" + std::string(80, 'c') + "'/></root>", &rec),
              0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.sendalarm, 1);
    EXPECT_EQ(std::string(rec.cuid), std::string(63, 'c'));
    EXPECT_EQ(std::memcmp(rec.reserved2, before.reserved2, sizeof(rec.reserved2)), 0);
    EXPECT_EQ(Built<CParamMobile>(&rec), std::string(kGbkHead) + "<mobile on='1' />\n</root>\n");

    // An empty "on" keeps the earlier 1, but a missing cuid empties the text, so stale ids do not
    // outlive a read.
    ASSERT_EQ(ParseInto<CParamMobile>("<root><mobile on=''/></root>", &rec), 0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_STREQ(rec.cuid, "");
}

TEST(MobileIdRecord, TextOfCuidReplacesTheField)
{
    NSD_MOBILE_CUID_S rec;
    // Filling with 'x' leaves no zero byte anywhere, so a terminator found later must come from
    // the parse.
    std::memset(&rec, 'x', sizeof(rec));
    ASSERT_EQ(ParseInto<CParamMobileCUID>("<root><cuid>" + std::string(300, 'Q') + "</cuid></root>", &rec),
              0);
    EXPECT_EQ(std::string(rec.cuid), std::string(255, 'Q'));
    ASSERT_EQ(ParseInto<CParamMobileCUID>("<root/>", &rec), 0);
    // Giving the length makes the string take in all 256 bytes, so this proves the whole field was
    // zeroed and not just its first byte.
    EXPECT_EQ(std::string(rec.cuid, sizeof(rec.cuid)), std::string(256, '\0'));
    // The id is read-only: Build returns 0 without touching the text.
    std::string xml = "untouched";
    EXPECT_EQ(CParamMobileCUID().Build(&rec, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "untouched");
}

// ---- Outside platforms (kinds 81 and 82) ----

TEST(PlatformRecords, ReadAndRequestsWithoutFinalLineFeed)
{
    NSD_HIK_CFG_S hik = Patterned<NSD_HIK_CFG_S>();
    const NSD_HIK_CFG_S hikBefore = hik;
    ASSERT_EQ(
        ParseInto<CParamHik>("<root><hik on='1' authorized='0' port='0x1DF0' dataport='7661'/></root>", &hik),
        0);
    EXPECT_EQ(+hik.on, 1);
    EXPECT_EQ(+hik.authorized, 0);
    // 0x1DF0 is 7664; the request below writes the port in decimal.
    EXPECT_EQ(+hik.port, 7664);
    EXPECT_EQ(+hik.dataport, 7661);
    EXPECT_EQ(std::memcmp(hik.reserved1, hikBefore.reserved1, sizeof(hik.reserved1)), 0);
    EXPECT_EQ(Built<CParamHik>(&hik),
              std::string(kUtf8Head) + "<hik on='1' authorized='0' port='7664' dataport='7661' />\n</root>");

    NSD_MEARI_CFG_S meari = Patterned<NSD_MEARI_CFG_S>();
    const NSD_MEARI_CFG_S meariBefore = meari;
    ASSERT_EQ(ParseInto<CParamMeari>("<root><meari on='0' port='8000'/></root>", &meari), 0);
    EXPECT_EQ(+meari.on, 0);
    EXPECT_EQ(+meari.authorized, +meariBefore.authorized);
    EXPECT_EQ(+meari.port, 8000);
    // The read left this field at its pattern value, so it is set to a known one before the text
    // is compared.
    meari.authorized = 1;
    EXPECT_EQ(Built<CParamMeari>(&meari),
              std::string(kUtf8Head) + "<meari on='0' authorized='1' port='8000' />\n</root>");

    // An answer without the hik element is no error: the parse returns 0 and leaves the record
    // exactly as it was.
    NSD_HIK_CFG_S same = hikBefore;
    ASSERT_EQ(ParseInto<CParamHik>("<root/>", &same), 0);
    EXPECT_EQ(std::memcmp(&same, &hikBefore, sizeof(same)), 0);
}

TEST(PushPlatformRecords, SharedConverterRules)
{
    paramtest::ExpectSharedRules({
        paramtest::Case<CParamRTMP, NSD_RTMP_CFG_S>("RTMP"),
        paramtest::Case<CParamHik, NSD_HIK_CFG_S>("HIK"),
        paramtest::Case<CParamMeari, NSD_MEARI_CFG_S>("MEARI"),
    });
    // The mobile records empty their cloud id on every read, so only the null record is shared.
    MERZAN::CHXml doc;
    // The document itself is valid, so the failures below can only come from the null record.
    ASSERT_TRUE(doc.Parse("<root/>", 1));
    std::string xml;
    CParamMobile mobile;
    CParamMobileCUID cuid;
    for (NETSDK::CBaseParam *c : std::initializer_list<NETSDK::CBaseParam *> { &mobile, &cuid }) {
        EXPECT_EQ(c->Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
        EXPECT_EQ(c->Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
    }
}

// ---- Round trips with the simulated camera ----

namespace {

// Uses loopback index 144, apart from the 94 of the PTZ fixture, and keeps the default camera
// settings.
class PushCamera : public ParamCamera
{
protected:
    PushCamera()
        : ParamCamera(144)
    {
    }
};

} // namespace

TEST_F(PushCamera, RtmpRoundTrips)
{
    auto rec = ZeroRtmp();
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTMP, rec.get(), 0, 0), 0);
    EXPECT_STREQ(rec->stream[0][1].url, "rtmp://10.0.0.5:1935/live2/cam1");
    EXPECT_STREQ(rec->stream[0][2].url, "rtmp://:0//");

    // The address has no port on purpose. The write sends 1935 in its place, so the read further
    // down returns the address with ":1935" added.
    std::strcpy(rec->stream[0][2].url, "rtmp://push.example.com/app/sub");
    ASSERT_EQ(session->SetParam(NSD_PARAM_RTMP, rec.get(), 0, 0), 0);
    // The record has room for many more streams, yet only the two of channel 0 are sent.
    EXPECT_EQ(LastWritten().count("<url "), 2);
    EXPECT_TRUE(LastWritten().endsWith("</rtmp>\n</root>"));

    auto back = ZeroRtmp();
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTMP, back.get(), 0, 0), 0);
    EXPECT_STREQ(back->stream[0][1].url, "rtmp://10.0.0.5:1935/live2/cam1");
    EXPECT_STREQ(back->stream[0][2].url, "rtmp://push.example.com:1935/app/sub");
}

TEST_F(PushCamera, MobileAndPlatformsRoundTrip)
{
    NSD_MOBILE_CFG_S mobile {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_MOBILE, &mobile, 0, 0), 0);
    EXPECT_EQ(+mobile.sendalarm, 1);
    EXPECT_STRNE(mobile.cuid, "");
    // Both flags are cleared locally, but only "on" reaches the camera, so sendalarm must come
    // back as 1.
    mobile.on = 0;
    mobile.sendalarm = 0;
    ASSERT_EQ(session->SetParam(NSD_PARAM_MOBILE, &mobile, 0, 0), 0);
    // This has to run before the next GetParam, because LastWritten looks at the newest request of
    // any kind.
    EXPECT_FALSE(LastWritten().contains("sendalarm"));
    NSD_MOBILE_CFG_S mobileBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_MOBILE, &mobileBack, 0, 0), 0);
    EXPECT_EQ(+mobileBack.on, 0);
    EXPECT_EQ(+mobileBack.sendalarm, 1) << "never written";

    NSD_MOBILE_CUID_S cuid {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_MOBILE_CUID, &cuid, 0, 0), 0);
    EXPECT_STREQ(cuid.cuid, "VlNNLTAwMDEyMw==");

    NSD_HIK_CFG_S hik {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_HIK, &hik, 0, 0), 0);
    EXPECT_EQ(+hik.dataport, 7661);
    hik.on = 1;
    hik.port = 7700;
    ASSERT_EQ(session->SetParam(NSD_PARAM_HIK, &hik, 0, 0), 0);
    NSD_HIK_CFG_S hikBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_HIK, &hikBack, 0, 0), 0);
    // The whole record is compared, so the fields that were read and not edited must survive the
    // write. Zeroing both records first keeps their reserved bytes equal.
    EXPECT_EQ(std::memcmp(&hikBack, &hik, sizeof(hik)), 0);

    NSD_MEARI_CFG_S meari {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_MEARI, &meari, 0, 0), 0);
    EXPECT_EQ(+meari.port, 8000);
    meari.authorized = 1;
    ASSERT_EQ(session->SetParam(NSD_PARAM_MEARI, &meari, 0, 0), 0);
    NSD_MEARI_CFG_S meariBack {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_MEARI, &meariBack, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&meariBack, &meari, sizeof(meari)), 0);
}
