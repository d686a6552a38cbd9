// The connection object against the simulated camera.

#include "device_protocol/netbase.h"
#include "device_protocol/sdkcontext.h"

#include "tools/simcam/simcamera.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using NETSDK::CNetBase;
using NETSDK::CSdkContext;

namespace {

// Upper bound for waiting on events and frames; a passing test goes on as soon as they are there.
const int kWaitMs = 5000;
// The keys select requests by path and action without the data that follows. The same key serves
// to set faults and to look up the log.
const QString kLoginKey = QStringLiteral("/cgi/auth.cgi?act=auth");
const QString kLogoutKey = QStringLiteral("/cgi/auth.cgi?act=auth_logout");
const QString kKeepAliveKey = QStringLiteral("/cgi/auth.cgi?set=keep_alive");

class Session : public CNetBase
{
public:
    // The tests here use the default kind for HTTP; the framed test passes NSD_OBJ_UPLOAD.
    explicit Session(int kind = NSD_OBJ_PARAM)
        : CNetBase(kind)
    {
    }
};

// Keep-alive events of the process, in order.
struct Events
{
    // One instance for the process, because the event callback is a plain function and has no
    // argument through which a test could pass its own object.
    static Events &get()
    {
        static Events events;
        return events;
    }
    static int receive(int code, void *)
    {
        {
            std::lock_guard<std::mutex> lock(get().mutex);
            get().codes.push_back(code);
        }
        get().changed.notify_all();
        return 0;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        codes.clear();
    }
    // Returns at most count codes, so events that arrive beyond them do not disturb a comparison.
    // After the timeout it returns what is there, and the comparison fails instead of hanging.
    std::vector<int> waitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return codes.size() >= count; });
        return std::vector<int>(codes.begin(), codes.begin() + std::min(count, codes.size()));
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> codes;
};

class NetbaseSimcam : public ::testing::Test
{
protected:
    // The context belongs to the process, so the interval set here would last into later tests;
    // TearDown passes 0 to return to the default. At 20 ms several keep-alive rounds fit into a
    // short test.
    void SetUp() override
    {
        NETSDK_SetEventCallback(&Events::receive);
        Events::get().clear();
        CSdkContext::Instance().SetKeepAliveIntervalForTest(20);
    }
    void TearDown() override { CSdkContext::Instance().SetKeepAliveIntervalForTest(0); }

    // A second call within a test replaces the camera: the old one is destroyed before the new one
    // starts, so log, sessions and faults begin empty.
    void StartCamera(const std::function<void(SimCameraConfig &)> &change = {})
    {
        SimCameraConfig config = SimCameraConfig::loopback(20);
        config.password = QStringLiteral("secret");
        if (change)
            change(config);
        camera = std::make_unique<SimCamera>(config);
        QString error;
        ASSERT_TRUE(camera->start(&error)) << qPrintable(error);
    }
    // Port 0 stands for the camera's HTTP port. The user is always admin, so only password and
    // port vary.
    int Login(CNetBase &session, const char *password = "secret", uint16_t port = 0)
    {
        return session.Login(camera->ip().toLatin1().constData(), port ? port : camera->httpPort(), "admin",
                             password, nullptr);
    }

    std::unique_ptr<SimCamera> camera;
};

// The text must be one that parse accepts, since its result is dereferenced directly.
SimFault Fault(const char *text)
{
    return *SimFault::parse(QString::fromLatin1(text));
}

} // namespace

TEST_F(NetbaseSimcam, LoginPathBytes)
{
    StartCamera();
    Session session;
    ASSERT_EQ(Login(session), 0);
    EXPECT_EQ(session.AuthId().size(), 32u);
    const QList<SimLogEntry> logins = camera->log().http(kLoginKey);
    ASSERT_EQ(logins.size(), 1);
    // The expected digest is the lower-case hex MD5 of "admin:secret", placed in a small XML
    // document. The target is compared byte by byte, so the escaping is fixed too: space is %20,
    // the quote %27 and the slash %2F.
    const QByteArray digest = QCryptographicHash::hash("admin:secret", QCryptographicHash::Md5).toHex();
    EXPECT_EQ(logins[0].method, QStringLiteral("GET"));
    EXPECT_EQ(logins[0].target.toLatin1(),
              "/cgi/auth.cgi?act=auth&data=%3C%3Fxml%20version%3D%271.0%27%3F%3E%3Croot%3E%3Cencrypt%3E"
                  + digest + "%3C%2Fencrypt%3E%3C%2Froot%3E");
}

TEST_F(NetbaseSimcam, LoginAnswers)
{
    const struct
    {
        const char *name;
        const char *password;
        bool weak;
        const char *fault;
        int expected;
        bool hasId;
    } cases[] = {
        { "accepted", "secret", false, nullptr, 0, true },
        { "wrong_password", "wrong", false, nullptr, NSD_CODE_AUTH_FAILED, false },
        { "weak_password", "secret", true, nullptr, NSD_CODE_WEAK_PASSWORD, true },
        { "refused_by_code", "secret", false, "code:532227", NSD_CODE_AUTH_FAILED, false },
        { "not_xml", "secret", false, "nonxml", NETSDK_ERR_FAILED, false },
        { "percent_encoded", "secret", false, "percent", 0, true },
        { "no_header_end", "secret", false, "noheaderend", NETSDK_ERR_FAILED, false },
        { "closed", "secret", false, "close", NETSDK_ERR_CONNECT, false },
    };
    // Each case has its own camera and session, so neither a fault nor an id is carried over to
    // the next. A weak password is the one case with an error code and a valid id: the login
    // stands although the result is not 0.
    for (const auto &c : cases) {
        StartCamera([&](SimCameraConfig &config) { config.weakPassword = c.weak; });
        if (c.fault)
            camera->setFault(kLoginKey, Fault(c.fault));
        Session session;
        EXPECT_EQ(Login(session, c.password), c.expected) << c.name;
        EXPECT_EQ(session.HasAuthId(), c.hasId) << c.name;
        // Checks the camera's side as well: it must know the id exactly when the object is
        // expected to hold one.
        EXPECT_EQ(camera->sessions().contains(QByteArray::fromStdString(session.AuthId())), c.hasId)
            << c.name;
    }
}

TEST_F(NetbaseSimcam, KeepAliveSequences)
{
    const int ON = NSD_EVENT_ONLINE, OFF = NSD_EVENT_OFFLINE, WEAK = NSD_EVENT_WEAK_PASSWORD;
    const struct
    {
        const char *name;
        std::vector<const char *> faults; // for the first keep-alive requests, in order
        bool weak;
        std::vector<int> events;
        int logins;
    } cases[] = {
        { "online", {}, false, { ON, ON, ON }, 1 },
        { "offline_after_two_silent", { "close", "close", "close", "nonxml" }, false, { OFF, OFF, ON }, 1 },
        { "auth_failed_logs_in_at_once", { "code:532227" }, false, { ON, ON }, 2 },
        { "expired_logs_in_after_two",
          { "code:532230", "code:532230", "code:532230" },
          false,
          { ON, ON },
          2 },
        { "weak_password_each_tick", {}, true, { WEAK, WEAK, WEAK }, 1 },
    };
    // In the offline case four bad answers give two OFFLINE events, one per pair, and "nonxml"
    // counts like a closed connection; the next good answer gives ONLINE. In the expired case two
    // answers lead to one new login and the third alone to none, so the log shows 2 logins with
    // the first one.
    for (const auto &c : cases) {
        StartCamera([&](SimCameraConfig &config) { config.weakPassword = c.weak; });
        QList<SimFault> faults;
        for (const char *f : c.faults)
            faults << Fault(f);
        // Queued before the login, but bound to the keep-alive key, so the login itself is
        // answered normally.
        camera->queueFaults(kKeepAliveKey, faults);
        Session session;
        const int login = Login(session);
        ASSERT_TRUE(login == 0 || login == NSD_CODE_WEAK_PASSWORD) << c.name;
        // Only events from the keep-alive rounds may count, so anything recorded up to here is
        // dropped.
        Events::get().clear();
        session.StartKeepAlive();
        const std::vector<int> seen = Events::get().waitFor(c.events.size());
        // Stopped before the logins are counted, so that no further round is meant to add one.
        session.StopKeepAlive();
        EXPECT_EQ(seen, c.events) << c.name;
        EXPECT_EQ(camera->log().http(kLoginKey).size(), c.logins) << c.name;
    }
}

TEST_F(NetbaseSimcam, StopLogsOut)
{
    StartCamera();
    Session session;
    ASSERT_EQ(Login(session), 0);
    session.StartKeepAlive();
    // The result is not needed; waiting for two events makes sure that the rounds are running when
    // they are stopped.
    Events::get().waitFor(2);
    session.StopKeepAlive();
    const QList<SimLogEntry> logouts = camera->log().http(kLogoutKey);
    // Stopping sends one logout, after which the camera has no session left and the object has
    // dropped its id.
    ASSERT_EQ(logouts.size(), 1);
    EXPECT_EQ(logouts[0].answerCode, 0);
    EXPECT_EQ(camera->sessions().count(), 0);
    EXPECT_FALSE(session.HasAuthId());
}

TEST_F(NetbaseSimcam, RequestsFollowTheChangedPort)
{
    StartCamera([](SimCameraConfig &config) {
        // A loopback address of its own keeps the fixed port 8080 apart from listeners on
        // 127.0.0.1.
        config.ip = QStringLiteral("127.0.80.81");
        config.httpPort = 8080;
    });
    Session session;
    ASSERT_EQ(Login(session, "secret", 80), NETSDK_ERR_CONNECT); // nothing on port 80 there
    EXPECT_EQ(session.SetPort(8080), 0);
    EXPECT_EQ(session.LoginHttp(), 0);
    const QList<SimLogEntry> logins = camera->log().http(kLoginKey);
    // The refused attempt on port 80 never reached the camera, so the only login in the log is the
    // one after SetPort. LoginHttp takes address, user and password from the earlier Login call,
    // even though that failed.
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].localPort, 8080);
}

TEST_F(NetbaseSimcam, ThreadsTakeTurnsOnOneObject)
{
    StartCamera();
    Session session;
    ASSERT_EQ(Login(session), 0);
    // Removes the first login, so that entry 0 below belongs to the first of the four threads'
    // requests.
    camera->log().clear();
    camera->setFault(kLoginKey, Fault("delay:150"));

    std::vector<std::thread> threads;
    int results[4] = { -1, -1, -1, -1 };
    // i is captured by value because the loop goes on changing it. Each thread writes only its own
    // slot, and the slots are read after the joins, so no lock is needed.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { results[i] = session.LoginHttp(); });
    for (auto &t : threads)
        t.join();
    for (int r : results)
        EXPECT_EQ(r, 0);

    // Every connection opens only after the request before it was answered (150 ms later).
    const QList<SimLogEntry> connects
        = camera->log().select([](const SimLogEntry &e) { return e.type == SimLogEntry::Connect; });
    const QList<SimLogEntry> requests = camera->log().http(kLoginKey);
    ASSERT_EQ(connects.size(), 4);
    ASSERT_EQ(requests.size(), 4);
    // The bound is 100 ms for a delay of 150 ms, which leaves room for timer and scheduling
    // jitter. Calls that overlapped would open their connections almost together and fail it.
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(connects[i].timeMs, requests[i - 1].timeMs + 100) << i;
}

TEST_F(NetbaseSimcam, FramedLoginAndHeartbeat)
{
    StartCamera();
    Session session(NSD_OBJ_UPLOAD);
    ASSERT_EQ(Login(session, "secret", camera->uploadPort()), 0);
    // The heartbeat is sent without StartKeepAlive and may come after Login has returned, so the
    // log is polled until both frames are in.
    ASSERT_TRUE(camera->log().waitForCount([](const SimLogEntry &e) { return e.type == SimLogEntry::Frame; },
                                           2, kWaitMs));
    const QList<SimLogEntry> frames = camera->log().frames(QStringLiteral("upload"));
    EXPECT_EQ(frames[0].command, NSD_FRAME_LOGIN);
    EXPECT_EQ(frames[0].frameLength, 80u);
    // The camera answers the login frame with "not supported", and yet Login returned 0 above:
    // this answer does not make a framed login fail.
    EXPECT_EQ(frames[0].result, NETSDK_ERR_NOT_SUPPORTED);
    EXPECT_EQ(frames[1].command, NSD_FRAME_HEARTBEAT);
    EXPECT_EQ(frames[1].frameLength, 0u);
    EXPECT_EQ(frames[1].result, 0);
}
