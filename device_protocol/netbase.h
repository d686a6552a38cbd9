#pragma once

#include "core_base/joinedthread.h"
#include "core_base/timeouttimer.h"
#include "device_protocol/netsdk_def.h"

#include <QDeadlineTimer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace MERZAN {
class CHXml;
}

namespace NETSDK {

class CNetChannel;
class CHttpAnswer;

// Connection object behind every handle: one camera's address, account and
// authentication id, its TCP channels, login, logout, the HTTP requests of the
// sessions and the keep-alive thread.
//
// Request channel: every exchange (connect, send, reads, close) runs under
// RequestLock(), so a second thread using the same object waits until the first
// exchange has closed its connection. The channel operations take the lock
// again themselves (it is recursive). Session classes lock it for the whole of
// their own exchanges:
//
//     std::lock_guard<std::recursive_mutex> lock(RequestLock());
//     int r = ConnectRequestChannel(Host().c_str(), GetPort());
//     ... SendHttpGet(...), ReceiveOnRequestChannel(...) ...
//     CloseRequestChannel();
//
// No password, digest or authentication id is ever logged.
class CNetBase : public MERZAN::JoinedThread
{
public:
    // kind: the NSD_OBJ_ value of the session class (0 in the base).
    explicit CNetBase(int protocolKind = 0);
    // Ends the session (see EndSession) and releases the channels.
    ~CNetBase() override;

    CNetBase(const CNetBase &) = delete;
    CNetBase &operator=(const CNetBase &) = delete;

    // ---- Virtual operations of the sessions ----
    // The keep-alive loop: a tick whenever the timer is due, sleeping in between
    // until the next due time or a stop; logs out by kind when asked to end.
    void run() override;
    // Stores the account (all texts non-empty, port non-zero) and logs in by kind.
    virtual int Login(const char *host, uint16_t port, const char *user, const char *password,
                      void *userValue);
    // Stops the keep-alive, logs out once (see LogoutOnce), clears the user value; 0.
    virtual int Logout();
    // Starts the keep-alive thread, or re-arms the timer of a running one so the
    // next tick comes at once; 0.
    virtual int StartKeepAlive();
    // Stops the keep-alive thread and waits for it (the thread logs out as it
    // ends); 0. From the keep-alive thread itself it only asks the loop to end.
    virtual int StopKeepAlive();
    virtual int SetPort(uint16_t port);
    virtual uint16_t GetPort();
    virtual int OnThreadStart();
    // Logs out once (see LogoutOnce).
    virtual int Disconnect();
    // One keep-alive round; raises the online, offline and weak-password events.
    virtual int KeepAliveTick();
    virtual int Reserved();

    // ---- Request channel (each takes the request lock) ----
    int ConnectRequestChannel(const char *host, uint16_t port);
    int CloseRequestChannel();
    // Sends "GET <pathAndQuery> HTTP/1.1" with this object's host and port; 0 or a failure.
    int SendHttpGet(const char *pathAndQuery, int length, int tries, int timeoutMs);
    int SendRequestData(const char *data, int length, int tries, int timeoutMs);
    int ReceiveOnRequestChannel(char *buffer, int length, int tries, int timeoutMs);

    // ---- Framed messages on the request channel ----
    int SendFramed(const NSD_FRAME_HEADER *header, const void *payload, int length, uint16_t tries,
                   int timeoutMs);
    int SendFramedRaw(const void *data, int length, uint16_t tries, int timeoutMs);
    int ReceiveFramed(void *buffer, int length, uint16_t tries, int timeoutMs);
    int SendHeartbeat();
    int LoginBinary();
    // Reads framed bytes until size are in, the channel fails or the deadline
    // passes; gives the number gathered.
    int ReceiveFramedWhole(void *buffer, int size, const QDeadlineTimer &deadline);
    int ConnectAndLoginBinary();

    // ---- Keep-alive channel (keep-alive thread only) ----
    int ConnectKeepAliveChannel(const char *host, uint16_t port);
    int CloseKeepAliveChannel();
    int SendKeepAliveGet(const char *pathAndQuery, int length, int tries, int timeoutMs);
    int ReceiveOnKeepAliveChannel(char *buffer, int length, int tries, int timeoutMs);

    // ---- Login and logout by protocol kind ----
    int LoginByKind();
    int LogoutByKind();
    int LoginHttp();
    int LogoutHttp();
    int KeepAliveHttp();

    // ---- State ----
    int ProtocolKind() const { return m_protocolKind; }
    std::string Host() const;
    // Copy of the authentication id, taken under the port lock; empty when not logged in.
    std::string AuthId() const;
    bool HasAuthId() const { return !AuthId().empty(); }
    void *UserValue() const { return m_userValue.load(); }
    std::recursive_mutex &RequestLock() { return m_requestLock; }

    // Reads one whole HTTP answer on the request channel (or the keep-alive
    // channel) until the deadline: 0; NETSDK_ERR_CONNECT when nothing came or the
    // time ran out; NETSDK_ERR_FAILED for an answer cut by the peer, without
    // header end or larger than its buffer.
    int ReceiveAnswer(CHttpAnswer &answer, const QDeadlineTimer &deadline, bool onKeepAliveChannel = false);

    // The GET text of every request.
    static std::string FormatRequest(const char *pathAndQuery, const std::string &host, uint16_t port);
    // The largest request text sent: a longer one is refused before any connection opens.
    static constexpr size_t kRequestLimit = 65536;
    // True when the GET of pathAndQuery stays within kRequestLimit.
    static bool FitsRequest(const std::string &pathAndQuery);
    // Milliseconds one HTTP exchange may take from its connect to its last answer byte.
    static int ExchangeDeadline();

protected:
    // Stops the keep-alive thread and waits for it, then logs out once. The first statement of
    // every session class's destructor: the thread makes virtual calls on this object and raises
    // events with it, so it must be gone before any part of the object is destroyed.
    void EndSession();
    // Logs out by kind unless this login's session was already logged out (whatever the answer);
    // a new login allows it again.
    int LogoutOnce();
    // A new, unconnected channel for ConnectChannel: the TCP client. A test or fuzz target may
    // hand out a channel of its own.
    virtual CNetChannel *NewChannel();
    std::string User() const;
    std::string Password() const;
    void SetAuthId(const std::string &authId);
    // A request was answered with a lost session: a running keep-alive ticks at
    // once and logs in again.
    void RequestNewLogin();
    // Raises one keep-alive event with this object, its port and the user value.
    void RaiseKeepAliveEvent(int code);

private:
    int TickHttp();
    int TickOther();
    // Raises the events of a finished tick whose result is r; gives r.
    int ReportTick(int r);
    // Connect, send the GET, read once (readTimeoutMs, 0: the channel's own wait), close;
    // then the percent-decoded body after the header end is parsed into doc.
    int AuthExchange(bool onKeepAliveChannel, const std::string &pathAndQuery, MERZAN::CHXml &doc,
                     int readTimeoutMs = 0);
    // The authentication XML (xmlFormat with value), percent-encoded into
    // pathFormat; false when either text would not fit its buffer.
    static bool BuildAuthPath(const char *pathFormat, const char *xmlFormat, const std::string &value,
                              std::string &path);
    // An exchange that carries the authentication id (logout, keep-alive);
    // NETSDK_ERR_FAILED without an id or when it does not fit, nothing sent.
    int AuthIdExchange(const char *pathFormat, bool onKeepAliveChannel, MERZAN::CHXml &doc,
                       int readTimeoutMs = 0);
    // Reads and drops up to count bytes of a framed reply, each piece within a short wait.
    void DrainFramed(long long count);
    int SendGetOn(CNetChannel *channel, const char *pathAndQuery, int tries, int timeoutMs);
    // Sleeps the keep-alive thread until its timer is due or the loop is asked to end.
    void SleepUntilDue();
    // Changes the run flag or re-arms the timer and wakes the sleeping loop.
    void SetRun(bool run);
    void ForceTick();
    int ConnectChannel(CNetChannel *&channel, const char *host, uint16_t port, int timeoutMs);
    static void ReleaseChannel(CNetChannel *&channel);

    const int m_protocolKind;

    // Guards host, user, password, port and the authentication id.
    mutable std::mutex m_portLock;
    std::string m_host;
    std::string m_user;
    std::string m_password;
    uint16_t m_port = 80;
    std::string m_authId;

    std::recursive_mutex m_requestLock;
    CNetChannel *m_requestChannel = nullptr;

    std::atomic<bool> m_run { false };
    MERZAN::TimeoutTimer m_keepAliveTimer;
    // The loop sleeps on m_wake; m_run and forced ticks change under m_wakeLock.
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    std::atomic<int> m_failureCount { 0 };
    std::atomic<bool> m_loggedOut { false };
    std::atomic<void *> m_userValue { nullptr };

    std::mutex m_keepAliveLock;
    CNetChannel *m_keepAliveChannel = nullptr;
};

} // namespace NETSDK
