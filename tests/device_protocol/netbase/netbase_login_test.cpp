/*
 * Tests the login, logout and keep-alive exchanges of a session one request at a time, without its
 * keep-alive thread. A scripted camera on a loopback address records the request text and returns
 * chosen answers; the tests compare that text byte for byte, then the result code and the session
 * id left behind. Other tests check input that must be refused before a connection is opened, a
 * changed port, and several threads sharing one session. Most start with a successful login,
 * because logout and keep-alive need the id it stores.
 */
#include "device_protocol/netbase.h"

#include "scriptedcamera.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using NETSDK::CNetBase;

namespace {

const char kIp[] = "127.0.0.4";

// Makes SetAuthId() public, so that a test can plant an id of its own choice and see whether an
// exchange replaces, clears or keeps it.
class ParamSession : public CNetBase
{
public:
    ParamSession()
        : CNetBase(NSD_OBJ_PARAM)
    {
    }
    using CNetBase::SetAuthId;
    int LoginTo(const ScriptedCamera &camera, const char *user = "admin", const char *password = "123456")
    {
        return Login(camera.ip().c_str(), camera.port(), user, password, nullptr);
    }
};

// Returns the digest as lower-case hex, the form in which it appears in the login request.
std::string Md5OfUtf8(const std::string &utf8)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(utf8), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// The complete request as sent. Header order, letter case and the empty line at the end all
// matter, since the tests compare whole strings.
std::string RequestText(const std::string &path, const std::string &hostAndPort)
{
    return "GET " + path + " HTTP/1.1\r\nHost: " + hostAndPort
        + "\r\nAccept: */*\r\ncache-control: no-cache\r\ncontent-type: multipart/form-data\r\n\r\n";
}

// The data parameter is a small XML document, percent-encoded as a whole: a root element with the
// digest inside an encrypt element. The hex digest needs no encoding, so it is inserted as it is.
std::string LoginPath(const std::string &digest)
{
    return "/cgi/auth.cgi?act=auth&data=%3C%3Fxml%20version%3D%271.0%27%3F%3E%3Croot%3E%3Cencrypt%3E" + digest
        + "%3C%2Fencrypt%3E%3C%2Froot%3E";
}

} // namespace

TEST(NetbaseLogin, RequestBytes)
{
    const struct
    {
        std::string user, password; // as given: Latin-1 bytes
        std::string utf8; // what is digested
    } cases[] = {
        { "admin", "123456", "admin:123456" },
        { "admin", "p\xe4ss", "admin:p\xc3\xa4ss" },
    };
    // In the second case the Latin-1 byte E4 must become the UTF-8 pair C3 A4 before hashing.
    // Hashing the bytes as given would yield another digest.
    for (const auto &c : cases) {
        ScriptedCamera camera(kIp);
        ParamSession session;
        EXPECT_EQ(session.LoginTo(camera, c.user.c_str(), c.password.c_str()), 0);
        ASSERT_EQ(camera.requests().size(), 1u);
        const std::string digest = Md5OfUtf8(c.utf8);
        EXPECT_EQ(camera.requests()[0],
                  RequestText(LoginPath(digest), std::string(kIp) + ":" + std::to_string(camera.port())));
        EXPECT_EQ(session.AuthId(), "SESSION1");
    }
}

struct LoginAnswerCase
{
    const char *name;
    Answer answer;
    int expected;
    const char *authIdAfter; // the id before is "OLD"
};

class NetbaseLoginAnswer : public ::testing::TestWithParam<LoginAnswerCase>
{
};

TEST_P(NetbaseLoginAnswer, ResultAndId)
{
    const LoginAnswerCase &c = GetParam();
    ScriptedCamera camera(kIp);
    camera.setDefault(AuthKind::Login, c.answer);
    ParamSession session;
    // Planting a known id tells an answer that leaves the id alone ("OLD") from one that
    // overwrites it with an empty string.
    session.SetAuthId("OLD");
    EXPECT_EQ(session.LoginTo(camera), c.expected);
    EXPECT_EQ(session.AuthId(), c.authIdAfter);
}

// An authid in the answer replaces the old id, even an empty one or one sent with the weak
// password code; without it the old id stays. A connection closed with no answer gives
// NETSDK_ERR_CONNECT, while an unusable answer gives NETSDK_ERR_FAILED. Escapes are decoded in
// both body forms: "A%2B1" becomes "A+1", and the plus sign is not turned into a space.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetbaseLoginAnswer,
    ::testing::Values(
        LoginAnswerCase { "authid_without_code", Reply(nullptr, "A1"), 0, "A1" },
        LoginAnswerCase { "authid_with_code_0", Reply("0", "A1"), 0, "A1" },
        LoginAnswerCase { "weak_password_keeps_id", Reply("532379", "A1"), NSD_CODE_WEAK_PASSWORD, "A1" },
        // An accepted login without a session is a failed one.
        LoginAnswerCase { "empty_authid_fails", Reply("0", ""), NETSDK_ERR_FAILED, "" },
        LoginAnswerCase { "code_0_without_authid_fails", Reply("0"), NETSDK_ERR_FAILED, "OLD" },
        LoginAnswerCase { "refused_without_authid", Reply("532227"), NSD_CODE_AUTH_FAILED, "OLD" },
        LoginAnswerCase { "neither_code_nor_authid", Reply(nullptr), NETSDK_ERR_FAILED, "OLD" },
        LoginAnswerCase { "not_xml", Answer { HttpAnswer("no xml here") }, NETSDK_ERR_FAILED, "OLD" },
        LoginAnswerCase { "other_root", Answer { HttpAnswer("<top><authid>A1</authid></top>") },
                          NETSDK_ERR_FAILED, "OLD" },
        LoginAnswerCase { "no_header_end", Answer { "HTTP/1.1 200 OK\r\nX: y\r\n" }, NETSDK_ERR_FAILED,
                          "OLD" },
        LoginAnswerCase {
            "percent_encoded_body",
            Answer { HttpAnswer(
                QByteArray::fromStdString(AuthXml("0", "A+1")).toPercentEncoding().toStdString()) },
            0, "A+1" },
        LoginAnswerCase { "escape_in_plain_body", Reply("0", "A%2B1"), 0, "A+1" },
        LoginAnswerCase { "closed_without_answer", Hangup(), NETSDK_ERR_CONNECT, "OLD" }),
    [](const ::testing::TestParamInfo<LoginAnswerCase> &info) { return std::string(info.param.name); });

TEST(NetbaseLogin, RefusedLocally)
{
    ScriptedCamera camera(kIp);
    const struct
    {
        const char *host;
        uint16_t port;
        const char *user, *password;
    } cases[] = {
        { nullptr, camera.port(), "admin", "1" },
        { "", camera.port(), "admin", "1" },
        { kIp, 0, "admin", "1" },
        { kIp, camera.port(), "", "1" },
        { kIp, camera.port(), "admin", "" },
        { kIp, camera.port(), "admin", nullptr },
    };
    for (const auto &c : cases) {
        ParamSession session;
        EXPECT_EQ(session.Login(c.host, c.port, c.user, c.password, nullptr), NETSDK_ERR_FAILED);
    }
    // The camera is listening, so zero accepted connections shows that the arguments were rejected
    // before any network use.
    EXPECT_EQ(camera.peer().accepted(), 0);
}

TEST(NetbaseLogin, NothingListening)
{
    uint16_t freePort;
    {
        // The camera picks a port and gives it up at the end of the block, which leaves a port
        // number where nothing listens.
        ScriptedCamera gone(kIp);
        freePort = gone.port();
    }
    ParamSession session;
    EXPECT_EQ(session.Login(kIp, freePort, "admin", "1", nullptr), NETSDK_ERR_CONNECT);
}

struct LogoutCase
{
    const char *name;
    Answer answer;
    int expected;
    const char *authIdAfter;
};

class NetbaseLogout : public ::testing::TestWithParam<LogoutCase>
{
};

TEST_P(NetbaseLogout, ResultAndId)
{
    const LogoutCase &c = GetParam();
    ScriptedCamera camera(kIp);
    camera.setDefault(AuthKind::Logout, c.answer);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);
    EXPECT_EQ(session.LogoutHttp(), c.expected);
    EXPECT_EQ(session.AuthId(), c.authIdAfter);
}

// Only code "0" clears the id. A refusal still returns 0, because the exchange itself worked, but
// the id is kept; so the result alone does not tell whether the session has ended.
INSTANTIATE_TEST_SUITE_P(
    Answers, NetbaseLogout,
    ::testing::Values(LogoutCase { "accepted", Reply("0"), 0, "" },
                      LogoutCase { "refused_keeps_id", Reply("532227"), 0, "SESSION1" },
                      LogoutCase { "no_code", Reply(nullptr), NETSDK_ERR_FAILED, "SESSION1" },
                      LogoutCase { "closed_without_answer", Hangup(), NETSDK_ERR_CONNECT, "SESSION1" }),
    [](const ::testing::TestParamInfo<LogoutCase> &info) { return std::string(info.param.name); });

TEST(NetbaseLogin, LogoutAndKeepAliveRequestTexts)
{
    ScriptedCamera camera(kIp);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);
    // The id travels escaped inside the XML.
    session.SetAuthId("a<b&c");
    EXPECT_EQ(session.KeepAliveHttp(), 0);
    EXPECT_EQ(session.LogoutHttp(), 0);
    // Two layers of escaping apply, XML first and percent-encoding second: '<' becomes "&lt;" and
    // then "%26lt%3B", '&' becomes "&amp;" and then "%26amp%3B". In the other order the camera
    // would not get the id back.
    const std::string xml = "%3C%3Fxml%20version%3D%271.0%27%3F%3E%3Croot%3E%3Cauthid%3Ea%26lt%3Bb%26amp%3Bc"
                            "%3C%2Fauthid%3E%3C%2Froot%3E";
    const std::string host = std::string(kIp) + ":" + std::to_string(camera.port());
    const auto requests = camera.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1], RequestText("/cgi/auth.cgi?set=keep_alive&data=" + xml, host));
    EXPECT_EQ(requests[2], RequestText("/cgi/auth.cgi?act=auth_logout&data=" + xml, host));
}

TEST(NetbaseLogin, NothingIsSentWithoutOrWithAnOversizedId)
{
    ScriptedCamera camera(kIp);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);
    ASSERT_EQ(camera.peer().accepted(), 1);

    // The limit applies to the escaped id: 30 ampersands are fewer than the 73 characters accepted
    // below, but as "&amp;" they take 150.
    const std::string ids[] = { "", std::string(100, 'z'), std::string(30, '&') };
    for (const std::string &id : ids) {
        session.SetAuthId(id);
        EXPECT_EQ(session.LogoutHttp(), NETSDK_ERR_FAILED) << id;
        EXPECT_EQ(session.KeepAliveHttp(), NETSDK_ERR_FAILED) << id;
    }
    // Still only the login's connection: the refused calls did not even connect.
    EXPECT_EQ(camera.peer().accepted(), 1);
    // The longest id that fits is sent whole.
    session.SetAuthId(std::string(73, 'z'));
    EXPECT_EQ(session.LogoutHttp(), 0);
    // Searching for the id together with the closing tag after it shows that its end was not cut
    // off.
    EXPECT_NE(camera.requests().back().find(std::string(73, 'z') + "%3C%2Fauthid"), std::string::npos);
}

TEST(NetbaseLogin, HostLineCarriesTheChangedPort)
{
    const char ip[] = "127.0.80.80";
    ScriptedCamera first(ip);
    // Both cameras share one address and differ only in port, so the logout reaches this one only
    // if SetPort() changes the connection target. The Host line is checked separately below.
    ScriptedCamera web(ip, 8080);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(first), 0);
    EXPECT_EQ(session.SetPort(8080), 0);
    EXPECT_EQ(session.GetPort(), 8080);
    EXPECT_EQ(session.LogoutHttp(), 0);
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_NE(web.requests()[0].find("\r\nHost: 127.0.80.80:8080\r\n"), std::string::npos);
}

TEST(NetbaseLogin, TwoThreadsTakeTurns)
{
    ScriptedCamera camera(kIp);
    std::atomic<int> overlaps { 0 };
    // While one exchange is open, no second connection may be waiting.
    camera.onRequest([&](const std::string &) {
        // The pause gives the other threads time to connect. If exchanges were not serialised, one
        // of them would be pending when the check runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        overlaps += camera.peer().hasPendingConnection();
    });
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);

    int results[4] = { -1, -1, -1, -1 };
    std::vector<std::thread> threads;
    // LoginHttp() takes no arguments; it repeats the exchange with what the earlier Login()
    // stored. Each thread writes its own slot in results, so the array needs no lock.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { results[i] = session.LoginHttp(); });
    for (auto &t : threads)
        t.join();
    for (int r : results)
        EXPECT_EQ(r, 0);
    // One initial login plus four from the threads: waiting for a turn must not drop or merge a
    // request.
    EXPECT_EQ(camera.requests().size(), 5u);
    EXPECT_EQ(overlaps, 0);
}
