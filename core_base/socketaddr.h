#pragma once

#include <cstdint>

namespace MERZAN {

// Numeric socket address: IP text, port in host order, IP version tag and
// an optional multicast group text.
class SocketAddr
{
public:
    static constexpr int kMaxIpLength = 48;

    SocketAddr();

    bool setIp(const char *ip);
    bool setGroupIp(const char *ip);
    bool setPort(uint16_t port);
    void setIpVersion(int version);

    const char *ip() const { return m_ip; }
    const char *groupIp() const { return m_groupIp; }
    uint16_t port() const { return m_port; }
    int ipVersion() const { return m_ipVersion; }

    bool operator==(const SocketAddr &other) const;
    bool operator!=(const SocketAddr &other) const { return !(*this == other); }

private:
    char m_ip[kMaxIpLength + 1];
    uint16_t m_port;
    int m_ipVersion;
    char m_groupIp[kMaxIpLength + 1];
};

} // namespace MERZAN
