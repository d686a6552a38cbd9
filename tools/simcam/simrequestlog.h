#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

// One thing the camera saw. Fields that do not belong to the entry's type stay at their defaults.
struct SimLogEntry
{
    enum Type {
        Connect, // a TCP connection was accepted
        Close, // that connection ended
        Http, // one HTTP request and what the camera answered
        Frame, // one framed TCP message received
        Datagram, // one UDP datagram received (discovery and commands by MAC)
        Install, // one entry of an installed customisation package (key: device path; command: kind)
    };

    Type type = Http;
    qint64 timeMs = 0; // monotonic milliseconds (SimRequestLog::nowMs)
    int connection = 0; // the connection's number within the camera; 0 for datagrams
    QString service; // "http", "talk", "upload", "discovery", ...
    quint16 localPort = 0;
    QString peer; // "ip:port" of the other side

    // Http
    QString method; // "GET" or "POST"
    QString target; // request target as sent
    QString key; // path with its first query item, e.g. "/cgi/media.cgi?get=video"
    QByteArray data; // the "data" value percent-decoded, a datagram's XML, or a whole talk frame
    QString auth; // the "auth" value
    qint64 bodySize = 0; // bytes of request body received
    int answerCode = -1; // the code the answer carried; -1 when none (file, fault)
    QString fault; // what went wrong on purpose, empty when nothing

    // Http: device command number; Frame and Datagram: the command of the message.
    int command = 0;

    // Frame
    quint32 frameLength = 0; // payload length from the header
    qint64 received = 0; // payload bytes actually received
    qint32 result = 0; // result word of the header
    QByteArray digest; // MD5 (hex) of an upgrade package
};

// Thread-safe record of what a camera saw, for tests to query.
class SimRequestLog
{
public:
    static qint64 nowMs();

    void add(SimLogEntry entry); // stamps timeMs when it is 0
    // Called with every entry once it is added, on the adding thread; set before the camera starts.
    void setListener(std::function<void(const SimLogEntry &)> listener);
    void clear();
    QList<SimLogEntry> entries() const;
    QList<SimLogEntry> select(const std::function<bool(const SimLogEntry &)> &filter) const;
    QList<SimLogEntry> http(const QString &key = QString()) const; // Http entries, of one key when given
    QList<SimLogEntry> frames(const QString &service) const; // Frame entries of one service
    QList<SimLogEntry> connections(const QString &service) const; // Connect and Close entries

    // Waits until the predicate holds on the entries or the time is up; returns whether it held.
    bool waitFor(const std::function<bool(const QList<SimLogEntry> &)> &predicate, int timeoutMs) const;
    bool waitForCount(const std::function<bool(const SimLogEntry &)> &filter, int count, int timeoutMs) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    QList<SimLogEntry> entries_;
    std::function<void(const SimLogEntry &)> listener_;
};
