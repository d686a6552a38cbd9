/*
 * Checks the converters for the HTTPS files, the IP filter and the alarm centre between fixed-size
 * records and XML. The first tests work on text alone: ParseInto fills a record from an answer and
 * Built returns the request made from a record, compared to the byte. Records are preset with
 * known contents, because a converter leaves fields alone that the answer does not carry. The last
 * tests send the same records through a session to the simulated camera and read them back.
 */
#include "device_protocol/paramalarmcenter.h"
#include "device_protocol/paramhttps.h"
#include "device_protocol/paramhttpsfile.h"
#include "device_protocol/paramipfilter.h"
#include "device_protocol/paramkindtable.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CParamAlarmCenter;
using NETSDK::CParamHttps;
using NETSDK::CParamHttpsFile;
using NETSDK::CParamIpFilter;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

// ---- HTTPS files in use (kind 36) ----

TEST(HttpsRecord, NamesChangeOnlyWhenCarriedAndRequestClosesOnItsOwnLine)
{
    NSD_HTTPS_CFG_S rec {};
    // Preset to show that an empty attribute counts as not carried: the old name survives the
    // parse and goes out again with the next request.
    std::strcpy(rec.key_pwd_path, "old.pwd");
    ASSERT_EQ(ParseInto<CParamHttps>(
                  "<root><https crt_path='a.crt' key_path='a.key' key_pwd_path=''/></root>", &rec),
              0);
    EXPECT_STREQ(rec.crt_path, "a.crt");
    EXPECT_STREQ(rec.key_path, "a.key");
    EXPECT_STREQ(rec.key_pwd_path, "old.pwd");

    EXPECT_EQ(Built<CParamHttps>(&rec),
              std::string(kUtf8Head)
                  + "<https crt_path='a.crt' key_path='a.key' key_pwd_path='old.pwd'>\n</https>\n</root>\n");
}

// ---- HTTPS file list (kind 180) ----

TEST(HttpsFileList, ElementIFeedsEntryIAndAtMostThree)
{
    const struct
    {
        const char *files;
        const char *names[3];
    } cases[] = {
        { "<file name='1.crt'/><file name='2.crt'/><file name='3.crt'/><file name='4.crt'/><file "
          "name='5.crt'/>",
          { "1.crt", "2.crt", "3.crt" } },
        { "<file name='1.crt'/><file/><file name='3.crt'/>", { "1.crt", nullptr, "3.crt" } },
        { "<file name='only.key'/>", { "only.key", nullptr, nullptr } },
        { "", { nullptr, nullptr, nullptr } },
    };
    // Position decides, not the number of names: a file element without a name leaves its entry
    // marked absent, and "3.crt" still lands in entry 2. Elements after the third are dropped.
    for (const auto &c : cases) {
        NSD_HTTPS_FILE_LIST_S list {};
        ASSERT_EQ(ParseInto<CParamHttpsFile>(std::string("<root>") + c.files + "</root>", &list), 0);
        for (int i = 0; i < 3; ++i) {
            // The unary plus promotes the field to int, so a failure prints a number even for a
            // char-sized field.
            EXPECT_EQ(+list.file[i].present, c.names[i] ? 1 : 0) << c.files << " entry " << i;
            EXPECT_STREQ(list.file[i].name, c.names[i] ? c.names[i] : "") << c.files << " entry " << i;
        }
    }
    NSD_HTTPS_FILE_LIST_S list {};
    std::string xml = "untouched";
    // The list can only be read. Build still reports success, but it leaves the caller's string as
    // it was.
    EXPECT_EQ(CParamHttpsFile().Build(&list, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "untouched");
}

// ---- IP filter (kind 37) ----

TEST(IpFilterRecord, EntriesFollowTheirIds)
{
    // The pattern gives every byte a known value, so entries that no element addresses can be
    // compared with the copy taken before the parse.
    NSD_IP_FILTER_CFG_S rec = Patterned<NSD_IP_FILTER_CFG_S>();
    const NSD_IP_FILTER_CFG_S before = rec;
    ASSERT_EQ(ParseInto<CParamIpFilter>("<root><ipfilter open='1' type='0x1'>"
                                        "<filter id='3' ipaddr='10.1.2.3'/>"
                                        "<filter id='9' ipaddr='10.9.9.9'/>"
                                        "<filter id='-1' ipaddr='10.0.0.1'/>"
                                        "<filter ipaddr='10.0.0.2'/>"
                                        "<filter id='05' ipaddr='first'/>"
                                        "<filter id='5'/>"
                                        "<filter id='x' ipaddr='fe80::7'/>"
                                        "</ipfilter></root>",
                                        &rec),
              0);
    EXPECT_EQ(+rec.open, 1);
    EXPECT_EQ(+rec.type, 1);
    // Ids 9 and -1 lie outside the entries 0 to 7 and are dropped, as is the element without an
    // id. The missing id is not taken for 0, while the text 'x' is.
    EXPECT_STREQ(rec.ipaddr[3], "10.1.2.3");
    EXPECT_STREQ(rec.ipaddr[0], "fe80::7") << "a text without digits reads as 0";
    // '05' and '5' name the same entry, and the elements apply in order. The last one has no
    // address, so it clears the 48 bytes that "first" had been written to.
    EXPECT_EQ(std::string(rec.ipaddr[5], 48), std::string(48, '\0')) << "a later element empties the entry";
    for (int i : { 1, 2, 4, 6, 7 })
        EXPECT_EQ(std::memcmp(rec.ipaddr[i], before.ipaddr[i], 64), 0) << "entry " << i;
    EXPECT_EQ(std::memcmp(rec.reserved2, before.reserved2, sizeof(rec.reserved2)), 0);
}

TEST(IpFilterRecord, AddressReadsAtMost48Characters)
{
    NSD_IP_FILTER_CFG_S rec;
    // With 'z' everywhere, each byte written by the parse stands out. Entries are 64 bytes long,
    // but only the first 48 are read into: a long address fills them without a terminator, and a
    // short one is padded with zeros up to 48.
    std::memset(&rec, 'z', sizeof(rec));
    ASSERT_EQ(ParseInto<CParamIpFilter>("<root><ipfilter><filter id='2' ipaddr='" + std::string(60, '1')
                                            + "'/>"
                                              "<filter id='4' ipaddr='::1'/></ipfilter></root>",
                                        &rec),
              0);
    EXPECT_EQ(std::string(rec.ipaddr[2], 48), std::string(48, '1'));
    EXPECT_EQ(std::string(rec.ipaddr[2] + 48, 16), std::string(16, 'z')) << "the rest of the entry stays";
    EXPECT_EQ(std::string(rec.ipaddr[4], 48), std::string("::1") + std::string(45, '\0'));
}

TEST(IpFilterRecord, RequestAlwaysCarriesEightFilterLines)
{
    NSD_IP_FILTER_CFG_S rec {};
    rec.open = 1;
    rec.type = 1;
    std::strcpy(rec.ipaddr[0], "192.168.1.10");
    std::strcpy(rec.ipaddr[1], "fe80::1");
    std::memset(rec.ipaddr[7], '9', sizeof(rec.ipaddr[7])); // no terminator: bounded by the entry
    std::string expected = std::string(kUtf8Head) + "<ipfilter open='1' type='1'>\n"
        + "<filter id='0' ipaddr='192.168.1.10' />\n<filter id='1' ipaddr='fe80::1' />\n";
    // Empty entries are sent too, with an empty address, so each request carries all ids from 0 to
    // 7. Writing goes up to the full 64 bytes of an entry, while reading stops at 48.
    for (int i = 2; i < 7; ++i)
        expected += "<filter id='" + std::to_string(i) + "' ipaddr='' />\n";
    expected += "<filter id='7' ipaddr='" + std::string(64, '9') + "' />\n</ipfilter>\n</root>\n";
    EXPECT_EQ(Built<CParamIpFilter>(&rec), expected);
}

// ---- Alarm centre (kind 32) ----

TEST(AlarmCenterRecord, PortIsDecimalOnly)
{
    const struct
    {
        const char *open;
        const char *port;
        int expectedOpen;
        int expectedPort;
    } cases[] = {
        { "0x1", "0x1F90", 1, 0 },
        { "1", "8080", 1, 8080 },
        { "010", "010", 8, 10 },
        { "", "", 7, 7 },
    };
    // open takes its base from the prefix, so "010" is octal 8 and "0x1" is 1. port is read as
    // decimal: "010" gives 10, and "0x1F90" stops at the x and gives 0.
    for (const auto &c : cases) {
        NSD_ALARM_CENTER_CFG_S rec {};
        // 7 occurs in no answer, so it shows that an empty attribute leaves the field unchanged
        // and does not set it to 0.
        rec.open = 7;
        rec.port = 7;
        ASSERT_EQ(ParseInto<CParamAlarmCenter>(std::string("<root><alarmcenter open='") + c.open + "' port='"
                                                   + c.port + "' domain='center.example.com'/></root>",
                                               &rec),
                  0);
        EXPECT_EQ(+rec.open, c.expectedOpen) << c.open;
        EXPECT_EQ(+rec.port, c.expectedPort) << c.port;
        EXPECT_STREQ(rec.domain, "center.example.com");
    }
}

TEST(AlarmCenterRecord, RequestEndsWithoutLineFeed)
{
    NSD_ALARM_CENTER_CFG_S rec {};
    rec.open = 1;
    rec.port = 7200;
    std::strcpy(rec.domain, "a&b.example.com");
    // Unlike the HTTPS and IP filter requests, this one has no line feed after the closing root
    // tag. The & in the domain must be escaped, or the request would not be well-formed XML.
    EXPECT_EQ(Built<CParamAlarmCenter>(&rec),
              std::string(kUtf8Head)
                  + "<alarmcenter open='1' port='7200' domain='a&amp;b.example.com' />\n</root>");
}

TEST(AccessRecords, SharedConverterRules)
{
    // Each line pairs a converter with the record type it works on; a converter added to this
    // group needs its own line to be held to the shared rules.
    paramtest::ExpectSharedRules({
        paramtest::Case<CParamHttps, NSD_HTTPS_CFG_S>("HTTPS"),
        paramtest::Case<CParamHttpsFile, NSD_HTTPS_FILE_LIST_S>("HTTPS files"),
        paramtest::Case<CParamIpFilter, NSD_IP_FILTER_CFG_S>("IP filter"),
        paramtest::Case<CParamAlarmCenter, NSD_ALARM_CENTER_CFG_S>("alarm centre"),
    });
}

// ---- Round trips with the simulated camera ----

namespace {

class AccessCamera : public ParamCamera
{
protected:
    AccessCamera()
        : ParamCamera(142)
    {
    }
};

} // namespace

TEST_F(AccessCamera, HttpsFilesAndTheirList)
{
    NSD_HTTPS_FILE_LIST_S list {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_HTTPS_FILE_LIST, &list, 0, 0), 0);
    const QList<SimLogEntry> seen = Requests();
    // Stops the test here if nothing was logged, because last() needs a list that is not empty.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().data, QByteArray("<?xml version=\"1.0\"?><root><file type='0' /></root>"));
    EXPECT_STREQ(list.file[0].name, "server.crt");
    // The camera's list has a gap at entry 1, so the second file name is found in entry 2.
    EXPECT_EQ(+list.file[1].present, 0);
    EXPECT_STREQ(list.file[2].name, "backup.crt");

    NSD_HTTPS_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_HTTPS, &rec, 0, 0), 0);
    EXPECT_STREQ(rec.crt_path, "server.crt");
    // The record was read first and only one name is changed, so the write carries the other names
    // as the camera gave them. The read-back confirms that key_path is still server.key.
    std::strcpy(rec.crt_path, list.file[2].name);
    ASSERT_EQ(session->SetParam(NSD_PARAM_HTTPS, &rec, 0, 0), 0);
    NSD_HTTPS_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_HTTPS, &back, 0, 0), 0);
    EXPECT_STREQ(back.crt_path, "backup.crt");
    EXPECT_STREQ(back.key_path, "server.key");
}

TEST_F(AccessCamera, IpFilterAndAlarmCenterRoundTrip)
{
    NSD_IP_FILTER_CFG_S filter {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_IPFILTER, &filter, 0, 0), 0);
    EXPECT_STREQ(filter.ipaddr[1], "fe80::1");
    // Clears the whole entry and not just its first character, because the comparison below covers
    // each byte of the record, including those behind a terminator.
    std::memset(filter.ipaddr[1], 0, sizeof(filter.ipaddr[1]));
    std::strcpy(filter.ipaddr[6], "10.6.6.6");
    filter.type = 1;
    ASSERT_EQ(session->SetParam(NSD_PARAM_IPFILTER, &filter, 0, 0), 0);
    // Two entries changed, but the request still has all eight lines; this is how the emptied
    // entry 1 reaches the camera.
    EXPECT_EQ(LastWritten().count("<filter id="), 8);
    NSD_IP_FILTER_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_IPFILTER, &back, 0, 0), 0);
    // back starts out zeroed, and so did filter, so bytes that no parse writes are equal on both
    // sides and a difference means a changed value.
    EXPECT_EQ(std::memcmp(&back, &filter, sizeof(back)), 0);

    NSD_ALARM_CENTER_CFG_S center {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ALARM_CENTER, &center, 0, 0), 0);
    EXPECT_EQ(+center.port, 7200);
    center.open = 1;
    center.port = 9000;
    ASSERT_EQ(session->SetParam(NSD_PARAM_ALARM_CENTER, &center, 0, 0), 0);
    // The camera takes the request without a final line feed, as the read-back of the changed port
    // shows.
    EXPECT_TRUE(LastWritten().endsWith("</root>"));
    NSD_ALARM_CENTER_CFG_S again {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_ALARM_CENTER, &again, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&again, &center, sizeof(again)), 0);
}
