#pragma once

#include "tools/simcam/simrequestlog.h"

#include <QByteArray>
#include <QString>

#include <atomic>

// One accepted TCP connection, used by a single handler thread. Every wait gives up early
// when the owning listener stops.
class SimConnection
{
public:
    SimConnection(int fd, int id, const QString &service, quint16 localPort, const QString &peer,
                  const std::atomic<bool> *stopping);
    ~SimConnection();
    SimConnection(const SimConnection &) = delete;
    SimConnection &operator=(const SimConnection &) = delete;

    int id() const { return id_; }
    const QString &service() const { return service_; }
    quint16 localPort() const { return localPort_; }
    const QString &peer() const { return peer_; }
    bool stopping() const { return stopping_->load(); }
    // A log entry of this connection with its number, service, port and peer filled in.
    SimLogEntry logEntry(SimLogEntry::Type type) const;

    // Bytes read (at most capacity), 0 when the peer closed, -1 on an error or stop, -2 on time-out.
    // timeoutMs < 0 waits without limit.
    int readSome(char *buffer, int capacity, int timeoutMs);
    // Reads exactly n bytes; each wait for more may take timeoutMs. False on close, error or time-out.
    bool readExact(char *buffer, int n, int timeoutMs);
    bool sendAll(const char *data, int n);
    bool sendAll(const QByteArray &data) { return sendAll(data.constData(), data.size()); }

    // Sleeps, waking early on stop; false when stopped.
    bool pause(int ms);
    // Waits until the peer closes (or the time passes, or the listener stops); drops what arrives.
    void waitPeerClose(int timeoutMs = -1);
    // Half-closes, drains briefly and closes, so the peer sees an orderly end.
    void closeGracefully();
    void closeNow();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
    const int id_;
    const QString service_;
    const quint16 localPort_;
    const QString peer_;
    const std::atomic<bool> *stopping_;
};
