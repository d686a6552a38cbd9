#pragma once
// IPv4 and MAC text helpers. IPv4 numbers are in host order
// (192.168.1.10 is 0xC0A8010A); unreadable address texts read as
// 0xFFFFFFFF, as inet_addr does.

#include <cstdint>
#include <string>
#include <vector>

namespace MERZAN {

// Four dot-separated decimal parts of at most 255, digits and dots only.
bool IsValidIp(const char *text, std::vector<std::string> *parts);
bool IsIpFormatText(const char *text);
bool IsIpFormat(uint32_t ip);
// A run of ones from the top followed by zeros, prefix length 1 to 31.
bool IsValidMask(uint32_t mask);
bool IsValidMaskText(const char *text);
bool IsValidIpMaskGateway(uint32_t ip, uint32_t mask, uint32_t gateway);
bool IsValidIpMaskGatewayText(const char *ip, const char *mask, const char *gateway);
// An address a camera may be given: no multicast, loopback, 0.x or all-ones.
bool IsUsableHostIpText(const char *text);
bool IsUsableHostIp(uint32_t ip);
bool IsMulticastIp(uint32_t ip);
bool IsMulticastIpText(const char *text);
// Network part of a with the host part of b, when they differ in the network part.
uint32_t MergeNetHost(uint32_t a, uint32_t mask, uint32_t b);
uint32_t IpToHostOrder(const char *text);
uint32_t IpToHostOrder(const std::string &text);
// Dotted decimal only (IsValidIp): "192.168.001.010" is 192.168.1.10, where IpToHostOrder
// would read the leading zeros as octal; false, out untouched, for anything else.
bool DecimalIpToHostOrder(const char *text, uint32_t *out);
std::string HostOrderToIp(uint32_t ip);
uint32_t SwapBytes32(uint32_t v);

// "aa:bb:cc:dd:ee:ff"; out is written only when all six parts were read.
bool ParseMac(const char *text, uint8_t out[6]);
bool ParseMacDash(const char *text, uint8_t out[6]);
std::string FormatMac(const uint8_t mac[6]);
std::string FormatMacDash(const uint8_t mac[6]);

} // namespace MERZAN
