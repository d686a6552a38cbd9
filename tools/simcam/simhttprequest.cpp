/*
 * Reads an HTTP request from a connection and splits it into request line, headers, query items
 * and body. read() collects bytes until the empty line, hands the head to parseHead() and uses the
 * content length found there to fetch the rest of the body. The lookup methods then search the
 * parsed lists.
 */
#include "tools/simcam/simhttprequest.h"

#include "tools/simcam/simconnection.h"

namespace {
const int kMaxHead = 64 * 1024;
const qint64 kMaxBody = 16 * 1024 * 1024;
const int kBodyIdleMs = 1000;
} // namespace

SimHttpRequest::ReadResult SimHttpRequest::read(SimConnection &connection, int firstByteTimeoutMs)
{
    QByteArray buffer;
    char chunk[8192];
    int headEnd = -1;
    while (headEnd < 0) {
        // The caller's time-out covers only the wait for the first bytes; once a request has
        // begun, each further wait gets 5 seconds.
        const int n = connection.readSome(chunk, sizeof chunk, buffer.isEmpty() ? firstByteTimeoutMs : 5000);
        // An end before the first byte, time-out and stop included, is Closed; an end in the
        // middle of a head is Invalid.
        if (n <= 0)
            return buffer.isEmpty() ? Closed : Invalid;
        buffer.append(chunk, n);
        // Searches the whole buffer, because the four bytes may be split between two reads.
        headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0 && buffer.size() > kMaxHead)
            return Invalid;
    }
    if (!parseHead(buffer.left(headEnd)))
        return Invalid;
    // The last read may have brought part of the body along; it starts after the 4 bytes of the
    // empty line.
    body = buffer.mid(headEnd + 4);
    const qint64 wanted = qMin(contentLength, kMaxBody);
    while (body.size() < wanted) {
        const int n
            = connection.readSome(chunk, int(qMin<qint64>(sizeof chunk, wanted - body.size())), kBodyIdleMs);
        // A body that stops short still counts as Complete, so a caller that cares must compare
        // its size with contentLength.
        if (n <= 0)
            break;
        body.append(chunk, n);
    }
    return Complete;
}

bool SimHttpRequest::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
    // The target must be a path. Two spaces in a row produce an empty fourth word and are refused.
    if (words.size() != 3 || words[0].isEmpty() || !words[1].startsWith('/'))
        return false;
    method = words[0];
    target = words[1];
    version = words[2];
    headers.clear();
    contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Lines without a colon or without a name are ignored and do not spoil the request.
        if (colon <= 0)
            continue;
        headers.append({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
    }
    const QByteArray length = header("Content-Length");
    // Without this header the length stays 0 and read() waits for no body.
    if (!length.isEmpty()) {
        bool ok = false;
        contentLength = length.toLongLong(&ok);
        if (!ok || contentLength < 0)
            return false;
    }

    const int question = target.indexOf('?');
    path = QString::fromLatin1(question < 0 ? target : target.left(question));
    query.clear();
    // The key is the path with only the first query item, both undecoded:
    // "/cgi/network.cgi?get=ntp&ch=1" gives "/cgi/network.cgi?get=ntp", while the query list holds
    // both items.
    key = path;
    if (question >= 0) {
        const QList<QByteArray> items = target.mid(question + 1).split('&');
        key += QLatin1Char('?') + QString::fromLatin1(items.first());
        for (const QByteArray &item : items) {
            // Split before decoding, so an encoded "=" or "&" inside a value stays part of it.
            const int eq = item.indexOf('=');
            const QByteArray name = eq < 0 ? item : item.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
            query.append({ QString::fromLatin1(QByteArray::fromPercentEncoding(name)),
                           QByteArray::fromPercentEncoding(value) });
        }
    }
    return true;
}

bool SimHttpRequest::hasItem(const QString &name) const
{
    // Tells an item with an empty value from an absent one, which item() cannot, as it returns an
    // empty array for both.
    for (const auto &item : query) {
        if (item.first == name)
            return true;
    }
    return false;
}

QByteArray SimHttpRequest::item(const QString &name) const
{
    // The first of several items with the same name wins.
    for (const auto &item : query) {
        if (item.first == name)
            return item.second;
    }
    return QByteArray();
}

QByteArray SimHttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        // Header names are compared without regard to case, as HTTP requires; the first match
        // wins.
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}
