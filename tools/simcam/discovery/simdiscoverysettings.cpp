/*
 * Turns one key and its value into a change of a camera's discovery identity or reply options.
 * Plain integer fields are described by a table of key, member and range, and the remaining keys
 * are handled by a chain of comparisons in apply. Where a value has to meet a condition, it is
 * tested before anything is written, so BadValue leaves identity and options as they were.
 * Settings are applied one by one, and a later one for the same field replaces the earlier.
 */
#include "tools/simcam/discovery/simdiscoverysettings.h"

#include "tools/simcam/discovery/simdiscoveryframe.h"
#include "tools/simcam/discovery/simdiscoveryidentity.h"
#include "tools/simcam/discovery/simdiscoveryoptions.h"

#include <arpa/inet.h>

namespace {

// One integer setting: the member pointer names the identity field to write, which must be an int,
// and both bounds are allowed values. A new setting of this kind needs just a table row and a line
// in help().
struct NumberKey
{
    const char *key;
    int SimDiscoveryIdentity::*field;
    int low, high;
};

const NumberKey numberKeys[] = {
    { "disc-dns-dhcp", &SimDiscoveryIdentity::dhcp2, 0, 1 },
    { "disc-factory-flag", &SimDiscoveryIdentity::factoryFlag, 0, 255 },
    { "disc-allsubnet", &SimDiscoveryIdentity::allSubNetOnvif, 0, 1 },
    { "disc-face-type", &SimDiscoveryIdentity::faceType, 0, 65535 },
    { "disc-inner-video-in", &SimDiscoveryIdentity::innerVideoIn, 0, 255 },
    { "disc-stitch", &SimDiscoveryIdentity::stitch, 0, 1 },
};

// Looks up a word among the choices by exact, case-sensitive comparison. Without a match the
// target keeps its value and the caller reports BadValue.
template<typename T> bool pick(const QString &value, const QList<QPair<QString, T>> &choices, T *out)
{
    for (const auto &choice : choices) {
        if (choice.first == value) {
            *out = choice.second;
            return true;
        }
    }
    return false;
}

// Accepts decimal text within the inclusive range. Empty text, trailing letters and a form such as
// "0x10" fail the conversion, and the output is written only on success.
bool number(const QString &value, long long low, long long high, long long *out)
{
    bool ok = false;
    const long long n = value.toLongLong(&ok, 10);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

} // namespace

SimDiscoverySettings::Result SimDiscoverySettings::apply(const QString &key, const QString &value,
                                                         SimDiscoveryIdentity *identity,
                                                         SimDiscoveryOptions *options)
{
    const Result bad = Result::BadValue;
    long long n = 0;
    for (const auto &k : numberKeys) {
        if (key != k.key)
            continue;
        if (!number(value, k.low, k.high, &n))
            return bad;
        // The bounds are ints, so the cast cannot lose anything.
        identity->*k.field = int(n);
        return Result::Applied;
    }
    if (key == "disc-nic1-ip") {
        in_addr address;
        // Used as a syntax check: inet_pton wants all four decimal parts, so an address with three
        // is refused. The parsed form is dropped and the text is stored.
        if (inet_pton(AF_INET, value.toLatin1().constData(), &address) != 1)
            return bad;
        identity->nic1Ip = value;
    } else if (key == "disc-running-time" || key == "disc-external-type") {
        // The range is that of quint32, up to 4294967295, which is why number() works with long
        // long rather than int.
        if (!number(value, 0, 0xFFFFFFFFLL, &n))
            return bad;
        (key == "disc-running-time" ? identity->runningTime : identity->externalType) = quint32(n);
    } else if (key.startsWith("disc-attr.") && key.size() > 10) {
        // The prefix is 10 characters long, so "disc-attr.sn" yields the name "sn". The bare
        // prefix without a name fails the size test and ends as UnknownKey.
        identity->attributeOverrides[key.mid(10)] = value;
    } else if (key == "disc-omit") {
        // Here the value is the attribute's name, and a null string is stored for it. The map is
        // shared with disc-attr, so for one name the later setting wins.
        identity->attributeOverrides[value] = QString();
    } else if (key == "disc-mode") {
        if (!number(value, 0, 255, &n))
            return bad;
        options->mode = int(n);
    } else if (key == "disc-key-length") {
        // -1 lies outside the byte range and so can stand for the session key's real length; 0 to
        // 255 replace it.
        if (!number(value, -1, 255, &n))
            return bad;
        options->keyLengthField = int(n);
    } else if (key == "disc-session-key") {
        // The limit is tested on characters, which is enough because toLatin1 makes one byte of
        // each.
        if (value.isEmpty() || value.size() > SimDiscoveryFrame::MaxSessionKey)
            return bad;
        options->sessionKey = value.toLatin1();
    } else if (key == "disc-check-key") {
        // Any text is taken, an empty one too, so this key cannot give BadValue.
        options->checkKey = value.toLatin1();
    } else if (key == "disc-reply") {
        if (!pick<SimReplyRoute>(value,
                                 { { "unicast", SimReplyRoute::Unicast },
                                   { "broadcast", SimReplyRoute::Broadcast },
                                   { "multicast", SimReplyRoute::Multicast } },
                                 &options->route))
            return bad;
    } else if (key == "disc-fault") {
        if (!pick<SimReplyFault>(value,
                                 { { "none", SimReplyFault::None },
                                   { "bad-magic", SimReplyFault::BadMagic },
                                   { "command-24", SimReplyFault::Command24 },
                                   { "xml-len-0", SimReplyFault::XmlLenZero },
                                   { "short", SimReplyFault::Short },
                                   { "xml-len-large", SimReplyFault::XmlLenTooLarge } },
                                 &options->fault))
            return bad;
    } else {
        // isKey looks at the prefix alone, so a misspelt key such as "disc-mod" passes there and
        // is caught here.
        return Result::UnknownKey;
    }
    return Result::Applied;
}

// Written by hand: a key added to apply or to the number table has to be added here as well.
QString SimDiscoverySettings::help()
{
    return QStringLiteral(
        "Discovery keys (key=value):\n"
        "  disc-mode             2 clear (default), 3 RC4; other values are sent as they are\n"
        "  disc-reply            unicast (default), broadcast or multicast to port 60002\n"
        "  disc-fault            none, bad-magic, command-24, xml-len-0, short, xml-len-large\n"
        "  disc-key-length       body byte 74 of the reply (-1: the session key's length)\n"
        "  disc-session-key      fixed session key, 1 to 16 characters\n"
        "  disc-check-key        check key: check values are enciphered and checked with it\n"
        "  disc-nic1-ip          address of the second NIC (nics=2)\n"
        "  disc-allsubnet, disc-dns-dhcp, disc-stitch: 0/1; disc-factory-flag, disc-face-type,\n"
        "  disc-inner-video-in, disc-running-time, disc-external-type: numbers\n"
        "  disc-attr.NAME=VALUE  reply attribute NAME written as VALUE; disc-omit=NAME leaves it out\n");
}
