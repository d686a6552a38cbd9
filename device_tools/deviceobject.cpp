/*
 * Holds the connection to one camera: the record it was found with, the login that reads its
 * settings and abilities, and the sessions for requests, talk and broadcast commands. StartLogin()
 * wakes a worker thread, which repeats Login() until it succeeds or session keeping is switched
 * off; the thread then ends, while a kept session stays open. Requests hold m_sessionLock shared;
 * storing and destroying the session take it exclusively. m_recordLock guards the search record,
 * login records and account and is released before each NETSDK call. Events come in through the
 * On... methods and go on to DeviceToolsApp as reports.
 */
#include "device_tools/deviceobject.h"

#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/rtspreadback.h"

#include "core_base/fwversion.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/paramability.h"
#include "device_protocol/paramkindtable.h"

#include <QtEndian>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Buffer sizes for the two support probes in Login(), whose answers are thrown away.
constexpr int kFaceExScratch = 1528;
constexpr int kPerimeterDefScratch = 832;
constexpr uint32_t kTalkTag = 29800;
constexpr uint32_t kTalkAudioFormat = 0x10000005;
constexpr uint32_t kTalkSampleRate = 8000;
constexpr int kTalkHeader = 28;

std::atomic<int> s_live { 0 };

// Stops at the first NUL or at the field's width, so a field filled to its last byte without a
// terminator is not read beyond its end.
template<size_t N> std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

QString VersionOf(const DeviceSearchRecord &record)
{
    return QString::fromLatin1(FieldText(record.softwareVer).c_str());
}

// The table's requests as ability records handed to send.
DeviceAbilityTable::Fetch AbilityFetch(std::function<int(const NSD_ABILITY_REQUEST *, void *, int)> send)
{
    // send is captured by value, so the returned function stays usable after AbilityFetch() has
    // returned.
    return [send](const uint16_t *ids, int count, int channel, int stream, void *out, int size) {
        NSD_ABILITY_REQUEST request;
        std::memset(&request, 0, sizeof request);
        // Stops at 32 ids; the longest list requested by the table has 18. Unused entries stay 0
        // from the memset.
        for (int i = 0; i < count && i < 32; ++i)
            request.id[i] = ids[i];
        request.channel = uint8_t(channel);
        request.stream = uint8_t(stream);
        return send(&request, out, size);
    };
}

// Login attempts failed in a row; each device's worker runs on a thread of its own.
thread_local int t_failedLogins = 0;

} // namespace

// The records one login reads, stored together once it succeeds.
struct DeviceObject::LoginRecords
{
    NSD_SYS_INFO_S sysInfo;
    NSD_SYS_MODULE_S sysModule;
    NSD_RTSP_CFG_S rtsp;
    NSD_NET_CFG_S net;
    SysCapability capability;
    NSD_AI_RULE_NUM_S aiRuleNum;
};

// The records are zeroed because the getters can be called before a login has filled them; they
// then return zeros.
DeviceObject::DeviceObject()
{
    std::memset(&m_search, 0, sizeof m_search);
    std::memset(&m_sysInfo, 0, sizeof m_sysInfo);
    std::memset(&m_sysModule, 0, sizeof m_sysModule);
    std::memset(&m_rtsp, 0, sizeof m_rtsp);
    std::memset(&m_net, 0, sizeof m_net);
    std::memset(&m_capability, 0, sizeof m_capability);
    std::memset(&m_aiRuleNum, 0, sizeof m_aiRuleNum);
    std::memset(&m_tabState, 0, sizeof m_tabState);
    ++s_live;
}

// The worker uses this object's members, so Stop() has to join it before they are destroyed.
DeviceObject::~DeviceObject()
{
    Stop();
    --s_live;
}

int DeviceObject::LiveCount()
{
    return s_live;
}

// ---- Lifecycle ----

void DeviceObject::StartLogin()
{
    {
        // The request is noted under the lock that run() holds when it decides to end. Either the
        // worker still sees it and goes on, or it has already cleared m_workerActive and
        // StartWorker() launches a new one; no request falls between the two.
        std::lock_guard<std::mutex> lock(m_workerLock);
        m_loginPending = true;
        m_keepSession = true;
        ++m_loginRequests;
        m_loginTimer.start(0);
    }
    // Called outside the block above because StartWorker() locks m_workerLock itself, and that
    // mutex is not recursive.
    StartWorker();
}

void DeviceObject::StartWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_workerLock);
        if (m_workerActive)
            return;
        // Set before start(), so a second caller arriving now returns above instead of starting
        // the thread twice.
        m_workerActive = true;
    }
    JoinWorker(); // a worker that has decided to end may still be closing
    start();
}

void DeviceObject::JoinWorker()
{
    wait();
    // The worker's last step takes this lock: what it did is complete and visible here.
    std::lock_guard<std::mutex> lock(m_workerLock);
}

// Switching off with a session open starts a worker that has no login to do: run() leaves its loop
// at once and closes the session on that thread. A worker already active sees the flag itself and
// does the same when it ends.
bool DeviceObject::SetKeepSession(bool keep)
{
    m_keepSession = keep;
    if (!keep && !m_closed && m_session.load())
        StartWorker();
    return true;
}

// The order matters. Keep-session goes off first, so that a retry pause or a login in progress
// gives up early and the join is short. Talk and broadcast sessions follow, and the main session
// is closed here if the worker has not done so.
void DeviceObject::Stop()
{
    m_keepSession = false;
    m_upgradeThread.Stop();
    JoinWorker();
    StopTalk();
    CloseBroadcastSession();
    if (!m_closed)
        Close();
}

void DeviceObject::Close()
{
    // Reports raised while the session ends are dropped.
    m_closed = true;
    DestroySession();
}

void DeviceObject::CloseIfOpen()
{
    if (!m_closed)
        Close();
}

void DeviceObject::DestroySession()
{
    // The exclusive lock waits until running requests have returned and holds new ones back, so no
    // request uses a handle being destroyed. The exchange leaves null behind, so a second call
    // finds nothing to destroy. OnNetEvent() reads m_session without this lock and is not held up
    // by it.
    std::unique_lock<std::shared_mutex> lock(m_sessionLock);
    NSD_HANDLE session = m_session.exchange(nullptr);
    m_login = false;
    m_weak = false;
    if (session)
        NETSDK_DestroyObject(session);
}

void DeviceObject::SetAccount(const QString &user, const QString &password)
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    m_user = user;
    m_password = password;
}

void DeviceObject::SetNotify(bool on)
{
    m_notify = on;
    // Posted directly, because Post() drops reports once m_notify is off: the device is shown as
    // disconnected one last time.
    if (!on)
        DeviceToolsApp::PostNetResult(GetMac(), 1, 0);
}

// Returns false when the record is dropped, and *ipChanged is then left as it was. A record from
// nic 1 is stored as long as nic 0 has not answered; the first nic 0 record replaces it, and later
// ones from nic 1 are ignored.
bool DeviceObject::TakeRecord(const DeviceSearchRecord *record, int port, bool *ipChanged)
{
    if (record->nic == 0)
        m_seenNic0 = true;
    else if (record->nic == 1)
        m_seenNic1 = true;
    if (record->nic == 1 && m_seenNic0)
        return false; // the wired interface's answer wins
    std::lock_guard<std::mutex> lock(m_recordLock);
    *ipChanged = FieldText(m_search.ip) != FieldText(record->ip);
    std::memcpy(&m_search, record, sizeof m_search);
    // A port of 0 keeps an override set earlier.
    if (port != 0)
        m_portOverride = port;
    return true;
}

// Stores the record without starting a login, even when the address changed. A dropped record also
// gives 0; -1 means there was no record.
int DeviceObject::UpdateSearchInfo(const DeviceSearchRecord *record, int port)
{
    if (!record)
        return -1;
    bool ipChanged = false;
    TakeRecord(record, port, &ipChanged);
    return 0;
}

int DeviceObject::OnSearchInfo(const DeviceSearchRecord *record, int port)
{
    if (!record)
        return -1;
    bool ipChanged = false;
    // A new object holds an empty address, so its first record with an address counts as a change
    // and starts the first login.
    if (TakeRecord(record, port, &ipChanged) && ipChanged) {
        // Lets the next connection event be reported again, as for a new device.
        m_reported = false;
        StartLogin(); // the next attempt closes the old session
    }
    return 0;
}

// ---- Worker ----

void DeviceObject::run()
{
    const RunEnd end(this);
    for (;;) {
        {
            // Checking for a request and giving up m_workerActive form one step under this lock;
            // StartLogin() depends on it.
            std::lock_guard<std::mutex> lock(m_workerLock);
            if (!m_loginPending) {
                m_workerActive = false;
                break;
            }
        }
        CheckLogin();
        if (m_loginPending)
            SleepWhileKeeping(kLoginRetryMs);
    }
    // With keep-session still on, the session outlives the thread, which is needed just for login
    // attempts.
    if (!m_keepSession && !m_closed)
        Close();
    // Held until run() returns. Declared after end, it is released before end is destroyed.
    std::lock_guard<std::mutex> lock(m_workerLock);
}

// Sleeps in steps of 20 ms, so switching keep-session off is noticed within about one step. The
// time is rounded up: 50 ms take three steps, 60 ms. Returns false when session keeping is off.
bool DeviceObject::SleepWhileKeeping(int ms)
{
    constexpr int kStep = 20;
    for (int slept = 0; slept < ms && m_keepSession; slept += kStep)
        QThread::msleep(kStep);
    return m_keepSession;
}

void DeviceObject::CheckLogin()
{
    if (!m_loginTimer.isTimeout())
        return;
    int request = 0;
    {
        std::lock_guard<std::mutex> lock(m_workerLock);
        // Remembered before the attempt and compared after it. If this reads 3 and StartLogin()
        // raises the counter to 4 during Login(), the request stays pending and the next round
        // logs in again with the new record.
        request = m_loginRequests;
    }
    if (!m_closed)
        Close(); // every attempt starts from a fresh session
    // With keep-session off the attempt is skipped but the request still counts as done below, so
    // run() can leave its loop.
    if (m_keepSession) {
        // The row keeps its status until an attempt has a result; a first failure (a camera still
        // taking a new address) is tried once more before "Login failed!" shows.
        if (Login() != 0) {
            // The counter is thread-local, so a new worker thread starts at 0. Three failures in a
            // row post the report at the second and the third.
            if (++t_failedLogins >= 2)
                Post(7, 0);
            return;
        }
        t_failedLogins = 0;
    }
    // A login asked for meanwhile (a new address) keeps the worker going.
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (request == m_loginRequests) {
        m_loginTimer.stop();
        m_loginPending = false;
    }
}

// Returns 0 for a full login and also for a weak-password session. Other values are the SDK's code
// or -1 to -9 for the step that failed, and CheckLogin() tries again on any of them.
int DeviceObject::Login()
{
    if (m_session.load())
        return 0;
    // Connection events count again from here; OnNetEvent() drops them while m_closed is set.
    m_closed = false;
    m_weak = false;

    std::string ip;
    QString version;
    QByteArray user;
    QByteArray password;
    int override = 0;
    uint16_t port = 0;
    {
        // Everything the connection needs is copied out, so the lock is free during the slow
        // network calls. The byte arrays must live until NETSDK_CreateObject() returns, since it
        // gets pointers into them.
        std::lock_guard<std::mutex> lock(m_recordLock);
        ip = FieldText(m_search.ip);
        version = VersionOf(m_search);
        override = m_portOverride;
        // An override takes precedence over the port the camera announced: with override 8080 and
        // httpPort 80, 8080 is used.
        port = override != 0 ? uint16_t(override) : m_search.httpPort;
        user = m_user.toUtf8();
        password = m_password.toUtf8();
    }

    NSD_HANDLE session = nullptr;
    const int created = NETSDK_CreateObject(NSD_OBJ_PARAM, ip.c_str(), port, user.constData(),
                                            password.constData(), this, &session);
    // The session is kept without reading any records, and m_login is not set. MayRequest() then
    // admits just the calls that accept a weak session, SetParam() and CheckParam(). Returning 0
    // ends the retries.
    if (created == NSD_CODE_WEAK_PASSWORD && session) {
        {
            std::unique_lock<std::shared_mutex> lock(m_sessionLock);
            m_session = session;
        }
        NETSDK_StartObject(session);
        m_weak = true;
        return 0;
    }
    // A result of 0 without a session is a failure too and gets a code of its own, so 0 is not
    // returned for it.
    if (created != 0 || !session) {
        m_login = false;
        return created != 0 ? created : NETSDK_ERR_FAILED;
    }
    {
        std::unique_lock<std::shared_mutex> lock(m_sessionLock);
        m_session = session;
    }

    // A login given up meanwhile (keep-session off) sends nothing more: each step then fails at once.
    auto get = [this, session](int kind, void *record) {
        // Calls the SDK directly because GetParam() refuses requests until m_login is set, which
        // happens at the end of the login.
        return m_keepSession ? NETSDK_GetParam(session, kind, record, 0, 0) : int(NETSDK_ERR_FAILED);
    };

    LoginRecords rec;
    std::memset(&rec, 0, sizeof rec);
    int r = get(NSD_PARAM_SYS_CAP_ALL, &rec.capability);
    // On firmware that does not pass this version test a failed read is tolerated and the login
    // goes on; the record is asked for again further down.
    if (r != 0 && (MERZAN::FwVersion::isNewerThan_1_0_3_3(version) || !m_keepSession)) {
        m_login = false;
        return r; // the next attempt closes the session
    }
    // A port set through the override is left alone.
    if (MERZAN::FwVersion::isNewerThan_1_0_3_26(version) && rec.capability.webtype != 2 && override == 0)
        NETSDK_SetPort(session, kMovedHttpPort);

    struct Read
    {
        int kind;
        void *record;
        int failure;
    };
    // Read in this order, each with the code Login() returns when it fails; the first two share
    // -1.
    const Read reads[] = {
        { NSD_PARAM_SYSINFO, &rec.sysInfo, -1 },
        { NSD_PARAM_SYSMODULE, &rec.sysModule, -1 },
        { NSD_PARAM_RTSP, &rec.rtsp, -2 },
        { NSD_PARAM_NET, &rec.net, -3 },
    };
    for (const Read &read : reads) {
        if (get(read.kind, read.record) != 0) {
            DestroySession();
            return read.failure;
        }
    }
    // Goes to the SDK directly for the same reason as get: GetAbility() is still closed to
    // requests.
    const DeviceAbilityTable::Fetch fetch
        = AbilityFetch([this, session](const NSD_ABILITY_REQUEST *request, void *out, int size) {
              return m_keepSession ? NETSDK_GetAbility(session, request, out, size, nullptr)
                                   : int(NETSDK_ERR_FAILED);
          });
    if (m_ability.ReadAi(fetch) != 0) {
        DestroySession();
        return -4;
    }
    // Needs streamnum from the NSD_PARAM_SYSINFO read above, so that read has to come first.
    if (m_ability.ReadVideo(rec.sysInfo.streamnum, fetch) != 0) {
        DestroySession();
        return -5;
    }
    if (m_ability.ReadImage(fetch) != 0) {
        DestroySession();
        return -6;
    }
    get(NSD_PARAM_SYS_CAP_ALL, &rec.capability);

    // Support probes: "no such option", or an answer without channel 0, means unsupported; any
    // other failure fails the login.
    struct Probe
    {
        int kind;
        int scratch;
        int failure;
        bool supported;
    };
    Probe probes[] = { { NSD_PARAM_FACEEX, kFaceExScratch, -7, false },
                       { NSD_PARAM_PERIMETER_DEF, kPerimeterDefScratch, -8, false } };
    for (Probe &probe : probes) {
        // The content is dropped; the return code alone decides. The call is given no size, so the
        // buffer must be large enough for the record of that kind.
        std::vector<uint8_t> scratch(size_t(probe.scratch), 0);
        r = get(probe.kind, scratch.data());
        if (r == 0) {
            probe.supported = true;
        } else if (r != NSD_CODE_NO_SUCH_OPTION && r != NETSDK_ERR_NO_RECORD) {
            DestroySession();
            return probe.failure;
        }
    }
    if (get(NSD_PARAM_AI_RULE_NUM, &rec.aiRuleNum) != 0) {
        DestroySession();
        return -9;
    }

    {
        // Replaced together under one lock, and after the last read that can fail, so a failed
        // login leaves the previous records in place. m_ability is different: it is updated as the
        // login goes along.
        std::lock_guard<std::mutex> lock(m_recordLock);
        m_sysInfo = rec.sysInfo;
        m_sysModule = rec.sysModule;
        m_rtsp = rec.rtsp;
        m_net = rec.net;
        m_capability = rec.capability;
        m_aiRuleNum = rec.aiRuleNum;
    }
    RtspReadBack::Forget(GetMac()); // this login read the RTSP record afresh
    // The indexes follow the order of probes[].
    m_faceEx = probes[0].supported;
    m_aiDefaults = probes[1].supported;
    // Opens the request methods, so it comes after the records are stored.
    m_login = true;
    NETSDK_StartObject(session);
    return 0;
}

// Handles states 1 and 2 as connected and any other as lost; with 2 the connection is reported but
// m_login stays off. m_reported limits the reports to changes: states 1, 1, 0, 0 give one
// connected and one lost report.
void DeviceObject::OnNetEvent(NSD_HANDLE handle, int port, int state)
{
    int httpPort = 0;
    {
        std::lock_guard<std::mutex> lock(m_recordLock);
        httpPort = m_search.httpPort;
    }
    // An event is taken when its handle or its port matches; it is dropped when both differ.
    if (handle != m_session.load() && port != httpPort)
        return;
    if (m_closed || !m_notify)
        return;

    const QString mac = GetMac();
    if (state == 1 || state == 2) {
        if (!m_reported) {
            if (!m_upgrading)
                DeviceToolsApp::PostNetResult(mac, 1, 1);
            Post(7, state);
        }
        m_reported = true;
        m_login = state == 1;
        return;
    }
    // During an upgrade m_reported is left set, so if the camera drops out and returns, m_login
    // follows but neither change is reported.
    m_login = false;
    if (m_upgrading)
        return; // the icon is left alone while an upgrade runs
    if (m_reported) {
        DeviceToolsApp::PostNetResult(mac, 1, 0);
        Post(7, 0);
    }
    m_reported = false;
}

void DeviceObject::Post(int type, int result)
{
    if (m_notify)
        DeviceToolsApp::PostFactoryResult(GetMac(), type, result);
}

// ---- Requests ----

bool DeviceObject::MayRequest(bool weakToo) const
{
    // Once the program ends, work let go of starts no new request (the logout is none of these).
    return !AppStopping::IsSet() && (m_login || (weakToo && m_weak)) && m_session.load();
}

// Like the other requests on this session, holds the shared lock for the whole exchange: requests
// may run side by side, and DestroySession() waits for them. -1 is also returned when the request
// was not allowed and nothing was sent.
int DeviceObject::GetParam(int kind, void *record, int ch, int sub)
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    if (!MayRequest(false))
        return -1;
    return NETSDK_GetParam(m_session.load(), kind, record, ch, sub);
}

// Accepted on a weak-password session too. A refused save returns -1 without a report, while one
// that was sent posts its result, good or bad, after the lock is released.
int DeviceObject::SetParam(int kind, const void *record, int ch, int sub)
{
    int result = -1;
    {
        std::shared_lock<std::shared_mutex> lock(m_sessionLock);
        if (!MayRequest(true))
            return -1;
        result = NETSDK_SetParam(m_session.load(), kind, record, ch, sub);
    }
    Post(5, result);
    return result;
}

// Shuts out weak-password sessions, which SetParam() alone would let through.
int DeviceObject::SetParamLoggedIn(int kind, const void *record, int ch, int sub)
{
    return m_login ? SetParam(kind, record, ch, sub) : -1;
}

int DeviceObject::CheckParam(int kind, const void *record, int ch, int sub, int *out)
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    if (!MayRequest(true))
        return -1;
    return NETSDK_CheckParam(m_session.load(), kind, record, ch, sub, out);
}

int DeviceObject::GetAbility(const NSD_ABILITY_REQUEST *request, void *out, int size, const char *data)
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    if (!MayRequest(false))
        return -1;
    return NETSDK_GetAbility(m_session.load(), request, out, size, data);
}

int DeviceObject::DeviceCommand(int cmd, const void *data, const char *name, int id, int length, int port)
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    if (!MayRequest(false))
        return -1;
    return NETSDK_DeviceCommand(m_session.load(), cmd, data, name, id, length, uint16_t(port));
}

int DeviceObject::GetFile(const char *request, char *buf, int size, unsigned *outLength, int arg)
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    if (!MayRequest(false))
        return -1;
    return NETSDK_GetFile(m_session.load(), request, buf, size, outLength, arg);
}

int DeviceObject::ExportConfig(const int *kinds, int count, int reserved1, int reserved2)
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    if (!MayRequest(false))
        return -1;
    return NETSDK_ExportConfig(m_session.load(), kinds, count, reserved1, reserved2);
}

// Needs a session but no login, so unlike the requests above it does not ask MayRequest().
int DeviceObject::StartKeepAlive()
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    return m_session.load() ? NETSDK_StartObject(m_session.load()) : -1;
}

int DeviceObject::StopKeepAlive()
{
    std::shared_lock<std::shared_mutex> lock(m_sessionLock);
    return m_session.load() ? NETSDK_StopObject(m_session.load()) : -1;
}

// ---- Firmware upgrade ----

int DeviceObject::PrepareUpgrade()
{
    std::string ip;
    uint16_t port = 0;
    {
        std::lock_guard<std::mutex> lock(m_recordLock);
        ip = FieldText(m_search.ip);
        // Comes from the network record read at login, so it is 0 until a login has succeeded.
        port = m_net.update;
    }
    return m_upgradeThread.SetTarget(GetMac(), ip.c_str(), port);
}

int DeviceObject::StartUpgrade(const QString &file)
{
    return m_upgradeThread.Start(file);
}

int DeviceObject::StopUpgrade()
{
    return m_upgradeThread.Stop();
}

// ---- Talk ----

int DeviceObject::StartTalk()
{
    // Held while the session is created, so two callers cannot open two; the second finds m_talk
    // set and gets 0. m_recordLock is taken inside this lock, and code that needs both must keep
    // that order.
    std::lock_guard<std::mutex> lock(m_talkLock);
    if (m_talk)
        return 0;
    std::string ip;
    QByteArray user, password;
    {
        std::lock_guard<std::mutex> record(m_recordLock);
        ip = FieldText(m_search.ip);
        user = m_user.toUtf8();
        password = m_password.toUtf8();
    }
    NSD_HANDLE talk = nullptr;
    const int result = NETSDK_CreateObject(NSD_OBJ_TALK, ip.c_str(), kTalkPort, user.constData(),
                                           password.constData(), this, &talk);
    // Kept even when the result reports an error, so that StopTalk() can destroy the handle.
    if (talk)
        m_talk = talk;
    return result;
}

// Without a talk session the frame is dropped and 0 returned.
int DeviceObject::SendTalkFrame(const void *pcm, int len)
{
    std::lock_guard<std::mutex> lock(m_talkLock);
    if (!m_talk)
        return 0;
    if (len < 0 || (len > 0 && !pcm))
        return NETSDK_ERR_FAILED;
    // Little-endian fields at offsets 0, 16, 20 and 24, zeros in bytes 4 to 15, samples from 28.
    // For len 160 the frame has 188 bytes and the field at 24 holds 160; len 0 sends the header
    // alone.
    std::vector<uint8_t> frame(size_t(kTalkHeader) + size_t(len), 0);
    qToLittleEndian<quint32>(kTalkTag, frame.data());
    qToLittleEndian<quint32>(kTalkAudioFormat, frame.data() + 16);
    qToLittleEndian<quint32>(kTalkSampleRate, frame.data() + 20);
    qToLittleEndian<quint32>(quint32(len), frame.data() + 24);
    if (len > 0)
        std::memcpy(frame.data() + kTalkHeader, pcm, size_t(len));
    return NETSDK_SendTalkData(m_talk, frame.data(), int(frame.size()));
}

int DeviceObject::StopTalk()
{
    std::lock_guard<std::mutex> lock(m_talkLock);
    if (!m_talk)
        return 0;
    NSD_HANDLE talk = m_talk;
    // Cleared before the destroy, so a later call does not destroy it twice. OnTalkEvent() does
    // not take m_talkLock, so an event raised meanwhile is not blocked.
    m_talk = nullptr;
    return NETSDK_DestroyObject(talk);
}

void DeviceObject::OnTalkEvent(int stopped)
{
    if (stopped == 0 || stopped == 1)
        Post(4, stopped);
}

// ---- Broadcast commands ----

int DeviceObject::BroadcastCommand(const char *xml, int bcastCmd, const char *macText, int reserved)
{
    // Recursive because a result may come in on this same thread while the command runs, and
    // OnBroadcastResult() takes the lock again.
    std::lock_guard<std::recursive_mutex> lock(m_bcastLock);
    std::string ip;
    QString version;
    QByteArray user, password;
    uint16_t port = 0;
    {
        std::lock_guard<std::mutex> record(m_recordLock);
        ip = FieldText(m_search.ip);
        version = VersionOf(m_search);
        port = m_search.httpPort;
        user = m_user.toUtf8();
        password = m_password.toUtf8();
    }
    // While this is above 0, OnBroadcastResult() just marks the session as done, since destroying
    // it would pull the handle away from the running command. Each way out must count it down
    // again.
    ++m_bcastDepth;
    if (!m_broadcast) {
        NSD_HANDLE session = nullptr;
        const int created = NETSDK_CreateObject(NSD_OBJ_BROADCAST, ip.c_str(), port, user.constData(),
                                                password.constData(), this, &session);
        if (created != 0 || !session) {
            --m_bcastDepth;
            return -1;
        }
        m_broadcast = session;
    }
    // Forgets a mark left by an earlier result, which would otherwise close the session after this
    // command.
    m_bcastDone = false;
    const int encrypt = MERZAN::FwVersion::isNewerThan_1_0_4_3(version) ? 1 : 0;
    const int result = NETSDK_BroadcastCommand(m_broadcast, xml, bcastCmd, macText, reserved, encrypt);
    --m_bcastDepth;
    if (m_bcastDone) // the command reported itself sent: the session ends with it
        CloseBroadcastSession();
    return result;
}

// A value of 0 is reported and leaves the session open for the next command. Another value ends
// it: marked when the result arrives inside the command on the same thread, closed directly
// otherwise. A result from another thread waits for the lock and then finds the depth back at 0.
void DeviceObject::OnBroadcastResult(int value)
{
    Post(3, value);
    if (value == 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_bcastLock);
    if (m_bcastDepth > 0)
        m_bcastDone = true; // closed once the command returns
    else
        CloseBroadcastSession();
}

void DeviceObject::CloseBroadcastSession()
{
    std::lock_guard<std::recursive_mutex> lock(m_bcastLock);
    m_bcastDone = false;
    if (!m_broadcast)
        return;
    NSD_HANDLE session = m_broadcast;
    // Cleared first: a result raised during the destroy on this thread can re-enter here and then
    // finds nothing left to close.
    m_broadcast = nullptr;
    NETSDK_DestroyObject(session);
}

// ---- State ----

void DeviceObject::SetChecked(bool checked)
{
    std::lock_guard<std::mutex> lock(m_checkedLock);
    m_checked = checked;
}

bool DeviceObject::IsChecked() const
{
    std::lock_guard<std::mutex> lock(m_checkedLock);
    return m_checked;
}

int DeviceObject::GetTabState(DeviceTabState *out) const
{
    if (!out)
        return -1;
    std::lock_guard<std::mutex> lock(m_tabLock);
    *out = m_tabState;
    return 0;
}

int DeviceObject::SetTabState(const DeviceTabState *in)
{
    if (!in)
        return -1;
    std::lock_guard<std::mutex> lock(m_tabLock);
    m_tabState = *in;
    return 0;
}

int DeviceObject::GetSearchInfo(DeviceSearchRecord *out) const
{
    if (!out)
        return -1;
    std::lock_guard<std::mutex> lock(m_recordLock);
    std::memcpy(out, &m_search, sizeof m_search);
    return 0;
}

// The record getters return copies made under the lock, so a login storing new records cannot
// change them in the caller's hands.
NSD_SYS_INFO_S DeviceObject::GetSysInfo() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return m_sysInfo;
}

NSD_SYS_MODULE_S DeviceObject::GetSysModule() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return m_sysModule;
}

SysCapability DeviceObject::GetCapability() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return m_capability;
}

NSD_AI_RULE_NUM_S DeviceObject::GetAiRuleNum() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return m_aiRuleNum;
}

NSD_NET_CFG_S DeviceObject::GetNetConfig() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return m_net;
}

int DeviceObject::GetRtspPort() const
{
    int port = 0;
    {
        // Released before GetMac() below, which locks the same non-recursive mutex and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> lock(m_recordLock);
        port = m_rtsp.port;
    }
    return RtspReadBack::PortOr(GetMac(), port); // a save's read-back until the next login
}

bool DeviceObject::SupportsMacChange() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return MERZAN::FwVersion::isNewerThan_1_0_3_5(VersionOf(m_search));
}

// Firmware that supports changing the MAC shows the original one, other firmware the current one.
// Reports are keyed by GetMac(), which gives the current one in both cases.
QString DeviceObject::GetMacText() const
{
    // Asked before locking, because SupportsMacChange() takes m_recordLock itself.
    const bool origin = SupportsMacChange();
    std::lock_guard<std::mutex> lock(m_recordLock);
    return DeviceToolsApp::FormatMac(origin ? m_search.originMac : m_search.mac);
}

QString DeviceObject::GetMac() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return DeviceToolsApp::FormatMac(m_search.mac);
}

QString DeviceObject::GetIp() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    const std::string ip = FieldText(m_search.ip);
    return QString::fromLatin1(ip.data(), int(ip.size()));
}

QString DeviceObject::GetVersion() const
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    return VersionOf(m_search);
}

// Fills records without a session or m_login, so requests are still refused afterwards.
void DeviceObject::PresetLoginRecordsForTest(const SysCapability &capability, const NSD_SYS_INFO_S &sysInfo,
                                             const NSD_SYS_MODULE_S &module, const int32_t (&aiFlags)[4])
{
    {
        std::lock_guard<std::mutex> lock(m_recordLock);
        m_capability = capability;
        m_sysInfo = sysInfo;
        m_sysModule = module;
    }
    m_ability.PresetAiForTest(aiFlags);
}

// ---- Abilities ----

int DeviceObject::GetStreamInfo(int abilityId, bool zeroBased, int channel, int index, void *out,
                                int *outCount) const
{
    return m_ability.GetStreamInfo(abilityId, zeroBased, channel, index, out, outCount);
}

// The channel is checked against channelnum, which is 0 before the first login, so the call then
// returns -1. The requests go out through GetAbility(), so they need a full login, and if one is
// refused the stored video values are still replaced.
int DeviceObject::ReloadVideoAbility(int channel)
{
    const NSD_SYS_INFO_S info = GetSysInfo();
    if (channel < 0 || channel >= info.channelnum)
        return -1;
    return m_ability.ReadVideo(info.streamnum,
                               AbilityFetch([this](const NSD_ABILITY_REQUEST *request, void *out, int size) {
                                   return GetAbility(request, out, size, nullptr);
                               }));
}

int DeviceObject::ReloadImageAbility(int channel)
{
    const NSD_SYS_INFO_S info = GetSysInfo();
    if (channel < 0 || channel >= info.channelnum)
        return -1;
    // The login has read the image abilities of this channel, so no request is sent.
    if (channel == m_ability.AbilityChannel())
        return 0;
    return m_ability.ReadImage(AbilityFetch([this](const NSD_ABILITY_REQUEST *request, void *out, int size) {
        return GetAbility(request, out, size, nullptr);
    }));
}
