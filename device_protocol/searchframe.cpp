/*
 * Builds and decodes the discovery datagrams: a 28-byte header, an 80-byte body and then XML,
 * either clear or enciphered with RC4. Both builders start from a zeroed buffer, let FillFrame
 * write the common fields, then set the mode, the lengths and the payload. In the other direction
 * DecodeSearchReply runs ReadSearchReply, which validates the frame and recovers the XML, and then
 * ParseSearchRecord, which turns the attributes of the root element into a fixed-size record. The
 * random numbers are passed in by the caller, so equal arguments give equal bytes.
 */
#include "device_protocol/searchframe.h"

#include "core_base/iputil.h"
#include "core_base/rc4cipher.h"
#include "core_base/strutil.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/netsdk_def.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace NETSDK {

const char NSD_DISCOVERY_KEY[] = "lq_finder_tok";
const char NSD_CHECK_KEY[] = "lq_chek";
static_assert(sizeof(NSD_DISCOVERY_KEY) == 14, "discovery key has 13 characters");
static_assert(sizeof(NSD_CHECK_KEY) == 8, "check key has 7 characters");

namespace {

const char kSearchRequestXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> "
                                 "<MulticastRequestCommand DeviceType=\"0\" />";
// The terminating zero is not sent, so a search request has 108 + 99 = 207 bytes.
constexpr int kSearchRequestXmlLength = sizeof(kSearchRequestXml) - 1;
static_assert(kSearchRequestXmlLength == 99, "search request XML has 99 bytes");

// Shifting gives the same bytes on any host: 0x11332244 is written as 11 33 22 44.
void PutBig32(uint8_t *dst, uint32_t value)
{
    dst[0] = uint8_t(value >> 24);
    dst[1] = uint8_t(value >> 16);
    dst[2] = uint8_t(value >> 8);
    dst[3] = uint8_t(value);
}

uint32_t GetBig32(const uint8_t *src)
{
    // Each byte is widened to uint32_t first; shifting a promoted int left by 24 could reach its
    // sign bit.
    return (uint32_t(src[0]) << 24) | (uint32_t(src[1]) << 16) | (uint32_t(src[2]) << 8) | uint32_t(src[3]);
}

// Four "%04x" characters of a 16-bit random number.
void HexOf16(uint16_t value, char out[5])
{
    // The size of 5 covers four digits and the terminating zero; 10 gives "000a".
    std::snprintf(out, 5, "%04x", unsigned(value));
}

// RC4 is symmetric, so the same call enciphers and deciphers. A new cipher object for each call
// keeps one buffer's key stream from running on into the next.
void Rc4(const uint8_t *src, int length, uint8_t *dst, const char *key)
{
    MERZAN::RC4Cipher cipher;
    cipher.EncryptBuffer(src, length, dst, key);
}

// Header and body common to every datagram sent; the XML length is filled in by the caller.
void FillFrame(NSD_SEARCH_HEADER *header, NSD_SEARCH_BODY *body, uint32_t command, uint16_t checkRandom,
               uint16_t sessionRandom, char sessionKey[5])
{
    // Only fields with a fixed or derived value are written here, so the caller must pass a zeroed
    // frame for the reserved bytes to be zero.
    header->flag[0] = 0xFE;
    header->flag[1] = 0x51;
    PutBig32(body->magic, NSD_SEARCH_MAGIC);
    PutBig32(body->command, command);
    body->one = 1;
    body->flag72 = 1;

    char check[5];
    HexOf16(checkRandom, check);
    Rc4(reinterpret_cast<const uint8_t *>(check), 4, body->check, NSD_CHECK_KEY);

    HexOf16(sessionRandom, sessionKey);
    // The body carries the enciphered key in the first 4 of its 16 key bytes, while the caller
    // gets the clear text in sessionKey to encipher the payload with.
    Rc4(reinterpret_cast<const uint8_t *>(sessionKey), 4, body->sessionKey, NSD_DISCOVERY_KEY);
}

void SetLengths(NSD_SEARCH_HEADER *header, NSD_SEARCH_BODY *body, uint32_t xmlLength)
{
    // The header length leaves out the header itself: 99 bytes of XML give 80 + 99 = 179 here and
    // 99 in the body.
    PutBig32(header->length, uint32_t(sizeof(NSD_SEARCH_BODY)) + xmlLength);
    PutBig32(body->xmlLength, xmlLength);
}

void CopyText(char *field, size_t size, const std::string &value)
{
    MERZAN::SafeStrCopy(field, value.c_str(), unsigned(size));
}

// Every character outside 0x20..0x7E, multi-byte ones included, becomes one blank.
std::string PrintableAscii(const std::string &value)
{
    // UCS-4 holds one element per character, so a character outside the basic plane yields one
    // blank instead of two for a surrogate pair.
    const QVector<uint> codePoints = QString::fromUtf8(value.c_str()).toUcs4();
    std::string out;
    out.reserve(size_t(codePoints.size()));
    for (uint cp : codePoints)
        out += (cp >= 0x20 && cp <= 0x7E) ? char(cp) : ' ';
    return out;
}

} // namespace

uint16_t DrawSearchRandom()
{
    // Sixteen bits are what HexOf16 can show in its four digits.
    return uint16_t(MERZAN::RandomNumber() & 0xFFFF);
}

std::vector<uint8_t> BuildSearchRequest(uint16_t checkRandom, uint16_t nonceRandom)
{
    std::vector<uint8_t> datagram(NSD_SEARCH_FRAME_SIZE + kSearchRequestXmlLength, 0);
    auto *header = reinterpret_cast<NSD_SEARCH_HEADER *>(datagram.data());
    // Both frame structures are packed and made of single bytes, so they can be laid over the
    // buffer at any offset.
    auto *body = reinterpret_cast<NSD_SEARCH_BODY *>(datagram.data() + sizeof(NSD_SEARCH_HEADER));
    char nonce[5];
    FillFrame(header, body, NSD_BCAST_SEARCH, checkRandom, nonceRandom, nonce);
    header->mode = NSD_SEARCH_MODE_CLEAR;
    body->isSearch = 1;
    SetLengths(header, body, kSearchRequestXmlLength);
    std::memcpy(datagram.data() + NSD_SEARCH_FRAME_SIZE, kSearchRequestXml, kSearchRequestXmlLength);
    return datagram;
}

// Checks run from the header inwards, and each length is tested before it is used to copy.
// NETSDK_ERR_BAD_PACKET means the frame was rejected; NETSDK_ERR_FAILED means a null xml or an
// empty session key. After any failure a non-null xml is left empty.
int ReadSearchReply(const uint8_t *data, int length, std::string *xml)
{
    if (!xml)
        return NETSDK_ERR_FAILED;
    xml->clear();
    if (!data)
        return NETSDK_ERR_BAD_PACKET;

    // The answer as the receive buffer holds it: at most 2048 bytes, zero after the end.
    uint8_t packet[NSD_SEARCH_RECV_SIZE] = {};
    // A negative length counts as 0 and anything beyond 2048 bytes is cut off, so the copy always
    // fits the packet buffer.
    const int received = std::min(std::max(length, 0), NSD_SEARCH_RECV_SIZE);
    std::memcpy(packet, data, size_t(received));
    const auto *header = reinterpret_cast<const NSD_SEARCH_HEADER *>(packet);
    const auto *body = reinterpret_cast<const NSD_SEARCH_BODY *>(packet + sizeof(NSD_SEARCH_HEADER));

    if (received <= int(sizeof(NSD_SEARCH_HEADER)))
        return NETSDK_ERR_BAD_PACKET;
    if (header->mode != NSD_SEARCH_MODE_CLEAR && header->mode != NSD_SEARCH_MODE_RC4)
        return NETSDK_ERR_BAD_PACKET;
    // The field counts what follows the header, so it must be smaller than the whole: a 207-byte
    // datagram normally says 179. Trailing extra bytes are accepted.
    if (GetBig32(header->length) >= uint32_t(received))
        return NETSDK_ERR_BAD_PACKET;
    if (GetBig32(body->magic) != NSD_SEARCH_MAGIC)
        return NETSDK_ERR_BAD_PACKET;
    if (GetBig32(body->command) != NSD_BCAST_SEARCH_REPLY)
        return NETSDK_ERR_BAD_PACKET;
    const uint32_t xmlLength = GetBig32(body->xmlLength);
    if (xmlLength == 0)
        return NETSDK_ERR_BAD_PACKET;
    // Only bytes that arrived after the body may be read as XML.
    const int available = std::max(received - NSD_SEARCH_FRAME_SIZE, 0);
    // With 207 bytes received, 99 are available and a claimed 100 is rejected. Comparing unsigned
    // keeps a huge claimed length from passing as a negative number.
    if (xmlLength > uint32_t(available))
        return NETSDK_ERR_BAD_PACKET;

    const uint8_t *payload = packet + NSD_SEARCH_FRAME_SIZE;
    // The extra zero byte ends the text for the C-string assignment below.
    std::vector<uint8_t> text(xmlLength + 1, 0);
    if (header->mode == NSD_SEARCH_MODE_CLEAR) {
        std::memcpy(text.data(), payload, xmlLength);
    } else {
        // Read as signed, so bytes of 128 and above turn negative and, like 0 or anything over 16,
        // fall back to the four characters that FillFrame uses.
        int keyLength = int(int8_t(body->keyLength));
        if (keyLength < 1 || keyLength > int(sizeof(body->sessionKey)))
            keyLength = 4;
        // At most 16 bytes are written into these 32, so the key stays zero-terminated.
        char sessionKey[32] = {};
        Rc4(body->sessionKey, keyLength, reinterpret_cast<uint8_t *>(sessionKey), NSD_DISCOVERY_KEY);
        if (sessionKey[0] == '\0')
            return NETSDK_ERR_FAILED;
        Rc4(payload, int(xmlLength), text.data(), sessionKey);
    }
    // Copying stops at the first zero byte, so the result can be shorter than xmlLength.
    xml->assign(reinterpret_cast<const char *>(text.data()));
    return 0;
}

bool ParseSearchRecord(const std::string &xml, DeviceSearchRecord *record)
{
    if (!record)
        return false;
    // Cleared before parsing, so a missing or empty attribute reads as zero or empty text, and a
    // parse failure leaves no data from an earlier device.
    std::memset(record, 0, sizeof(*record));

    // Read as UTF-8 and written back, so invalid sequences are replaced before parsing.
    const QByteArray utf8 = QString::fromUtf8(xml.c_str()).toUtf8();
    MERZAN::CHXml doc;
    if (!doc.Parse(utf8.constData(), 1))
        return false;
    MERZAN::CHXmlElement *root = doc.RootElement();
    if (!root)
        return false;

    DeviceSearchRecord &r = *record;
    // Runs apply only when the attribute has text; the text helper below and all the numeric
    // fields go through it.
    auto each = [root](const char *name, auto apply) {
        const std::string value = MERZAN::CHXml::GetAttribute(root, name);
        if (!value.empty())
            apply(value);
    };
    auto text = [&each](const char *name, char *field, size_t size) {
        each(name, [field, size](const std::string &v) { CopyText(field, size, v); });
    };
    auto signedDec = [](const std::string &v) { return uint32_t(MERZAN::StrToInt(v.c_str(), 10)); };
    auto unsignedDec = [](const std::string &v) { return uint32_t(MERZAN::StrToUInt(v.c_str(), 10)); };

    each("MacAddress", [&r](const std::string &v) { MERZAN::ParseMac(v.c_str(), r.mac); });
    each("OriginMacAddress", [&r](const std::string &v) { MERZAN::ParseMac(v.c_str(), r.originMac); });
    text("DeviceName", r.name, sizeof(r.name));
    text("DeviceId", r.id, sizeof(r.id));
    text("DeviceIp", r.ip, sizeof(r.ip));
    text("Submask", r.mask, sizeof(r.mask));
    text("Gateway", r.gateway, sizeof(r.gateway));
    text("DNS1", r.dns1, sizeof(r.dns1));
    text("DNS2", r.dns2, sizeof(r.dns2));
    each("DHCP1", [&](const std::string &v) { r.dhcp1 = uint8_t(signedDec(v)); });
    each("DHCP2", [&](const std::string &v) { r.dhcp2 = uint8_t(signedDec(v)); });
    text("SN", r.sn, sizeof(r.sn));
    text("MachineType", r.machineType, sizeof(r.machineType));
    // The cast keeps the low 16 bits, so a parsed 70000 would be stored as 4464.
    each("Port", [&](const std::string &v) { r.port = uint16_t(signedDec(v)); });
    each("UpdatePort", [&](const std::string &v) { r.updatePort = uint16_t(signedDec(v)); });
    each("HttpPort", [&](const std::string &v) { r.httpPort = uint16_t(signedDec(v)); });
    each("DeviceType", [&](const std::string &v) { r.deviceType = uint16_t(signedDec(v)); });
    text("SoftwareVer", r.softwareVer, sizeof(r.softwareVer));
    text("MachineInfo", r.machineInfo, sizeof(r.machineInfo));
    // This number is read with base 0, unlike the others, which are read as decimal.
    each("RunningTime",
         [&r](const std::string &v) { r.runningTime = uint32_t(MERZAN::StrToUInt(v.c_str(), 0)); });
    // Reduced to ASCII before the copy, so cutting it to the field's width cannot split a
    // multi-byte character.
    each("AFVer", [&r](const std::string &v) { CopyText(r.afVer, sizeof(r.afVer), PrintableAscii(v)); });
    each("FactoryFlag", [&](const std::string &v) { r.factoryFlag = uint8_t(unsignedDec(v)); });
    each("AllSubNetOnvif", [&](const std::string &v) { r.allSubNetOnvif = uint8_t(unsignedDec(v)); });
    each("ChannelNum", [&](const std::string &v) { r.channelNum = uint8_t(unsignedDec(v)); });
    each("InnerVideoIn", [&](const std::string &v) { r.innerVideoIn = uint8_t(unsignedDec(v)); });
    each("FaceType", [&](const std::string &v) { r.faceType = uint16_t(unsignedDec(v)); });
    each("ExternalType", [&](const std::string &v) { r.externalType = unsignedDec(v); });
    each("IsStitchMode", [&](const std::string &v) { r.stitch = uint8_t(unsignedDec(v)); });
    text("PtzTypeName", r.ptzTypeName, sizeof(r.ptzTypeName));
    each("Nic", [&](const std::string &v) { r.nic = uint8_t(unsignedDec(v)); });
    return true;
}

// Frame errors are passed on unchanged, while XML that does not parse, or a null record, gives
// NETSDK_ERR_FAILED.
int DecodeSearchReply(const uint8_t *data, int length, DeviceSearchRecord *record)
{
    std::string xml;
    const int result = ReadSearchReply(data, length, &xml);
    if (result != 0)
        return result;
    return ParseSearchRecord(xml, record) ? 0 : NETSDK_ERR_FAILED;
}

// Any other number, NSD_BCAST_SEARCH included, maps to 0, and BuildBroadcastDatagram still builds
// a frame with that command.
uint32_t BroadcastBodyCommand(int bcastCmd)
{
    switch (bcastCmd) {
    case NSD_BCAST_SET_NETWORK:
    case NSD_BCAST_REBOOT:
    case NSD_BCAST_RESET:
    case NSD_BCAST_ALL_SUBNET:
        return uint32_t(bcastCmd);
    default:
        return 0;
    }
}

int BuildBroadcastDatagram(const char *xml, int bcastCmd, const char *macText, bool encrypt,
                           uint16_t sessionRandom, uint16_t checkRandom, std::vector<uint8_t> *out)
{
    if (!xml || !macText || !out || xml[0] == '\0')
        return NETSDK_ERR_FAILED;
    const size_t xmlLength = std::strlen(xml);
    // The limit is 65507 - 108 = 65399 bytes of XML. The failing returns up to here leave out
    // untouched.
    if (xmlLength > size_t(NSD_SEARCH_MAX_DATAGRAM - NSD_SEARCH_FRAME_SIZE))
        return NETSDK_ERR_FAILED;

    // The zero fill also leaves isSearch at 0, which marks a command rather than a search.
    out->assign(NSD_SEARCH_FRAME_SIZE + xmlLength, 0);
    auto *header = reinterpret_cast<NSD_SEARCH_HEADER *>(out->data());
    auto *body = reinterpret_cast<NSD_SEARCH_BODY *>(out->data() + sizeof(NSD_SEARCH_HEADER));
    char sessionKey[5];
    FillFrame(header, body, BroadcastBodyCommand(bcastCmd), checkRandom, sessionRandom, sessionKey);
    header->mode = encrypt ? NSD_SEARCH_MODE_RC4 : NSD_SEARCH_MODE_CLEAR;
    body->keyLength = encrypt ? 4 : 0;
    SetLengths(header, body, uint32_t(xmlLength));

    uint8_t mac[6] = {};
    MERZAN::ParseMac(macText, mac);
    // Only the last three bytes of the MAC, indexes 3 to 5, go into the header.
    std::memcpy(header->macTail, mac + 3, 3);

    uint8_t *payload = out->data() + NSD_SEARCH_FRAME_SIZE;
    // Only the XML is enciphered; the header and the lengths stay readable, so the receiver can
    // find the mode and the session key first.
    if (encrypt)
        Rc4(reinterpret_cast<const uint8_t *>(xml), int(xmlLength), payload, sessionKey);
    else
        std::memcpy(payload, xml, xmlLength);
    return 0;
}

} // namespace NETSDK
