#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class SimConnection;

// One HTTP request as the camera reads it: request line, headers, body, and the query split
// into items. Query values are percent-decoded.
class SimHttpRequest
{
public:
    enum ReadResult { Complete, Closed, Invalid };

    // Reads one request from the connection: the head up to the empty line (at most 64 KiB) and
    // a body of Content-Length bytes (at most 16 MiB); a body that stops arriving for a second
    // ends early with what came.
    ReadResult read(SimConnection &connection, int firstByteTimeoutMs);
    // Parses a head given whole (without the empty line's CR LF CR LF).
    bool parseHead(const QByteArray &head);

    QByteArray method;
    QByteArray target;
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 contentLength = 0;

    QString path; // target up to '?'
    QString key; // path, '?' and the first query item as sent
    QList<QPair<QString, QByteArray>> query;

    bool hasItem(const QString &name) const;
    QByteArray item(const QString &name) const; // first value of that name, decoded
    QByteArray header(const QByteArray &name) const;
};
