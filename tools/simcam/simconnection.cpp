/*
 * Wraps an accepted socket in blocking calls that still notice a stop request. Waits are cut into
 * short slices, and the shared stop flag is looked at between them, so a handler thread ends soon
 * after the flag is set. The other reading methods build on readSome(), and once the descriptor is
 * closed both reading and sending fail at once.
 */
#include "tools/simcam/simconnection.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const int kSliceMs = 50; // how often a wait looks at the stop flag
}

// Takes over the descriptor, which the destructor closes. The stop flag is only pointed to, so it
// must outlive the connection.
SimConnection::SimConnection(int fd, int id, const QString &service, quint16 localPort, const QString &peer,
                             const std::atomic<bool> *stopping)
    : fd_(fd)
    , id_(id)
    , service_(service)
    , localPort_(localPort)
    , peer_(peer)
    , stopping_(stopping)
{
}

SimConnection::~SimConnection()
{
    closeNow();
}

SimLogEntry SimConnection::logEntry(SimLogEntry::Type type) const
{
    SimLogEntry e;
    e.type = type;
    e.connection = id_;
    e.service = service_;
    e.localPort = localPort_;
    e.peer = peer_;
    return e;
}

int SimConnection::readSome(char *buffer, int capacity, int timeoutMs)
{
    if (fd_ < 0 || capacity <= 0)
        return -1;
    // The deadline is fixed once, so interrupted or empty polls do not lengthen the wait. A
    // time-out of 120 ms is waited in slices of about 50, 50 and 20 ms; a time-out of 0 returns -2
    // without polling.
    const qint64 deadline = timeoutMs < 0 ? -1 : SimRequestLog::nowMs() + timeoutMs;
    for (;;) {
        if (stopping())
            return -1;
        int slice = kSliceMs;
        if (deadline >= 0) {
            const qint64 left = deadline - SimRequestLog::nowMs();
            if (left <= 0)
                return -2;
            slice = int(std::min<qint64>(left, kSliceMs));
        }
        pollfd p { fd_, POLLIN, 0 };
        const int r = ::poll(&p, 1, slice);
        if (r < 0 && errno != EINTR)
            return -1;
        // Nothing arrived in this slice or a signal cut it short; go round again to check the flag
        // and the deadline.
        if (r <= 0)
            continue;
        const ssize_t n = ::recv(fd_, buffer, size_t(capacity), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return n < 0 ? -1 : int(n);
    }
}

bool SimConnection::readExact(char *buffer, int n, int timeoutMs)
{
    int have = 0;
    while (have < n) {
        // Bytes that arrived before a failure stay in the buffer, but the caller is not told how
        // many.
        const int r = readSome(buffer + have, n - have, timeoutMs);
        if (r <= 0)
            return false;
        have += r;
    }
    return true;
}

bool SimConnection::sendAll(const char *data, int n)
{
    if (fd_ < 0)
        return false;
    int sent = 0;
    // One send may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns a
    // write to a closed peer into an error instead of a SIGPIPE that would end the process.
    while (sent < n) {
        if (stopping())
            return false;
        // The socket has a short send time-out, so a peer that stops reading cannot hold us.
        const ssize_t r = ::send(fd_, data + sent, size_t(n - sent), MSG_NOSIGNAL);
        // A send time-out shows up as EAGAIN; retrying leads back to the check of the stop flag.
        if (r < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (r <= 0)
            return false;
        sent += int(r);
    }
    return true;
}

bool SimConnection::pause(int ms)
{
    const qint64 end = SimRequestLog::nowMs() + ms;
    for (;;) {
        if (stopping())
            return false;
        const qint64 left = end - SimRequestLog::nowMs();
        if (left <= 0)
            return true;
        ::usleep(useconds_t(std::min<qint64>(left, kSliceMs)) * 1000);
    }
}

void SimConnection::waitPeerClose(int timeoutMs)
{
    char sink[4096];
    for (;;) {
        const int r = readSome(sink, sizeof sink, timeoutMs);
        if (r <= 0)
            return;
    }
}

void SimConnection::closeGracefully()
{
    if (fd_ < 0)
        return;
    ::shutdown(fd_, SHUT_WR);
    // Closing a socket with unread input can make TCP send a reset, which may cost the peer the
    // end of the answer. So the input is drained between the half-close and the close.
    waitPeerClose(500);
    closeNow();
}

void SimConnection::closeNow()
{
    if (fd_ >= 0) {
        ::close(fd_);
        // Makes a second call harmless; without it the destructor could close a descriptor number
        // that has been reused since.
        fd_ = -1;
    }
}
