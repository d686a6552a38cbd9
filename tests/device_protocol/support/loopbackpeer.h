#pragma once

// A small TCP peer on a loopback address for protocol tests. Each accepted
// connection runs the handler on the peer's own thread, one at a time.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class LoopbackPeer
{
public:
    using Handler = std::function<void(int fd)>;

    // Listens on ip and port (0: a free port); the handler runs once per accepted connection.
    LoopbackPeer(const std::string &ip, Handler handler, uint16_t port = 0);
    ~LoopbackPeer();

    uint16_t port() const { return m_port; }
    const std::string &ip() const { return m_ip; }
    int accepted() const { return m_accepted.load(); }
    // Waits until count handlers have returned; false after timeoutMs.
    bool waitHandled(int count, int timeoutMs);
    // True when a further connection is waiting to be accepted right now.
    bool hasPendingConnection() const;

    // Helpers for handlers. readSome gives bytes, 0 on close, -1 on error, -2 on time-out.
    static int readSome(int fd, char *buffer, int size, int timeoutMs);
    static std::string readExactly(int fd, size_t count, int timeoutMs);
    // Reads until "\r\n\r\n" (an HTTP request without body).
    static std::string readRequest(int fd, int timeoutMs);
    static bool writeAll(int fd, const std::string &data);
    // True when the other side closed (or reset) within timeoutMs.
    static bool waitForClose(int fd, int timeoutMs);

private:
    void serve();

    std::string m_ip;
    Handler m_handler;
    int m_listenFd = -1;
    int m_wakeFd[2] = { -1, -1 };
    uint16_t m_port = 0;
    std::atomic<int> m_accepted { 0 };
    std::atomic<bool> m_stop { false };
    std::mutex m_mutex;
    std::condition_variable m_handledChanged;
    int m_handled = 0;
    std::thread m_thread;
};
