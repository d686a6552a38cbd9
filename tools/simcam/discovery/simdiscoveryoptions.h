#pragma once

#include <QByteArray>
#include <QString>

// Where a camera sends its discovery reply.
enum class SimReplyRoute {
    Unicast, // to the request's sender
    Broadcast, // to 255.255.255.255, the reply port
    Multicast // to the group, the reply port
};

// Deliberately broken replies, for the receiver's checks.
enum class SimReplyFault {
    None,
    BadMagic, // body magic bytes in the wrong order
    Command24, // body command 24 instead of 23
    XmlLenZero, // XML length 0 in the body
    Short, // only the 28 header bytes
    XmlLenTooLarge // body XML length 100 more than the XML sent; header length consistent
};

struct SimDiscoveryOptions
{
    int mode = 2; // header mode byte: 3 enciphers the XML, any other value sends it in clear
    SimReplyRoute route = SimReplyRoute::Unicast;
    SimReplyFault fault = SimReplyFault::None;
    int keyLengthField = -1; // value of body byte 74 in mode 3; -1: the session key's length
    QByteArray sessionKey; // empty: four fresh "%04x" characters per reply
    QByteArray discoveryKey = "lq_finder_tok";
    QByteArray checkKey; // empty: check values are neither enciphered nor checked
    quint16 port = 60005;
    quint16 replyPort = 60002; // for broadcast and multicast replies
    QString group = "239.255.255.239";
};
