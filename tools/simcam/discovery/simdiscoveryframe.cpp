/*
 * Builds and reads the binary discovery datagrams of a simulated camera. parse() checks the size,
 * the leading bytes, the magic and both length fields before it fills its result, and deciphers
 * the XML in mode 3. In the other direction replyXml() turns an identity into XML, and reply()
 * wraps those bytes with lengths, enciphered keys and, if asked, a deliberate fault. Both
 * directions share rc4(), and nothing is kept between calls.
 */
#include "tools/simcam/discovery/simdiscoveryframe.h"

#include "tools/simcam/discovery/simdiscoveryidentity.h"
#include "tools/simcam/discovery/simdiscoveryoptions.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <QRandomGenerator>
#include <QStringList>

#include <tinyxml.h>

#include <utility>
#include <vector>

namespace {

// Needs four bytes from offset on and does not test for them; parse() checks the size first.
// Reading through uchar keeps a byte such as 0xFE from being sign-extended. The bytes 00 00 01 18
// give 280.
quint32 readBe32(const QByteArray &data, int offset)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + offset);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

void writeBe32(QByteArray &data, int offset, quint32 value)
{
    data[offset] = char(value >> 24);
    data[offset + 1] = char(value >> 16);
    data[offset + 2] = char(value >> 8);
    data[offset + 3] = char(value);
}

QByteArray untilZero(const QByteArray &text)
{
    const int end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

} // namespace

// RC4 is its own inverse, so the same call enciphers and deciphers. The result is as long as data,
// which reply() relies on when it puts values into fixed fields.
QByteArray SimDiscoveryFrame::rc4(const QByteArray &key, const QByteArray &data)
{
    const QByteArray k = untilZero(key);
    if (k.isEmpty() || data.isEmpty())
        return data;
    RC4_KEY state;
    RC4_set_key(&state, k.size(), reinterpret_cast<const uchar *>(k.constData()));
    QByteArray out(data.size(), '\0');
    RC4(&state, data.size(), reinterpret_cast<const uchar *>(data.constData()),
        reinterpret_cast<uchar *>(out.data()));
    return out;
}

// The padding keeps the length at four: 0x2f becomes "002f". The digits are lower case, the form
// the responder's checkValueOk() demands.
QByteArray SimDiscoveryFrame::hexNonce()
{
    return QByteArray::number(QRandomGenerator::global()->bounded(0x10000), 16).rightJustified(4, '0');
}

// Parts are stored as they are read, so after false the array may already hold the first bytes of
// a bad address.
bool SimDiscoveryFrame::parseMac(const QString &text, std::array<quint8, 6> *mac)
{
    const QStringList parts = text.split(':');
    if (parts.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        // toUInt() by itself would take a plus sign or more digits. "0:1a:2B:77:0:3" gives 00 1a
        // 2b 77 00 03, while "+5" and "001" are refused as parts.
        if (!ok || parts[i].isEmpty() || parts[i].size() > 2 || parts[i].startsWith('+'))
            return false;
        (*mac)[i] = quint8(value);
    }
    return true;
}

bool SimDiscoveryFrame::parse(const QByteArray &datagram, const QByteArray &discoveryKey, Parsed *out,
                              QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // From here on the whole fixed part is present, so the reads at fixed offsets stay inside the
    // datagram.
    if (datagram.size() < XmlOffset)
        return fail(QString("short datagram (%1 bytes)").arg(datagram.size()));
    if (uchar(datagram[0]) != 0xFE || uchar(datagram[1]) != 0x51)
        return fail("not a discovery frame");
    if (readBe32(datagram, HeaderSize) != Magic)
        return fail("bad magic");

    Parsed p;
    p.mode = uchar(datagram[12]);
    p.macTail = datagram.mid(13, 3);
    p.command = readBe32(datagram, HeaderSize + 4);
    p.checkValue = datagram.mid(HeaderSize + 9, 4);
    p.keyLengthField = qint8(datagram[HeaderSize + 74]);
    const quint32 xmlLength = readBe32(datagram, HeaderSize + 76);
    // Comes before the cast to int and before the sum below, which then cannot overflow. Bytes
    // after the XML are tolerated: 200 bytes of XML need a datagram of at least 308.
    if (xmlLength > quint32(datagram.size() - XmlOffset))
        return fail(
            QString("XML length %1 beyond the %2 bytes received").arg(xmlLength).arg(datagram.size()));
    // The header's length counts body and XML together, 280 for 200 bytes of XML.
    if (readBe32(datagram, 24) != BodySize + xmlLength)
        return fail("header length does not match the XML length");
    const QByteArray payload = datagram.mid(XmlOffset, int(xmlLength));

    if (p.mode == 2) {
        p.xml = payload;
    } else if (p.mode == 3) {
        // A length outside 1 to 16 stands for four bytes: 0, 17 and 0xFF (read as -1) all give n =
        // 4. The largest n ends at body byte 55, still in the fixed part.
        const int n = (p.keyLengthField < 1 || p.keyLengthField > MaxSessionKey) ? 4 : p.keyLengthField;
        // Cut at the first zero byte here as well, so that the next test catches a key that rc4()
        // would take as empty, handing back the XML undeciphered.
        p.sessionKey = untilZero(rc4(discoveryKey, datagram.mid(HeaderSize + 40, n)));
        if (p.sessionKey.isEmpty())
            return fail("empty session key");
        p.xml = rc4(p.sessionKey, payload);
    } else {
        return fail(QString("unknown mode %1").arg(p.mode));
    }
    *out = p;
    return true;
}

QByteArray SimDiscoveryFrame::replyXml(const SimDiscoveryIdentity &id, int nic, quint32 runningTime)
{
    // answerSearch() picks the datagram's source address by the same rule, so the two must change
    // together.
    const QString ip = (nic == 1 && !id.nic1Ip.isEmpty()) ? id.nic1Ip : id.ip;
    std::vector<std::pair<QString, QString>> attributes = {
        { "DeviceId", id.deviceId },
        { "DeviceName", id.deviceName },
        { "SN", id.sn },
        { "SoftwareVer", id.softwareVer },
        { "MachineType", id.machineType },
        { "HttpPort", QString::number(id.httpPort) },
        { "DeviceType", QString::number(id.deviceType) },
        { "Port", QString::number(id.port) },
        { "UpdatePort", QString::number(id.updatePort) },
        { "DeviceIp", ip },
        { "Gateway", id.gateway },
        { "Submask", id.mask },
        { "DNS1", id.dns1 },
        { "DNS2", id.dns2 },
        { "DHCP1", QString::number(id.dhcp1) },
        { "DHCP2", QString::number(id.dhcp2) },
        { "MacAddress", id.mac },
        { "OriginMacAddress", id.originMac.isEmpty() ? id.mac : id.originMac },
        { "FactoryFlag", QString::number(id.factoryFlag) },
        { "AllSubNetOnvif", QString::number(id.allSubNetOnvif) },
        { "MachineInfo", id.machineInfo },
        { "RunningTime", QString::number(runningTime) },
        { "AFVer", id.afVer },
        { "ExternalType", QString::number(id.externalType) },
        { "PtzTypeName", id.ptzTypeName },
        { "FaceType", QString::number(id.faceType) },
        { "ChannelNum", QString::number(id.channelNum) },
        { "InnerVideoIn", QString::number(id.innerVideoIn) },
        { "IsStitchMode", QString::number(id.stitch) },
        { "Nic", QString::number(nic) },
    };
    // New names are appended in the map's key order, after the built-in ones.
    for (auto it = id.attributeOverrides.cbegin(); it != id.attributeOverrides.cend(); ++it) {
        bool known = false;
        for (auto &attribute : attributes) {
            if (attribute.first == it.key()) {
                attribute.second = it.value();
                known = true;
            }
        }
        if (!known)
            attributes.emplace_back(it.key(), it.value());
    }

    TiXmlDocument doc;
    // LinkEndChild() takes ownership, so the document deletes the declaration and the root.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
    auto *root = new TiXmlElement("MulticastDeviceInfo");
    for (const auto &attribute : attributes) {
        // Null and empty differ: an empty string is written as an empty attribute. A null identity
        // field is left out too, as ptzTypeName is by default.
        if (!attribute.second.isNull())
            root->SetAttribute(attribute.first.toStdString(), attribute.second.toUtf8().toStdString());
    }
    doc.LinkEndChild(root);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    doc.Accept(&printer);
    return QByteArray::fromStdString(printer.Str());
}

QByteArray SimDiscoveryFrame::reply(const QByteArray &xml, const SimDiscoveryOptions &options,
                                    const QByteArray &sessionKey, const QByteArray &checkValue)
{
    const QByteArray key = sessionKey.left(MaxSessionKey);
    const QByteArray payload = options.mode == 3 ? rc4(key, xml) : xml;
    QByteArray d(XmlOffset, '\0');
    d[0] = char(0xFE);
    d[1] = char(0x51);
    d[12] = char(options.mode);
    // Taken from the XML really sent, so the length faults below alter the body's field only.
    writeBe32(d, 24, BodySize + payload.size());

    writeBe32(d, HeaderSize, options.fault == SimReplyFault::BadMagic ? 0x44223311u : quint32(Magic));
    writeBe32(d, HeaderSize + 4, options.fault == SimReplyFault::Command24 ? SearchRequest : SearchReply);
    d[HeaderSize + 8] = 1;
    // Each replacement is as long as the bytes it replaces, so the fixed part stays at 108 bytes
    // and later offsets hold.
    d.replace(HeaderSize + 9, 4, rc4(options.checkKey, checkValue.left(4).leftJustified(4, '\0')));
    d.replace(HeaderSize + 40, key.size(), rc4(options.discoveryKey, key));
    d[HeaderSize + 72] = 1;
    // Only the stated length changes, not the key bytes. With a four-byte key and the option at 8,
    // parse() would decipher four filler bytes as part of the key.
    if (options.keyLengthField >= 0)
        d[HeaderSize + 74] = char(options.keyLengthField);
    else if (options.mode == 3)
        d[HeaderSize + 74] = char(key.size());
    quint32 xmlLength = payload.size();
    if (options.fault == SimReplyFault::XmlLenZero)
        xmlLength = 0;
    else if (options.fault == SimReplyFault::XmlLenTooLarge)
        xmlLength += 100;
    writeBe32(d, HeaderSize + 76, xmlLength);
    d += payload;
    if (options.fault == SimReplyFault::Short)
        d.truncate(HeaderSize);
    return d;
}
