/*
 * Wraps one system socket: it makes and configures the handle, binds or connects it, and moves
 * stream or datagram bytes. A caller runs create() first, then sets options, binds or connects,
 * and transfers. Calls with a time-out rely on wait(), which polls the handle. An error that
 * logError reports on a stream is kept in m_stickyError; setOption, resolve and wait test it
 * before touching the system, so one reported fault stops the work that follows. Host texts become
 * system addresses in resolve, and fillAddress turns them back into text.
 */
#include "core_base/hsocket.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/socket.h>
#include <sys/uio.h>
#endif

namespace MERZAN {

namespace {
// Limits each step of sendAll, not the whole transfer: a slow peer that keeps taking some bytes
// can stretch the total well beyond this.
const int kSendAllStepMs = 300;

// The longest port text, "65535", needs six bytes with its terminator, so eight are enough.
void portText(uint16_t port, char (&buf)[8])
{
    snprintf(buf, sizeof(buf), "%u", static_cast<unsigned>(port));
}

// A null text means any local address. inet_addr reads dotted numbers only, makes no name look-up,
// and already returns network byte order, which is why only the constant goes through htonl.
in_addr ipv4From(const char *text)
{
    in_addr a;
    a.s_addr = text ? inet_addr(text) : htonl(INADDR_ANY);
    return a;
}
} // namespace

// Makes no system call: the handle stays invalid until create(), setHandle() or an accept supplies
// one. Any version other than kIPv6 selects the IPv4 family.
hSocket::hSocket(int ipVersion, int type)
    : m_handle(kInvalidSocket)
    , m_ipVersion(ipVersion)
    , m_family(ipVersion == kIPv6 ? AF_INET6 : AF_INET)
    , m_type(type)
    , m_stickyError(0)
{
}

hSocket::~hSocket()
{
    close();
}

int hSocket::systemType() const
{
    return m_type == kDatagram ? SOCK_DGRAM : SOCK_STREAM;
}

void hSocket::logError(const char *functionName)
{
    // The error is read before anything else, since formatting and printing can overwrite the
    // thread's last error.
    const int err = LastSocketError();
    if (IsQuietSocketError(err))
        return;
    char line[256];
    snprintf(line, sizeof(line), "socket error!! errorno=%d(%s),func=%s,pid=%d,socket=%d", err,
             SocketErrorText(err).c_str(), functionName ? functionName : "", CurrentProcessId(),
             static_cast<int>(m_handle));
    printf("%s\n", line);
    fflush(stdout);
    // Only streams remember the error. On a datagram socket one failed packet says little about
    // the next, so later calls still run. Quiet errors returned above and never stick.
    if (m_type == kStream)
        m_stickyError = err;
}

bool hSocket::create()
{
    // Closing first lets a caller use create() again on the same object without leaking the old
    // handle.
    close();
    m_handle = ::socket(m_family, systemType(), 0);
    if (m_handle == kInvalidSocket) {
        logError("open");
        return false;
    }
    // Must be cleared before the options below, because setOption refuses to run while an error is
    // stored.
    m_stickyError = 0;
    if (m_type == kStream) {
        // Sends small writes at once instead of gathering them. The result is not checked here,
        // but a reported failure sticks and shows in later calls.
        setNoDelay();
        // Keep-alive with an idle time and a probe interval of three seconds each.
        setKeepAlive(3, 3);
    }
    return true;
}

bool hSocket::close()
{
    if (m_handle != kInvalidSocket) {
        CloseSocket(m_handle);
        m_handle = kInvalidSocket;
    }
    return true;
}

int hSocket::setOption(int level, int name, const void *value, socklen_t length)
{
    if (failed())
        return -1;
    int r = ::setsockopt(m_handle, level, name, static_cast<const char *>(value), length);
    if (r < 0)
        logError("setsockopt");
    return r;
}

int hSocket::getOption(int level, int name, void *value, socklen_t *length)
{
    if (failed())
        return -1;
    int r = ::getsockopt(m_handle, level, name, static_cast<char *>(value), length);
    if (r < 0)
        logError("getsockopt");
    return r;
}

bool hSocket::setNoDelay()
{
    int on = 1;
    return setOption(IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0;
}

bool hSocket::setKeepAlive(int idleSeconds, int intervalSeconds)
{
    int on = 1;
    if (setOption(SOL_SOCKET, SO_KEEPALIVE, &on, sizeof(on)) != 0)
        return false;
    return SetKeepAliveValues(m_handle, idleSeconds, intervalSeconds);
}

bool hSocket::setTos(int dscp)
{
    if (dscp > 63 || dscp < 0) {
        printf("set TOS failed , param out of range !\n");
        fflush(stdout);
        return false;
    }
    // The code point fills the upper six bits of the TOS byte, hence the limit of 63 and the shift
    // by two: 46 becomes 184.
    int tos = dscp << 2;
    return setOption(IPPROTO_IP, IP_TOS, &tos, sizeof(tos)) == 0;
}

bool hSocket::setNonBlocking(bool on)
{
    return SetSocketNonBlocking(m_handle, on);
}

bool hSocket::hasNoPendingError()
{
    int err = 0;
    socklen_t len = sizeof(err);
    // Reading SO_ERROR also clears it, so a pending error is seen once and a second call can
    // return true. A failed query, or an error already stored, counts as not clean and gives
    // false.
    return getOption(SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
}

bool hSocket::setRecvBuffer(int bytes)
{
    return setOption(SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes)) == 0;
}

bool hSocket::setSendBuffer(int bytes)
{
    return setOption(SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes)) == 0;
}

bool hSocket::getRecvBuffer(int *bytes)
{
    if (!bytes)
        return false;
    socklen_t len = sizeof(*bytes);
    return getOption(SOL_SOCKET, SO_RCVBUF, bytes, &len) == 0;
}

bool hSocket::getSendBuffer(int *bytes)
{
    if (!bytes)
        return false;
    socklen_t len = sizeof(*bytes);
    return getOption(SOL_SOCKET, SO_SNDBUF, bytes, &len) == 0;
}

bool hSocket::setReuseAddr(bool on)
{
    int value = on ? 1 : 0;
    return setOption(SOL_SOCKET, SO_REUSEADDR, &value, sizeof(value)) == 0;
}

bool hSocket::setBroadcast(bool on)
{
    int value = on ? 1 : 0;
    return setOption(SOL_SOCKET, SO_BROADCAST, &value, sizeof(value)) == 0;
}

// The caller owns the returned list and must release it with freeaddrinfo. The hints limit the
// results to this socket's family and type, so the first entry fits the handle.
addrinfo *hSocket::resolve(const char *host, uint16_t port, int flags)
{
    if (failed())
        return nullptr;
    char service[8];
    portText(port, service);
    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = m_family;
    hints.ai_socktype = systemType();
    hints.ai_flags = flags;
    addrinfo *result = nullptr;
    // A failed look-up is an answer, not a socket fault: no line.
    if (::getaddrinfo(host, service, &hints, &result) != 0 || !result) {
        if (result)
            ::freeaddrinfo(result);
        return nullptr;
    }
    return result;
}

bool hSocket::fillAddress(const sockaddr *sa, socklen_t len, SocketAddr &out)
{
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    // The numeric flags keep this from asking a name server, which could block for long. On
    // failure the output address stays untouched.
    if (::getnameinfo(sa, len, host, sizeof(host), service, sizeof(service), NI_NUMERICHOST | NI_NUMERICSERV)
        != 0)
        return false;
    out.setIp(host);
    out.setPort(static_cast<uint16_t>(strtoul(service, nullptr, 10)));
    out.setIpVersion(m_ipVersion);
    return true;
}

bool hSocket::bindAddr(const SocketAddr &addr)
{
    // Address reuse has an effect only when set before bind, so it comes first.
    setReuseAddr(true);
    if (m_ipVersion == kIPv4) {
        sockaddr_in sa;
        memset(&sa, 0, sizeof(sa));
        sa.sin_family = AF_INET;
        sa.sin_addr = ipv4From(addr.ip());
        sa.sin_port = htons(addr.port());
        return ::bind(m_handle, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) >= 0;
    }
    if (m_ipVersion == kIPv6) {
        char service[8];
        portText(addr.port(), service);
        addrinfo hints;
        memset(&hints, 0, sizeof(hints));
        hints.ai_family = AF_INET6;
        hints.ai_socktype = SOCK_DGRAM;
        hints.ai_flags = AI_PASSIVE;
        addrinfo *result = nullptr;
        if (::getaddrinfo(nullptr, service, &hints, &result) != 0 || !result)
            return false;
        bool ok = ::bind(m_handle, result->ai_addr, static_cast<socklen_t>(result->ai_addrlen)) >= 0;
        ::freeaddrinfo(result);
        return ok;
    }
    return true;
}

bool hSocket::bindHost(const char *host, uint16_t port)
{
    if (!host)
        return false;
    addrinfo *result = resolve(host, port, AI_PASSIVE);
    if (!result)
        return false;
    int r = ::bind(m_handle, result->ai_addr, static_cast<socklen_t>(result->ai_addrlen));
    // Logged before the list is released, so that the release cannot change the last error.
    if (r < 0)
        logError("bind");
    ::freeaddrinfo(result);
    return r >= 0;
}

bool hSocket::bindHost(const SocketAddr &addr)
{
    return bindHost(addr.ip(), addr.port());
}

bool hSocket::bindAny(const char *localIp)
{
    if (m_ipVersion == kIPv6) {
        if (localIp)
            return bindHost(localIp, 0);
        if (failed())
            return false;
        sockaddr_in6 sa;
        memset(&sa, 0, sizeof(sa));
        sa.sin6_family = AF_INET6;
        sa.sin6_addr = in6addr_any;
        int r = ::bind(m_handle, reinterpret_cast<sockaddr *>(&sa), sizeof(sa));
        if (r < 0)
            logError("bind");
        return r >= 0;
    }
    if (failed())
        return false;
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_addr = ipv4From(localIp);
    // Port 0 lets the system pick a free port; localAddress() can then tell which one it chose.
    sa.sin_port = 0;
    int r = ::bind(m_handle, reinterpret_cast<sockaddr *>(&sa), sizeof(sa));
    if (r < 0)
        logError("bind");
    return r >= 0;
}

bool hSocket::listen(int backlog)
{
    if (failed())
        return false;
    int r = ::listen(m_handle, backlog);
    if (r < 0)
        logError("listen");
    return r >= 0;
}

bool hSocket::joinMulticast(const SocketAddr &addr, bool setInterface)
{
    if (m_ipVersion == kIPv4) {
        ip_mreq membership;
        memset(&membership, 0, sizeof(membership));
        membership.imr_multiaddr = ipv4From(addr.groupIp());
        // With setInterface, addr.ip() names the local interface, used both for outgoing multicast
        // and for the membership. Without it the system chooses the interface from its routes.
        if (setInterface) {
            membership.imr_interface = ipv4From(addr.ip());
            if (setOption(IPPROTO_IP, IP_MULTICAST_IF, &membership.imr_interface, sizeof(in_addr)) != 0)
                return false;
        } else {
            membership.imr_interface.s_addr = htonl(INADDR_ANY);
        }
        return setOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof(membership)) == 0;
    }
    if (m_ipVersion == kIPv6) {
        addrinfo *result = resolve(addr.groupIp(), addr.port(), AI_NUMERICHOST);
        if (!result)
            return false;
        bool ok = false;
        if (result->ai_family == AF_INET6) {
            const sockaddr_in6 *group = reinterpret_cast<const sockaddr_in6 *>(result->ai_addr);
            ipv6_mreq membership;
            memset(&membership, 0, sizeof(membership));
            membership.ipv6mr_multiaddr = group->sin6_addr;
            // The scope part of the group text picks the interface: a scope of 2 joins on
            // interface index 2, and a group without a scope gives 0, the system's choice.
            membership.ipv6mr_interface = group->sin6_scope_id;
            ok = setOption(IPPROTO_IPV6, IPV6_JOIN_GROUP, &membership, sizeof(membership)) == 0;
        }
        ::freeaddrinfo(result);
        return ok;
    }
    return true;
}

bool hSocket::connectHost(const char *host, uint16_t port)
{
    // AI_NUMERICHOST accepts address text only, so a host name fails here at once instead of
    // starting a look-up.
    addrinfo *result = resolve(host, port, AI_NUMERICHOST);
    if (!result)
        return false;
    int r = ::connect(m_handle, result->ai_addr, static_cast<socklen_t>(result->ai_addrlen));
    ::freeaddrinfo(result);
    if (r < 0) {
        logError("connect");
        return false;
    }
    m_peer.setIp(host);
    m_peer.setPort(port);
    m_peer.setIpVersion(m_ipVersion);
    return true;
}

bool hSocket::connectHost(const SocketAddr &addr)
{
    return connectHost(addr.ip(), addr.port());
}

bool hSocket::connectTimeout(const char *host, uint16_t port, int ms)
{
    // The handle is made non-blocking so that connect returns at once and the wait can be limited
    // to ms; the system's own connect time-out may be far longer.
    if (!setNonBlocking(true))
        return false;
    addrinfo *result = resolve(host, port, AI_NUMERICHOST);
    if (!result)
        return false;
    int r = ::connect(m_handle, result->ai_addr, static_cast<socklen_t>(result->ai_addrlen));
    // Saved before freeaddrinfo, which could overwrite the last error that decides the next step.
    int err = r < 0 ? LastSocketError() : 0;
    ::freeaddrinfo(result);
    // A refusal can come back at once; only a pending connect is waited for.
    if (r < 0 && !IsConnectPending(err))
        return false;
    if (r < 0) {
        if (waitWritable(ms) != 0)
            return false;
        // A socket turns writable when the attempt ends, whether it worked or not, so SO_ERROR has
        // to tell a connection from a refusal.
        if (!hasNoPendingError())
            return false;
    }
    // Blocking mode comes back before success is reported, and the peer is recorded only after
    // that.
    if (!setNonBlocking(false))
        return false;
    m_peer.setIp(host);
    m_peer.setPort(port);
    m_peer.setIpVersion(m_ipVersion);
    return true;
}

bool hSocket::connectTimeout(const SocketAddr &addr, int ms)
{
    return connectTimeout(addr.ip(), addr.port(), ms);
}

int hSocket::acceptTimeout(hSocket &out, int ms)
{
    int w = waitReadable(ms);
    if (w != 0)
        return w;
    sockaddr_storage from;
    socklen_t len = sizeof(from);
    socket_t s = ::accept(m_handle, reinterpret_cast<sockaddr *>(&from), &len);
    if (s == kInvalidSocket) {
        logError("accept");
        return -1;
    }
    SocketAddr peer;
    // The peer address is worked out before out is touched: on failure the new handle is closed
    // and out keeps its old socket.
    if (!fillAddress(reinterpret_cast<sockaddr *>(&from), len, peer)) {
        CloseSocket(s);
        return -1;
    }
    // Releases any socket out still holds before it takes over the accepted one. Clearing the
    // sticky error below matters too, as a leftover from the old socket would block the new one.
    out.close();
    out.m_handle = s;
    out.m_family = m_family;
    out.m_type = m_type;
    out.m_ipVersion = m_ipVersion;
    out.m_stickyError = 0;
    out.m_peer = peer;
    return 0;
}

int hSocket::wait(bool forWrite, int ms)
{
    if (failed())
        return -1;
    int r = PollSocket(m_handle, forWrite, ms);
    if (r < 0) {
        logError("poll");
        return -1;
    }
    // Translates the poll result: zero means nothing happened in time and becomes -2, and a
    // positive count becomes 0, ready.
    return r == 0 ? -2 : 0;
}

int hSocket::waitReadable(int ms)
{
    return wait(false, ms);
}

int hSocket::waitWritable(int ms)
{
    return wait(true, ms);
}

int hSocket::sendTimeout(const char *data, int len, int ms)
{
    if (len < 0)
        return -1;
    const int flags = ms < 0 ? kSendFlags : kTimedSendFlags;
    // Where kSendBeforeWait is set, a timed send is tried first, which saves a poll when the
    // buffer has room. Only a would-block result goes on to the wait below.
    if (kSendBeforeWait && ms >= 0 && len > 0 && !failed()) {
        const int first = static_cast<int>(::send(m_handle, data, static_cast<size_t>(len), flags));
        // May be less than len; the caller must send the rest itself or use sendAll.
        if (first >= 0)
            return first;
        if (!IsWouldBlock(LastSocketError())) {
            logError("send");
            return -1;
        }
    }
    int w = waitWritable(ms);
    if (w != 0)
        return w;
    int r = static_cast<int>(::send(m_handle, data, static_cast<size_t>(len), flags));
    if (r < 0) {
        // Even after a successful poll the send may find no room; in a timed call that counts as a
        // time-out, not as an error that would stick.
        if (ms >= 0 && IsWouldBlock(LastSocketError()))
            return -2;
        logError("send");
        return -1;
    }
    return r;
}

int hSocket::sendWait(const char *data, int len)
{
    return sendTimeout(data, len, -1);
}

int hSocket::sendAll(const char *data, int len)
{
    int done = 0;
    while (done < len) {
        // Continues after the bytes already taken: of 1000 bytes, a first step that sends 600
        // leaves 400 for the next. A time-out or error ends the loop with its own code, without
        // telling how much went out.
        int r = sendTimeout(data + done, len - done, kSendAllStepMs);
        if (r < 0)
            return r;
        done += r;
    }
    return len < 0 ? -1 : len;
}

int hSocket::recvTimeout(char *buf, int size, int ms, bool noWait)
{
    if (size <= 0)
        return -1;
    // waitReadable checks the sticky error itself; with noWait that check is skipped along with
    // the poll, so the other branch makes it.
    if (!noWait) {
        int w = waitReadable(ms);
        if (w != 0)
            return w;
    } else if (failed()) {
        return -1;
    }
    int r = static_cast<int>(::recv(m_handle, buf, static_cast<size_t>(size), 0));
    if (r < 0) {
        logError("recv");
        return -1;
    }
    // 0 bytes: the peer has closed; not an error worth a line.
    return r == 0 ? -1 : r;
}

int hSocket::recvAll(char *buf, int len)
{
    int done = 0;
    while (done < len) {
        // Each step waits without limit until some bytes come. If the peer closes early the result
        // is -1, even though part of buf has been filled.
        int r = recvTimeout(buf + done, len - done, -1);
        if (r < 0)
            return -1;
        done += r;
    }
    return len < 0 ? -1 : len;
}

int hSocket::sendRaw(const char *data, int len)
{
    if (len < 0)
        return -1;
    int r = static_cast<int>(::send(m_handle, data, static_cast<size_t>(len), kSendFlags));
    // Raw calls neither poll nor log. The separate -3 lets a caller with its own event loop tell
    // "try again later" from a real failure.
    if (r < 0)
        return IsWouldBlock(LastSocketError()) ? -3 : -1;
    return r;
}

int hSocket::recvRaw(char *buf, int size)
{
    if (size <= 0)
        return -1;
    int r = static_cast<int>(::recv(m_handle, buf, static_cast<size_t>(size), 0));
    if (r < 0)
        return IsWouldBlock(LastSocketError()) ? -3 : -1;
    return r == 0 ? -1 : r;
}

int hSocket::sendToHost(const char *data, int len, const char *host, uint16_t port)
{
    // Passing len as the chunk size sends everything as a single datagram.
    return sendToChunked(data, len, host, port, len);
}

int hSocket::sendTo(const char *data, int len, const SocketAddr &to)
{
    return sendToHost(data, len, to.ip(), to.port());
}

int hSocket::sendToChunked(const char *data, int total, const char *host, uint16_t port, int chunk)
{
    if (total < 0 || (total > 0 && chunk < 1))
        return -1;
    // An empty host is treated like null, for which AI_PASSIVE yields the wildcard address; with a
    // host given, that flag has no effect.
    if (host && !host[0])
        host = nullptr;
    addrinfo *result = resolve(host, port, AI_PASSIVE | AI_NUMERICHOST);
    if (!result)
        return -1;
    int done = 0;
    do {
        // Each pass sends one datagram: 2500 bytes in chunks of 1000 go out as 1000, 1000 and 500.
        int part = total - done < chunk ? total - done : chunk;
        int r = static_cast<int>(::sendto(m_handle, data + done, static_cast<size_t>(part), kSendFlags,
                                          result->ai_addr, static_cast<socklen_t>(result->ai_addrlen)));
        if (r < 1) {
            logError("sendto");
            done = -1;
            break;
        }
        done += r;
    } while (done < total);
    ::freeaddrinfo(result);
    return done;
}

int hSocket::sendToChunked(const char *data, int total, const SocketAddr &to, int chunk)
{
    return sendToChunked(data, total, to.ip(), to.port(), chunk);
}

int hSocket::recvFrom(char *buf, int size, SocketAddr &from)
{
    if (failed() || size <= 0)
        return -1;
    // sockaddr_storage is large enough for an IPv4 or an IPv6 sender, so one buffer serves both.
    sockaddr_storage sender;
    socklen_t len = sizeof(sender);
    int r = static_cast<int>(
        ::recvfrom(m_handle, buf, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr *>(&sender), &len));
    if (r < 0) {
        logError("recvfrom");
        return -1;
    }
    if (r == 0)
        return -1;
    if (!fillAddress(reinterpret_cast<sockaddr *>(&sender), len, from))
        return -1;
    return r;
}

int hSocket::timedRecvFrom(char *buf, int size, SocketAddr &from, int ms)
{
    int w = waitReadable(ms);
    if (w != 0)
        return w;
    return recvFrom(buf, size, from);
}

int hSocket::recvBatch(char *buf, int slotSize, int slots, int *lengths)
{
    if (!buf || !lengths || slotSize <= 0 || slots <= 0 || failed())
        return -1;
#ifdef __linux__
    constexpr int kMaxSlots = 64;
    // One call takes at most 64 datagrams, even with more slots, which bounds the arrays on the
    // stack; the rest stay queued for the next call.
    const int count = std::min(slots, kMaxSlots);
    mmsghdr messages[kMaxSlots];
    iovec parts[kMaxSlots];
    memset(messages, 0, sizeof(messages));
    for (int i = 0; i < count; ++i) {
        // Slot i starts at i * slotSize, so with 1500-byte slots the third begins at byte 3000.
        // Multiplying as size_t avoids int overflow.
        parts[i].iov_base = buf + size_t(i) * size_t(slotSize);
        parts[i].iov_len = size_t(slotSize);
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    // MSG_DONTWAIT returns what is queued even if the handle is in blocking mode.
    const int r = ::recvmmsg(m_handle, messages, unsigned(count), MSG_DONTWAIT, nullptr);
    if (r < 0) {
        if (IsWouldBlock(LastSocketError()))
            return 0;
        logError("recvmmsg");
        return -1;
    }
    for (int i = 0; i < r; ++i)
        lengths[i] = std::min(int(messages[i].msg_len), slotSize);
    return r;
#else
    int n = 0;
    // Polling with zero time before each read keeps recv from blocking once the queue is empty.
    while (n < slots && waitReadable(0) == 0) {
        const int r = static_cast<int>(::recv(m_handle, buf + size_t(n) * size_t(slotSize), slotSize, 0));
        if (r < 0) {
            // Datagrams already gathered are worth more than the error, so they are returned and
            // the error is not logged.
            if (n > 0)
                break;
            logError("recv");
            return -1;
        }
        lengths[n++] = r;
    }
    return n;
#endif
}

bool hSocket::localAddress(SocketAddr &out)
{
    if (failed())
        return false;
    sockaddr_storage local;
    socklen_t len = sizeof(local);
    if (::getsockname(m_handle, reinterpret_cast<sockaddr *>(&local), &len) < 0) {
        logError("getsockname");
        return false;
    }
    // IPv4 addresses are converted directly; any other family goes through fillAddress.
    if (local.ss_family == AF_INET) {
        const sockaddr_in *sa = reinterpret_cast<const sockaddr_in *>(&local);
        char text[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &sa->sin_addr, text, sizeof(text)))
            return false;
        out.setIp(text);
        out.setPort(ntohs(sa->sin_port));
        out.setIpVersion(m_ipVersion);
        return true;
    }
    return fillAddress(reinterpret_cast<sockaddr *>(&local), len, out);
}

} // namespace MERZAN
