/*
 * Checks and converts IPv4 and MAC texts. There are two ways to read an address: IsValidIp splits
 * strict dotted decimal into parts for partValue, while IpToHostOrder leaves the reading to
 * inet_addr, which takes more forms. The checks that take a number work in host order, so masks
 * and ranges are plain integer arithmetic. No state is kept between calls.
 */
#include "core_base/iputil.h"

#include "core_base/netcompat.h"
#include "core_base/strutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace MERZAN {

namespace {

// Decimal value of an all-digit part; saturates instead of overflowing.
unsigned partValue(const std::string &part)
{
    unsigned v = 0;
    for (char c : part) {
        v = v * 10 + static_cast<unsigned>(c - '0');
        // Stopping here keeps the result at or below 1000009, so a long part cannot wrap into
        // range: "4294967297" stops at 429496 and fails the 255 limit instead of becoming 1.
        if (v > 100000)
            return v;
    }
    return v;
}

bool parseMacWith(const char *text, char separator, uint8_t out[6])
{
    if (!text || !out)
        return false;
    // Parts are collected here first, so a failure halfway leaves out as it was.
    uint8_t bytes[6];
    const char *p = text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (*p != separator)
                return false;
            ++p;
        }
        char *end = nullptr;
        // strtoul takes as many hex digits as it finds, so a part may have a single digit: "a"
        // gives 0x0A. Only the low byte is kept below.
        const unsigned long v = strtoul(p, &end, 16);
        if (end == p)
            return false;
        bytes[i] = static_cast<uint8_t>(v & 0xFF);
        p = end;
    }
    memcpy(out, bytes, sizeof(bytes));
    return true;
}

std::string formatMacWith(const uint8_t mac[6], const char *fmt)
{
    if (!mac)
        return std::string();
    char buf[32];
    // fmt must take exactly six integers; the two formats used here need 17 characters and the
    // terminator.
    snprintf(buf, sizeof(buf), fmt, mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return std::string(buf);
}

} // namespace

bool IsValidIp(const char *text, std::vector<std::string> *parts)
{
    if (!text)
        return false;
    for (const char *p = text; *p; ++p) {
        if (!((*p >= '0' && *p <= '9') || *p == '.'))
            return false;
    }
    std::vector<std::string> scratch;
    // Callers may use parts only after a true result: a text of digits and dots that fails later
    // has already replaced their content.
    std::vector<std::string> &pieces = parts ? *parts : scratch;
    pieces.clear();
    SplitString(text, ".", &pieces);
    // Stray dots are looked for in the text itself, so the result does not depend on what
    // SplitString does with empty pieces.
    const size_t len = strlen(text);
    if (len == 0 || text[0] == '.' || text[len - 1] == '.' || strstr(text, ".."))
        return false;
    if (pieces.size() != 4)
        return false;
    for (const std::string &part : pieces) {
        if (partValue(part) > 255)
            return false;
    }
    return true;
}

bool DecimalIpToHostOrder(const char *text, uint32_t *out)
{
    std::vector<std::string> parts;
    if (!out || !IsValidIp(text, &parts))
        return false;
    uint32_t ip = 0;
    for (const std::string &part : parts)
        ip = (ip << 8) | partValue(part);
    *out = ip;
    return true;
}

bool IsIpFormatText(const char *text)
{
    std::vector<std::string> parts;
    return IsValidIp(text, &parts);
}

bool IsIpFormat(uint32_t ip)
{
    return IsIpFormatText(HostOrderToIp(ip).c_str());
}

bool IsValidMask(uint32_t mask)
{
    // Ones from the top, then only zeros, with at least one of each.
    if (mask == 0 || mask == 0xFFFFFFFFu)
        return false;
    const uint32_t inverted = ~mask;
    // Adding one to a block of low ones clears them all: 0xFFFFFF00 inverts to 0xFF, and 0xFF &
    // 0x100 is 0. With a gap, 0xFF00FF00 inverts to 0x00FF00FF, and the AND with 0x00FF0100 leaves
    // 0x00FF0000.
    return (inverted & (inverted + 1)) == 0;
}

bool IsValidMaskText(const char *text)
{
    return IsValidMask(IpToHostOrder(text));
}

bool IsValidIpMaskGateway(uint32_t ip, uint32_t mask, uint32_t gateway)
{
    if (ip == mask || ip == gateway || mask == gateway)
        return false;
    // Host bits all zero name the network itself, all ones its broadcast address. The mask is not
    // checked for gaps here; that is IsValidMask's work.
    const uint32_t host = ip & ~mask;
    if (host == 0 || host == ~mask)
        return false;
    return ((ip ^ gateway) & mask) == 0;
}

bool IsValidIpMaskGatewayText(const char *ip, const char *mask, const char *gateway)
{
    // An unreadable ip or mask reads as all ones and always fails the host check above.
    return IsValidIpMaskGateway(IpToHostOrder(ip), IpToHostOrder(mask), IpToHostOrder(gateway));
}

bool IsUsableHostIpText(const char *text)
{
    std::vector<std::string> parts;
    if (!IsValidIp(text, &parts))
        return false;
    const unsigned first = partValue(parts[0]);
    if (first >= 224 && first <= 239)
        return false;
    bool all255 = true;
    bool all0 = true;
    for (const std::string &part : parts) {
        all255 = all255 && part == "255";
        all0 = all0 && part == "0";
    }
    if (all255 || all0)
        return false;
    return !(parts[0] == "127" || parts[0] == "0");
}

bool IsUsableHostIp(uint32_t ip)
{
    // The text check compares parts with "255", "127" and "0" as strings, which fits here because
    // HostOrderToIp prints no leading zeros.
    return IsUsableHostIpText(HostOrderToIp(ip).c_str());
}

bool IsMulticastIp(uint32_t ip)
{
    return ip >= 0xE0000000u && ip <= 0xEFFFFFFFu;
}

bool IsMulticastIpText(const char *text)
{
    return IsMulticastIp(IpToHostOrder(text));
}

uint32_t MergeNetHost(uint32_t a, uint32_t mask, uint32_t b)
{
    if (((a ^ b) & mask) != 0)
        return (a & mask) | (b & ~mask);
    return b;
}

uint32_t IpToHostOrder(const char *text)
{
    if (!text)
        return 0xFFFFFFFFu;
    return ntohl(inet_addr(text));
}

uint32_t IpToHostOrder(const std::string &text)
{
    return IpToHostOrder(text.c_str());
}

std::string HostOrderToIp(uint32_t ip)
{
    in_addr a;
    a.s_addr = htonl(ip);
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &a, text, sizeof(text)))
        return std::string();
    return std::string(text);
}

uint32_t SwapBytes32(uint32_t v)
{
    // Reverses the four bytes on any host, unlike ntohl: 0xC0A8010A becomes 0x0A01A8C0.
    return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8)
        | ((v & 0xFF000000u) >> 24);
}

bool ParseMac(const char *text, uint8_t out[6])
{
    return parseMacWith(text, ':', out);
}

bool ParseMacDash(const char *text, uint8_t out[6])
{
    return parseMacWith(text, '-', out);
}

std::string FormatMac(const uint8_t mac[6])
{
    return formatMacWith(mac, "%02X:%02X:%02X:%02X:%02X:%02X");
}

std::string FormatMacDash(const uint8_t mac[6])
{
    return formatMacWith(mac, "%02X-%02X-%02X-%02X-%02X-%02X");
}

} // namespace MERZAN
