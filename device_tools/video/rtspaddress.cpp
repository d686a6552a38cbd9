/*
 * Converts between an RTSP address and its parts, and strips credentials from address texts.
 * Parsing keeps the given text as the address and fills in the parts it finds; changing the
 * channel or stream then rebuilds the whole text from the parts in one fixed path layout. User and
 * password are held decoded and are percent-encoded only while building. The two static text
 * functions share one search for the credentials and need no parsed object.
 */
#include "device_tools/video/rtspaddress.h"

#include "core_base/strutil.h"
#include "device_tools/appsettings.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

namespace {

// Decodes only well-formed "%XX" triplets, so a raw "%" in an address read back stays as it is.
QString percentDecoded(const QString &text)
{
    // Works on bytes, not characters, so that a letter encoded as several triplets, such as
    // "%C3%A9", is whole again before the UTF-8 conversion. "%2F" becomes "/", while the "%"
    // ending "100%" is copied.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        char byte = 0;
        if (in[i] == '%' && i + 2 < in.size()
            && MERZAN::HexToBytes(in.constData() + i + 1, &byte, 2, 1) == 1) {
            out.append(byte);
            i += 2;
        } else {
            out.append(in[i]);
        }
    }
    return QString::fromUtf8(out);
}

QString percentEncoded(const QString &text)
{
    // Encodes ":", "@" and "/" too, so none of them in a user name or password can pass for a
    // separator when the address is parsed again.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

RtspAddress::RtspAddress()
    : m_user(QStringLiteral("admin"))
    , m_password(AppSettings::DefaultPassword)
{
}

RtspAddress::RtspAddress(const QString &address)
{
    parse(address);
}

RtspAddress::RtspAddress(const QString &user, const QString &password, const QString &ip, int port,
                         int channel, int stream)
    : m_user(user)
    , m_password(password)
    , m_ip(ip)
    , m_port(port)
    , m_channel(channel)
    , m_stream(stream)
{
    build();
}

void RtspAddress::parse(const QString &address)
{
    m_url = address;
    QString rest = address.mid(7);

    // The last "@" ends the credentials, so a raw "@" inside a password stays part of it.
    const int at = rest.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString credentials = rest.left(at);
        rest = rest.mid(at + 1);
        const int colon = credentials.lastIndexOf(QLatin1Char(':'));
        m_user = colon >= 0 ? percentDecoded(credentials.left(colon)) : QString();
        m_password = colon >= 0 ? percentDecoded(credentials.mid(colon + 1)) : QString();
    }

    const int colon = rest.indexOf(QLatin1Char(':'));
    const int slash = rest.indexOf(QLatin1Char('/'));
    // A colon after the first slash belongs to the path, not to a port.
    if (colon >= 0 && (slash < 0 || colon < slash)) {
        m_ip = rest.left(colon);
        m_port = rest.mid(colon + 1, slash < 0 ? -1 : slash - colon - 1).toInt();
        rest = slash < 0 ? QString() : rest.mid(slash);
    }

    // "/media/live/2/1" splits into an empty part, "media", "live", "2" and "1", so index 3 is the
    // channel and index 4 the stream. Parts that are absent leave their fields as they were;
    // toInt() gives 0 for text that is no number.
    const QStringList parts = rest.split(QLatin1Char('/'));
    if (parts.size() > 3)
        m_channel = parts.at(3).toInt();
    if (parts.size() > 4)
        m_stream = parts.at(4).toInt();
}

void RtspAddress::build()
{
    // One pass: an encoded password holds "%2F" and the like, which a second arg() would replace.
    m_url = QStringLiteral("rtsp://%1:%2@%3:%4/media/live/%5/%6")
                .arg(percentEncoded(m_user), percentEncoded(m_password), m_ip, QString::number(m_port),
                     QString::number(m_channel), QString::number(m_stream));
}

void RtspAddress::setChannel(int channel)
{
    m_channel = channel;
    build();
}

void RtspAddress::setStream(int stream)
{
    m_stream = stream;
    build();
}

// The credentials of any address: from after "://" to before its last "@"; start -1 when none.
static void credentialSpan(const QString &address, int *start, int *end)
{
    const int scheme = address.indexOf(QLatin1String("://"));
    const int at = address.lastIndexOf(QLatin1Char('@'));
    *start = scheme >= 0 && at >= scheme + 3 ? scheme + 3 : -1;
    *end = at;
}

QString RtspAddress::loggable(const QString &address)
{
    int start = 0;
    int end = 0;
    credentialSpan(address, &start, &end);
    if (start < 0)
        return address;
    return address.left(start) + QLatin1String("***") + address.mid(end);
}

QString RtspAddress::withoutPassword(const QString &address)
{
    int start = 0;
    int end = 0;
    credentialSpan(address, &start, &end);
    // A user name holds no raw ":", so everything after the first one belongs to the password.
    const int colon = start < 0 ? -1 : address.indexOf(QLatin1Char(':'), start);
    if (colon < 0 || colon > end)
        return address;
    return address.left(colon) + address.mid(end);
}
