/*
 * Checks the records for SD card state, NAS settings and NAS capacity, first through their
 * converters alone and then through a session with a simulated camera. The converter tests preload
 * a record, parse an answer into it and compare what was replaced, or build the request text from
 * a record. The camera tests send the same records through GetParam and SetParam, and compare the
 * logged request with what the converter builds by itself.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnas.h"
#include "device_protocol/paramnasinfo.h"
#include "device_protocol/paramstorage.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

using namespace paramtest;

// The answer has no attribute for formate, so its preset 77 must survive. The free value shows
// that hexadecimal text is accepted here.
TEST(SdRecord, ReadKeepsWhatTheAnswerLacks)
{
    NSD_SD_INFO_S rec { 1, 2, 77 };
    ASSERT_EQ(ParseInto<NETSDK::CParamStorage>("<root><sd total='30436' free='0x10'/></root>", &rec), 0);
    EXPECT_EQ(+rec.total, 30436u);
    EXPECT_EQ(+rec.free, 16u);
    EXPECT_EQ(+rec.formate, 77u);
}

// Each case starts from the same old values, so "old", "/old" and 9 in the expectations mean that
// the element was ignored or the attribute was not given.
TEST(NasRecord, ReadTable)
{
    const struct
    {
        const char *elements;
        const char *server;
        const char *path;
        uint32_t fileSystem;
    } cases[] = {
        { "<nas ch='0' server='192.168.1.5' path='/share' file_system='1'/>", "192.168.1.5", "/share", 1 },
        // Only channel 0 counts, and "ch" must be there.
        { "<nas ch='1' server='10.0.0.1' path='/x' file_system='2'/>", "old", "/old", 9 },
        { "<nas server='10.0.0.1' path='/x' file_system='2'/>", "old", "/old", 9 },
        // Texts are always taken; numbers only when given.
        { "<nas ch='0' server='10.0.0.1'/>", "10.0.0.1", "", 9 },
        { "<nas ch='0x0' path='/p' file_system=''/>", "", "/p", 9 },
        // Of several counting elements the last wins.
        { "<nas ch='0' server='a' path='/a' file_system='1'/><nas ch='1' server='skip'/>"
          "<nas ch='0' server='b' path='/b' file_system='3'/>",
          "b", "/b", 3 },
    };
    // A counting element without a path empties the old one, but without a usable file_system it
    // leaves 9 in place. '0x0' counts as channel 0 because the comparison is by number.
    for (const auto &c : cases) {
        NSD_NAS_CFG_S rec {};
        std::strcpy(rec.server, "old");
        std::strcpy(rec.path, "/old");
        rec.fileSystem = 9;
        ASSERT_EQ(ParseInto<NETSDK::CParamNas>(std::string("<root>") + c.elements + "</root>", &rec), 0);
        EXPECT_STREQ(rec.server, c.server) << c.elements;
        EXPECT_STREQ(rec.path, c.path) << c.elements;
        EXPECT_EQ(+rec.fileSystem, c.fileSystem) << c.elements;
    }

    // Texts stop at their field's width less one.
    NSD_NAS_CFG_S rec {};
    // Both texts are longer than their fields. 70 characters are cut to 63 and 140 to 127, leaving
    // one byte for the terminator in fields of 64 and 128.
    const std::string server(70, 's');
    const std::string path(140, 'p');
    ASSERT_EQ(ParseInto<NETSDK::CParamNas>(
                  "<root><nas ch='0' server='" + server + "' path='" + path + "'/></root>", &rec),
              0);
    EXPECT_EQ(std::string(rec.server), server.substr(0, 63));
    EXPECT_EQ(std::string(rec.path), path.substr(0, 127));
}

TEST(NasRecord, BuildText)
{
    NSD_NAS_CFG_S rec {};
    std::strcpy(rec.server, "192.168.1.5");
    std::strcpy(rec.path, "/share");
    rec.fileSystem = 1;
    // The 3 passed to Built does not show up in the text: the element is written with ch='0', the
    // one channel the reader accepts.
    EXPECT_EQ(Built<NETSDK::CParamNas>(&rec, 3),
              std::string(kUtf8Head)
                  + "<nas ch='0' server='192.168.1.5' path='/share' file_system='1' >\n</nas>\n</root>\n");

    // Full fields stay within their width; texts are escaped.
    NSD_NAS_CFG_S full = Filled<NSD_NAS_CFG_S>('&');
    const std::string xml = Built<NETSDK::CParamNas>(&full);
    std::string amps64, amps128;
    for (int i = 0; i < 64; ++i)
        amps64 += "&amp;";
    for (int i = 0; i < 128; ++i)
        amps128 += "&amp;";
    // The closing quote right after the 64th and the 128th escaped character proves that the
    // writer stopped at the width of fields that hold no terminator.
    EXPECT_NE(xml.find("server='" + amps64 + "' path='" + amps128 + "' file_system="), std::string::npos);
}

// Unlike the SD and NAS settings records, this one reads base ten, so '0x10' stops at the x and
// gives 0, and '010' gives 10. Once the nas element is there, a missing attribute stores 0;
// without the element both numbers stay as they were.
TEST(NasInfoRecord, DecimalAndAlwaysWrittenWhenTheElementIsThere)
{
    const struct
    {
        const char *answer;
        uint32_t total, free;
    } cases[] = {
        { "<root><nas total='1000' free='250'/></root>", 1000, 250 },
        { "<root><nas total='1000'/></root>", 1000, 0 },
        { "<root><nas total='0x10' free='010'/></root>", 0, 10 },
        { "<root><code>0</code></root>", 7, 8 },
    };
    for (const auto &c : cases) {
        NSD_NAS_INFO_S rec { 7, 8 };
        ASSERT_EQ(ParseInto<NETSDK::CParamNasInfo>(c.answer, &rec), 0);
        EXPECT_EQ(+rec.total, c.total) << c.answer;
        EXPECT_EQ(+rec.free, c.free) << c.answer;
    }
}

TEST(StorageRecords, SharedRulesAndReadOnlyBuilds)
{
    ExpectSharedRules({ Case<NETSDK::CParamStorage, NSD_SD_INFO_S>("sd"),
                        Case<NETSDK::CParamNas, NSD_NAS_CFG_S>("nas"),
                        Case<NETSDK::CParamNasInfo, NSD_NAS_INFO_S>("nasinfo") });
    // The two capacity records have nothing to send: Build reports success but leaves the caller's
    // string alone.
    std::string xml = "unchanged";
    NSD_SD_INFO_S sd {};
    NSD_NAS_INFO_S info {};
    EXPECT_EQ(NETSDK::CParamStorage().Build(&sd, &xml, 0, 0), 0);
    EXPECT_EQ(NETSDK::CParamNasInfo().Build(&info, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "unchanged");
}

// ---- Against the simulated camera ----

namespace {

// The fixture for the tests below, which use the session and camera members it inherits. A
// protected constructor is enough because TEST_F derives a class from it for each test.
class StorageCamera : public ParamCamera
{
protected:
    StorageCamera()
        : ParamCamera(92)
    {
    }
};

} // namespace

TEST_F(StorageCamera, SdAndNasCapacityReads)
{
    NSD_SD_INFO_S sd {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SD, &sd, 0, 0), 0);
    EXPECT_EQ(+sd.total, 30436u);
    EXPECT_EQ(+sd.free, 28120u);

    // Starting from 5 shows that the zeros come from the camera's answer and not from the
    // initializer.
    NSD_NAS_INFO_S info { 5, 5 };
    ASSERT_EQ(session->GetParam(NSD_PARAM_NASINFO, &info, 0, 0), 0);
    EXPECT_EQ(+info.total, 0u);
    EXPECT_EQ(+info.free, 0u);
    // Writing the SD record through the session fails, although its Build alone returned 0 above.
    EXPECT_EQ(session->SetParam(NSD_PARAM_SD, &sd, 0, 0), NETSDK_ERR_FAILED);
}

TEST_F(StorageCamera, NasRoundTrip)
{
    NSD_NAS_CFG_S rec {};
    std::strcpy(rec.server, "192.168.1.5");
    // The apostrophe would end the quoted attribute early if it were not escaped, so it tests
    // escaping on the way out and decoding on the way back.
    std::strcpy(rec.path, "/share/Bob's cams");
    rec.fileSystem = 1;
    ASSERT_EQ(session->SetParam(NSD_PARAM_NAS, &rec, 0, 0), 0);
    // Exactly one request must have reached the camera, and its body must equal the converter's
    // own output.
    const QList<SimLogEntry> writes = camera->log().http(QStringLiteral("/cgi/network.cgi?set=nas"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].data.toStdString(), Built<NETSDK::CParamNas>(&rec));

    // Reads into a zeroed record, so the matching values can only come from what the camera
    // stored.
    NSD_NAS_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_NAS, &back, 0, 0), 0);
    EXPECT_STREQ(back.server, "192.168.1.5");
    EXPECT_STREQ(back.path, "/share/Bob's cams");
    EXPECT_EQ(+back.fileSystem, 1u);
}
