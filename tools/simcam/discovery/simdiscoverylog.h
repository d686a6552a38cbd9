#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>

// One datagram that reached a camera's discovery port.
struct SimDiscoveryLogEntry
{
    QDateTime time; // UTC
    QString from;
    quint16 fromPort = 0;
    QString to; // destination address of the datagram, when known
    quint32 command = 0;
    int mode = 0;
    QByteArray macTail; // header bytes 13 to 15
    QByteArray xml; // deciphered
    bool accepted = false; // a search answered, or a command meant for this camera and carried out
    QString note; // what was done, or why nothing was
};

// One line for the cameras' output: "camera MAC: command N: note", then the datagram's mode, its
// receive time (UTC, ms), header bytes 13 to 15 in hex and its XML percent-encoded (printable
// ASCII other than '%' kept), with the values of password fields masked:
//   camera 00:1a:2b:77:00:03: command 26: reboot | mode=3 received=2026-01-02T03:04:05.678Z
//   header=770003 xml=<?xml ...?>%0A<root>%0A...
QString SimDiscoveryLogLine(const QString &mac, const SimDiscoveryLogEntry &entry);

// Thread-safe record of what a camera's discovery port received; keeps the newest entries.
class SimDiscoveryLog
{
public:
    explicit SimDiscoveryLog(int capacity = 10000);

    void append(const SimDiscoveryLogEntry &entry);
    QList<SimDiscoveryLogEntry> entries() const;
    // Accepted entries of one command.
    QList<SimDiscoveryLogEntry> accepted(quint32 command) const;
    // Waits until at least count entries of the command were accepted.
    bool waitForAccepted(quint32 command, int count, int timeoutMs) const;
    void clear();

private:
    int countAccepted(quint32 command) const;

    const int m_capacity;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QList<SimDiscoveryLogEntry> m_entries;
};
