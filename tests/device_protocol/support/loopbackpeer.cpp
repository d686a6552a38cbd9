/*
 * Runs a TCP listener that serves connections one after another on a private thread. The
 * constructor binds, listens and opens a wake-up pipe before it starts serve(), which polls both
 * descriptors. The destructor signals through the pipe and joins the thread before it closes
 * anything. Counters tell a test how many connections were accepted and how many handlers have
 * finished, while the static helpers work on the descriptor that a handler receives.
 */
#include "loopbackpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

LoopbackPeer::LoopbackPeer(const std::string &ip, Handler handler, uint16_t port)
    : m_ip(ip)
    , m_handler(std::move(handler))
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1 || (ntohl(addr.sin_addr.s_addr) >> 24) != 127)
        throw std::runtime_error("loopback addresses only");
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0
        || ::listen(m_listenFd, 16) != 0)
        throw std::runtime_error("cannot listen");
    // With port 0 the kernel chooses the port during bind, so the real number is read back for
    // port() to report.
    socklen_t len = sizeof(addr);
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (::pipe(m_wakeFd) != 0)
        throw std::runtime_error("pipe");
    // Started last, because serve() uses the listening socket and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    m_stop = true;
    // serve() polls without a time limit, so m_stop alone would not wake it; this byte does. A
    // running handler is still waited for in join().
    char c = 0;
    (void)!::write(m_wakeFd[1], &c, 1);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_wakeFd[0]);
    ::close(m_wakeFd[1]);
}

bool LoopbackPeer::hasPendingConnection() const
{
    pollfd p { m_listenFd, POLLIN, 0 };
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void LoopbackPeer::serve()
{
    while (!m_stop) {
        pollfd fds[2] = { { m_listenFd, POLLIN, 0 }, { m_wakeFd[0], POLLIN, 0 } };
        // After EINTR both revents are still 0, so the loop simply polls again.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        ++m_accepted;
        // The loop owns fd and closes it after the handler returns, so a handler must not close it
        // itself.
        m_handler(fd);
        ::close(fd);
        // Counted after the close, so a caller woken in waitHandled() knows the connection is
        // finished.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_handled;
        m_handledChanged.notify_all();
    }
}

bool LoopbackPeer::waitHandled(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_handledChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return m_handled >= count; });
}

int LoopbackPeer::readSome(int fd, char *buffer, int size, int timeoutMs)
{
    pollfd p { fd, POLLIN, 0 };
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready == 0)
        return -2;
    if (ready < 0)
        return -1;
    const ssize_t n = ::recv(fd, buffer, static_cast<size_t>(size), 0);
    return n < 0 ? -1 : static_cast<int>(n);
}

std::string LoopbackPeer::readExactly(int fd, size_t count, int timeoutMs)
{
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    while (data.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        // Never asks for more than is still missing: 5000 bytes are requested as 4096, then at
        // most 904.
        const int want = static_cast<int>(std::min(sizeof(buffer), count - data.size()));
        const int n = readSome(fd, buffer, want, static_cast<int>(left));
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

std::string LoopbackPeer::readRequest(int fd, int timeoutMs)
{
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char c;
    // Reads single bytes so that nothing after the blank line is consumed; 65536 bytes without one
    // end the loop.
    while (data.size() < 65536 && data.find("\r\n\r\n") == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 || readSome(fd, &c, 1, static_cast<int>(left)) != 1)
            break;
        data.push_back(c);
    }
    return data;
}

bool LoopbackPeer::writeAll(int fd, const std::string &data)
{
    size_t at = 0;
    // send() may take only part of the data. MSG_NOSIGNAL turns a closed connection into an error
    // return instead of SIGPIPE.
    while (at < data.size()) {
        const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

bool LoopbackPeer::waitForClose(int fd, int timeoutMs)
{
    char buffer[256];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        const int n = readSome(fd, buffer, sizeof(buffer), static_cast<int>(left));
        // Data that still arrives is discarded, and the loop goes on with the time left.
        if (n == 0 || n == -1)
            return true;
        if (n == -2)
            return false;
    }
}
