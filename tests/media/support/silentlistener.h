#pragma once

// Failure peers for stream tests: a listener that accepts connections and never answers (a camera
// that hangs), and a port where nothing listens (a camera that refuses).
//
//     SilentListener silent(QStringLiteral("127.0.0.2"));
//     open(QStringLiteral("rtsp://127.0.0.2:%1/media/live/1/1").arg(silent.port()));

#include "core_base/joinedthread.h"

#include <QString>

#include <atomic>

class QTcpServer;

class SilentListener
{
public:
    explicit SilentListener(const QString &ip);
    ~SilentListener();
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;

    quint16 port() const { return m_port; }
    int accepted() const { return m_accepted; }

private:
    MERZAN::JoinedThread m_thread; // accepts on its own loop, so a blocked test thread still sees connections taken
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<int> m_accepted { 0 };
};

// A port on ip that was free a moment ago: connecting to it is refused.
quint16 ClosedPort(const QString &ip);
