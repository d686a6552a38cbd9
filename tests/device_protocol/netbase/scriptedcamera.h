/*
 * Plays the camera's side of HTTP authentication for tests. The peer's thread hands each accepted
 * connection to serve, which reads one request, records it, sorts it by its query text and picks
 * the next queued answer for that kind, or the kind's default when the queue is empty. Tests
 * change the script and read the recorded requests from their own thread while the peer is
 * serving, so both sides go through one mutex.
 */
#pragma once

// An HTTP camera on a loopback address whose authentication answers are
// scripted per request kind: queued answers first, then the kind's default.

#include "loopbackpeer.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class AuthKind { Login, Logout, KeepAlive, Other };

struct Answer
{
    std::string raw; // sent as it is; empty: close without answer
    int delayMs = 0; // wait before answering
    bool hangUp = false; // close right after sending raw
};

inline std::string HttpAnswer(const std::string &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size())
        + "\r\n\r\n" + body;
}

// <root> with an optional code and an optional authid.
inline std::string AuthXml(const char *code, const char *authId)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>";
    if (code)
        xml += std::string("<code>") + code + "</code>";
    if (authId)
        xml += std::string("<authid>") + authId + "</authid>";
    return xml + "</root>";
}

// A null authId leaves the element out. hangUp stays false, so serve keeps the connection open
// until the client closes it or the wait ends.
inline Answer Reply(const char *code, const char *authId = nullptr)
{
    return Answer { HttpAnswer(AuthXml(code, authId)) };
}

// The keep-alive answer cut after its first bodyBytes body bytes, then the connection closed;
// with or without its Content-Length header.
inline Answer CutReply(size_t bodyBytes, bool withLength)
{
    const std::string body = AuthXml("0", nullptr);
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
    if (withLength)
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // Content-Length gives the full body size even though fewer bytes follow, so a client that
    // trusts it sees a short body. A bodyBytes beyond the body sends all of it, because substr
    // stops at the end.
    return Answer { head + "\r\n" + body.substr(0, bodyBytes), 0, true };
}

inline Answer Hangup()
{
    // The empty raw text makes serve return without writing.
    return Answer {};
}

// The trailing & is part of each pattern: "act=auth&" does not match "act=auth_logout&", and a
// request without the & after its value counts as Other.
inline AuthKind KindOf(const std::string &request)
{
    if (request.find("act=auth_logout&") != std::string::npos)
        return AuthKind::Logout;
    if (request.find("act=auth&") != std::string::npos)
        return AuthKind::Login;
    if (request.find("set=keep_alive&") != std::string::npos)
        return AuthKind::KeepAlive;
    return AuthKind::Other;
}

class ScriptedCamera
{
public:
    explicit ScriptedCamera(const std::string &ip, uint16_t port = 0)
    {
        m_defaults[AuthKind::Login] = Reply("0", "SESSION1");
        m_defaults[AuthKind::Logout] = Reply("0");
        m_defaults[AuthKind::KeepAlive] = Reply("0");
        m_defaults[AuthKind::Other] = Reply("532228");
        // The defaults are set before the peer exists, because serve may run on its thread as soon
        // as it does.
        m_peer = std::make_unique<LoopbackPeer>(
            ip, [this](int fd) { serve(fd); }, port);
    }

    uint16_t port() const { return m_peer->port(); }
    const std::string &ip() const { return m_peer->ip(); }
    LoopbackPeer &peer() { return *m_peer; }

    void setDefault(AuthKind kind, Answer answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_defaults[kind] = std::move(answer);
    }
    void queue(AuthKind kind, Answer answer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queues[kind].push_back(std::move(answer));
    }
    // Runs on the peer's thread after each request was read, before the answer.
    void onRequest(std::function<void(const std::string &)> hook)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hook = std::move(hook);
    }

    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Kinds are worked out anew from the recorded text. A request counts from the moment it was
    // read, even while its answer is still delayed.
    int count(AuthKind kind) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const std::string &r : m_requests)
            n += KindOf(r) == kind;
        return n;
    }

private:
    void serve(int fd)
    {
        const std::string request = LoopbackPeer::readRequest(fd, 3000);
        // A connection without a readable request is neither recorded nor does it use up a queued
        // answer.
        if (request.empty())
            return;
        Answer answer;
        std::function<void(const std::string &)> hook;
        {
            // The lock covers only the recording and the choice of answer. Hook and delay run
            // without it, so a hook may call queue or count without a deadlock; what it queues
            // serves a later request, as this answer is already taken.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
            const AuthKind kind = KindOf(request);
            auto &queue = m_queues[kind];
            if (!queue.empty()) {
                answer = queue.front();
                queue.pop_front();
            } else {
                answer = m_defaults[kind];
            }
            hook = m_hook;
        }
        if (hook)
            hook(request);
        if (answer.delayMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        if (!answer.raw.empty()) {
            LoopbackPeer::writeAll(fd, answer.raw);
            if (!answer.hangUp)
                LoopbackPeer::waitForClose(fd, 3000);
        }
    }

    mutable std::mutex m_mutex;
    std::map<AuthKind, Answer> m_defaults;
    std::map<AuthKind, std::deque<Answer>> m_queues;
    std::vector<std::string> m_requests;
    std::function<void(const std::string &)> m_hook;
    std::unique_ptr<LoopbackPeer> m_peer; // last: stops serving before the rest goes
};
