#pragma once

// A plain TCP client for the simulated camera's self-tests: it sends bytes exactly as the test
// forms them and reports what came back, read by read.

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <tinyxml.h>

struct SimTestReply
{
    QByteArray bytes;
    QList<int> reads; // size of each read that returned bytes
    bool closed = false; // the camera closed the connection
    bool timedOut = false; // nothing more came within the time-out

    int headerEnd() const { return bytes.indexOf("\r\n\r\n"); }
    QByteArray body() const { return headerEnd() < 0 ? QByteArray() : bytes.mid(headerEnd() + 4); }
};

class SimTestSocket
{
public:
    SimTestSocket() = default;
    ~SimTestSocket() { close(); }
    SimTestSocket(const SimTestSocket &) = delete;
    SimTestSocket &operator=(const SimTestSocket &) = delete;

    bool connectTo(const QString &ip, quint16 port)
    {
        close();
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        ::inet_pton(AF_INET, ip.toLatin1().constData(), &addr.sin_addr);
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    }

    bool send(const QByteArray &bytes)
    {
        return fd_ >= 0 && ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

    // Reads until the camera closes, until `until` bytes are there (when > 0; no byte beyond them
    // is taken), or until nothing arrives for timeoutMs.
    SimTestReply read(int timeoutMs, int until = 0)
    {
        return readWhile(timeoutMs, [until](const QByteArray &bytes) {
            return until <= 0 ? 65536 : until - bytes.size();
        });
    }

    // Reads one HTTP answer: until its Content-Length is complete, or until close or time-out.
    SimTestReply readHttp(int timeoutMs)
    {
        return readWhile(timeoutMs, [](const QByteArray &bytes) {
            const int end = bytes.indexOf("\r\n\r\n");
            const int at = bytes.indexOf("Content-Length: ");
            if (end < 0 || at < 0 || at > end)
                return 65536;
            const int length = bytes.mid(at + 16, bytes.indexOf('\r', at) - at - 16).toInt();
            return end + 4 + length - bytes.size();
        });
    }

    // Reads while room(bytes so far) is above 0, at most that many bytes at a time.
    template<typename Room> SimTestReply readWhile(int timeoutMs, Room room)
    {
        SimTestReply reply;
        char buffer[65536];
        for (int want = room(reply.bytes); fd_ >= 0 && want > 0; want = room(reply.bytes)) {
            pollfd p { fd_, POLLIN, 0 };
            if (::poll(&p, 1, timeoutMs) <= 0) {
                reply.timedOut = true;
                break;
            }
            const ssize_t n = ::recv(fd_, buffer, size_t(qMin<int>(sizeof buffer, want)), 0);
            if (n <= 0) {
                reply.closed = true;
                break;
            }
            reply.bytes.append(buffer, int(n));
            reply.reads.append(int(n));
        }
        return reply;
    }

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// The request text every GET of the tool has.
inline QByteArray simTestGet(const QByteArray &pathAndQuery, const QString &ip, quint16 port)
{
    return "GET " + pathAndQuery + " HTTP/1.1\r\nHost: " + ip.toLatin1() + ':' + QByteArray::number(port)
        + "\r\nAccept: */*\r\ncache-control: no-cache\r\ncontent-type: multipart/form-data\r\n\r\n";
}

// Percent-encoding of a data value: RFC 3986 unreserved characters stay.
inline QByteArray simTestEncode(const QByteArray &text)
{
    return text.toPercentEncoding();
}

// The login path: the encrypt element holds MD5 of "user:password" in lower-case hex.
inline QByteArray simTestLoginPath(const QByteArray &user, const QByteArray &password)
{
    const QByteArray digest
        = QCryptographicHash::hash(user + ':' + password, QCryptographicHash::Md5).toHex();
    return "/cgi/auth.cgi?act=auth&data=%3C%3Fxml%20version%3D%271.0%27%3F%3E%3Croot%3E%3Cencrypt%3E" + digest
        + "%3C%2Fencrypt%3E%3C%2Froot%3E";
}

inline QByteArray simTestAuthIdData(const QByteArray &authId)
{
    return simTestEncode("<?xml version='1.0'?><root><authid>" + authId + "</authid></root>");
}

// The element at a path of element names ("root/net/port") in an XML text, or null.
inline const TiXmlElement *simTestXmlElement(TiXmlDocument &doc, const QByteArray &xml, const char *path)
{
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlNode *node = doc.Error() ? nullptr : &doc;
    for (const QByteArray &name : QByteArray(path).split('/')) {
        if (node)
            node = node->FirstChildElement(name.constData());
    }
    return node ? node->ToElement() : nullptr;
}

// Text of the element at the path ("root/code"): empty when it has none, null when it is missing.
inline QByteArray simTestXmlText(const QByteArray &xml, const char *path)
{
    TiXmlDocument doc;
    const TiXmlElement *element = simTestXmlElement(doc, xml, path);
    if (!element)
        return QByteArray();
    return element->GetText() ? QByteArray(element->GetText()) : QByteArray("");
}

inline QByteArray simTestXmlAttribute(const QByteArray &xml, const char *path, const char *attribute)
{
    TiXmlDocument doc;
    const TiXmlElement *element = simTestXmlElement(doc, xml, path);
    return element && element->Attribute(attribute) ? QByteArray(element->Attribute(attribute))
                                                    : QByteArray();
}

// One request on a connection of its own; the answer as it came.
inline SimTestReply simTestExchange(const QString &ip, quint16 port, const QByteArray &request,
                                    int timeoutMs = 3000)
{
    SimTestSocket socket;
    if (!socket.connectTo(ip, port) || !socket.send(request))
        return SimTestReply();
    return socket.readHttp(timeoutMs);
}

inline SimTestReply simTestGetPath(const QString &ip, quint16 port, const QByteArray &pathAndQuery,
                                   int timeoutMs = 3000)
{
    return simTestExchange(ip, port, simTestGet(pathAndQuery, ip, port), timeoutMs);
}
