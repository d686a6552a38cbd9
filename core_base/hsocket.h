#pragma once

#include "core_base/netcompat.h"
#include "core_base/socketaddr.h"

#include <cstdint>

namespace MERZAN {

// Blocking socket with millisecond time-outs.
//
// Transfers return the number of bytes, -1 on error (a receive also when the
// peer has closed), -2 on time-out and -3 when a raw call would block.
// A negative ms waits without limit. Every failed system call prints one
// line on standard output, except for routine errors (IsQuietSocketError).
// On a stream socket the first reported error sticks: every later call
// fails with -1 until create() is called again.
class hSocket
{
public:
    enum { kIPv4 = 1, kIPv6 = 2 };
    enum { kStream = 1, kDatagram = 2 };

    explicit hSocket(int ipVersion = kIPv4, int type = kStream);
    virtual ~hSocket();

    hSocket(const hSocket &) = delete;
    hSocket &operator=(const hSocket &) = delete;

    bool create();
    bool close();

    bool setNoDelay();
    bool setKeepAlive(int idleSeconds, int intervalSeconds);
    bool setTos(int dscp);
    bool setNonBlocking(bool on);
    bool hasNoPendingError();
    bool setRecvBuffer(int bytes);
    bool setSendBuffer(int bytes);
    bool getRecvBuffer(int *bytes);
    bool getSendBuffer(int *bytes);
    bool setReuseAddr(bool on);
    bool setBroadcast(bool on);
    int setOption(int level, int name, const void *value, socklen_t length);
    int getOption(int level, int name, void *value, socklen_t *length);

    socket_t handle() const { return m_handle; }
    void setHandle(socket_t handle) { m_handle = handle; }
    const SocketAddr &peer() const { return m_peer; }
    int ipVersion() const { return m_ipVersion; }
    int type() const { return m_type; }
    int stickyError() const { return m_stickyError; }

    bool bindAddr(const SocketAddr &addr);
    bool bindHost(const char *host, uint16_t port);
    bool bindHost(const SocketAddr &addr);
    bool bindAny(const char *localIp);
    bool listen(int backlog);
    bool joinMulticast(const SocketAddr &addr, bool setInterface);

    bool connectHost(const char *host, uint16_t port);
    bool connectHost(const SocketAddr &addr);
    bool connectTimeout(const char *host, uint16_t port, int ms);
    bool connectTimeout(const SocketAddr &addr, int ms);
    int acceptTimeout(hSocket &out, int ms);

    int sendTimeout(const char *data, int len, int ms);
    int sendWait(const char *data, int len);
    int sendAll(const char *data, int len);
    virtual int recvTimeout(char *buf, int size, int ms, bool noWait = false);
    int recvAll(char *buf, int len);
    int sendRaw(const char *data, int len);
    int recvRaw(char *buf, int size);
    int waitReadable(int ms);
    int waitWritable(int ms);

    int sendToHost(const char *data, int len, const char *host, uint16_t port);
    int sendTo(const char *data, int len, const SocketAddr &to);
    int sendToChunked(const char *data, int total, const char *host, uint16_t port, int chunk);
    int sendToChunked(const char *data, int total, const SocketAddr &to, int chunk);
    int recvFrom(char *buf, int size, SocketAddr &from);
    int timedRecvFrom(char *buf, int size, SocketAddr &from, int ms);
    // Reads the datagrams already waiting, without waiting, into up to `slots` consecutive slots
    // of slotSize bytes (a longer datagram is cut to its slot); lengths[i] gets each size.
    // Returns the count, 0 when none waits, -1 on error. One recvmmsg call on Linux.
    int recvBatch(char *buf, int slotSize, int slots, int *lengths);
    bool localAddress(SocketAddr &out);

    // Reports the calling thread's last socket error for the named call.
    void logError(const char *functionName);

private:
    int systemType() const;
    bool failed() const { return m_stickyError != 0; }
    int wait(bool forWrite, int ms);
    // Numeric or named look-up; returns null (no line) when it fails.
    addrinfo *resolve(const char *host, uint16_t port, int flags);
    bool fillAddress(const sockaddr *sa, socklen_t len, SocketAddr &out);

    socket_t m_handle;
    SocketAddr m_peer;
    int m_ipVersion;
    int m_family;
    int m_type;
    int m_stickyError;
};

} // namespace MERZAN
