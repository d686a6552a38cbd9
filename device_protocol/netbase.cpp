/*
 * Runs a device session: login, logout, requests and a keep-alive thread. The protocol kind picks
 * one of two ways. Over HTTP, a login yields an id that later logout and keep-alive requests
 * carry, and each exchange opens a connection, sends a GET, collects the answer and closes again.
 * The framed kinds log in on a request channel that stays open, and closing it is their logout.
 * The request and keep-alive channels each have their own lock, while address, account and id
 * share m_portLock. The thread ticks at intervals, logs in again when needed and raises events.
 */
#include "device_protocol/netbase.h"

#include "core_base/socketaddr.h"
#include "core_base/strcipher.h"
#include "core_base/strutil.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/apptcpclient.h"
#include "device_protocol/httpanswer.h"
#include "device_protocol/sdkcontext.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace NETSDK {

namespace {

// Begins with the line end that finishes the Host line and closes with the blank line that ends
// the request, so FormatRequest can append it straight after the port.
const char kRequestHeaders[]
    = "\r\nAccept: */*\r\ncache-control: no-cache\r\ncontent-type: multipart/form-data\r\n\r\n";
const char kLoginPath[] = "/cgi/auth.cgi?act=auth&data=%s";
const char kLogoutPath[] = "/cgi/auth.cgi?act=auth_logout&data=%s";
const char kKeepAlivePath[] = "/cgi/auth.cgi?set=keep_alive&data=%s";
const char kLoginXml[] = "<?xml version='1.0'?><root><encrypt>%s</encrypt></root>";
const char kAuthIdXml[] = "<?xml version='1.0'?><root><authid>%s</authid></root>";

constexpr size_t kPathLimit = 1024;
constexpr size_t kAuthXmlLimit = 128;
constexpr int kAuthAnswerSize = 1024;
constexpr int kKeepAliveAnswerSize = 2048;
constexpr int kAuthSendTimeoutMs = 500;
constexpr int kKeepAliveConnectMs = 500;
constexpr int kKeepAliveReadMs = 1000;
// A logout's answer only confirms it: a slow or silent camera does not hold up the end of a
// session (the program's exit above all) for a whole request time-out.
constexpr int kLogoutReadMs = 300;
constexpr int kFramedLoginWaitMs = 30000;
constexpr int kFramedLoginReplySize = 316;
constexpr int kReadChunk = 16384;
constexpr int kFramedTailWaitMs = 200;
constexpr int kHeartbeatWaitMs = 200;

// Formats into out; false when the text (with its terminating zero) would not
// fit in limit bytes, so that nothing cut is ever sent.
template<typename... Args>
bool FormatLimited(std::string &out, size_t limit, const char *format, Args... args)
{
    out = MERZAN::StrFormat(format, args...);
    return !out.empty() && out.size() < limit;
}

// Tells a missing element from an empty one: an element that is found gives true even if its text
// is empty, which is why LoginHttp also tests the id for emptiness.
bool ReadElement(MERZAN::CHXml &doc, const char *path, std::string &text)
{
    MERZAN::CHXmlElement *element = doc.SelectNode(path, nullptr, 0);
    if (!element)
        return false;
    text = MERZAN::CHXml::GetText(element);
    return true;
}

// Leaves number as it was when the element is missing, so the caller's starting value stands.
bool ReadNumber(MERZAN::CHXml &doc, const char *path, int &number)
{
    std::string text;
    if (!ReadElement(doc, path, text))
        return false;
    number = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

std::string EscapeXmlText(const std::string &text)
{
    std::string escaped;
    MERZAN::CHXmlBase::EncodeString(text, &escaped);
    return escaped;
}

// Bounded copy into a fixed, zero-filled field; false when text does not fit.
bool CopyField(char *field, size_t size, const std::string &text)
{
    // Text as long as the field is refused too, because the last byte must stay zero: a field of
    // 32 bytes takes at most 31 characters.
    if (text.size() >= size)
        return false;
    std::memcpy(field, text.data(), text.size());
    return true;
}

} // namespace

CNetBase::CNetBase(int protocolKind)
    : m_protocolKind(protocolKind)
{
}

CNetBase::~CNetBase()
{
    // The thread has to end first, since its ticks use the channels and members released below.
    EndSession();
    m_userValue = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_requestLock);
        ReleaseChannel(m_requestChannel);
    }
    {
        std::lock_guard<std::mutex> lock(m_keepAliveLock);
        ReleaseChannel(m_keepAliveChannel);
    }
}

// ---- State ----

std::string CNetBase::Host() const
{
    // Returned as a copy made under the lock, because a new Login may replace the text while the
    // keep-alive thread is using it.
    std::lock_guard<std::mutex> lock(m_portLock);
    return m_host;
}

std::string CNetBase::User() const
{
    std::lock_guard<std::mutex> lock(m_portLock);
    return m_user;
}

std::string CNetBase::Password() const
{
    std::lock_guard<std::mutex> lock(m_portLock);
    return m_password;
}

std::string CNetBase::AuthId() const
{
    std::lock_guard<std::mutex> lock(m_portLock);
    return m_authId;
}

void CNetBase::SetAuthId(const std::string &authId)
{
    std::lock_guard<std::mutex> lock(m_portLock);
    m_authId = authId;
}

int CNetBase::SetPort(uint16_t port)
{
    // An open channel stays on its old port; the new one counts from the next connect.
    std::lock_guard<std::mutex> lock(m_portLock);
    m_port = port;
    return 0;
}

uint16_t CNetBase::GetPort()
{
    std::lock_guard<std::mutex> lock(m_portLock);
    return m_port;
}

int CNetBase::OnThreadStart()
{
    return 0;
}

int CNetBase::Reserved()
{
    return NETSDK_ERR_NOT_SUPPORTED;
}

// ---- Login, logout ----

int CNetBase::Login(const char *host, uint16_t port, const char *user, const char *password, void *userValue)
{
    if (!host || !*host || !user || !*user || !password || !*password || port == 0)
        return NETSDK_ERR_FAILED;
    // A null value keeps the one given earlier, unless Logout has cleared it since.
    if (userValue)
        m_userValue = userValue;
    {
        // Stored before the attempt and kept even if it fails, because the keep-alive ticks log in
        // again from these members.
        std::lock_guard<std::mutex> lock(m_portLock);
        m_host = host;
        m_user = user;
        m_password = password;
        m_port = port;
    }
    return LoginByKind();
}

int CNetBase::Logout()
{
    // The thread is stopped before the logout, otherwise a tick could log in again behind it. The
    // user value is cleared last, since events raised by a final tick still carry it.
    StopKeepAlive();
    LogoutOnce();
    m_userValue = nullptr;
    return 0;
}

int CNetBase::Disconnect()
{
    return LogoutOnce();
}

void CNetBase::EndSession()
{
    // The qualified name selects this class's own version, whatever a derived class may define.
    CNetBase::StopKeepAlive();
    LogoutOnce();
}

int CNetBase::LogoutOnce()
{
    // The keep-alive's end, Logout and the destructor each end the session: a camera that keeps
    // the id because it answered late or not at all is still sent one logout, not three.
    if (m_loggedOut.exchange(true))
        return 0;
    // Whoever finds the flag false sends the logout. The flag stays set even if that fails, and
    // only a successful LoginByKind clears it.
    return LogoutByKind();
}

int CNetBase::LoginByKind()
{
    int r = NETSDK_ERR_FAILED;
    switch (m_protocolKind) {
    case NSD_OBJ_PARAM:
    case NSD_OBJ_DEVICE_MANAGE:
        r = LoginHttp();
        break;
    case NSD_OBJ_TALK:
    case NSD_OBJ_UPLOAD:
        // These kinds keep the request channel open after the login, and the login counts as
        // successful only once a first heartbeat has gone out as well.
        r = ConnectAndLoginBinary();
        if (r == 0)
            r = SendHeartbeat();
        break;
    default:
        break;
    }
    // A weak password is a warning and not a refusal: the session exists and needs its logout like
    // any other.
    if (r == 0 || r == NSD_CODE_WEAK_PASSWORD)
        m_loggedOut = false; // a new session, whose end logs out again
    return r;
}

int CNetBase::LogoutByKind()
{
    switch (m_protocolKind) {
    case NSD_OBJ_PARAM:
    case NSD_OBJ_DEVICE_MANAGE:
        return LogoutHttp();
    case NSD_OBJ_TALK:
    case NSD_OBJ_UPLOAD:
        return CloseRequestChannel();
    default:
        return NETSDK_ERR_FAILED;
    }
}

int CNetBase::LoginHttp()
{
    const QString account = QString::fromLatin1((User() + ":" + Password()).c_str());
    // User, colon and password are digested as one text, and the request carries the digest in
    // place of the password.
    const std::string digest = MERZAN::Md5Hex(account).toStdString();

    std::string path;
    if (!BuildAuthPath(kLoginPath, kLoginXml, digest, path))
        return NETSDK_ERR_FAILED;
    MERZAN::CHXml doc;
    const int r = AuthExchange(false, path, doc);
    if (r != 0)
        return r;

    std::string authId;
    int code = 0;
    const bool hasCode = ReadNumber(doc, "root/code", code);
    const bool hasAuthId = ReadElement(doc, "root/authid", authId);
    // Stored before the code is judged, so an id element that comes with a refusal replaces the
    // old id as well.
    if (hasAuthId)
        SetAuthId(authId);
    // An accepted login must hand out a session: without one it failed.
    if (hasCode && code != 0 && code != NSD_CODE_WEAK_PASSWORD)
        return code;
    if (!hasAuthId || authId.empty())
        return NETSDK_ERR_FAILED;
    // May be the weak-password code although the session is valid, so callers must not take every
    // non-zero result for a failure. An answer with an id but no code counts as accepted.
    return hasCode ? code : 0;
}

bool CNetBase::BuildAuthPath(const char *pathFormat, const char *xmlFormat, const std::string &value,
                             std::string &path)
{
    std::string xml;
    // The limit applies to the XML before encoding. Percent-encoding can triple it, so the longest
    // XML of 127 bytes becomes at most 381, which still fits the path limit.
    if (!FormatLimited(xml, kAuthXmlLimit, xmlFormat, value.c_str()))
        return false;
    const QByteArray encoded = QByteArray(xml.data(), static_cast<int>(xml.size())).toPercentEncoding();
    return FormatLimited(path, kPathLimit, pathFormat, encoded.constData());
}

int CNetBase::AuthIdExchange(const char *pathFormat, bool onKeepAliveChannel, MERZAN::CHXml &doc,
                             int readTimeoutMs)
{
    const std::string authId = AuthId();
    std::string path;
    // Without an id nothing is sent, so a logout that has no session costs no connection. The
    // fixed XML takes 51 characters, which leaves 76 for the escaped id.
    if (authId.empty() || !BuildAuthPath(pathFormat, kAuthIdXml, EscapeXmlText(authId), path))
        return NETSDK_ERR_FAILED;
    return AuthExchange(onKeepAliveChannel, path, doc, readTimeoutMs);
}

int CNetBase::LogoutHttp()
{
    MERZAN::CHXml doc;
    const int r = AuthIdExchange(kLogoutPath, false, doc, kLogoutReadMs);
    if (r != 0)
        return r;
    int code = 0;
    if (!ReadNumber(doc, "root/code", code))
        return NETSDK_ERR_FAILED;
    // The id is dropped only when the device confirms with code 0; any other code leaves it in
    // place, though the call still returns 0.
    if (code == 0)
        SetAuthId(std::string());
    return 0;
}

int CNetBase::KeepAliveHttp()
{
    MERZAN::CHXml doc;
    const int r = AuthIdExchange(kKeepAlivePath, true, doc);
    if (r != 0)
        return r;
    int code = 0;
    // An answer that parses but holds no code counts as a live session; a failed exchange has
    // already returned above.
    return ReadNumber(doc, "root/code", code) ? code : 0;
}

int CNetBase::AuthExchange(bool onKeepAliveChannel, const std::string &pathAndQuery, MERZAN::CHXml &doc,
                           int readTimeoutMs)
{
    const std::string host = Host();
    const uint16_t port = GetPort();
    // Checked before connecting, so a path that is too long costs no connection.
    if (!FitsRequest(pathAndQuery))
        return NETSDK_ERR_FAILED;
    // The capacity covers header and body together, so the XML has less than this to itself.
    CHttpAnswer answer(onKeepAliveChannel ? kKeepAliveAnswerSize : kAuthAnswerSize);
    int r = 0;

    if (onKeepAliveChannel) {
        // Only the keep-alive thread uses this channel; each step takes its lock.
        const QDeadlineTimer deadline(kKeepAliveConnectMs + kKeepAliveReadMs);
        // The deadline is already running here: connect, send and answer share 1500 ms, so a
        // connect that takes 400 ms leaves 1100 for the rest.
        r = ConnectKeepAliveChannel(host.c_str(), port);
        if (r != 0)
            return r;
        r = SendKeepAliveGet(pathAndQuery.c_str(), static_cast<int>(pathAndQuery.size()), 1,
                             kAuthSendTimeoutMs);
        if (r == 0)
            r = ReceiveAnswer(answer, readTimeoutMs > 0 ? QDeadlineTimer(readTimeoutMs) : deadline, true);
        // Closed after success and failure alike. ConnectChannel accepts any open channel, so one
        // left behind would be reused by the next exchange.
        CloseKeepAliveChannel();
    } else {
        // Held for the whole exchange, so that no other thread can send or read between this
        // request and its answer. The steps below take the same lock again, which is why it is
        // recursive.
        std::lock_guard<std::recursive_mutex> lock(m_requestLock);
        const QDeadlineTimer deadline(ExchangeDeadline());
        r = ConnectRequestChannel(host.c_str(), port);
        if (r != 0)
            return r;
        r = SendHttpGet(pathAndQuery.c_str(), static_cast<int>(pathAndQuery.size()), 1, kAuthSendTimeoutMs);
        // An explicit read time-out starts only now and covers the answer alone; otherwise the
        // deadline set before the connect still applies.
        if (r == 0)
            r = ReceiveAnswer(answer, readTimeoutMs > 0 ? QDeadlineTimer(readTimeoutMs) : deadline);
        CloseRequestChannel();
    }
    if (r != 0)
        return r;
    // The decoded form serves both kinds of answer, since text without a '%' passes through
    // unchanged.
    const std::string body = answer.DecodedBody();
    if (!doc.Parse(body.c_str(), 1))
        return NETSDK_ERR_FAILED;
    return 0;
}

int CNetBase::ExchangeDeadline()
{
    // The connect and the answer each have the request time-out.
    return 2 * CSdkContext::Instance().RequestTimeoutMs();
}

bool CNetBase::FitsRequest(const std::string &pathAndQuery)
{
    // The host text is at most an IPv4 address, the port five digits.
    static const size_t fixed = FormatRequest("", std::string(15, '0'), 65535).size();
    // The fixed part is measured once with the longest host and port, so a path that passes here
    // also passes the size check in SendGetOn.
    return pathAndQuery.size() + fixed <= kRequestLimit;
}

int CNetBase::ReceiveAnswer(CHttpAnswer &answer, const QDeadlineTimer &deadline, bool onKeepAliveChannel)
{
    std::vector<char> chunk(static_cast<size_t>(kReadChunk));
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return NETSDK_ERR_CONNECT;
        // Never asks for more than the answer can still hold, so Add is not handed a piece beyond
        // its capacity.
        const int want = static_cast<int>(std::min(answer.Room(), chunk.size()));
        // A silent camera costs one answer time-out; a trickling one the whole deadline.
        const qint64 readMs
            = onKeepAliveChannel ? kKeepAliveReadMs : CSdkContext::Instance().RequestTimeoutMs();
        // A negative remainder means a deadline that never expires; then only the limit for a
        // single read applies.
        const int timeoutMs = static_cast<int>(left < 0 ? readMs : std::min(left, readMs));
        const int n = onKeepAliveChannel ? ReceiveOnKeepAliveChannel(chunk.data(), want, 1, timeoutMs)
                                         : ReceiveOnRequestChannel(chunk.data(), want, 1, timeoutMs);
        CHttpAnswer::State state;
        if (n > 0)
            state = answer.Add(chunk.data(), static_cast<size_t>(n));
        else if (n == -2 || answer.Size() == 0)
            return NETSDK_ERR_CONNECT; // silent camera, time-out or closed at once
        else
            state = answer.Closed();
        // Returns as soon as the answer is whole, without waiting for the peer to close. Only
        // Partial leads to another read.
        switch (state) {
        case CHttpAnswer::State::Complete:
            return 0;
        case CHttpAnswer::State::Oversized:
            return NETSDK_ERR_FAILED;
        case CHttpAnswer::State::Broken:
            return NETSDK_ERR_FAILED;
        case CHttpAnswer::State::Partial:
            break;
        }
    }
}

// ---- Channels ----

void CNetBase::ReleaseChannel(CNetChannel *&channel)
{
    // Takes the member by reference and sets it to null, because a null pointer is how the other
    // methods recognise a missing connection. Callers hold that channel's lock.
    if (channel) {
        channel->Close();
        delete channel;
        channel = nullptr;
    }
}

CNetChannel *CNetBase::NewChannel()
{
    // Running out of memory gives null instead of an exception, and ConnectChannel turns that into
    // a connect error.
    return new (std::nothrow) CAppTcpClient;
}

int CNetBase::ConnectChannel(CNetChannel *&channel, const char *host, uint16_t port, int timeoutMs)
{
    if (!host || !*host || port == 0)
        return NETSDK_ERR_CONNECT;
    // An open channel is taken as it is, without comparing its address with host and port. To
    // reach another address it has to be closed first.
    if (channel)
        return 0;
    MERZAN::SocketAddr to;
    if (!to.setIp(host))
        return NETSDK_ERR_CONNECT;
    to.setPort(port);
    CNetChannel *client = NewChannel();
    if (!client)
        return NETSDK_ERR_CONNECT;
    if (client->Connect(to, timeoutMs) != 0) {
        client->Close();
        delete client;
        return NETSDK_ERR_CONNECT;
    }
    // The member is set only after the connect has succeeded, so a failed attempt leaves it null
    // and there is nothing to clean up.
    channel = client;
    return 0;
}

std::string CNetBase::FormatRequest(const char *pathAndQuery, const std::string &host, uint16_t port)
{
    return std::string("GET ") + pathAndQuery + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port)
        + kRequestHeaders;
}

int CNetBase::SendGetOn(CNetChannel *channel, const char *pathAndQuery, int tries, int timeoutMs)
{
    const std::string host = Host();
    const uint16_t port = GetPort();
    if (host.empty() || port == 0)
        return NETSDK_ERR_CONNECT;
    if (!pathAndQuery || !*pathAndQuery)
        return NETSDK_ERR_FAILED;
    if (!channel)
        return NETSDK_ERR_FAILED;
    const std::string request = FormatRequest(pathAndQuery, host, port);
    if (request.size() > kRequestLimit)
        return NETSDK_ERR_FAILED;
    // A try count of zero or less is raised to 1 before the narrowing cast, which would turn a
    // negative count into a large one.
    const int r = channel->Send(request.data(), static_cast<int>(request.size()),
                                static_cast<uint16_t>(std::max(tries, 1)), timeoutMs);
    return r > 0 ? 0 : NETSDK_ERR_FAILED;
}

int CNetBase::ConnectRequestChannel(const char *host, uint16_t port)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    return ConnectChannel(m_requestChannel, host, port, CSdkContext::Instance().RequestTimeoutMs());
}

int CNetBase::CloseRequestChannel()
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    ReleaseChannel(m_requestChannel);
    return 0;
}

int CNetBase::SendHttpGet(const char *pathAndQuery, int length, int tries, int timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    // The length is only checked and does not cut the path, which must end with a zero. A null or
    // empty path is left for SendGetOn to refuse.
    if (length < 1 && pathAndQuery && *pathAndQuery)
        return NETSDK_ERR_FAILED;
    return SendGetOn(m_requestChannel, pathAndQuery, tries, timeoutMs);
}

int CNetBase::SendRequestData(const char *data, int length, int tries, int timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    if (!m_requestChannel || !data)
        return NETSDK_ERR_FAILED;
    // Unlike SendFramed, a failed send here leaves the channel open, so closing it is up to the
    // caller.
    const int r = m_requestChannel->Send(data, length, static_cast<uint16_t>(std::max(tries, 1)), timeoutMs);
    return r > 0 ? 0 : NETSDK_ERR_FAILED;
}

int CNetBase::ReceiveOnRequestChannel(char *buffer, int length, int tries, int timeoutMs)
{
    if (!buffer || length == 0)
        return NETSDK_ERR_FAILED;
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    if (!m_requestChannel)
        return NETSDK_ERR_CONNECT;
    // Hands back the channel's own result, because ReceiveAnswer has to tell -2 from the other
    // failures.
    return m_requestChannel->Recv(buffer, length, static_cast<uint16_t>(std::max(tries, 1)), timeoutMs);
}

int CNetBase::ConnectKeepAliveChannel(const char *host, uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_keepAliveLock);
    // This lock is not recursive, so the keep-alive channel methods must not call one another
    // while they hold it.
    return ConnectChannel(m_keepAliveChannel, host, port, kKeepAliveConnectMs);
}

int CNetBase::CloseKeepAliveChannel()
{
    std::lock_guard<std::mutex> lock(m_keepAliveLock);
    ReleaseChannel(m_keepAliveChannel);
    return 0;
}

int CNetBase::SendKeepAliveGet(const char *pathAndQuery, int length, int tries, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_keepAliveLock);
    if (length < 1 && pathAndQuery && *pathAndQuery)
        return NETSDK_ERR_FAILED;
    return SendGetOn(m_keepAliveChannel, pathAndQuery, tries, timeoutMs);
}

int CNetBase::ReceiveOnKeepAliveChannel(char *buffer, int length, int tries, int timeoutMs)
{
    if (!buffer || length == 0)
        return NETSDK_ERR_FAILED;
    std::lock_guard<std::mutex> lock(m_keepAliveLock);
    if (!m_keepAliveChannel)
        return NETSDK_ERR_CONNECT;
    // The lock is held during the read, so a close from another thread waits until the read
    // returns.
    return m_keepAliveChannel->Recv(buffer, length, static_cast<uint16_t>(std::max(tries, 1)), timeoutMs);
}

// ---- Framed messages ----

int CNetBase::SendFramed(const NSD_FRAME_HEADER *header, const void *payload, int length, uint16_t tries,
                         int timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    if (!m_requestChannel)
        return -1;
    const int r = m_requestChannel->SendFrame(header, payload, length, tries, timeoutMs);
    // A frame that failed may have been sent in part, and the peer would read the next one from
    // the wrong place. The channel is dropped, and framed calls return -1 until a new connect.
    if (r < 1)
        ReleaseChannel(m_requestChannel);
    return r;
}

int CNetBase::SendFramedRaw(const void *data, int length, uint16_t tries, int timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    if (!m_requestChannel)
        return -1;
    const int r = m_requestChannel->Send(static_cast<const char *>(data), length, tries, timeoutMs);
    if (r < 1)
        ReleaseChannel(m_requestChannel);
    return r;
}

int CNetBase::ReceiveFramed(void *buffer, int length, uint16_t tries, int timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    if (!m_requestChannel)
        return -1;
    const int r = m_requestChannel->Recv(static_cast<char *>(buffer), length, tries, timeoutMs);
    // After -2, which ReceiveAnswer treats as a time-out, the channel stays open and a later read
    // can go on. Other results below 1 drop it.
    if (r < 1 && r != -2)
        ReleaseChannel(m_requestChannel);
    return r;
}

int CNetBase::SendHeartbeat()
{
    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.command = NSD_FRAME_HEARTBEAT;
    // The frame is a header without payload, and no reply is awaited.
    const int r = SendFramed(&header, nullptr, 0, 1, kHeartbeatWaitMs);
    return r < 1 ? r : 0;
}

int CNetBase::LoginBinary()
{
    // Covers sending and receiving, so that no other thread can take the login reply off the
    // stream.
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    NSD_FRAME_LOGIN_S record {};
    // An account that does not fit its fields ends the login before anything is sent, as a cut
    // name or password would be a different one.
    if (!CopyField(record.user, sizeof(record.user), User())
        || !CopyField(record.password, sizeof(record.password), Password())) {
        CloseRequestChannel();
        return NETSDK_ERR_FAILED;
    }
    record.tag = NSD_FRAME_LOGIN_TAG;

    NSD_FRAME_HEADER header {};
    header.magic = NSD_FRAME_MAGIC;
    header.payloadLength = sizeof(record);
    header.command = NSD_FRAME_LOGIN;
    header.result = NETSDK_ERR_NOT_SUPPORTED;
    int r = SendFramed(&header, &record, sizeof(record), 1, kFramedLoginWaitMs);
    std::memset(&record, 0, sizeof(record));
    if (r < 1)
        return r;

    // The reply is the documented 316 bytes whatever its length field says;
    // pieces are gathered within the login wait. A refusal ends at its header.
    char reply[kFramedLoginReplySize] = {};
    const int headerSize = static_cast<int>(sizeof(NSD_FRAME_HEADER));
    const QDeadlineTimer deadline(kFramedLoginWaitMs);
    NSD_FRAME_HEADER got {};
    int have = ReceiveFramedWhole(reply, headerSize, deadline);
    // The header is read alone first, because a refusal may bring nothing more and waiting for the
    // rest would use up the whole login wait.
    if (have == headerSize) {
        std::memcpy(&got, reply, sizeof(got));
        if (got.result == 0)
            have += ReceiveFramedWhole(reply + headerSize, kFramedLoginReplySize - headerSize, deadline);
    }
    if (have == kFramedLoginReplySize) {
        // A reply announcing more than it is documented to carry: its tail is
        // taken off the stream so the session's own replies start clean.
        DrainFramed(static_cast<long long>(got.payloadLength) + headerSize - kFramedLoginReplySize);
        return 0;
    }
    CloseRequestChannel();
    // The device's own code is returned only if a complete header with a refusal came in; a reply
    // cut short at any point counts as a connection error.
    return have >= headerSize && got.result != 0 ? got.result : NETSDK_ERR_CONNECT;
}

int CNetBase::ReceiveFramedWhole(void *buffer, int size, const QDeadlineTimer &deadline)
{
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    char *into = static_cast<char *>(buffer);
    int have = 0;
    // A reply may arrive in pieces, for example 200 bytes and then 116, and each read gets only
    // the time still left. The count returned can be short, so the caller must compare it with the
    // size.
    while (have < size) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            break;
        const int r = ReceiveFramed(into + have, size - have, 1,
                                    static_cast<int>(left < 0 ? kFramedLoginWaitMs : left));
        if (r < 1)
            break;
        have += r;
    }
    return have;
}

void CNetBase::DrainFramed(long long count)
{
    char scrap[1024];
    // A count of zero or less reads nothing. For a reply announced as 340 bytes in all LoginBinary
    // passes 24, for one of 300 it passes -16.
    while (count > 0) {
        const int r = ReceiveFramed(scrap, static_cast<int>(std::min<long long>(count, sizeof(scrap))), 1,
                                    kFramedTailWaitMs);
        // Gives up at the first read that brings nothing, so a tail that never comes costs one
        // short wait.
        if (r < 1)
            return;
        count -= r;
    }
}

int CNetBase::ConnectAndLoginBinary()
{
    // Held across connect and login, so that no other thread can use the channel before the login
    // is through.
    std::lock_guard<std::recursive_mutex> lock(m_requestLock);
    const int r = ConnectRequestChannel(Host().c_str(), GetPort());
    if (r != 0)
        return r;
    return LoginBinary();
}

// ---- Keep-alive ----

int CNetBase::StartKeepAlive()
{
    // A loop that was asked to end but has not yet ended is waited for first.
    if (isRunning() && !m_run && QThread::currentThread() != this)
        wait();
    {
        // The flag and the timer change under the lock that SleepUntilDue holds while testing
        // them, so a wake-up cannot slip in between its test and its sleep.
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_run = true;
        m_keepAliveTimer.start(CSdkContext::Instance().KeepAliveIntervalMs(), true);
    }
    m_wake.notify_all();
    // QThread ignores a start while the thread is running, so a second call only restarts the
    // timer.
    start(QThread::InheritPriority);
    return 0;
}

int CNetBase::StopKeepAlive()
{
    SetRun(false);
    m_keepAliveTimer.stop();
    // A thread cannot wait for its own end. Called from a tick, this only clears the flag, and the
    // loop ends once that tick returns.
    if (QThread::currentThread() == this)
        return 0;
    // Can last as long as a running tick plus the logout, which the thread still sends before it
    // ends.
    if (isRunning())
        wait();
    m_failureCount = 0;
    return 0;
}

void CNetBase::run()
{
    const RunEnd end(this);
    OnThreadStart();
    while (m_run) {
        if (m_keepAliveTimer.isTimeout()) {
            KeepAliveTick();
            m_keepAliveTimer.refresh();
        }
        SleepUntilDue();
    }
    // The thread logs out itself as it ends, so the LogoutOnce that follows StopKeepAlive in
    // Logout or EndSession usually finds the work done.
    Disconnect();
}

void CNetBase::SleepUntilDue()
{
    std::unique_lock<std::mutex> lock(m_wakeLock);
    // Tested again after each wake-up, so a spurious one does not end the sleep early.
    const auto wake = [this] { return !m_run || m_keepAliveTimer.remainingMs() == 0; };
    const qint64 due = m_keepAliveTimer.remainingMs();
    // A negative remainder gives no due time, so the thread sleeps until SetRun, ForceTick or
    // StartKeepAlive wakes it.
    if (due < 0)
        m_wake.wait(lock, wake);
    else
        m_wake.wait_for(lock, std::chrono::milliseconds(due), wake);
}

void CNetBase::SetRun(bool run)
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_run = run;
    }
    // Notified after the lock is released, so the woken thread can take it at once.
    m_wake.notify_all();
}

void CNetBase::ForceTick()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_keepAliveTimer.force();
    }
    m_wake.notify_all();
}

void CNetBase::RequestNewLogin()
{
    // The next keep-alive tick comes at once; it meets the lost session and logs in again.
    if (m_run)
        ForceTick();
}

void CNetBase::RaiseKeepAliveEvent(int code)
{
    NSD_KEEPALIVE_EVENT event {};
    event.handle = this;
    // The event is a local variable, so its address is valid only until this method returns.
    event.port = GetPort();
    event.userValue = m_userValue.load();
    NETSDK_DispatchEvent(code, &event);
}

int CNetBase::KeepAliveTick()
{
    return (m_protocolKind == NSD_OBJ_PARAM || m_protocolKind == NSD_OBJ_DEVICE_MANAGE) ? TickHttp()
                                                                                        : TickOther();
}

int CNetBase::TickHttp()
{
    int r = KeepAliveHttp();
    // The first two ordinary failures are only counted, taking the count from 0 to 2, and the
    // third goes on to be reported. A failed authentication skips this patience and leads straight
    // to a new login.
    if (r != 0 && r != NSD_CODE_AUTH_FAILED && r != NSD_CODE_WEAK_PASSWORD && m_failureCount <= 1) {
        ++m_failureCount;
        return r;
    }
    if (r == NSD_CODE_AUTH_FAILED || r == NSD_CODE_AUTH_EXPIRED || !HasAuthId())
        r = LoginByKind();
    return ReportTick(r);
}

int CNetBase::TickOther()
{
    // Two ticks pass with nothing but counting, and the third acts. A successful login sets the
    // count back to 0 in ReportTick, and the cycle starts over.
    if (m_failureCount <= 1) {
        ++m_failureCount;
        return NETSDK_ERR_FAILED;
    }
    if (HasAuthId()) {
        RaiseKeepAliveEvent(NSD_EVENT_OFFLINE);
        return NETSDK_ERR_FAILED;
    }
    return ReportTick(LoginByKind());
}

int CNetBase::ReportTick(int r)
{
    // Both good outcomes clear the count before the test below, so one tick never reports online
    // and offline together.
    if (r == NSD_CODE_WEAK_PASSWORD) {
        m_failureCount = 0;
        RaiseKeepAliveEvent(NSD_EVENT_WEAK_PASSWORD);
    } else if (r == 0) {
        m_failureCount = 0;
        RaiseKeepAliveEvent(NSD_EVENT_ONLINE);
    }
    if (m_failureCount > 0)
        RaiseKeepAliveEvent(NSD_EVENT_OFFLINE);
    return r;
}

} // namespace NETSDK
