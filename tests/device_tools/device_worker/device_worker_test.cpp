/*
 * Runs a device's background login against a fake camera SDK and checks which requests reach the
 * camera, in what order, and which result lines are posted. A typical test feeds in a search
 * record, waits for the login, then compares the fake SDK's call log and the probe's lines with
 * exact lists. The fake cameras and the log sit behind one shared FakeNetSdk instance, so tests
 * empty log and probe before the step they measure. Posted lines arrive through the Qt event loop,
 * so events are processed or waited for before the probe is read.
 */
#include "../core_support/corefixture.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

const QString kIp = QStringLiteral("127.0.0.2");
const QString kMac = QStringLiteral("00:1A:2B:3C:4D:02");

class DeviceWorkerTest : public CoreFixture
{
protected:
    DeviceWorkerTest()
        : CoreFixture(1)
    {
    }

    // The camera's log without the IP prefix, only the lines of kIp.
    static QStringList CameraLog()
    {
        QStringList ops;
        for (const QString &line : FakeNetSdk::Instance().Log()) {
            if (line.startsWith(kIp + ' '))
                ops << line.mid(kIp.size() + 1);
        }
        return ops;
    }

    // Goes through the same entry point as a real search answer and then looks the object up by
    // its formatted MAC. A port of 0 means no override, so the port in the record is used.
    DevicePtr Found(const DeviceSearchRecord &record, int port = 0)
    {
        DeviceToolsApp::OnSearchReply(&record, port);
        return DeviceToolsApp::GetDeviceObject(DeviceToolsApp::FormatMac(record.mac));
    }
};

QStringList ReadsAfterMove()
{
    // The requests that follow the first capability read and, where it happens, the port move.
    // "get 178" occurs here again because the capabilities are read twice in one login. "start"
    // comes last: it is reached only when the reads before it were accepted.
    return { "get 0",        "get 174",      "get 76",       "get 25",       "ability 300 s0",
             "ability 1 s1", "ability 1 s2", "ability 5 s0", "ability 5 s1", "get 178",
             "get 182",      "get 183",      "get 188",      "start" };
}

TEST_F(DeviceWorkerTest, LoginReadsTheStoredRecordsInOrderAndMovesToTheSecondPortWhereDue)
{
    // One firmware and port situation. cameraPort is where the fake camera listens, override is
    // the port handed in with the search reply, and head is what the log must hold before the
    // common reads.
    struct Case
    {
        const char *name;
        const char *version;
        int webtype;
        uint16_t cameraPort;
        int override;
        int capFailure;
        QStringList head;
    };
    // Just the first row expects "setport 65500". Each later row changes one condition that
    // prevents the move: a port override, web type 2, or firmware no newer than V1.0.3.26. The
    // last row also makes both capability reads fail, and the login must still complete.
    const Case cases[] = {
        { "new firmware moves",
          "V1.0.3.30-build:20250101000000",
          0,
          80,
          0,
          0,
          { "create 1 80", "get 178", "setport 65500" } },
        { "port override stays",
          "V1.0.3.30-build:20250101000000",
          0,
          8080,
          8080,
          0,
          { "create 1 8080", "get 178" } },
        { "web type 2 stays", "V1.0.3.30-build:20250101000000", 2, 80, 0, 0, { "create 1 80", "get 178" } },
        { "up to V1.0.3.26 stays",
          "V1.0.3.26-build:20250513154401",
          0,
          80,
          0,
          0,
          { "create 1 80", "get 178" } },
        { "old firmware tolerates no capabilities",
          "V1.0.3.3-build:20240607154401",
          0,
          80,
          0,
          NSD_CODE_URL_PATH_ERROR,
          { "create 1 80", "get 178" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceToolsApp::RemoveAllDevice();
        // Removed devices end asynchronously. Without this wait a worker from the previous row
        // could still write into the log that this row compares.
        ASSERT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        // Emptied after the wait, so the closing calls of the previous row's device are dropped
        // too.
        FakeNetSdk::Instance().Take();
        FakeNetSdk::Instance().Update(kIp, [&](FakeCamera &cam) {
            cam.webtype = c.webtype;
            cam.port = c.cameraPort;
            // The fake camera outlives the row, so a failure set for one row would otherwise carry
            // over into the next.
            cam.failures.clear();
            if (c.capFailure)
                cam.failures[NSD_PARAM_SYS_CAP_ALL] = c.capFailure;
        });
        // The record says port 80 in every row. In the override row the log must nevertheless show
        // "create 1 8080", so the override wins over the record.
        const DevicePtr device = Found(MakeRecord(2, "127.0.0.2", 80, c.version), c.override);
        ASSERT_TRUE(device);
        ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); })) << CameraLog().join(", ").toStdString();
        // The whole list is compared, so an extra, missing or reordered request fails the row, not
        // just a wrong one.
        EXPECT_EQ(CameraLog(), c.head + ReadsAfterMove());
        EXPECT_FALSE(device->IsWeakPassword());
        EXPECT_EQ(device->GetRtspPort(), 554);
        EXPECT_EQ(device->GetSysInfo().streamnum, 3);
        EXPECT_EQ(device->GetNetConfig().update, 8006);
        EXPECT_EQ(device->GetAiRuleNum().max_ai_pv_rule, 4);
        EXPECT_TRUE(device->SupportsFaceEx());
    }
}

TEST_F(DeviceWorkerTest, AFailedStepClosesTheSessionAndTheWorkerTriesAgain)
{
    // One login step that fails. lastRead is the request that gets the error, and so the last one
    // expected before the session is closed.
    struct Case
    {
        const char *name;
        int kind; // 0 with ability true: the ability requests fail
        bool ability;
        int code;
        QString lastRead;
    };
    // The rows follow the order of the login reads. The codes differ on purpose between steps: "no
    // such option" ends the login at the rule counts, although the next test shows that the face
    // and perimeter probes tolerate it.
    const Case cases[] = {
        { "capabilities on newer firmware", NSD_PARAM_SYS_CAP_ALL, false, NSD_CODE_URL_PATH_ERROR,
          "get 178" },
        { "system information", NSD_PARAM_SYSINFO, false, NSD_CODE_PARAM_ERROR, "get 0" },
        { "modules", NSD_PARAM_SYSMODULE, false, NETSDK_ERR_CONNECT, "get 174" },
        { "rtsp", NSD_PARAM_RTSP, false, NSD_CODE_GET_PARAM_ERROR, "get 76" },
        { "ports", NSD_PARAM_NET, false, NETSDK_ERR_FAILED, "get 25" },
        { "abilities", 0, true, NETSDK_ERR_CONNECT, "ability 300 s0" },
        { "face extension", NSD_PARAM_FACEEX, false, NETSDK_ERR_CONNECT, "get 182" },
        { "perimeter defaults", NSD_PARAM_PERIMETER_DEF, false, NSD_CODE_AUTH_EXPIRED, "get 183" },
        { "rule counts", NSD_PARAM_AI_RULE_NUM, false, NSD_CODE_NO_SUCH_OPTION, "get 188" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceToolsApp::RemoveAllDevice();
        ASSERT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        FakeNetSdk::Instance().Update(kIp, [&](FakeCamera &cam) {
            cam.failures.clear();
            // Ability requests have their own failure field, so it is reset to 0 in the other
            // rows; otherwise the ability error would stay active and end later logins too early.
            cam.abilityFailure = c.ability ? c.code : 0;
            if (!c.ability)
                cam.failures[c.kind] = c.code;
        });
        FakeNetSdk::Instance().Take();
        // Delivers what the removed device still had queued, so that the Take() below discards it
        // and it cannot be mistaken for output of this row.
        QCoreApplication::processEvents();
        probe.Take();
        const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
        ASSERT_TRUE(WaitFor([] { return CameraLog().contains("destroy 1"); }));
        const QStringList log = CameraLog();
        // The close must directly follow the failed request. For "get 178" the log runs "create 1
        // 80", "get 178", "destroy 1", which gives positions 1 and 2. If the request were missing,
        // indexOf would return -1 and the close would be expected at position 0.
        EXPECT_EQ(log.indexOf("destroy 1"), log.indexOf(c.lastRead) + 1) << log.join(", ").toStdString();
        EXPECT_FALSE(log.contains("start"));
        EXPECT_FALSE(device->IsLogin());
        // With the session closed, a read is refused with -1 instead of reaching the camera.
        EXPECT_EQ(device->GetParam(NSD_PARAM_VIDEO, nullptr, 0, 0), -1);
    }

    // the last case's camera heals: the next attempt, a second later, logs in
    FakeNetSdk::Instance().Update(kIp, [](FakeCamera &cam) { cam.failures.clear(); });
    // The loop does not remove the last row's device, so this is the same object whose worker is
    // still retrying.
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(kMac);
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    // The log has not been emptied since before the last row's first attempt, so the two creates
    // are the failed attempt and the successful one.
    EXPECT_EQ(CameraLog().count("create 1 80"), 2);
    // A first failure is tried once more before "Login failed!" shows: the row never said it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.Matching("FactoryResult " + kMac + " 7 0").isEmpty());
}

TEST_F(DeviceWorkerTest, FaceAndPerimeterProbesAnsweredNoSuchOptionAreUnsupported)
{
    // This answer to either of the two probes means the feature is absent, and the login goes on.
    // Other errors at the same steps, such as NETSDK_ERR_CONNECT for the face probe, close the
    // session in the test above.
    FakeNetSdk::Instance().Update(kIp, [](FakeCamera &cam) {
        cam.failures[NSD_PARAM_FACEEX] = NSD_CODE_NO_SUCH_OPTION;
        cam.failures[NSD_PARAM_PERIMETER_DEF] = NSD_CODE_NO_SUCH_OPTION;
    });
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    EXPECT_FALSE(device->SupportsFaceEx());
    EXPECT_FALSE(device->SupportsAiDefaults());
}

TEST_F(DeviceWorkerTest, WeakPasswordSessionOnlyTakesSavesAndChecks)
{
    // The camera answers the login with the weak password code. The session is kept open, but the
    // device counts as weak rather than logged in, so IsLogin() stays false.
    FakeNetSdk::Instance().Update(kIp, [](FakeCamera &cam) { cam.loginResult = NSD_CODE_WEAK_PASSWORD; });
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    ASSERT_TRUE(WaitFor([&] { return device->IsWeakPassword(); }));
    // The weak flag may be visible before the worker has logged "start", so the exact comparison
    // below needs this second wait.
    ASSERT_TRUE(WaitFor([] { return CameraLog().contains("start"); }));
    EXPECT_FALSE(device->IsLogin());
    EXPECT_EQ(CameraLog(), (QStringList { "create 1 80", "start" })) << "no records read";

    FakeNetSdk::Instance().Take();
    uint8_t record[64] = {};
    int describe = 0;
    EXPECT_EQ(device->GetParam(NSD_PARAM_VIDEO, record, 0, 0), -1);
    EXPECT_EQ(device->DeviceCommand(701, nullptr, nullptr, 0, 0, 0), -1);
    // SetParam and CheckParam are let through on a weak session, while GetParam, DeviceCommand and
    // SetParamLoggedIn return -1. The last one differs from SetParam in that it insists on a full
    // login.
    EXPECT_EQ(device->SetParam(NSD_PARAM_USER, record, 0, 0), 0);
    EXPECT_EQ(device->CheckParam(NSD_PARAM_TIME, record, 0, 0, &describe), 0);
    EXPECT_EQ(device->SetParamLoggedIn(NSD_PARAM_USER, record, 0, 0), -1);
    // Just the two accepted calls appear, which shows that the refused ones were stopped before
    // reaching the camera.
    EXPECT_EQ(
        CameraLog(),
        (QStringList { QString("set %1").arg(NSD_PARAM_USER), QString("check %1").arg(NSD_PARAM_TIME) }));
    ASSERT_TRUE(WaitFor([&] { return !probe.Matching("FactoryResult " + kMac + " 5").isEmpty(); }));
    // Comparing with a one-element list also rejects a second copy of the line.
    EXPECT_EQ(probe.Matching("FactoryResult " + kMac + " 5"),
              QStringList { "FactoryResult " + kMac + " 5 0" });
}

TEST_F(DeviceWorkerTest, NewAddressClosesTheOldSessionAndLogsInThere)
{
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    // A second fake camera at the new address. The one at the old address stays in place, so
    // leaving it is the device's own doing and not the result of a lost connection.
    FakeCamera moved;
    moved.ip = "127.0.0.3";
    FakeNetSdk::Instance().SetCamera(moved);
    FakeNetSdk::Instance().Take();
    probe.Take();

    // Same number 2, hence the same MAC, but another address: this is what makes the reply a move
    // of a known device rather than a new one.
    const DeviceSearchRecord again = MakeRecord(2, "127.0.0.3");
    DeviceToolsApp::OnSearchReply(&again, 0);
    EXPECT_EQ(DeviceToolsApp::GetDeviceObject(kMac), device) << "the MAC keeps its object";
    // IsLogin() can still be true from the old session right after the reply. Waiting for "start"
    // at the new address first keeps the next wait from passing on that stale state.
    ASSERT_TRUE(WaitFor([] { return FakeNetSdk::Instance().Log().contains("127.0.0.3 start"); }));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    const QStringList log = FakeNetSdk::Instance().Log();
    // The old session must be closed before the new one is opened, so a device does not hold two
    // parameter sessions during a move.
    EXPECT_EQ(log.first(), "127.0.0.2 destroy 1");
    EXPECT_EQ(log.at(1), "127.0.0.3 create 1 80");
    DeviceSearchRecord stored;
    device->GetSearchInfo(&stored);
    EXPECT_STREQ(stored.ip, "127.0.0.3");
    // The row keeps its status until the login at the new address has a result.
    ASSERT_TRUE(WaitFor([&] { return !probe.Lines().isEmpty(); }));
    EXPECT_EQ(probe.Lines().first(), "SearchResult " + kMac);
    EXPECT_TRUE(probe.Matching("FactoryResult " + kMac + " 7 0").isEmpty());

    // the same address again starts nothing
    FakeNetSdk::Instance().Take();
    DeviceToolsApp::OnSearchReply(&again, 0);
    // A check that nothing happens needs some time in which it could happen: the worker gets 50 ms
    // to log a request before the log is read.
    QThread::msleep(50);
    EXPECT_TRUE(FakeNetSdk::Instance().Log().isEmpty());
}

TEST_F(DeviceWorkerTest, NewAddressArrivingDuringALoginIsNotLost)
{
    FakeCamera moved;
    moved.ip = "127.0.0.3";
    FakeNetSdk::Instance().SetCamera(moved);
    // Slows each request so that the login lasts long enough for the second search reply to land
    // in the middle of it.
    FakeNetSdk::Instance().Update(kIp, [](FakeCamera &cam) { cam.requestDelayMs = 15; });
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    // At "get 25" the abilities, the feature probes and "start" are still to come, so the new
    // address arrives while the worker is busy at the old one.
    ASSERT_TRUE(WaitFor([] { return CameraLog().contains("get 25"); }));
    const DeviceSearchRecord again = MakeRecord(2, "127.0.0.3");
    DeviceToolsApp::OnSearchReply(&again, 0);

    ASSERT_TRUE(WaitFor([] { return FakeNetSdk::Instance().Log().contains("127.0.0.3 start"); }));
    EXPECT_TRUE(device->IsLogin());
    // One live parameter handle means that the session at the new address replaced the interrupted
    // one instead of being added to it.
    EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(NSD_OBJ_PARAM), 1);
    EXPECT_TRUE(CameraLog().contains("destroy 1")) << "the session at the old address is closed";
}

TEST_F(DeviceWorkerTest, KeepAliveReportsFollowTheStateTable)
{
    // One keep-alive report and its effects: the lines it must post, in order, and whether the
    // device counts as logged in afterwards.
    struct Case
    {
        const char *name;
        bool upgrading;
        int before; // -1: no report before, else the state reported first
        int state;
        QStringList posted;
        bool loginAfter;
    };
    const QString n = "NetResult " + kMac + " 1 ";
    const QString f = "FactoryResult " + kMac + " 7 ";
    // State 1 is online, 2 insecure, and 0 or an unknown value offline. The net line is posted on
    // a change and left out while upgrading. The login flag follows each report even when nothing
    // is posted: "insecure after online" and "offline while upgrading" both clear it silently.
    const Case cases[] = {
        { "online", false, -1, 1, { n + "1", f + "1" }, true },
        { "online while upgrading", true, -1, 1, { f + "1" }, true },
        { "online again", false, 1, 1, {}, true },
        { "insecure", false, -1, 2, { n + "1", f + "2" }, false },
        { "insecure while upgrading", true, -1, 2, { f + "2" }, false },
        { "insecure after online", false, 1, 2, {}, false },
        { "offline after online", false, 1, 0, { n + "0", f + "0" }, false },
        { "offline never reported", false, -1, 0, {}, false },
        { "offline while upgrading", true, 1, 0, {}, false },
        { "unknown state counts as offline", false, 1, 7, { n + "0", f + "0" }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A bare object that is never started. It has no session, so the null handle passed to
        // OnNetEvent matches it, and no worker can add lines of its own.
        DevicePtr device(new DeviceObject());
        const DeviceSearchRecord record = MakeRecord(2, "127.0.0.2", 80);
        device->UpdateSearchInfo(&record, 0);
        // Reported before the upgrade flag is set, so "offline while upgrading" starts from a
        // device that was already shown online.
        if (c.before >= 0)
            device->OnNetEvent(nullptr, 80, c.before);
        device->SetUpgrading(c.upgrading);
        QCoreApplication::processEvents();
        // Throws away the lines of the preparing report, leaving just those of the report under
        // test.
        probe.Take();
        device->OnNetEvent(nullptr, 80, c.state);
        QCoreApplication::processEvents();
        EXPECT_EQ(probe.Take(), c.posted);
        EXPECT_EQ(device->IsLogin(), c.loginAfter);
    }

    // reports for another session and port, of a closed device, or with reports off are ignored
    DevicePtr device(new DeviceObject());
    const DeviceSearchRecord record = MakeRecord(2, "127.0.0.2", 80);
    device->UpdateSearchInfo(&record, 0);
    int other = 0;
    // Handle and port both differ from the device's, so this online report must leave no trace.
    device->OnNetEvent(&other, 81, 1);
    // Switching reports off posts the single offline line by itself. The matching online report
    // after it adds nothing, so exactly one line is expected.
    device->SetNotify(false);
    device->OnNetEvent(nullptr, 80, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.Take(), QStringList { n + "0" }) << "switching reports off shows the device offline";
    // Reports are switched on again first, so that the silence which follows is due to Close() and
    // not to the flag.
    device->SetNotify(true);
    device->Close();
    device->OnNetEvent(nullptr, 80, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.Take().isEmpty());
}

TEST_F(DeviceWorkerTest, KeepAliveEventsReachTheDeviceThroughTheCallback)
{
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    probe.Take();
    EXPECT_EQ(FakeNetSdk::Instance().RaiseKeepAlive(kIp, NSD_EVENT_OFFLINE), 1);
    // Checked without waiting: the callback updates the device before RaiseKeepAlive returns.
    EXPECT_FALSE(device->IsLogin());
    EXPECT_EQ(FakeNetSdk::Instance().RaiseKeepAlive(kIp, NSD_EVENT_ONLINE), 1);
    EXPECT_EQ(FakeNetSdk::Instance().RaiseKeepAlive(kIp, NSD_EVENT_ONLINE_EX), 1);
    EXPECT_TRUE(device->IsLogin());
    EXPECT_EQ(FakeNetSdk::Instance().RaiseKeepAlive(kIp, NSD_EVENT_WEAK_PASSWORD), 1);
    EXPECT_FALSE(device->IsLogin());
    ASSERT_TRUE(WaitFor([&] { return probe.Lines().size() >= 2; }));
    // Four events lead to two lines. The offline event posts nothing because no online report came
    // before it, the first online event posts both lines, ONLINE_EX repeats a known state, and the
    // weak password event after online just clears the login flag.
    EXPECT_EQ(probe.Take(), (QStringList { "NetResult " + kMac + " 1 1", "FactoryResult " + kMac + " 7 1" }));
}

TEST_F(DeviceWorkerTest, SecondInterfaceAnswerNeverReplacesTheWiredOne)
{
    DevicePtr device(new DeviceObject());
    const DeviceSearchRecord wired = MakeRecord(2, "127.0.0.2", 80, "V1.0.3.30-build:20250101000000", 0);
    // Same MAC as the wired record, but with another address, port and interface number.
    const DeviceSearchRecord wireless = MakeRecord(2, "127.0.0.9", 81, "V1.0.3.30-build:20250101000000", 1);
    EXPECT_EQ(device->UpdateSearchInfo(nullptr, 0), -1);
    EXPECT_EQ(device->OnSearchInfo(nullptr, 0), -1);
    device->UpdateSearchInfo(&wired, 0);
    EXPECT_FALSE(device->IsSeenOnBothNics());
    // The answer is accepted with 0 and noted as a sighting on the second interface, while the
    // stored record keeps the wired address.
    EXPECT_EQ(device->OnSearchInfo(&wireless, 0), 0);
    EXPECT_TRUE(device->IsSeenOnBothNics());
    DeviceSearchRecord stored;
    device->GetSearchInfo(&stored);
    EXPECT_STREQ(stored.ip, "127.0.0.2");
    EXPECT_FALSE(device->isRunning()) << "an ignored answer starts no login";

    DeviceTabState state;
    // Zeroing the whole structure first, padding included, gives the later memcmp defined bytes to
    // compare. Values at index 0 and 12 show that more than the start of the array is carried
    // over.
    std::memset(&state, 0, sizeof state);
    state.bytes[0] = 3;
    state.bytes[12] = 2;
    EXPECT_EQ(device->SetTabState(nullptr), -1);
    EXPECT_EQ(device->SetTabState(&state), 0);
    DeviceTabState back;
    EXPECT_EQ(device->GetTabState(&back), 0);
    EXPECT_EQ(std::memcmp(&back, &state, sizeof state), 0);
}

TEST_F(DeviceWorkerTest, TalkFramesAndBroadcastSessions)
{
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2", 80, "V1.0.4.4-build:20250101000000"));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    const uint8_t pcm[10] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };

    // Without a talk session the frame is dropped but the call still returns 0, so a caller cannot
    // tell from the result whether audio was sent.
    EXPECT_EQ(device->SendTalkFrame(pcm, 10), 0);
    EXPECT_TRUE(FakeNetSdk::Instance().TalkFrames().isEmpty()) << "no session, nothing sent";
    EXPECT_EQ(device->StartTalk(), 0);
    // Starting twice succeeds both times but must leave a single talk handle. Stopping twice below
    // is harmless in the same way.
    EXPECT_EQ(device->StartTalk(), 0);
    EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(NSD_OBJ_TALK), 1);
    EXPECT_EQ(device->SendTalkFrame(pcm, 10), 0);
    ASSERT_EQ(FakeNetSdk::Instance().TalkFrames().size(), 1);
    const QByteArray frame = FakeNetSdk::Instance().TalkFrames().first();
    // 28 bytes of header plus 10 bytes of audio. The header fields are little-endian; the one at
    // offset 24 holds the audio length, here 10, and the audio starts at offset 28.
    ASSERT_EQ(frame.size(), 38);
    const auto *bytes = reinterpret_cast<const uchar *>(frame.constData());
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes), 29800u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 16), 0x10000005u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 20), 8000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), 10u);
    EXPECT_EQ(frame.mid(28), QByteArray(reinterpret_cast<const char *>(pcm), 10));
    // The talk session is still open here, so the error comes from the missing buffer and not from
    // a missing session.
    EXPECT_EQ(device->SendTalkFrame(nullptr, 4), NETSDK_ERR_FAILED);
    EXPECT_EQ(device->StopTalk(), 0);
    EXPECT_EQ(device->StopTalk(), 0);

    // every command opens a session that ends once the command is sent
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(device->BroadcastCommand("<root/>", 26, "00:1A:2B:3C:4D:02", 2), 0);
    EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(NSD_OBJ_BROADCAST), 0);
    EXPECT_EQ(CameraLog().count("create 5 80"), 2);
    EXPECT_TRUE(CameraLog().contains("bcast 26 00:1A:2B:3C:4D:02 enc1")) << "encrypted above V1.0.4.3";

    // Each of the two commands posts a 0 line and a 1 line, which makes four. Talk posts just one
    // pair in spite of the doubled start and stop calls.
    ASSERT_TRUE(WaitFor([&] { return probe.Matching("FactoryResult " + kMac + " 3").size() == 4; }));
    EXPECT_EQ(probe.Matching("FactoryResult " + kMac + " 4"),
              (QStringList { "FactoryResult " + kMac + " 4 0", "FactoryResult " + kMac + " 4 1" }));
    EXPECT_EQ(probe.Matching("FactoryResult " + kMac + " 3").mid(0, 2),
              (QStringList { "FactoryResult " + kMac + " 3 0", "FactoryResult " + kMac + " 3 1" }));
}

TEST_F(DeviceWorkerTest, StopClosesTalkAndBroadcastSessionsBeforeTheParameterSession)
{
    // Without the report that the command was sent, the broadcast session stays open, so Stop()
    // has one to close.
    FakeNetSdk::Instance().Update(kIp, [](FakeCamera &cam) { cam.broadcastReportsSent = false; });
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    device->StartTalk();
    device->BroadcastCommand("<root/>", 27, "00:1A:2B:3C:4D:02", 2);
    // One parameter, one talk and one broadcast session.
    EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(), 3);
    FakeNetSdk::Instance().Take();
    QCoreApplication::processEvents();
    probe.Take();

    device->SetNotify(false);
    device->Stop();
    // Read straight after Stop(), which therefore has to finish the closing itself. Object 3 is
    // talk, 5 is broadcast and 1 is the parameter session, which goes last.
    EXPECT_EQ(CameraLog(), (QStringList { "destroy 3", "destroy 5", "destroy 1" }));
    EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(), 0);
    EXPECT_FALSE(device->IsLogin());
    EXPECT_EQ(device->GetParam(NSD_PARAM_VIDEO, nullptr, 0, 0), -1);
    QCoreApplication::processEvents();
    // The filter is limited to FactoryResult because switching reports off may itself post an
    // offline NetResult line.
    EXPECT_TRUE(probe.Matching("FactoryResult").isEmpty()) << "a device whose reports are off posts nothing";
}

TEST_F(DeviceWorkerTest, AbilityReloadsCheckTheChannel)
{
    const DevicePtr device = Found(MakeRecord(2, "127.0.0.2"));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    FakeNetSdk::Instance().Take();
    EXPECT_EQ(device->ReloadVideoAbility(-1), -1);
    EXPECT_EQ(device->ReloadVideoAbility(1), -1); // one channel
    EXPECT_EQ(device->ReloadImageAbility(1), -1);
    // A valid channel succeeds without any request to the camera, unlike the video reload below,
    // which asks again for streams 1 and 2.
    EXPECT_EQ(device->ReloadImageAbility(0), 0);
    EXPECT_TRUE(CameraLog().isEmpty());
    EXPECT_EQ(device->ReloadVideoAbility(0), 0);
    EXPECT_EQ(CameraLog(), (QStringList { "ability 1 s1", "ability 1 s2" }));
    // Starts at -1 so that the 0 checked below must have been written by GetStreamInfo.
    int n = -1;
    uint8_t venc[DeviceAbilityTable::kVencMax * 14];
    EXPECT_EQ(device->GetStreamInfo(2, false, 0, 1, venc, &n), 0);
    EXPECT_EQ(n, 0);
}

} // namespace
