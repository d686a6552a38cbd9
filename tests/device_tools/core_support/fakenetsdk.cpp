/*
 * Answers the NETSDK_ calls in memory, so the core can run with no camera or network. One State
 * holds the scripted cameras, the open sessions and the log. A typical request checks its handle
 * with Live(), logs a line, copies the camera's settings with Camera(), waits in Delay() and
 * returns the scripted result. The FakeNetSdk methods are the test's side of that state: they
 * script cameras, hold answers, raise keep-alive events and read back what was called. Tests call
 * Reset() and SetCamera() before the core opens sessions, because creating one for an unknown
 * address fails with NETSDK_ERR_CONNECT.
 */
#include "fakenetsdk.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/paramability.h"
#include "device_protocol/paramaiarearulenum.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/sdkcontext.h"

#include <QThread>

#include <cstring>
#include <mutex>
#include <set>

namespace {

// One open session; its address is the NSD_HANDLE the caller gets. The camera is looked up again
// by ip on later requests, so a changed script also affects sessions that are already open.
struct Handle
{
    int kind;
    QString ip;
    uint16_t port;
    // Handed back unchanged in the events raised for this session.
    void *userValue;
    // False until NETSDK_StartObject; RaiseKeepAlive skips sessions that are not started.
    bool started;
};

struct State
{
    // Guards the fields other than the gate's. It is recursive so that a change function run by
    // Update() can call the fake again on the same thread.
    mutable std::recursive_mutex lock;
    // Held while keep-alive reports are raised; destroying a session waits for them,
    // as the real layer waits for its keep-alive thread.
    std::mutex keepAlive;
    QMap<QString, FakeCamera> cameras;
    // Handles are looked up here by address before they are dereferenced, which lets a destroyed
    // one be refused instead of read.
    std::set<Handle *> live;
    QStringList log;
    // Uses of handles that are not in live; CoreFixture expects 0 when a test ends.
    int stale = 0;
    bool searching = false;
    QVector<unsigned> durations;
    QVector<QByteArray> talkFrames;
    QStringList broadcastTexts;
    std::function<void()> broadcastHook;
    // Answers held until the test lets them go (at most kLongestHold each).
    std::mutex gateLock;
    // Waits on gateLock, not on lock, so a held request does not block other threads that log,
    // look up cameras or read the state.
    std::condition_variable gate;
    bool held = false;
    int heldTooLong = 0;
};

// Bounds a hold, so a test that forgets to release its answers goes on after ten seconds and can
// see it in AnswersHeldTooLong().
constexpr std::chrono::seconds kLongestHold(10);

// The state is built on first use, and the language makes that first call safe between threads.
State &S()
{
    static State state;
    return state;
}

void Log(const QString &line)
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().log << line;
}

// The handle when it is alive, else null (and the use is counted).
Handle *Live(NSD_HANDLE handle)
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    auto *h = static_cast<Handle *>(handle);
    if (!h)
        return nullptr;
    // A null handle is refused above without being counted; only a non-null one missing from live
    // counts as stale.
    if (!S().live.count(h)) {
        ++S().stale;
        return nullptr;
    }
    return h;
}

// Copies the settings out, so the caller can wait and answer without holding the lock. For an
// unknown address it returns false and leaves out as it was.
bool Camera(const QString &ip, FakeCamera *out)
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    if (!S().cameras.contains(ip))
        return false;
    *out = S().cameras.value(ip);
    return true;
}

// Call it without S().lock held, or other threads would stall for the whole wait. The two waits
// add up: with requestDelayMs at 200 and answers held, a request sleeps 200 ms and then waits up
// to 10 s more.
void Delay(const FakeCamera &camera)
{
    if (camera.requestDelayMs > 0)
        QThread::msleep(camera.requestDelayMs);
    std::unique_lock<std::mutex> lock(S().gateLock);
    // Returns at once when nothing is held. On a timeout the request still goes on to its answer,
    // and gateLock is held again here, so the count is guarded.
    if (!S().gate.wait_for(lock, kLongestHold, [] { return !S().held; }))
        ++S().heldTooLong;
}

void RaiseBroadcast(void *user, int value)
{
    NSD_BCAST_EVENT event {};
    event.userValue = user;
    event.value = value;
    NETSDK_DispatchEvent(NSD_EVENT_BROADCAST, &event);
}

void RaiseTalk(NSD_HANDLE handle, void *user, int code)
{
    NSD_TALK_EVENT event {};
    event.handle = handle;
    event.userValue = user;
    NETSDK_DispatchEvent(code, &event);
}

} // namespace

FakeNetSdk &FakeNetSdk::Instance()
{
    static FakeNetSdk sdk;
    return sdk;
}

// Open sessions stay in live, so handles left from earlier still work and still count in
// LiveHandles().
void FakeNetSdk::Reset()
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().cameras.clear();
    S().log.clear();
    S().stale = 0;
    S().searching = false;
    S().durations.clear();
    S().talkFrames.clear();
    S().broadcastTexts.clear();
    S().broadcastHook = nullptr;
    // Lets waiting requests go. It takes gateLock itself, and that mutex is not recursive, so the
    // lock below may only be taken after this call.
    HoldAnswers(false);
    std::lock_guard<std::mutex> gate(S().gateLock);
    S().heldTooLong = 0;
}

void FakeNetSdk::HoldAnswers(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(S().gateLock);
        S().held = hold;
    }
    S().gate.notify_all();
}

int FakeNetSdk::AnswersHeldTooLong() const
{
    std::lock_guard<std::mutex> lock(S().gateLock);
    return S().heldTooLong;
}

// Replaces all settings of a camera already known at that address.
void FakeNetSdk::SetCamera(const FakeCamera &camera)
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().cameras[camera.ip] = camera;
}

void FakeNetSdk::Update(const QString &ip, const std::function<void(FakeCamera &)> &change)
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    // An unknown address gets a default FakeCamera first, so Update() can also add a camera.
    change(S().cameras[ip]);
}

QStringList FakeNetSdk::Log() const
{
    // A copy that shares nothing with the list other threads append to.
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    QStringList copy;
    for (const QString &line : qAsConst(S().log))
        copy << QString(line.constData(), line.size());
    return copy;
}

QStringList FakeNetSdk::Take()
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    QStringList log;
    // Swapping empties the shared log in the same step, so a line is handed out once and none is
    // lost between reading and clearing.
    log.swap(S().log);
    return log;
}

// Kind 0 counts sessions of all kinds.
int FakeNetSdk::LiveHandles(int kind) const
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    int n = 0;
    for (const Handle *h : S().live)
        n += (kind == 0 || h->kind == kind) ? 1 : 0;
    return n;
}

int FakeNetSdk::StaleUses() const
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return S().stale;
}

bool FakeNetSdk::Searching() const
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return S().searching;
}

QVector<unsigned> FakeNetSdk::SearchDurations() const
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return S().durations;
}

QStringList FakeNetSdk::BroadcastTexts() const
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return S().broadcastTexts;
}

void FakeNetSdk::SetBroadcastHook(std::function<void()> hook)
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().broadcastHook = std::move(hook);
}

QVector<QByteArray> FakeNetSdk::TalkFrames() const
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    return S().talkFrames;
}

// Returns how many events were raised: 0 when the address has no started parameter session.
int FakeNetSdk::RaiseKeepAlive(const QString &ip, int code)
{
    // Held until the last event is dispatched, so the handles in the events cannot be destroyed
    // meanwhile. A handler must not destroy a session on this same thread, since that would wait
    // for this mutex forever.
    std::lock_guard<std::mutex> raising(S().keepAlive);
    QVector<NSD_KEEPALIVE_EVENT> events;
    {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        for (Handle *h : S().live) {
            if (h->kind != NSD_OBJ_PARAM || !h->started || h->ip != ip)
                continue;
            NSD_KEEPALIVE_EVENT event {};
            event.handle = h;
            event.port = h->port;
            event.userValue = h->userValue;
            events << event;
        }
    }
    // Dispatched after S().lock is released, so handlers can wait for other threads that use the
    // fake.
    for (NSD_KEEPALIVE_EVENT &event : events)
        NETSDK_DispatchEvent(code, &event);
    return events.size();
}

// ---- The flat functions ----

int NETSDK_StartSearch(unsigned durationMs, int, const char *localIp)
{
    // Refused before logging, so a search without an interface leaves no trace in the log or in
    // the durations.
    if (!localIp)
        return NETSDK_ERR_NO_INTERFACE;
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().searching = true;
    S().durations << durationMs;
    S().log << QStringLiteral("search %1 %2").arg(durationMs).arg(QLatin1String(localIp));
    return 0;
}

int NETSDK_StopSearch()
{
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().searching = false;
    S().log << QStringLiteral("stopsearch");
    return 0;
}

int NETSDK_CreateObject(int kind, const char *host, uint16_t port, const char *user, const char *password,
                        void *userValue, NSD_HANDLE *handleOut)
{
    const QString ip = QString::fromLatin1(host ? host : "");
    // Logged before any check, so refused attempts show up too.
    Log(QStringLiteral("%1 create %2 %3").arg(ip).arg(kind).arg(port));
    if (kind < NSD_OBJ_PARAM || kind > NSD_OBJ_BROADCAST || !handleOut)
        return NETSDK_ERR_FAILED;
    FakeCamera camera;
    if (!Camera(ip, &camera))
        return NETSDK_ERR_CONNECT;
    int result = 0;
    // Only parameter sessions check port, account and login result; the other kinds just need a
    // known camera. A wrong port is reported before a wrong password.
    if (kind == NSD_OBJ_PARAM) {
        Delay(camera);
        if (port != camera.port)
            return NETSDK_ERR_CONNECT;
        if (QString::fromUtf8(user) != camera.user || QString::fromUtf8(password) != camera.password)
            return NSD_CODE_AUTH_FAILED;
        result = camera.loginResult;
        // A weak password still opens the session: the caller gets both a handle and this non-zero
        // code.
        if (result != 0 && result != NSD_CODE_WEAK_PASSWORD)
            return result;
    }
    auto *h = new Handle { kind, ip, port, userValue, false };
    {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        S().live.insert(h);
    }
    *handleOut = h;
    // The handle is registered and stored by now, so a handler of these events can already use it.
    if (kind == NSD_OBJ_BROADCAST)
        RaiseBroadcast(userValue, 0);
    if (kind == NSD_OBJ_TALK)
        RaiseTalk(h, userValue, NSD_EVENT_TALK_STARTED);
    return result;
}

int NETSDK_DestroyObject(NSD_HANDLE handle)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 destroy %2").arg(h->ip).arg(h->kind));
    // Raised while the handle is still live, so a handler that uses it is not counted as stale.
    if (h->kind == NSD_OBJ_TALK)
        RaiseTalk(h, h->userValue, NSD_EVENT_TALK_STOPPED);
    // Same order as in RaiseKeepAlive, keepAlive before lock; the reverse could deadlock the two.
    std::lock_guard<std::mutex> raising(S().keepAlive);
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().live.erase(h);
    delete h;
    return 0;
}

int NETSDK_SetPort(NSD_HANDLE handle, uint16_t port)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 setport %2").arg(h->ip).arg(port));
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    h->port = port;
    return 0;
}

int NETSDK_GetAbility(NSD_HANDLE handle, const NSD_ABILITY_REQUEST *request, void *out, int outSize,
                      const char *)
{
    Handle *h = Live(handle);
    if (!h || !request || !out)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 ability %2 s%3").arg(h->ip).arg(request->id[0]).arg(request->stream));
    FakeCamera camera;
    if (!Camera(h->ip, &camera))
        return NETSDK_ERR_CONNECT;
    Delay(camera);
    // Cleared even when abilityFailure is then returned.
    std::memset(out, 0, size_t(outSize)); // every block empty
    return camera.abilityFailure;
}

int NETSDK_GetParam(NSD_HANDLE handle, int kind, void *record, int, int)
{
    Handle *h = Live(handle);
    if (!h || !record)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 get %2").arg(h->ip).arg(kind));
    FakeCamera camera;
    if (!Camera(h->ip, &camera))
        return NETSDK_ERR_CONNECT;
    Delay(camera);
    // An entry with value 0 also ends here: the call succeeds but the record is not filled.
    if (camera.failures.contains(kind))
        return camera.failures.value(kind);
    switch (kind) {
    case NSD_PARAM_SYSINFO: {
        auto *info = static_cast<NSD_SYS_INFO_S *>(record);
        info->channelnum = uint8_t(camera.channelnum);
        info->streamnum = uint8_t(camera.streamnum);
        break;
    }
    case NSD_PARAM_SYS_CAP_ALL:
        static_cast<SysCapability *>(record)->webtype = camera.webtype;
        static_cast<SysCapability *>(record)->present = 1;
        break;
    case NSD_PARAM_RTSP:
        static_cast<NSD_RTSP_CFG_S *>(record)->port = 554;
        break;
    case NSD_PARAM_NET:
        static_cast<NSD_NET_CFG_S *>(record)->update = 8006;
        break;
    case NSD_PARAM_AI_RULE_NUM:
        static_cast<NSD_AI_RULE_NUM_S *>(record)->max_ai_pv_rule = 4;
        break;
    // Other kinds succeed and leave the caller's record as it was passed in.
    default:
        break;
    }
    return 0;
}

int NETSDK_SetParam(NSD_HANDLE handle, int kind, const void *, int, int)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 set %2").arg(h->ip).arg(kind));
    FakeCamera camera;
    if (!Camera(h->ip, &camera))
        return NETSDK_ERR_CONNECT;
    Delay(camera);
    // Set failures are stored under the negated kind: an entry at 5 fails getting kind 5, one at
    // -5 fails setting it. The data is not kept, so a later get does not return it.
    return camera.failures.value(-kind, 0);
}

int NETSDK_SetParamNotSent()
{
    return NSD_SENT;
}

int NETSDK_CheckParam(NSD_HANDLE handle, int kind, const void *, int, int, int *)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 check %2").arg(h->ip).arg(kind));
    return 0;
}

int NETSDK_DeviceCommand(NSD_HANDLE handle, int command, const void *, const char *, int, int, uint16_t)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 command %2").arg(h->ip).arg(command));
    FakeCamera camera;
    if (!Camera(h->ip, &camera))
        return NETSDK_ERR_CONNECT;
    // No Delay() here, so HoldAnswers() does not hold commands back.
    return camera.commandFailures.value(command, 0);
}

int NETSDK_GetFile(NSD_HANDLE handle, const char *, char *, int, unsigned *length, int)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 file").arg(h->ip));
    if (length)
        *length = 0;
    return 0;
}

int NETSDK_ExportConfig(NSD_HANDLE handle, const int *, int count, int, int)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 export %2").arg(h->ip).arg(count));
    FakeCamera camera;
    if (Camera(h->ip, &camera))
        Delay(camera);
    return 0;
}

int NETSDK_SendTalkData(NSD_HANDLE handle, const void *data, int length)
{
    Handle *h = Live(handle);
    if (!h || !data || length < 0)
        return NETSDK_ERR_FAILED;
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    S().talkFrames << QByteArray(static_cast<const char *>(data), length);
    return 0;
}

int NETSDK_Upload(NSD_HANDLE handle, const char *, void *userValue)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    FakeCamera camera;
    // An unknown address leaves the default settings in place, and the upload still succeeds.
    Camera(h->ip, &camera);
    Delay(camera);
    NSD_UPLOAD_EVENT event {};
    event.userValue = userValue;
    event.stage = 1;
    event.value = 100;
    // The single progress event is dispatched before the call returns.
    NETSDK_DispatchEvent(NSD_EVENT_UPLOAD_PROGRESS, &event);
    return 0;
}

int NETSDK_AbortUpload(NSD_HANDLE handle)
{
    return Live(handle) ? 0 : NETSDK_ERR_FAILED;
}

int NETSDK_BroadcastCommand(NSD_HANDLE handle, const char *xml, int command, const char *macText, int,
                            int encrypt)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        S().broadcastTexts << QString::fromUtf8(xml ? xml : "");
    }
    Log(QStringLiteral("%1 bcast %2 %3 enc%4")
            .arg(h->ip)
            .arg(command)
            .arg(QLatin1String(macText))
            .arg(encrypt));
    FakeCamera camera;
    Camera(h->ip, &camera);
    if (camera.broadcastReportsSent)
        RaiseBroadcast(h->userValue, 1); // the last step of the command, as the real layer does
    std::function<void()> hook;
    {
        std::lock_guard<std::recursive_mutex> lock(S().lock);
        // Copied so that it runs without the lock; the hook may then wait for other threads or
        // replace itself.
        hook = S().broadcastHook;
    }
    if (hook)
        hook();
    return 0;
}

int NETSDK_StartObject(NSD_HANDLE handle)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 start").arg(h->ip));
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    h->started = true;
    return 0;
}

int NETSDK_StopObject(NSD_HANDLE handle)
{
    Handle *h = Live(handle);
    if (!h)
        return NETSDK_ERR_FAILED;
    Log(QStringLiteral("%1 stop").arg(h->ip));
    std::lock_guard<std::recursive_mutex> lock(S().lock);
    h->started = false;
    return 0;
}

int NETSDK_OpenBroadcast()
{
    Log(QStringLiteral("openbroadcast"));
    return 0;
}

int NETSDK_CloseBroadcast()
{
    Log(QStringLiteral("closebroadcast"));
    return 0;
}

int NETSDK_BroadcastSend(const void *, int, int)
{
    return 0;
}
