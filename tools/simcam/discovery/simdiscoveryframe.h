#pragma once

#include <QByteArray>
#include <QString>

#include <array>

struct SimDiscoveryIdentity;
struct SimDiscoveryOptions;

// The discovery datagram: 28-byte header, 80-byte body, XML; numbers big-endian.
class SimDiscoveryFrame
{
public:
    enum : int { HeaderSize = 28, BodySize = 80, XmlOffset = 108, MaxSessionKey = 16 };
    enum : quint32 {
        Magic = 0x11332244,
        SearchReply = 23,
        SearchRequest = 24,
        SetNetwork = 25,
        Reboot = 26,
        Reset = 27,
        AllSubnet = 32
    };

    struct Parsed
    {
        int mode = 0;
        QByteArray macTail; // header bytes 13 to 15
        quint32 command = 0;
        int keyLengthField = 0; // body byte 74 as sent
        QByteArray sessionKey; // deciphered, mode 3 only
        QByteArray checkValue; // body bytes 9 to 12 as sent
        QByteArray xml; // deciphered
    };

    // RC4 keyed with key up to its first zero byte; an empty key leaves data as it is.
    static QByteArray rc4(const QByteArray &key, const QByteArray &data);
    // Four "%04x" characters of a fresh 16-bit random number.
    static QByteArray hexNonce();
    // "%x:%x:%x:%x:%x:%x" with one or two hex digits per part.
    static bool parseMac(const QString &text, std::array<quint8, 6> *mac);

    // Reads a datagram of any command; false with the reason when it is not a sound frame.
    static bool parse(const QByteArray &datagram, const QByteArray &discoveryKey, Parsed *out,
                      QString *error);

    // The reply's XML: one root element whose attributes describe the camera as seen on one NIC.
    static QByteArray replyXml(const SimDiscoveryIdentity &identity, int nic, quint32 runningTime);
    // The reply datagram around xml, with the options' mode, key length field and fault.
    static QByteArray reply(const QByteArray &xml, const SimDiscoveryOptions &options,
                            const QByteArray &sessionKey, const QByteArray &checkValue);
};
