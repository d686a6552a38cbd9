/*
 * Builds the datagrams the tool sends and takes apart the ones cameras return. Both directions
 * share one layout: a 108-byte header with big-endian numbers, then XML that is RC4-encrypted when
 * the mode byte at 12 is 3. searchRequest and macCommand fill the header and append the XML, which
 * for commands comes from the Xml builders. readReply checks the same fields, decrypts if needed
 * and returns the root element's attributes. It uses gtest expectations, so it belongs inside a
 * running test.
 */
#pragma once

// The tool's side of the discovery datagram, written out byte by byte for the tests of the
// simulated camera; deliberately shares no code with what it tests.

#include <gtest/gtest.h>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <tinyxml.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// Stays in the global namespace, where QByteArray lives, because gtest finds PrintTo by the
// argument's namespace.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.toHex(' ').toStdString();
}

namespace DiscoveryWire {

// Encrypts the session key carried at offset 68, in requests and replies alike.
inline const QByteArray discoveryKey = "lq_finder_tok";
inline const QByteArray testCheckKey = "chk7key";

// The state is made anew on each call, so each field starts at the beginning of the key stream.
// The same call encrypts and decrypts, and the length stays the same.
inline QByteArray rc4(const QByteArray &key, const QByteArray &data)
{
    RC4_KEY state;
    RC4_set_key(&state, key.size(), reinterpret_cast<const uchar *>(key.constData()));
    QByteArray out(data.size(), '\0');
    RC4(&state, data.size(), reinterpret_cast<const uchar *>(data.constData()),
        reinterpret_cast<uchar *>(out.data()));
    return out;
}

// Needs four bytes from at on. The uchar casts stop a byte such as 0xFE from being sign-extended
// over the higher ones.
inline quint32 be32(const QByteArray &d, int at)
{
    return (quint32(uchar(d[at])) << 24) | (quint32(uchar(d[at + 1])) << 16)
        | (quint32(uchar(d[at + 2])) << 8) | quint32(uchar(d[at + 3]));
}

inline void putBe32(QByteArray &d, int at, quint32 v)
{
    // For 179 the shifts 24, 16, 8 and 0 write 00 00 00 B3.
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (24 - 8 * i));
}

// The 207-byte search request.
inline QByteArray searchRequest(const QByteArray &checkKey = testCheckKey)
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> "
                           "<MulticastRequestCommand DeviceType=\"0\" />";
    QByteArray d(108, '\0');
    d[0] = char(0xFE);
    d[1] = char(0x51);
    d[12] = 2;
    // Counts the bytes after offset 28: 207 - 28 = 179. Together with the 99 at offset 104, it
    // must be changed whenever the XML text is.
    putBe32(d, 24, 179);
    putBe32(d, 28, 0x11332244);
    putBe32(d, 32, 24);
    d[36] = 1;
    // RC4 keeps the four bytes four, so replace does not shift the fields behind them.
    d.replace(37, 4, rc4(checkKey, "1a2b"));
    d.replace(68, 4, rc4(discoveryKey, "beef"));
    d[100] = 1;
    d[101] = 1;
    putBe32(d, 104, 99);
    d += xml;
    return d;
}

// Header bytes 13 to 15 for a MAC text: its last three bytes.
inline QByteArray macTail(const QString &mac)
{
    // "00:11:22:33:44:55" gives the bytes 33 44 55; a text without exactly six parts gives three
    // zero bytes.
    const QStringList parts = mac.split(':');
    QByteArray tail(3, '\0');
    for (int i = 0; i < 3 && parts.size() == 6; ++i)
        tail[i] = char(parts[3 + i].toUInt(nullptr, 16));
    return tail;
}

// A command addressed by MAC, its XML clear or RC4 with the session key "c0de".
inline QByteArray macCommand(quint32 command, const QByteArray &tail, const QByteArray &xml, bool encrypt)
{
    const QByteArray sessionKey = "c0de";
    QByteArray d(108, '\0');
    d[0] = char(0xFE);
    d[1] = char(0x51);
    d[12] = encrypt ? 3 : 2;
    d.replace(13, 3, tail);
    // The 80 header bytes after offset 28 plus the XML.
    putBe32(d, 24, 80 + xml.size());
    putBe32(d, 28, 0x11332244);
    putBe32(d, 32, command);
    d[36] = 1;
    d.replace(37, 4, rc4(testCheckKey, "9f00"));
    d.replace(68, 4, rc4(discoveryKey, sessionKey));
    d[100] = 1;
    // Length of the session key, given only when the XML is encrypted; the key itself is sent
    // either way.
    d[102] = encrypt ? 4 : 0;
    // Holds for both forms, since RC4 does not change the length.
    putBe32(d, 104, xml.size());
    d += encrypt ? rc4(sessionKey, xml) : xml;
    return d;
}

// The values are pasted in unescaped, here and in the builders below, so they must hold no quotes
// or markup.
inline QByteArray rebootXml(const QString &mac)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<reboot mac='" + mac.toLatin1()
        + "'/>\n</root>\n";
}

inline QByteArray subnetXml(const QString &mac, int mode)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<allsubnetonvif mac='" + mac.toLatin1()
        + "' mode='" + QByteArray::number(mode) + "'/>\n</root>\n";
}

inline QByteArray resetXml(const QString &mac)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<reset mac='" + mac.toLatin1()
        + "' filter='' module='' reboot='1' />\n</root>\n";
}

// The one dhcp value is used for both the address and the DNS element.
inline QByteArray ethXml(const QString &mac, int dhcp, const QString &ip,
                         const QString &mask = "255.255.255.0", const QString &gateway = "10.77.0.1")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<eth mac='" + mac.toLatin1() + "' ondhcp='"
        + QByteArray::number(dhcp) + "' ip='" + ip.toLatin1() + "' submask='" + mask.toLatin1()
        + "' gateway='" + gateway.toLatin1() + "'>\n<dns ondhcp='" + QByteArray::number(dhcp)
        + "' dns1='10.77.0.1' dns2='8.8.8.8'/>\n</eth>\n</root>\n";
}

// A reply read as the receiver reads it; failures are reported to the running test.
struct Reply
{
    int mode = 0;
    quint32 command = 0;
    int keyLengthField = 0;
    QMap<QString, QString> attributes;
    // Attribute names as they came; the map sorts them and loses that order.
    QStringList order;
};

inline Reply readReply(const QByteArray &d)
{
    Reply r;
    EXPECT_GE(d.size(), 108);
    // EXPECT_GE only records the failure, so this return is what keeps the reads below inside the
    // data.
    if (d.size() < 108)
        return r;
    EXPECT_EQ(uchar(d[0]), 0xFE);
    EXPECT_EQ(uchar(d[1]), 0x51);
    r.mode = uchar(d[12]);
    EXPECT_EQ(be32(d, 24), quint32(d.size() - 28));
    EXPECT_EQ(be32(d, 28), 0x11332244u);
    r.command = be32(d, 32);
    EXPECT_EQ(uchar(d[36]), 1);
    EXPECT_EQ(uchar(d[100]), 1);
    r.keyLengthField = qint8(d[102]);
    EXPECT_EQ(be32(d, 104), quint32(d.size() - 108));
    QByteArray xml = d.mid(108);
    if (r.mode == 3) {
        // The field is read as signed, and anything outside 1 to 16 means 4: 16 stays 16, while 0
        // and 200 (read as -56) become 4.
        const int n = (r.keyLengthField < 1 || r.keyLengthField > 16) ? 4 : r.keyLengthField;
        QByteArray key = rc4(discoveryKey, d.mid(68, n));
        // The key ends at its first zero byte, so padding inside the field does not become part of
        // it.
        if (key.indexOf('\0') >= 0)
            key.truncate(key.indexOf('\0'));
        xml = rc4(key, xml);
    }
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(doc.Error()) << xml.constData();
    if (const TiXmlElement *root = doc.RootElement()) {
        for (const TiXmlAttribute *a = root->FirstAttribute(); a; a = a->Next()) {
            r.attributes[QString::fromUtf8(a->Name())] = QString::fromUtf8(a->Value());
            r.order << QString::fromUtf8(a->Name());
        }
    }
    return r;
}

} // namespace DiscoveryWire
