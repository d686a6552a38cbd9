/*
 * Accepts TCP connections on one address and serves each on its own thread. bind opens the socket,
 * start launches the accept loop, and close stops the loop and waits for the workers. A worker
 * logs Connect, runs the handler, closes the connection and logs Close. stopping_ ends the accept
 * loop and is also handed to each connection.
 */
#include "tools/simcam/simtcplistener.h"

#include "tools/simcam/simconnection.h"
#include "tools/simcam/simrequestlog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SimTcpListener::SimTcpListener(const QString &service, Handler handler, SimRequestLog *log,
                               std::atomic<int> *connectionIds)
    : service_(service)
    , handler_(std::move(handler))
    , log_(log)
    , connectionIds_(connectionIds)
{
}

SimTcpListener::~SimTcpListener()
{
    close();
}

bool SimTcpListener::bind(const QString &ip, quint16 port, QString *error)
{
    auto fail = [&](const char *what) {
        // The message is built before the socket is closed, because ::close may change errno.
        if (error)
            *error
                = QStringLiteral("%1 %2:%3: %4: %5").arg(service_, ip).arg(port).arg(what, strerror(errno));
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        return false;
    };
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, ip.toLatin1().constData(), &addr.sin_addr) != 1) {
        // inet_pton does not set errno for malformed text, so a fitting value is put there for the
        // message.
        errno = EINVAL;
        return fail("bad address");
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return fail("socket");
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        return fail("bind");
    if (::listen(fd_, 64) != 0)
        return fail("listen");
    // For port 0 the system picks a free port; reading the address back puts the real number in
    // port_.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr *>(&addr), &len);
    ip_ = ip;
    port_ = ntohs(addr.sin_port);
    return true;
}

void SimTcpListener::start()
{
    if (fd_ < 0 || acceptThread_.joinable())
        return;
    // Cleared before the thread exists, or the loop could see the flag of an earlier close and end
    // at once.
    stopping_ = false;
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

void SimTcpListener::close()
{
    stopping_ = true;
    // The accept thread goes first: after that nobody polls fd_ or adds workers, so the socket can
    // be closed and the last workers joined.
    if (acceptThread_.joinable())
        acceptThread_.join();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    reapFinished(true);
}

void SimTcpListener::reapFinished(bool all)
{
    std::list<std::unique_ptr<Worker>> finished;
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (all || (*it)->done) {
                finished.push_back(std::move(*it));
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the lock, so that waiting for a thread does not block others that need
    // workersMutex_.
    for (auto &w : finished)
        w->thread.join();
}

void SimTcpListener::acceptLoop()
{
    while (!stopping_) {
        pollfd p { fd_, POLLIN, 0 };
        // The 50 ms limit bounds how long a stop goes unnoticed, and quiet spells are used to join
        // finished workers.
        if (::poll(&p, 1, 50) <= 0) {
            reapFinished(false);
            continue;
        }
        sockaddr_in peer {};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(fd_, reinterpret_cast<sockaddr *>(&peer), &len, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Limits a blocked send to 200 ms, so a peer that stops reading cannot hold one send call
        // for good.
        timeval sendTimeout { 0, 200 * 1000 };
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        const QString peerText
            = QStringLiteral("%1:%2").arg(QString::fromLatin1(text)).arg(ntohs(peer.sin_port));

        auto worker = std::make_unique<Worker>();
        Worker *w = worker.get();
        const int id = ++*connectionIds_;
        {
            std::lock_guard<std::mutex> lock(workersMutex_);
            // The worker enters the list before its thread is set. That works because reapFinished
            // is called from this same thread or, in close, after it has been joined.
            workers_.push_back(std::move(worker));
        }
        w->thread = std::thread([this, w, fd, id, peerText] {
            SimConnection connection(fd, id, service_, port_, peerText, &stopping_);
            log_->add(connection.logEntry(SimLogEntry::Connect));
            handler_(connection);
            connection.closeNow();
            log_->add(connection.logEntry(SimLogEntry::Close));
            // Set last, so that joining a worker marked done hardly waits. w stays valid until
            // then, since a worker is destroyed only after its join.
            w->done = true;
        });
        reapFinished(false);
    }
}
