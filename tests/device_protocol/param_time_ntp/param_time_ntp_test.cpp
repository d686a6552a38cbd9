/*
 * Tests the converters for the camera's clock and for its NTP and daylight saving settings.
 * Answers are parsed into records filled with a known byte, which shows what a read changes and
 * what it keeps, and records are built into requests compared with literal text. The last tests
 * run the same converters through a session: the record is read, changed, written and read back,
 * and for the time the body logged by the simulated camera must equal what the converter builds
 * alone. The record layout matters throughout, because several checks look at raw bytes or compare
 * whole records.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramntp.h"
#include "device_protocol/paramtime.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

using namespace paramtest;

namespace {

// Wraps bare attributes in a complete answer, so the tables below need to list only what varies.
std::string TimeAnswer(const std::string &attributes)
{
    return "<root><code>0</code><time " + attributes + "/></root>";
}

} // namespace

// Each row gives the attributes and the full record expected afterwards, with 0xA5 wherever the
// fill must survive. Years are stored minus 1900, and values beyond a byte keep their low 8 bits:
// 2025 becomes 125 and minute 300 becomes 300 - 256 = 44.
TEST(TimeRecord, ReadTable)
{
    const struct
    {
        const char *attributes;
        uint8_t year, month, day, week, hour, minute;
        // The second shares its byte with two upper bits that a read must preserve. The fill 0xA5
        // has 10 there, worth 0x80, so second 9 gives 0x89 and second 59, which is 0x3B, gives
        // 0xBB.
        uint8_t seventh; // the byte that holds the second
    } cases[] = {
        // Years since 1900; the week day is read.
        { "year='2025' month='4' day='22' week='2' hour='8' minute='5' second='9'", 125, 4, 22, 2, 8, 5,
          0x89 }, // upper bits 10 kept
        // Only the low 6 bits of the seventh byte take the second.
        { "second='59'", 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xBB },
        // Automatic base: a leading zero is octal, so '08' stops at once.
        { "month='08' day='010' hour='0x11'", 0xA5, 0, 8, 0xA5, 17, 0xA5, 0xA5 },
        // Missing and empty attributes keep the caller's values.
        { "year='' second=''", 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5 },
        // 2155 is the last year the record holds.
        { "year='2155' minute='300'", 255, 0xA5, 0xA5, 0xA5, 0xA5, 44, 0xA5 },
    };
    for (const auto &c : cases) {
        NSD_TIME_CFG_S rec = Filled<NSD_TIME_CFG_S>(0xA5);
        ASSERT_EQ(ParseInto<NETSDK::CParamTime>(TimeAnswer(c.attributes), &rec), 0);
        // The byte view is needed because reading the second by name would hide the two bits next
        // to it.
        const auto *bytes = reinterpret_cast<const uint8_t *>(&rec);
        EXPECT_EQ(+rec.year, c.year) << c.attributes;
        EXPECT_EQ(+rec.month, c.month) << c.attributes;
        EXPECT_EQ(+rec.day, c.day) << c.attributes;
        EXPECT_EQ(+rec.week, c.week) << c.attributes;
        EXPECT_EQ(+rec.hour, c.hour) << c.attributes;
        EXPECT_EQ(+rec.minute, c.minute) << c.attributes;
        EXPECT_EQ(bytes[6], c.seventh) << c.attributes;
        // The byte after the second is not part of any attribute and has to keep its fill.
        EXPECT_EQ(bytes[7], 0xA5) << c.attributes;
    }

    NSD_TIME_CFG_S rec = Filled<NSD_TIME_CFG_S>(0);
    // Repeats the check with both upper bits set and the rest clear: 0xC0 combined with 0x3B is
    // 0xFB. With the rows above this shows that the bits are carried over, not set to a constant.
    reinterpret_cast<uint8_t *>(&rec)[6] = 0xC0;
    ASSERT_EQ(ParseInto<NETSDK::CParamTime>(TimeAnswer("second='59'"), &rec), 0);
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(&rec)[6], 0xFB);
}

// The year is written as 125 + 1900 = 2025. The week day is left out although the record holds
// one, so it travels only from the camera to the caller.
TEST(TimeRecord, BuildWritesTheCalendarYearAndNoWeekDay)
{
    // Filling with 0xFF leaves the two bits above the second set. Build must mask them out,
    // otherwise 59 would be written as 251.
    NSD_TIME_CFG_S rec = Filled<NSD_TIME_CFG_S>(0xFF);
    rec.year = 125;
    rec.month = 4;
    rec.day = 22;
    rec.week = 2;
    rec.hour = 8;
    rec.minute = 0;
    rec.second = 59; // the upper bits of its byte stay set
    EXPECT_EQ(Built<NETSDK::CParamTime>(&rec),
              std::string(kUtf8Head)
                  + "<time year='2025' month='4' day='22' hour='8' minute='0' second='59' />\n</root>\n");

    // What is read is written back unchanged.
    for (const char *year : { "1900", "1970", "2025", "2155" }) {
        // The years include both ends of the stored byte, 1900 as 0 and 2155 as 255.
        NSD_TIME_CFG_S read {};
        ASSERT_EQ(ParseInto<NETSDK::CParamTime>(TimeAnswer(std::string("year='") + year + "'"), &read), 0);
        EXPECT_NE(Built<NETSDK::CParamTime>(&read).find(std::string("year='") + year + "'"),
                  std::string::npos)
            << year;
    }
}

// The daylight saving values sit two levels deeper than the rest: summer lies inside ntp, and
// begin and end lie inside summer. The port is given in hexadecimal, 0x7B being 123.
TEST(NtpRecord, ReadFillsEveryField)
{
    NSD_NTP_CFG_S rec = Filled<NSD_NTP_CFG_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamNtp>(
                  "<root><code>0</code><ntp on='1' timezone='5.75' reftime='24' server='pool.ntp.org' "
                  "clientindex='2' ntpport='0x7B'><summer on='1' advancetime='60'>"
                  "<begin month='3' week_index='2' week='0' hour='2' minute='30'/>"
                  "<end month='11' week_index='1' week='6' hour='3' minute='15'/></summer></ntp></root>",
                  &rec),
              0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_FLOAT_EQ(rec.timezone, 5.75f);
    EXPECT_EQ(+rec.refreshTime, 24);
    EXPECT_STREQ(rec.server, "pool.ntp.org");
    EXPECT_EQ(+rec.clientIndex, 2);
    EXPECT_EQ(+rec.port, 123);
    EXPECT_EQ(+rec.dstOn, 1);
    EXPECT_EQ(+rec.dstOffset, 60);
    // The bytes of a switch rule in record order: month, week index, week, hour, minute. The
    // comparison relies on these five fields following each other without gaps.
    const uint8_t begin[5] = { 3, 2, 0, 2, 30 };
    const uint8_t end[5] = { 11, 1, 6, 3, 15 };
    EXPECT_EQ(std::memcmp(&rec.dstBegin, begin, 5), 0);
    EXPECT_EQ(std::memcmp(&rec.dstEnd, end, 5), 0);
}

TEST(NtpRecord, MissingPartsKeepTheCallersValues)
{
    // Each nested element is optional by itself. A missing summer, begin or end leaves just its
    // own part of the record alone, while the parts that are present are still read.
    const struct
    {
        const char *answer;
        bool dstKept; // dstOn, dstOffset, dstBegin and dstEnd as the caller set them
        bool beginKept;
        bool endKept;
    } cases[] = {
        { "<root><ntp on='1'/></root>", true, true, true },
        { "<root><ntp on='1'><summer on='1' advancetime='30'/></ntp></root>", false, true, true },
        { "<root><ntp on='1'><summer on='1' advancetime='30'><end month='10'/></summer></ntp></root>", false,
          true, false },
    };
    for (const auto &c : cases) {
        NSD_NTP_CFG_S rec = Filled<NSD_NTP_CFG_S>(0x11);
        ASSERT_EQ(ParseInto<NETSDK::CParamNtp>(c.answer, &rec), 0);
        const NSD_NTP_CFG_S before = Filled<NSD_NTP_CFG_S>(0x11);
        EXPECT_EQ(+rec.on, 1);
        EXPECT_EQ(std::memcmp(rec.server, before.server, sizeof(rec.server)), 0) << c.answer;
        // True only while both fields hold the fill; dstOffset is two bytes wide, hence 0x1111. An
        // answer with on='1' and advancetime='30' changes both.
        EXPECT_EQ(rec.dstOn == 0x11 && rec.dstOffset == 0x1111, c.dstKept) << c.answer;
        EXPECT_EQ(std::memcmp(&rec.dstBegin, &before.dstBegin, 5) == 0, c.beginKept) << c.answer;
        // The last row supplies only the month of the end rule, and that one changed byte is
        // enough to make the comparison differ.
        EXPECT_EQ(std::memcmp(&rec.dstEnd, &before.dstEnd, 5) == 0, c.endKept) << c.answer;
    }

    // A server text longer than its field keeps its first 63 characters.
    NSD_NTP_CFG_S rec = Filled<NSD_NTP_CFG_S>(0x11);
    const std::string server(70, 's');
    ASSERT_EQ(ParseInto<NETSDK::CParamNtp>("<root><ntp server='" + server + "'/></root>", &rec), 0);
    // The fill is 0x11, not zero, so the string can end after 63 characters only because the read
    // wrote a terminator itself.
    EXPECT_EQ(std::string(rec.server), server.substr(0, 63));
}

TEST(NtpRecord, BuildText)
{
    // The time zone is written with exactly two decimals and a minus sign where needed, so quarter
    // hours such as 5.75 survive.
    const struct
    {
        float timezone;
        const char *text;
    } zones[]
        = { { 8.0f, "8.00" }, { 5.75f, "5.75" }, { 5.5f, "5.50" }, { -3.5f, "-3.50" }, { -12.0f, "-12.00" } };
    for (const auto &zone : zones) {
        NSD_NTP_CFG_S rec {};
        rec.on = 1;
        rec.timezone = zone.timezone;
        rec.refreshTime = 1;
        std::strcpy(rec.server, "time.example.com");
        rec.clientIndex = 3;
        rec.port = 123;
        rec.dstOn = 1;
        rec.dstOffset = 60;
        // Same order as in the read: month, week index, week, hour, minute.
        rec.dstBegin = { 3, 2, 0, 2, 0 };
        rec.dstEnd = { 11, 1, 0, 3, 30 };
        // The text is compared in full, so attribute order, line feeds and closing tags are all
        // fixed. Unlike the time element, begin and end have no space before the slash.
        EXPECT_EQ(Built<NETSDK::CParamNtp>(&rec),
                  std::string(kUtf8Head) + "<ntp on='1' timezone='" + zone.text
                      + "' reftime='1' server='time.example.com' clientindex='3' ntpport='123'>\n"
                        "<summer on='1' advancetime='60'>\n"
                        "<begin month='3' week_index='2' week='0' hour='2' minute='0'/>\n"
                        "<end month='11' week_index='1' week='0' hour='3' minute='30'/>\n"
                        "</summer>\n</ntp>\n</root>\n");
    }

    // A server that fills its field is written within it, and escaped.
    NSD_NTP_CFG_S full = Filled<NSD_NTP_CFG_S>('n');
    // The whole record is 'n', with no zero after the server, so 64 letters and then the quote
    // show that Build stops at the field's end. The same fill makes the time zone about 1.8e28,
    // which has 29 digits before the decimal point, so the text for it must have room for far more
    // than a real zone needs.
    EXPECT_NE(Built<NETSDK::CParamNtp>(&full).find("server='" + std::string(64, 'n') + "'"),
              std::string::npos);
    NSD_NTP_CFG_S quoted {};
    std::strcpy(quoted.server, "a'b<c");
    EXPECT_NE(Built<NETSDK::CParamNtp>(&quoted).find("server='a&apos;b&lt;c'"), std::string::npos);
}

TEST(TimeNtpRecords, SharedRules)
{
    // Both converters keep missing values, so the complete set of shared checks applies, including
    // the one that an answer without their element leaves the record unchanged.
    ExpectSharedRules(
        { Case<NETSDK::CParamTime, NSD_TIME_CFG_S>("time"), Case<NETSDK::CParamNtp, NSD_NTP_CFG_S>("ntp") });
}

// ---- Against the simulated camera ----

namespace {

// Fixture for the two round trips; session and camera come from ParamCamera.
class TimeNtpCamera : public ParamCamera
{
protected:
    TimeNtpCamera()
        : ParamCamera(91)
    {
    }
};

} // namespace

TEST_F(TimeNtpCamera, TimeRoundTrip)
{
    NSD_TIME_CFG_S read {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_TIME, &read, 0, 0), 0);
    EXPECT_EQ(+read.year, 125); // the fixture's 2025
    EXPECT_EQ(+read.week, 2);

    // The week day stays 0 because it is not sent. For the same reason the record read back is
    // compared field by field and without week, which the request could not have set.
    NSD_TIME_CFG_S rec {};
    rec.year = 126;
    rec.month = 12;
    rec.day = 31;
    rec.hour = 23;
    rec.minute = 59;
    rec.second = 58;
    // Drops the entries of the first read, so that the log describes what follows.
    camera->log().clear();
    ASSERT_EQ(session->SetParam(NSD_PARAM_TIME, &rec, 0, 0), 0);
    const QList<SimLogEntry> writes = camera->log().http(QStringLiteral("/cgi/network.cgi?set=time"));
    ASSERT_EQ(writes.size(), 1);
    // The session must send the converter's text unaltered, so the logged body is compared with a
    // separate build of the same record.
    EXPECT_EQ(writes[0].data.toStdString(), Built<NETSDK::CParamTime>(&rec));

    NSD_TIME_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_TIME, &back, 0, 0), 0);
    EXPECT_EQ(+back.year, 126);
    EXPECT_EQ(+back.month, 12);
    EXPECT_EQ(+back.day, 31);
    EXPECT_EQ(+back.hour, 23);
    EXPECT_EQ(+back.minute, 59);
    EXPECT_EQ(+back.second, 58);

    // The time check sends the same text.
    int describe = -1;
    // Checking uses its own address, check=time instead of set=time. That is why the log need not
    // be cleared again: the earlier write does not match the filter.
    EXPECT_EQ(session->CheckParam(NSD_PARAM_TIME, &rec, 0, 0, &describe), 0);
    const QList<SimLogEntry> checks = camera->log().http(QStringLiteral("/cgi/network.cgi?check=time"));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].data.toStdString(), Built<NETSDK::CParamTime>(&rec));
}

TEST_F(TimeNtpCamera, NtpRoundTrip)
{
    NSD_NTP_CFG_S read {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_NTP, &read, 0, 0), 0);
    EXPECT_STREQ(read.server, "pool.ntp.org");
    EXPECT_FLOAT_EQ(read.timezone, 8.0f);

    // Starting from the values just read means that fields not changed below are sent back as the
    // camera had them.
    NSD_NTP_CFG_S rec = read;
    // -3.5 is exact both as a float and with two decimals, so it returns with identical bits, as
    // the comparison at the end requires.
    rec.timezone = -3.5f;
    // Longer than "pool.ntp.org", so no characters of the old name remain behind the terminator to
    // upset the byte comparison.
    std::strcpy(rec.server, "ntp.example.org");
    rec.port = 1123;
    rec.dstOn = 1;
    rec.dstOffset = 30;
    rec.dstBegin = { 4, 1, 0, 1, 0 };
    rec.dstEnd = { 10, 4, 6, 2, 45 };
    ASSERT_EQ(session->SetParam(NSD_PARAM_NTP, &rec, 0, 0), 0);

    NSD_NTP_CFG_S back = Filled<NSD_NTP_CFG_S>(0);
    ASSERT_EQ(session->GetParam(NSD_PARAM_NTP, &back, 0, 0), 0);
    // Covers each field of the record at once, including both switch rules and any bytes that
    // belong to no attribute.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);
}
