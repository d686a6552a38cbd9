/*
 * Covers the DDNS, FTP and e-mail settings and the two service test states, first as plain
 * conversions between XML and records, then as round trips through a session with a simulated
 * camera. Passwords get the closest look: they travel enciphered as hexadecimal text and may fill
 * their field completely, with no room for a terminator. Expected requests are therefore put
 * together with the same encoding routine the converters' text is compared against, and password
 * fields are read with a length limit. FTP and e-mail elements are chosen by channel, whereas DDNS
 * and the test states accept an answer that lacks their element.
 */
#include "device_protocol/paramddns.h"
#include "device_protocol/paramftp.h"
#include "device_protocol/paramftptest.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramsmtp.h"
#include "device_protocol/paramsmtptest.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using NETSDK::CParamDdns;
using NETSDK::CParamFtp;
using NETSDK::CParamFtpTest;
using NETSDK::CParamSmtp;
using NETSDK::CParamSmtpTest;
using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;

namespace {

// Gives the text a password has inside a request. EncodePassword writes into a buffer the caller
// provides: two digits per character plus one byte for the terminator, so 9 characters need 19
// bytes. The string is then cut at the terminator, since its own length would still include the
// spare byte.
std::string Enciphered(const std::string &clear)
{
    std::string hex(2 * clear.size() + 1, '\0');
    NETSDK::CBaseParam::EncodePassword(clear.c_str(), &hex[0]);
    hex.resize(std::strlen(hex.c_str()));
    return hex;
}

// The field's bytes as a text of its full width (no terminator needed).
std::string FieldText(const char *field, size_t width)
{
    // strnlen stops at the field's width, so a full field without a terminator is not read beyond
    // its end.
    return std::string(field, strnlen(field, width));
}

} // namespace

// ---- DDNS (kind 26) ----

TEST(DdnsRecord, AnswerWithOnlyOnChangesOnlyOn)
{
    NSD_DDNS_CFG_S rec = Patterned<NSD_DDNS_CFG_S>();
    // Starting from 0 makes the change to 1 visible. The expected copy differs from the prefilled
    // record in that one field, so any other write shows up in the comparison.
    rec.on = 0;
    NSD_DDNS_CFG_S expected = rec;
    expected.on = 1;
    ASSERT_EQ(ParseInto<CParamDdns>("<root><ddns on='1'/></root>", &rec), 0);
    EXPECT_EQ(std::memcmp(&rec, &expected, sizeof(rec)), 0);

    const NSD_DDNS_CFG_S before = rec;
    // A missing element counts as success here. The FTP and e-mail converters return
    // NETSDK_ERR_NO_RECORD in the same situation, because they look for a particular channel.
    ASSERT_EQ(ParseInto<CParamDdns>("<root><code>0</code></root>", &rec), 0);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0) << "no element: record untouched";
}

TEST(DdnsRecord, ReadsEveryFieldWithinItsWidth)
{
    NSD_DDNS_CFG_S rec {};
    rec.port = 0xBEEF;
    // The texts are longer than their fields: 70 characters must be cut to 63 and 40 to 31, which
    // leaves a byte for the terminator. Numbers follow C notation, so 0x15 is 21 and 010 is octal
    // 8.
    const std::string answer = "<root><ddns on='1' type='0x3' account='" + std::string(70, 'a')
        + "' port='0x15' name='" + std::string(40, 'n') + "' pwd='" + Enciphered("ddns-pass")
        + "' times='010'/></root>";
    ASSERT_EQ(ParseInto<CParamDdns>(answer, &rec), 0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.type, 3);
    EXPECT_EQ(std::string(rec.account), std::string(63, 'a'));
    EXPECT_EQ(+rec.port, 21);
    EXPECT_EQ(std::string(rec.name), std::string(31, 'n'));
    EXPECT_STREQ(rec.pwd, "ddns-pass");
    EXPECT_EQ(+rec.times, 8u);
}

// Fixes the exact attribute order, in which port comes before name and pwd after it. The ampersand
// in the account must be escaped, and the element closes itself, unlike those of FTP and e-mail.
TEST(DdnsRecord, RequestListsPortBeforeName)
{
    NSD_DDNS_CFG_S rec {};
    rec.on = 1;
    rec.type = 4;
    std::strcpy(rec.account, "me & you");
    std::strcpy(rec.name, "cam.example.net");
    std::strcpy(rec.pwd, "ddns-pass");
    rec.port = 80;
    rec.times = 30;
    EXPECT_EQ(Built<CParamDdns>(&rec),
              std::string(kUtf8Head)
                  + "<ddns on='1' type='4' account='me &amp; you' port='80' name='cam.example.net' pwd='"
                  + Enciphered("ddns-pass") + "' times='30' />\n</root>\n");
}

// A 16-character password fills its field without a terminator and survives a
// read and a write; nothing spills into the next field.
TEST(ServicePasswords, SixteenBytesAreKeptWhole)
{
    // clear is what gets enciphered and kept is what the field should then hold. The 19-character
    // password loses its last three characters and equals the 16-character one.
    const struct
    {
        std::string clear;
        std::string kept;
    } cases[] = {
        { "", "" },
        { "abcdefgh", "abcdefgh" },
        { "0123456789abcdef", "0123456789abcdef" },
        { "0123456789abcdefXYZ", "0123456789abcdef" },
    };
    for (const auto &c : cases) {
        const std::string hex = Enciphered(c.clear);
        // Two digits per character with no padding, so 16 characters give 32 digits.
        EXPECT_EQ(hex.size(), 2 * c.clear.size()) << c.clear;

        NSD_DDNS_CFG_S ddns {};
        // Filling the field with x reveals a missing terminator: after reading "abcdefgh", any
        // leftover x would make the text longer than eight characters.
        std::memset(ddns.pwd, 'x', sizeof(ddns.pwd));
        // A value the answer does not contain. A terminator or a 17th character written past pwd
        // would change it.
        ddns.port = 0x1234;
        ASSERT_EQ(ParseInto<CParamDdns>("<root><ddns pwd='" + hex + "'/></root>", &ddns), 0);
        if (!c.clear.empty()) {
            EXPECT_EQ(FieldText(ddns.pwd, sizeof(ddns.pwd)), c.kept);
        }
        EXPECT_EQ(+ddns.port, 0x1234) << "the field after pwd stays";

        NSD_FTP_CFG_S ftp {};
        std::memset(ftp.psw, 'x', sizeof(ftp.psw));
        std::strcpy(ftp.path, "/p");
        // The path follows the password in the answer too, so the check below sees whether it
        // still arrives intact when the password is cut.
        ASSERT_EQ(ParseInto<CParamFtp>("<root><ftp ch='0' psw='" + hex + "' path='/p'/></root>", &ftp), 0);
        EXPECT_EQ(FieldText(ftp.psw, sizeof(ftp.psw)), c.kept) << c.clear;
        EXPECT_STREQ(ftp.path, "/p");

        NSD_SMTP_CFG_S smtp {};
        ASSERT_EQ(
            ParseInto<CParamSmtp>("<root><smtp ch='0' psw='" + hex + "' recipient_addr='r'/></root>", &smtp),
            0);
        EXPECT_EQ(FieldText(smtp.psw, sizeof(smtp.psw)), c.kept) << c.clear;
        EXPECT_STREQ(smtp.recipient_addr, "r");

        // Written back: the kept characters, enciphered.
        std::memcpy(ftp.psw, c.kept.data(), c.kept.size());
        // Only the password's characters were copied, without a terminator. For 16 characters
        // Build must therefore stop at the field's width.
        const std::string sent = Built<CParamFtp>(&ftp);
        // The leading space and closing quote make the search match the whole attribute, so extra
        // digits after the expected ones would fail. It also requires that enciphering the same
        // text twice gives the same digits.
        EXPECT_NE(sent.find(" psw='" + Enciphered(c.kept) + "' "), std::string::npos) << sent;
        if (!c.kept.empty()) {
            EXPECT_EQ(sent.find(c.kept), std::string::npos) << "never in clear";
        }
    }
}

// ---- FTP (kind 29) and e-mail (kind 30) ----

TEST(FtpRecord, ChannelSelectionAndLaterElementsWin)
{
    // Second element of channel 0 has no path: path is emptied.
    NSD_FTP_CFG_S rec {};
    // Channels are compared as numbers, so ch='00' matches channel 0 and is applied after the
    // first element. Its missing path empties that text while its missing port leaves 21 (0x15) in
    // place: texts and numbers follow different rules.
    ASSERT_EQ(ParseInto<CParamFtp>("<root><ftp ch='0' url='a' user='u' port='0x15' path='/first'/>"
                                   "<ftp ch='1' url='other'/>"
                                   "<ftp ch='00' url='b' user='v'/></root>",
                                   &rec),
              0);
    EXPECT_STREQ(rec.url, "b");
    EXPECT_STREQ(rec.user, "v");
    EXPECT_STREQ(rec.path, "");
    EXPECT_EQ(+rec.port, 21) << "a missing number keeps the earlier value";

    // Only other channels, or no "ch": a failed read, record unchanged.
    for (const char *answer :
         { "<root><ftp ch='1' url='x' path='y'/></root>", "<root><ftp url='x'/></root>", "<root/>" }) {
        NSD_FTP_CFG_S same = Patterned<NSD_FTP_CFG_S>();
        const NSD_FTP_CFG_S before = same;
        ASSERT_EQ(ParseInto<CParamFtp>(answer, &same), NETSDK_ERR_NO_RECORD);
        EXPECT_EQ(std::memcmp(&same, &before, sizeof(same)), 0) << answer;
    }

    // Channel 1 reads its own element.
    NSD_FTP_CFG_S one {};
    ASSERT_EQ(ParseInto<CParamFtp>("<root><ftp ch='0' url='zero'/><ftp ch='1' url='one'/></root>", &one, 1),
              0);
    EXPECT_STREQ(one.url, "one");
}

// The apostrophe and angle brackets must be escaped, while $DATE passes through unchanged. The
// space before the closing bracket and the separate closing tag are part of the expected text.
TEST(FtpRecord, RequestClosesWithItsOwnLineAndCarriesTheChannel)
{
    NSD_FTP_CFG_S rec {};
    std::strcpy(rec.url, "ftp.example.com");
    std::strcpy(rec.user, "o'neil");
    std::strcpy(rec.psw, "ftp-secret");
    std::strcpy(rec.path, "/$DATE/<cam>");
    rec.port = 21;
    EXPECT_EQ(Built<CParamFtp>(&rec, 2),
              std::string(kUtf8Head) + "<ftp ch='2' url='ftp.example.com' user='o&apos;neil' psw='"
                  + Enciphered("ftp-secret") + "' port='21' path='/$DATE/&lt;cam&gt;' >\n</ftp>\n</root>\n");
}

TEST(SmtpRecord, ReadsItsChannelAndWritesChannelZero)
{
    NSD_SMTP_CFG_S rec {};
    // The element for channel 0 comes last and would put "wrong" into hub if the converter ignored
    // the channel or simply took the final element.
    ASSERT_EQ(ParseInto<CParamSmtp>(
                  "<root><smtp ch='3' hub='smtp.example.com' addr='cam@example.com' user='cam' psw='"
                      + Enciphered("mail-secret")
                      + "' recipient_addr='a@x;b@y' port='465' title='Alarm' enable_ssl='1'/>"
                        "<smtp ch='0' hub='wrong'/></root>",
                  &rec, 3),
              0);
    EXPECT_STREQ(rec.hub, "smtp.example.com");
    EXPECT_STREQ(rec.addr, "cam@example.com");
    EXPECT_STREQ(rec.user, "cam");
    EXPECT_STREQ(rec.psw, "mail-secret");
    EXPECT_STREQ(rec.recipient_addr, "a@x;b@y");
    EXPECT_EQ(+rec.port, 465);
    EXPECT_STREQ(rec.title, "Alarm");
    EXPECT_EQ(+rec.enable_ssl, 1);

    // Although Build is called with channel 3, the element says ch='0'. Reading selects by channel
    // but writing does not pass it on, so an expected text that used the argument would fail.
    EXPECT_EQ(
        Built<CParamSmtp>(&rec, 3),
        std::string(kUtf8Head) + "<smtp ch='0' hub='smtp.example.com' addr='cam@example.com' user='cam' psw='"
            + Enciphered("mail-secret")
            + "' recipient_addr='a@x;b@y' port='465' title='Alarm' enable_ssl='1' >\n</smtp>\n</root>\n");
}

TEST(ServiceTestStatus, StatusIsReadWhenPresent)
{
    const struct
    {
        const char *status;
        uint32_t expected;
    } cases[] = {
        { "0", 0u },
        { "532378", static_cast<uint32_t>(NSD_CODE_IDLE) },
        { "532377", static_cast<uint32_t>(NSD_CODE_EXECUTING) },
        { "5", 5u },
        { "0x1F", 31u },
    };
    for (const auto &c : cases) {
        // 77 is not among the listed states, so a status that was never read cannot pass for a
        // correct one.
        NSD_FTP_TEST_S ftp { 77 };
        ASSERT_EQ(
            ParseInto<CParamFtpTest>(std::string("<root><ftptest status='") + c.status + "'/></root>", &ftp),
            0);
        EXPECT_EQ(ftp.status, c.expected) << c.status;
        NSD_SMTP_TEST_S smtp { 77 };
        ASSERT_EQ(ParseInto<CParamSmtpTest>(std::string("<root><smtptest status='") + c.status + "'/></root>",
                                            &smtp),
                  0);
        EXPECT_EQ(smtp.status, c.expected) << c.status;
    }
    // The answer holds only the e-mail test's element. The FTP converter must not take its 5, and
    // returns success with the old 77 in place, so a caller cannot tell from the return value that
    // a status arrived.
    NSD_FTP_TEST_S kept { 77 };
    ASSERT_EQ(ParseInto<CParamFtpTest>("<root><smtptest status='5'/></root>", &kept), 0);
    EXPECT_EQ(kept.status, 77u);
}

TEST(NetworkServiceRecords, SharedConverterRules)
{
    // FTP and e-mail are keyed because they look for the element of a channel. DDNS and both test
    // states are plain cases, matching their success on an answer without their element.
    paramtest::ExpectSharedRules({
        paramtest::Case<CParamDdns, NSD_DDNS_CFG_S>("DDNS"),
        paramtest::KeyedCase<CParamFtp, NSD_FTP_CFG_S>("FTP"),
        paramtest::KeyedCase<CParamSmtp, NSD_SMTP_CFG_S>("e-mail"),
        paramtest::Case<CParamFtpTest, NSD_FTP_TEST_S>("FTP test"),
        paramtest::Case<CParamSmtpTest, NSD_SMTP_TEST_S>("e-mail test"),
    });
    // The test states are read only: no request is ever built.
    NSD_FTP_TEST_S status {};
    std::string xml = "untouched";
    EXPECT_EQ(CParamFtpTest().Build(&status, &xml, 0, 0), NETSDK_ERR_FAILED);
    // The FTP state record is passed here as well. That does no harm to the check, as the
    // converter is expected to refuse any Build and leave the string alone.
    EXPECT_EQ(CParamSmtpTest().Build(&status, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(xml, "untouched");
}

// ---- Round trips with the simulated camera ----

namespace {

// Provides the session, the camera and its log to the round trips below through ParamCamera.
class NetworkServiceCamera : public ParamCamera
{
protected:
    NetworkServiceCamera()
        : ParamCamera(141)
    {
    }
};

} // namespace

TEST_F(NetworkServiceCamera, DdnsRoundTrips)
{
    NSD_DDNS_CFG_S rec {};
    // The values checked next are what the simulated camera holds before any write. The password
    // must already be deciphered when it reaches the record.
    ASSERT_EQ(session->GetParam(NSD_PARAM_DDNS, &rec, 0, 0), 0);
    EXPECT_EQ(+rec.type, 2);
    EXPECT_STREQ(rec.account, "frontdoor.example.net");
    EXPECT_STREQ(rec.name, "installer");
    EXPECT_STREQ(rec.pwd, "ddns-pass");

    std::strcpy(rec.name, "back<door>");
    // Copies exactly 16 bytes, because strcpy would add a terminator as a 17th byte and write into
    // the field that follows.
    std::memcpy(rec.pwd, "0123456789abcdef", 16);
    rec.times = 45;
    ASSERT_EQ(session->SetParam(NSD_PARAM_DDNS, &rec, 0, 0), 0);
    // The request must carry the password only in its enciphered form.
    EXPECT_FALSE(LastWritten().contains("0123456789abcdef"));

    NSD_DDNS_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_DDNS, &back, 0, 0), 0);
    EXPECT_STREQ(back.name, "back<door>");
    // Compares with a length limit, as the full field has no terminator and EXPECT_STREQ would
    // read on into the next one.
    EXPECT_EQ(FieldText(back.pwd, sizeof(back.pwd)), "0123456789abcdef");
    EXPECT_EQ(+back.times, 45u);
}

TEST_F(NetworkServiceCamera, FtpStoredSixteenCharacterPasswordSurvivesLoadAndSave)
{
    NSD_FTP_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_FTP, &rec, 0, 0), 0);
    EXPECT_STREQ(rec.url, "192.168.1.50");
    EXPECT_EQ(FieldText(rec.psw, sizeof(rec.psw)), "0123456789abcdef");
    EXPECT_STREQ(rec.path, "/cam/$DATE");

    // Only the port is edited, so the password goes out again just as it was loaded. If loading
    // gave up the 16th character for a terminator, this save would replace the camera's password
    // with a shorter one.
    rec.port = 2121;
    ASSERT_EQ(session->SetParam(NSD_PARAM_FTP, &rec, 0, 0), 0);
    EXPECT_TRUE(
        LastWritten().contains("psw='" + QByteArray::fromStdString(Enciphered("0123456789abcdef")) + "'"));

    NSD_FTP_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_FTP, &back, 0, 0), 0);
    EXPECT_EQ(FieldText(back.psw, sizeof(back.psw)), "0123456789abcdef");
    EXPECT_EQ(+back.port, 2121);
}

TEST_F(NetworkServiceCamera, SmtpRoundTripsAndTestsReportTheirState)
{
    NSD_SMTP_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SMTP, &rec, 0, 0), 0);
    EXPECT_STREQ(rec.psw, "mail-secret");
    EXPECT_STREQ(rec.recipient_addr, "a@example.com;b@example.com");

    // The ampersand has to be escaped on the way out and restored on the way back, while the
    // password, not edited here, must survive the same trip.
    std::strcpy(rec.title, "Motion & more");
    rec.enable_ssl = 0;
    ASSERT_EQ(session->SetParam(NSD_PARAM_SMTP, &rec, 0, 0), 0);
    NSD_SMTP_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SMTP, &back, 0, 0), 0);
    EXPECT_STREQ(back.title, "Motion & more");
    EXPECT_EQ(+back.enable_ssl, 0);
    EXPECT_STREQ(back.psw, "mail-secret");

    NSD_FTP_TEST_S ftp {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_FTP_TEST, &ftp, 0, 0), 0);
    EXPECT_EQ(ftp.status, static_cast<uint32_t>(NSD_CODE_IDLE)) << "not finished";
    // Starting at 9 shows that the 0 expected below was really read and is not just the initial
    // value.
    NSD_SMTP_TEST_S smtp { 9 };
    ASSERT_EQ(session->GetParam(NSD_PARAM_SMTP_TEST, &smtp, 0, 0), 0);
    EXPECT_EQ(smtp.status, 0u);

    // With the log emptied first, an empty request list proves that the write of a read-only state
    // was refused before anything reached the camera.
    camera->log().clear();
    EXPECT_NE(session->SetParam(NSD_PARAM_FTP_TEST, &ftp, 0, 0), 0);
    EXPECT_TRUE(Requests().isEmpty());
}
