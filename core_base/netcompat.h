#pragma once
// The one place that knows POSIX sockets from Winsock.

#include <string>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/types.h>
#endif

namespace MERZAN {

#ifdef _WIN32
using socket_t = SOCKET;
const socket_t kInvalidSocket = INVALID_SOCKET;
const int kSendFlags = 0;
// Winsock has no per-call non-blocking flag; timed sends rely on the wait alone.
const int kTimedSendFlags = 0;
const bool kSendBeforeWait = false;
#else
using socket_t = int;
const socket_t kInvalidSocket = -1;
// A peer that reset the connection must not raise SIGPIPE.
const int kSendFlags = MSG_NOSIGNAL;
// A timed send takes what fits after the wait instead of blocking on the rest.
const int kTimedSendFlags = MSG_NOSIGNAL | MSG_DONTWAIT;
// A timed send may try first and wait only when the buffer is full (saves a poll per request).
const bool kSendBeforeWait = true;
#endif

// Winsock start-up on Windows; elsewhere SIGPIPE is ignored for the process.
bool NetStartup();
void NetCleanup();

int CloseSocket(socket_t s);
int LastSocketError();
void SetLastSocketError(int err);
bool IsWouldBlock(int err);
// A non-blocking connect that has started and goes on in the background.
bool IsConnectPending(int err);
// Errors that are routine on a network connection and are not reported:
// no such file, broken pipe, address in use, connection reset.
bool IsQuietSocketError(int err);
std::string SocketErrorText(int err);

bool SetSocketNonBlocking(socket_t s, bool on);
// Keep-alive probes after idleSeconds of silence, then every intervalSeconds.
bool SetKeepAliveValues(socket_t s, int idleSeconds, int intervalSeconds);

// Waits until s is readable (or writable). ms < 0 waits without limit.
// Returns > 0 when ready, 0 on time-out, < 0 on error (last error set).
int PollSocket(socket_t s, bool forWrite, int ms);

int CurrentProcessId();

} // namespace MERZAN
