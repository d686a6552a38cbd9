/*
 * Runs numbered device commands against a simulated camera and checks both ends: the code the
 * caller gets back and the request the camera logged. The fixture logs one session in and empties
 * the log, so a test sees only its own traffic. A table pairs each command with its path, method
 * and XML; the other tests cover refused calls, POST body lengths, faulty answers and the port
 * override.
 */
#include "device_protocol/cdevicemanageobj.h"
#include "device_protocol/paramobj.h"
#include "tests/device_protocol/device_sessions/sessioncamera.h"

namespace {

using NETSDK::CDeviceManageObj;

class DeviceCommands : public SessionCamera
{
protected:
    DeviceCommands()
        : SessionCamera(60)
    {
    }

    void SetUp() override
    {
        // The base must run first, because the login below already needs the camera.
        SessionCamera::SetUp();
        // A fatal failure here makes the framework skip the test body, so no test runs without a
        // login.
        ASSERT_EQ(session.Login(Ip().c_str(), camera->httpPort(), "admin", "secret-test", nullptr), 0);
        // Drops the login's own entries; the tests count requests exactly.
        camera->log().clear();
    }

    // The defaults stand for "not given". Port 0 sends the request to the port the session logged
    // in on.
    int Run(int cmd, const void *data, const char *name = nullptr, int id = 0, int length = 0,
            uint16_t port = 0)
    {
        return CDeviceManageObj::RunCommand(session, cmd, data, name, id, length, port);
    }

    NETSDK::CParamObj session;
};

const char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
// A whole PTZ control record: code 14, data1 5, data2 0 among bytes that must not be read.
const uint8_t kPtz[24] = { 9, 9, 9, 14, 5, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9 };
// Command 732 takes the address of an int, where most other rows pass text or the PTZ record.
const int kFileId = 7;

// One call and what the camera must see of it. The first five fields go to Run unchanged, the rest
// are compared with the log entry.
struct CommandCase
{
    int cmd;
    const void *data;
    const char *name;
    int id;
    int length;
    const char *key;
    const char *method;
    // Differs from cmd for 703, which shares its path and data with 705 and so is logged as 705.
    int logged; // the command the camera recognised
    const char *xml; // the decoded data after the declaration and "<root>\n"; null: form A
};

// The same argument can mean different things by command. The 5 in the 741 and 742 rows is data1
// of the PTZ record, while 745 turns length 10 into the duration and 746 sends duration 0 for the
// same length.
const CommandCase kCases[] = {
    { 701, nullptr, nullptr, 0, 0, "/cgi/devicemanage.cgi?act=reboot", "GET", 701, nullptr },
    { 702, "3", "", 0, 1, "/cgi/devicemanage.cgi?act=reset", "GET", 702,
      "<reset filter='' module='3' reboot='1' />\n</root>\n" },
    { 703, kPtz, nullptr, 0, 0, "/cgi/ptz.cgi?act=ptz_ctrl", "GET", 705,
      "<ptz_ctrl cmd='14' data1='5' data2='0' />\n</root>\n" },
    { 705, kPtz, nullptr, 0, 0, "/cgi/ptz.cgi?act=ptz_ctrl", "GET", 705,
      "<ptz_ctrl cmd='14' data1='5' data2='0' />\n</root>\n" },
    { 706, nullptr, nullptr, 0, 0, "/cgi/storage.cgi?act=sd_format", "GET", 706, nullptr },
    { 732, &kFileId, nullptr, 0, 0, "/cgi/event.cgi?act=alarm_voice_file_test", "GET", 732,
      "<file id='7' /></root>" },
    { 733, "o'neil & <co>", nullptr, 0, 0, "/cgi/devicemanage.cgi?act=user_del", "GET", 733,
      "<user username='o&apos;neil &amp; &lt;co&gt;' /></root>" },
    { 734, "<?xml version=\"1.0\"?><root><user name='x' /></root>", nullptr, 0, 0,
      "/cgi/devicemanage.cgi?act=user_add", "GET", 734, nullptr },
    { 736, nullptr, nullptr, 0, 0, "/cgi/network.cgi?act=ftp_test", "GET", 736, nullptr },
    { 737, nullptr, nullptr, 0, 0, "/cgi/network.cgi?act=smtp_test", "GET", 737, nullptr },
    { 738, "4d5033", "a.mp3", 0, 6, "/cgi/event.cgi?act=alarm_voice_file_add", "POST", 738,
      "<file name='a.mp3' /></root>" },
    { 739, "a.mp3", nullptr, 2, 0, "/cgi/event.cgi?act=alarm_voice_file_del", "GET", 739,
      "<file id='2' name='a.mp3' /></root>" },
    { 740, kPtz, nullptr, 0, 0, "/cgi/ptz.cgi?act=preset_del", "GET", 740, "<preset id='0' />\n</root>\n" },
    { 741, kPtz, nullptr, 0, 0, "/cgi/ptz.cgi?act=tour_del", "GET", 741, "<tour id='5' />\n</root>\n" },
    { 742, kPtz, nullptr, 0, 0, "/cgi/ptz.cgi?act=track_del", "GET", 742, "<track id='5' />\n</root>\n" },
    { 743, "2d2d2d", "server.crt", 0, 6, "/cgi/event.cgi?act=https_file_add", "POST", 743,
      "<file name='server.crt' /></root>" },
    { 744, "server.crt", nullptr, 0, 0, "/cgi/event.cgi?act=https_file_del", "GET", 744,
      "<file name='server.crt' /></root>" },
    { 745, nullptr, nullptr, 0, 10, "/cgi/event.cgi?act=relay_output_test", "GET", 745,
      "<relay ch='0' state='0' duration='10' /></root>" },
    { 746, nullptr, nullptr, 0, 10, "/cgi/event.cgi?act=relay_output_test", "GET", 746,
      "<relay ch='0' state='1' duration='0' /></root>" },
};

} // namespace

TEST_F(DeviceCommands, EachCommandReachesItsPathWithItsDataXml)
{
    // The user the delete names.
    camera->users().reset(
        "<root><user id='0' name='admin' /><user id='1' name=\"o'neil &amp; &lt;co&gt;\" /></root>", "admin",
        "secret-test", {});
    for (const CommandCase &c : kCases) {
        SCOPED_TRACE(c.cmd);
        // Emptied per row, so that the single entry expected below belongs to this command.
        camera->log().clear();
        EXPECT_EQ(Run(c.cmd, c.data, c.name, c.id, c.length), 0);
        const QList<SimLogEntry> seen = camera->log().http();
        // Must be fatal: front() on an empty list is undefined.
        ASSERT_EQ(seen.size(), 1);
        const SimLogEntry &e = seen.front();
        EXPECT_EQ(e.key.toStdString(), c.key);
        EXPECT_EQ(e.method.toStdString(), c.method);
        EXPECT_EQ(e.command, c.logged);
        EXPECT_EQ(e.auth.toStdString(), session.AuthId());
        // 734 carries the caller's own document, which has to arrive unchanged, without the kHead
        // prefix. Its xml field is null, so this test must come before the others or the row would
        // be checked for having no data at all.
        if (c.cmd == 734)
            EXPECT_EQ(e.data.toStdString(), static_cast<const char *>(c.data));
        else if (c.xml)
            EXPECT_EQ(e.data.toStdString(), std::string(kHead) + c.xml);
        else
            EXPECT_FALSE(e.target.contains("data="));
    }
}

TEST_F(DeviceCommands, UnknownNumbersAndMissingDataSendNothing)
{
    // Numbers that are no command fail even though data, name and length are all given.
    for (int cmd : { 700, 707, 718, 747, -1 })
        EXPECT_EQ(Run(cmd, "x", "x", 0, 1), NETSDK_ERR_FAILED) << cmd;
    // These commands build their request from data, so null has to be refused before anything is
    // sent.
    for (int cmd : { 702, 705, 719, 732, 733, 738, 740, 743, 744 })
        EXPECT_EQ(Run(cmd, nullptr, "x", 0, 1), NETSDK_ERR_FAILED) << cmd;
    // A negative length is refused although text and name are present.
    EXPECT_EQ(Run(738, "abc", "a", 0, -1), NETSDK_ERR_FAILED);
    // Requests, not connections: the session's keep-alive may connect at any moment.
    EXPECT_TRUE(camera->log().http().isEmpty());

    // A session that never logged in is refused, even with a valid port passed along.
    NETSDK::CParamObj loggedOut;
    EXPECT_EQ(CDeviceManageObj::RunCommand(loggedOut, 701, nullptr, nullptr, 0, 0, camera->httpPort()),
              NETSDK_ERR_FAILED);
}

TEST_F(DeviceCommands, PostBodiesGoOutWholeWithTheirLength)
{
    // sent is the body size the camera must count. For 743 it is the smaller of the text's length
    // and length: "abcd" with 100 gives 4, and "abcdef" with 4 also gives 4.
    struct Body
    {
        int cmd;
        std::string data;
        int length;
        qint64 sent;
        const char *name = "f.bin";
    };
    // The explicit 5 keeps the zero bytes; built from the literal alone, the string would end
    // after the first byte.
    std::string binary("\x01\x00\x02\x00\x03", 5);
    const std::string big(70000, 'a'); // more than the 64 KiB the text form once allowed
    const Body bodies[] = {
        { 738, big, static_cast<int>(big.size()), 70000 },
        { 743, "abcd", 100, 4, "f.crt" }, // the text ends before length
        { 743, "abcdef", 4, 4, "f.crt" }, // length ends before the text
        { 719, binary, 5, 5 }, // the upload form sends length bytes, zeros included
    };
    for (const Body &b : bodies) {
        SCOPED_TRACE(b.cmd);
        camera->log().clear();
        // Only a pointer is passed, so the callee learns the size from length or from the
        // terminating zero, not from the std::string.
        EXPECT_EQ(Run(b.cmd, b.data.c_str(), b.name, 0, b.length), 0);
        const QList<SimLogEntry> seen = camera->log().http();
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.front().method, QStringLiteral("POST"));
        EXPECT_EQ(seen.front().bodySize, b.sent);
    }
}

TEST_F(DeviceCommands, AnswerCodesPlainEncodedSplitAndBroken)
{
    const QString key = QStringLiteral("/cgi/storage.cgi?act=sd_format");
    struct Answer
    {
        const char *fault;
        int result;
    };
    // A code from the camera is returned as it is, plain or percent-encoded, and an answer split
    // into pieces still counts as success. An answer that can't be read gives NETSDK_ERR_FAILED,
    // whereas a closed connection gives NETSDK_ERR_CONNECT.
    const Answer answers[] = {
        { "code:532229", 532229 },
        { "code:532229+percent", 532229 },
        { "segments:3:50", 0 },
        { "nonxml", NETSDK_ERR_FAILED },
        { "noheaderend", NETSDK_ERR_FAILED },
        { "close", NETSDK_ERR_CONNECT },
    };
    for (const Answer &a : answers) {
        SCOPED_TRACE(a.fault);
        // The fault is bound to the path of command 706, so it takes effect only if key matches
        // what that command requests.
        camera->setFault(key, *SimFault::parse(QString::fromLatin1(a.fault)));
        EXPECT_EQ(Run(706, nullptr), a.result);
    }
}

TEST_F(DeviceCommands, PortArgumentReachesAnotherPortForThisRequestOnly)
{
    // With 0 the call below would fall back to the login port and prove nothing.
    ASSERT_NE(camera->altHttpPort(), 0);
    EXPECT_EQ(Run(701, nullptr, nullptr, 0, 0, camera->altHttpPort()), 0);
    EXPECT_EQ(Run(706, nullptr), 0);
    const QList<SimLogEntry> seen = camera->log().http();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].localPort, camera->altHttpPort());
    // The second call gave no port and went back to the login port, so the override was not kept
    // in the session.
    EXPECT_EQ(seen[1].localPort, camera->httpPort());
}
