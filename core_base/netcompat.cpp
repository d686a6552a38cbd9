/*
 * Gives the socket calls that differ between Winsock and POSIX one set of signatures, with the
 * bodies chosen by _WIN32; only PollSocket is shared by both. Error numbers stay those of the
 * platform, so a number from LastSocketError belongs in the Is... functions and SocketErrorText
 * rather than in a comparison with fixed values. On Windows NetStartup must succeed before sockets
 * are used, and NetCleanup balances it.
 */
#include "core_base/netcompat.h"

#include <chrono>
#include <cstring>

#ifdef _WIN32
#include <mstcpip.h>
#include <process.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace MERZAN {

#ifdef _WIN32

bool NetStartup()
{
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void NetCleanup()
{
    WSACleanup();
}

int CloseSocket(socket_t s)
{
    return closesocket(s);
}

int LastSocketError()
{
    // Read this right after the failing call, before another call can replace the value.
    return WSAGetLastError();
}

void SetLastSocketError(int err)
{
    WSASetLastError(err);
}

bool IsWouldBlock(int err)
{
    return err == WSAEWOULDBLOCK;
}

bool IsConnectPending(int err)
{
    return err == WSAEWOULDBLOCK || err == WSAEINPROGRESS;
}

bool IsQuietSocketError(int err)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
    case WSAEADDRINUSE:
    case WSAECONNRESET:
        return true;
    default:
        return false;
    }
}

std::string SocketErrorText(int err)
{
    char buf[256] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             static_cast<DWORD>(err), 0, buf, sizeof(buf) - 1, nullptr);
    // System messages end in a line break, which is cut so the text can stand inside a log line.
    // If no message is found, n is 0 and the result is empty.
    while (n > 0 && (buf[n - 1] == '\r' || buf[n - 1] == '\n' || buf[n - 1] == ' '))
        buf[--n] = 0;
    return std::string(buf, n);
}

bool SetSocketNonBlocking(socket_t s, bool on)
{
    u_long mode = on ? 1 : 0;
    return ioctlsocket(s, FIONBIO, &mode) == 0;
}

bool SetKeepAliveValues(socket_t s, int idleSeconds, int intervalSeconds)
{
    tcp_keepalive values;
    values.onoff = 1;
    // Winsock takes milliseconds: 30 seconds become 30000.
    values.keepalivetime = static_cast<ULONG>(idleSeconds) * 1000;
    values.keepaliveinterval = static_cast<ULONG>(intervalSeconds) * 1000;
    DWORD returned = 0;
    return WSAIoctl(s, SIO_KEEPALIVE_VALS, &values, sizeof(values), nullptr, 0, &returned, nullptr, nullptr)
        == 0;
}

int CurrentProcessId()
{
    return _getpid();
}

#else

bool NetStartup()
{
    // With the signal ignored, writing to a connection the peer has closed fails with EPIPE
    // instead of ending the process. This also covers writes made without kSendFlags.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void NetCleanup() { }

int CloseSocket(socket_t s)
{
    return ::close(s);
}

int LastSocketError()
{
    return errno;
}

void SetLastSocketError(int err)
{
    errno = err;
}

bool IsWouldBlock(int err)
{
    return err == EWOULDBLOCK || err == EAGAIN;
}

bool IsConnectPending(int err)
{
    // A connect interrupted by a signal (EINTR) still goes on in the background, so it is waited
    // for like the others, not started again.
    return err == EINPROGRESS || err == EWOULDBLOCK || err == EAGAIN || err == EINTR;
}

bool IsQuietSocketError(int err)
{
    return err == ENOENT || err == EPIPE || err == EADDRINUSE || err == ECONNRESET;
}

namespace {
// strerror_r comes in a GNU and an XSI flavour.
[[maybe_unused]] std::string errorTextFrom(int result, const char *buf)
{
    return result == 0 ? std::string(buf) : std::string("Unknown error");
}
[[maybe_unused]] std::string errorTextFrom(const char *result, const char *)
{
    return result ? std::string(result) : std::string("Unknown error");
}
} // namespace

std::string SocketErrorText(int err)
{
    char buf[256] = {};
    // The return type of strerror_r picks the overload: an int says whether buf was filled, while
    // a char pointer is itself the text, which may lie outside buf.
    return errorTextFrom(strerror_r(err, buf, sizeof(buf)), buf);
}

// One call where fcntl takes two (read, then write the flags): connects switch twice each.
bool SetSocketNonBlocking(socket_t s, bool on)
{
    int mode = on ? 1 : 0;
    return ioctl(s, FIONBIO, &mode) == 0;
}

bool SetKeepAliveValues(socket_t s, int idleSeconds, int intervalSeconds)
{
    int idle = idleSeconds;
    int interval = intervalSeconds;
    // Only the two timings are set here; SO_KEEPALIVE itself is left as it is, whereas the Windows
    // version switches probing on as well. If the first option fails, the second is not tried.
    return setsockopt(s, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof(idle)) == 0
        && setsockopt(s, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof(interval)) == 0;
}

int CurrentProcessId()
{
    return static_cast<int>(getpid());
}

#endif

namespace {
int notASocket()
{
#ifdef _WIN32
    SetLastSocketError(WSAENOTSOCK);
#else
    SetLastSocketError(EBADF);
#endif
    // The fixed -1 lets PollSocket return this call directly, with the last error already set.
    return -1;
}
} // namespace

int PollSocket(socket_t s, bool forWrite, int ms)
{
    // poll skips negative descriptors, so without this check an invalid socket would wait out the
    // whole time, or forever when ms is negative.
    if (s == kInvalidSocket) {
        return notASocket();
    }
    using Clock = std::chrono::steady_clock;
    // The end time is fixed once, on a clock that does not jump, so repeated signals cannot
    // stretch the wait. With ms 1000 and a signal after 300 ms, the next round waits at most 700
    // ms.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    int wait = ms < 0 ? -1 : ms;
    for (;;) {
        pollfd entry;
        entry.fd = s;
        entry.events = forWrite ? POLLOUT : POLLIN;
        entry.revents = 0;
#ifdef _WIN32
        int r = WSAPoll(&entry, 1, wait);
#else
        int r = ::poll(&entry, 1, wait);
        if (r < 0 && errno == EINTR) {
            if (ms >= 0) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                // With no time left the wait becomes 0 and the socket is still polled once more,
                // so one that became ready meanwhile is not reported as a time-out.
                wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
            }
            continue;
        }
#endif
        // poll counts a descriptor that is not open as a result, so r is positive here; it has to
        // become an error or the caller would take the socket for ready.
        if (r > 0 && (entry.revents & POLLNVAL)) {
            return notASocket();
        }
        // Errors and hang-ups count as ready: the next call reports them.
        return r;
    }
}

} // namespace MERZAN
