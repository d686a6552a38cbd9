/*
 * Tests the keep-alive side of a logged-in session against a scripted camera on a loopback
 * address. Answers are queued at the camera by request kind. A tick, called directly or run by the
 * session's own thread, sends a request and may raise an event, which travels through the SDK
 * callback into EventLog, where the test reads it or waits for it. The log, the callback and the
 * interval are shared by the process, so the fixture sets them before each test. Later tests cover
 * starting, stopping and destroying a session and count the logouts that reach the camera.
 */
#include "device_protocol/netbase.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/paramobj.h"
#include "device_protocol/sdkcontext.h"

#include "scriptedcamera.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using NETSDK::CNetBase;
using NETSDK::CSdkContext;

namespace {

const char kIp[] = "127.0.0.5";
// Upper bound for a wait that should succeed. It is far above the 30 ms test interval, so a slow
// machine does not fail a test, yet far below the ten minutes used for the wake-up test.
const int kWaitMs = 5000;

struct Event
{
    int code;
    void *handle;
    uint16_t port;
    void *userValue;
};

// Records every keep-alive event of the process; a test may add a hook that runs
// inside the callback on the keep-alive thread.
class EventLog
{
public:
    static EventLog &instance()
    {
        static EventLog log;
        return log;
    }
    // Static so that it can be registered as the SDK's plain callback; it reaches the log through
    // instance(). It runs on whichever thread raises the event: the test's own when a tick is
    // called directly, otherwise the keep-alive thread.
    static int receive(int code, void *payload)
    {
        const auto *e = static_cast<NSD_KEEPALIVE_EVENT *>(payload);
        std::function<void(int)> hook;
        {
            std::lock_guard<std::mutex> lock(instance().m_mutex);
            instance().m_events.push_back({ code, e->handle, e->port, e->userValue });
            // The hook is copied under the lock and called after it is released. The mutex is not
            // recursive, so a hook that called events() or reset() with the lock held would
            // deadlock, and a slow hook would block the test's readers.
            hook = instance().m_hook;
        }
        // Waiters are notified before the hook runs, so a test can see the event while the
        // callback is still in progress.
        instance().m_changed.notify_all();
        if (hook)
            hook(code);
        return 0;
    }
    // Clears the events and replaces the hook; without an argument the hook is removed. A hook
    // that receive() has already copied can still run after this returns, so whatever it captures
    // must live until the keep-alive thread has stopped.
    void reset(std::function<void(int)> hook = {})
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
        m_hook = std::move(hook);
    }
    // Returns a copy, since the keep-alive thread may append to the list while the caller walks
    // through it.
    std::vector<Event> events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    std::vector<int> codes()
    {
        std::vector<int> out;
        for (const Event &e : events())
            out.push_back(e.code);
        return out;
    }
    // Counts matching events since the last reset(), not since the call, so events that arrived
    // earlier also satisfy it. Returns false if the count is not reached within kWaitMs.
    bool waitFor(int code, int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] {
            int n = 0;
            for (const Event &e : m_events)
                n += e.code == code;
            return n >= count;
        });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::function<void(int)> m_hook;
};

class ParamSession : public CNetBase
{
public:
    ParamSession()
        : CNetBase(NSD_OBJ_PARAM)
    {
    }
    int LoginTo(const ScriptedCamera &camera, void *user = nullptr)
    {
        return Login(camera.ip().c_str(), camera.port(), "admin", "123456", user);
    }
};

class NetbaseKeepAlive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NETSDK_SetEventCallback(&EventLog::receive);
        EventLog::instance().reset();
        // The interval is in milliseconds and is held by the process-wide context, so TearDown
        // sets it again for the tests that follow. Sessions that are locals of a test body are
        // destroyed before TearDown runs.
        CSdkContext::Instance().SetKeepAliveIntervalForTest(30);
    }
    void TearDown() override
    {
        CSdkContext::Instance().SetKeepAliveIntervalForTest(0);
        EventLog::instance().reset();
    }
};

} // namespace

// One tick at a time: what each keep-alive answer raises.
struct TickCase
{
    // Becomes part of the test name, which GoogleTest limits to letters, digits and underscores;
    // it must be unique in the table.
    const char *name;
    std::vector<Answer> keepAlive; // one per tick
    std::vector<Answer> relogin; // answers to new logins, in order
    // One inner list per tick, so its size must equal that of keepAlive. An empty inner list means
    // that the tick must raise nothing.
    std::vector<std::vector<int>> events; // per tick
};

// The fixture is already a ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class KeepAliveTicks : public NetbaseKeepAlive, public ::testing::WithParamInterface<TickCase>
{
};

TEST_P(KeepAliveTicks, Events)
{
    const TickCase &c = GetParam();
    ScriptedCamera camera(kIp);
    ParamSession session;
    int user = 0;
    // Login comes before anything is queued, so it takes the camera's default answer and the
    // relogin answers stay for logins made by the ticks. The address of the local serves as a
    // recognisable user value that every event must carry back.
    ASSERT_EQ(session.LoginTo(camera, &user), 0);
    for (const Answer &a : c.keepAlive)
        camera.queue(AuthKind::KeepAlive, a);
    for (const Answer &a : c.relogin)
        camera.queue(AuthKind::Login, a);

    ASSERT_EQ(c.keepAlive.size(), c.events.size());
    for (size_t tick = 0; tick < c.events.size(); ++tick) {
        EventLog::instance().reset();
        // The tick runs on this thread without StartKeepAlive(), so its events are in the log when
        // it returns and no waiting is needed.
        session.KeepAliveTick();
        EXPECT_EQ(EventLog::instance().codes(), c.events[tick]) << "tick " << tick;
        for (const Event &e : EventLog::instance().events()) {
            EXPECT_EQ(e.handle, static_cast<NSD_HANDLE>(&session));
            EXPECT_EQ(e.port, camera.port());
            EXPECT_EQ(e.userValue, &user);
        }
    }
    // The initial login plus one for each queued answer: this catches a missing new login as well
    // as a needless one.
    EXPECT_EQ(camera.count(AuthKind::Login), 1 + static_cast<int>(c.relogin.size()));
}

const int ON = NSD_EVENT_ONLINE, OFF = NSD_EVENT_OFFLINE, WEAK = NSD_EVENT_WEAK_PASSWORD;

// Failures are counted in a row. In the second case two hangups are silent, the third and fourth
// report offline, "0" reports online, and the hangup after it is silent again because the count
// restarted. An expired session follows the same count, but its third failure triggers a login, so
// online is raised instead of offline. Code 532227 logs in on the first tick. A weak password
// raises its own event each time and also restarts the count.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeepAliveTicks,
    ::testing::Values(
        TickCase { "online_every_tick", { Reply("0"), Reply(nullptr) }, {}, { { ON }, { ON } } },
        TickCase { "two_silent_failures_then_offline",
                   { Hangup(), Hangup(), Hangup(), Hangup(), Reply("0"), Hangup() },
                   {},
                   { {}, {}, { OFF }, { OFF }, { ON }, {} } },
        TickCase { "other_codes_count_as_failures",
                   { Reply("532225"), Answer { HttpAnswer("junk") }, Reply("532228") },
                   {},
                   { {}, {}, { OFF } } },
        TickCase { "auth_failed_logs_in_at_once", { Reply("532227") }, { Reply("0", "S2") }, { { ON } } },
        TickCase {
            "auth_failed_and_login_refused_is_silent", { Reply("532227") }, { Reply("532227") }, { {} } },
        TickCase { "expired_logs_in_after_two",
                   { Reply("532230"), Reply("532230"), Reply("532230") },
                   { Reply("0", "S2") },
                   { {}, {}, { ON } } },
        TickCase { "weak_password_every_tick",
                   { Reply("532379"), Reply("532379"), Reply("532379") },
                   {},
                   { { WEAK }, { WEAK }, { WEAK } } },
        TickCase { "weak_password_resets_failures",
                   { Hangup(), Hangup(), Reply("532379"), Hangup() },
                   {},
                   { {}, {}, { WEAK }, {} } }),
    [](const ::testing::TestParamInfo<TickCase> &info) { return std::string(info.param.name); });

// An answer whose connection closes before its root element ended is a failed keep-alive,
// whether or not it announced a length; three in a row report the camera offline.
TEST_F(NetbaseKeepAlive, AnswersCutBeforeTheirRootEndsFail)
{
    ScriptedCamera camera(kIp);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);
    // These 80 direct calls fail without adding to the count of failed ticks: below, the first two
    // ticks are still silent.
    for (const bool withLength : { false, true }) {
        for (size_t bytes = 1; bytes <= 40; ++bytes) {
            SCOPED_TRACE(testing::Message() << (withLength ? "with" : "without") << " length, " << bytes
                                            << " body bytes");
            camera.queue(AuthKind::KeepAlive, CutReply(bytes, withLength));
            EXPECT_NE(session.KeepAliveHttp(), 0);
        }
    }

    const std::string whole = AuthXml("0", nullptr);
    for (int tick = 0; tick < 3; ++tick)
        camera.queue(AuthKind::KeepAlive, CutReply(20, false));
    // The full body without a length, followed by the close, is a whole answer. It must bring the
    // camera back online right after the offline report.
    camera.queue(AuthKind::KeepAlive, CutReply(whole.size(), false));
    std::vector<std::vector<int>> events;
    for (int tick = 0; tick < 4; ++tick) {
        EventLog::instance().reset();
        session.KeepAliveTick();
        events.push_back(EventLog::instance().codes());
    }
    EXPECT_EQ(events, (std::vector<std::vector<int>> { {}, {}, { NSD_EVENT_OFFLINE }, { NSD_EVENT_ONLINE } }));
}

TEST_F(NetbaseKeepAlive, ThreadTicksAndLogsOutWhenStopped)
{
    ScriptedCamera camera(kIp);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);
    ASSERT_EQ(session.StartKeepAlive(), 0);
    ASSERT_TRUE(EventLog::instance().waitFor(NSD_EVENT_ONLINE, 3));
    EXPECT_EQ(session.StopKeepAlive(), 0);
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(camera.count(AuthKind::Logout), 1);
    // find() must return 0, so the last request the camera saw has to begin with the logout path.
    EXPECT_EQ(camera.requests().back().find("GET /cgi/auth.cgi?act=auth_logout&"), 0u);
    EXPECT_FALSE(session.HasAuthId());

    // Started again without an id: two silent ticks, then a new login.
    EventLog::instance().reset();
    ASSERT_EQ(session.StartKeepAlive(), 0);
    ASSERT_TRUE(EventLog::instance().waitFor(NSD_EVENT_ONLINE, 1));
    // waitFor() ignores other codes, so the first entry is checked too: no offline event may come
    // before the new login succeeds.
    EXPECT_EQ(EventLog::instance().codes()[0], NSD_EVENT_ONLINE);
    EXPECT_EQ(camera.count(AuthKind::Login), 2);
    EXPECT_EQ(session.Logout(), 0);
    // The total is two: one logout from StopKeepAlive() above and one from this Logout(), although
    // the keep-alive thread was running.
    EXPECT_EQ(camera.count(AuthKind::Logout), 2);
    EXPECT_EQ(session.UserValue(), nullptr);
}

// Between ticks the loop sleeps until its next due time: a second start and a
// stop wake it at once instead of after the ten minutes its timer has left.
TEST_F(NetbaseKeepAlive, SecondStartReArmsTheTimer)
{
    CSdkContext::Instance().SetKeepAliveIntervalForTest(600000);
    ScriptedCamera camera(kIp);
    ParamSession session;
    ASSERT_EQ(session.LoginTo(camera), 0);
    session.StartKeepAlive();
    ASSERT_TRUE(EventLog::instance().waitFor(NSD_EVENT_ONLINE, 1));
    session.StartKeepAlive(); // no second thread; the next tick comes at once
    ASSERT_TRUE(EventLog::instance().waitFor(NSD_EVENT_ONLINE, 2));
    // Stopping on another thread lets the test put a time limit on it. If the loop slept through
    // its timer, this wait would run out after five seconds.
    std::future<int> stopped = std::async(std::launch::async, [&] { return session.StopKeepAlive(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::milliseconds(kWaitMs)), std::future_status::ready);
    EXPECT_EQ(stopped.get(), 0);
    // Exactly two: one tick for each start. With ten minutes between ticks, a third would mean an
    // extra wake-up or a second loop.
    EXPECT_EQ(camera.count(AuthKind::KeepAlive), 2);
    EXPECT_EQ(camera.count(AuthKind::Logout), 1);
}

TEST_F(NetbaseKeepAlive, StopWhileACallbackRuns)
{
    ScriptedCamera camera(kIp);
    ParamSession session;
    std::atomic<bool> inCallback { false };
    std::atomic<int> portsSeen { 0 };
    EventLog::instance().reset([&](int) {
        inCallback = true;
        // Keeps the callback busy long enough for the main thread, which polls every 2 ms, to
        // enter StopKeepAlive() meanwhile. The hook then calls into the session, which would
        // deadlock if the stop held a lock that GetPort() or SetPort() needs while it waits for
        // the thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        portsSeen += session.GetPort() == camera.port(); // calls back into the object
        session.SetPort(camera.port());
    });
    ASSERT_EQ(session.LoginTo(camera), 0);
    session.StartKeepAlive();
    while (!inCallback)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(session.StopKeepAlive(), 0);
    EXPECT_FALSE(session.isRunning());
    EXPECT_GE(portsSeen, 1);
    EXPECT_EQ(camera.count(AuthKind::Logout), 1);
}

TEST_F(NetbaseKeepAlive, StopFromTheKeepAliveThreadEndsTheLoop)
{
    ScriptedCamera camera(kIp);
    ParamSession session;
    // Here the stop is called by the thread it is meant to end, so it cannot wait for that thread
    // to finish. It has to return, let the callback unwind and leave the loop to exit before
    // another tick.
    EventLog::instance().reset([&](int) { session.StopKeepAlive(); });
    ASSERT_EQ(session.LoginTo(camera), 0);
    session.StartKeepAlive();
    ASSERT_TRUE(session.wait(kWaitMs)); // the loop ended by itself and logged out
    EXPECT_EQ(camera.count(AuthKind::Logout), 1);
    EXPECT_EQ(EventLog::instance().codes(), std::vector<int>({ NSD_EVENT_ONLINE }));
}

TEST_F(NetbaseKeepAlive, DestructionLogsOut)
{
    ScriptedCamera camera(kIp);
    {
        ParamSession session;
        ASSERT_EQ(session.LoginTo(camera), 0);
        session.StartKeepAlive();
        ASSERT_TRUE(EventLog::instance().waitFor(NSD_EVENT_ONLINE, 1));
    }
    EXPECT_EQ(camera.count(AuthKind::Logout), 1);
    {
        ParamSession session;
        ASSERT_EQ(session.LoginTo(camera), 0);
    }
    // The count adds up over both blocks. The second session never started its keep-alive, so its
    // logout comes from destruction alone.
    EXPECT_EQ(camera.count(AuthKind::Logout), 2);
}

// A session whose keep-alive is running is ended by each teardown path while the camera answers
// its logout at once, late or never: the keep-alive thread is gone before the object is torn
// down, and the camera sees exactly one logout.
TEST_F(NetbaseKeepAlive, EveryTeardownSendsOneLogout)
{
    enum class Teardown { Delete, Destroy, LogoutThenDelete, StopThenDestroy };
    const struct
    {
        const char *name;
        Teardown teardown;
    } paths[] = {
        { "delete", Teardown::Delete },
        { "NETSDK_DestroyObject", Teardown::Destroy },
        { "Logout, then delete", Teardown::LogoutThenDelete },
        { "NETSDK_StopObject, then NETSDK_DestroyObject", Teardown::StopThenDestroy },
    };
    const struct
    {
        const char *name;
        Answer logout;
    } cameras[] = {
        { "answers", Reply("0") },
        { "answers late", Answer { HttpAnswer(AuthXml("0", nullptr)), 700 } },
        { "silent", Answer { std::string(), 700 } },
    };
    for (const auto &path : paths) {
        for (const auto &c : cameras) {
            SCOPED_TRACE(std::string(path.name) + ", camera " + c.name);
            ScriptedCamera camera(kIp);
            // Set as the default rather than queued, so a second logout would get the same
            // treatment and still be counted.
            camera.setDefault(AuthKind::Logout, c.logout);
            EventLog::instance().reset();
            // Two paths work through the C API with a handle, the other two own a CParamObj
            // directly. Only one of session and handle is set, and the switch below must use the
            // matching one.
            const bool byHandle = path.teardown == Teardown::Destroy || path.teardown == Teardown::StopThenDestroy;
            NETSDK::CParamObj *session = nullptr;
            NSD_HANDLE handle = nullptr;
            if (byHandle) {
                ASSERT_EQ(NETSDK_CreateObject(NSD_OBJ_PARAM, kIp, camera.port(), "admin", "123456", nullptr,
                                              &handle),
                          0);
                ASSERT_EQ(NETSDK_StartObject(handle), 0);
            } else {
                session = new NETSDK::CParamObj;
                ASSERT_EQ(session->Login(kIp, camera.port(), "admin", "123456", nullptr), 0);
                ASSERT_EQ(session->StartKeepAlive(), 0);
            }
            // Two online events show that the loop is past its first tick, so each teardown meets
            // a running thread.
            ASSERT_TRUE(EventLog::instance().waitFor(NSD_EVENT_ONLINE, 2));
            switch (path.teardown) {
            case Teardown::Delete:
                delete session;
                break;
            case Teardown::Destroy:
                EXPECT_EQ(NETSDK_DestroyObject(handle), 0);
                break;
            case Teardown::LogoutThenDelete:
                EXPECT_EQ(session->Logout(), 0);
                delete session;
                break;
            case Teardown::StopThenDestroy:
                EXPECT_EQ(NETSDK_StopObject(handle), 0);
                EXPECT_EQ(NETSDK_DestroyObject(handle), 0);
                break;
            }
            // The camera is new for each of the 12 combinations, so the count starts at zero. In
            // the two-step paths the first call already logs out, and the following delete or
            // destroy must not send another.
            EXPECT_EQ(camera.count(AuthKind::Logout), 1);
        }
    }
}
