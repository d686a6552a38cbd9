/*
 * Holds an address as bounded text fields plus a port and a version, and compares two of them.
 * Both text setters go through one copy helper that rejects null or overlong text and leaves the
 * old value in place.
 */
#include "core_base/socketaddr.h"

#include "core_base/strutil.h"

#include <cstring>

namespace MERZAN {

namespace {
bool copyAddressText(char (&field)[SocketAddr::kMaxIpLength + 1], const char *text)
{
    if (!text)
        return false;
    // Looking one character past the limit tells a 48-character text, which fits, from a longer
    // one.
    size_t len = strnlen(text, SocketAddr::kMaxIpLength + 1);
    if (len > static_cast<size_t>(SocketAddr::kMaxIpLength))
        return false;
    memcpy(field, text, len);
    field[len] = 0;
    return true;
}
} // namespace

SocketAddr::SocketAddr()
    : m_port(1)
    , m_ipVersion(1)
{
    m_ip[0] = 0;
    m_groupIp[0] = 0;
}

bool SocketAddr::setIp(const char *ip)
{
    return copyAddressText(m_ip, ip);
}

bool SocketAddr::setGroupIp(const char *ip)
{
    return copyAddressText(m_groupIp, ip);
}

bool SocketAddr::setPort(uint16_t port)
{
    m_port = port;
    return true;
}

void SocketAddr::setIpVersion(int version)
{
    m_ipVersion = version;
}

bool SocketAddr::operator==(const SocketAddr &other) const
{
    // Case is ignored, so FE80 equals fe80, but the text is not normalised: two spellings of one
    // IPv6 address with different zero groups differ.
    return m_port == other.m_port && m_ipVersion == other.m_ipVersion && StrCaseCompare(m_ip, other.m_ip) == 0
        && StrCaseCompare(m_groupIp, other.m_groupIp) == 0;
}

} // namespace MERZAN
