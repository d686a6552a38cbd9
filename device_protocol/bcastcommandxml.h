// XML texts of the commands addressed by MAC (reboot, reset, all-subnet mode, network settings).
#pragma once

#include <cstdint>
#include <string>

namespace NETSDK {

// Settings of one network-settings command; addresses are host-order IPv4 numbers.
struct BroadcastNetworkSettings
{
    unsigned ondhcp = 0;
    uint32_t ip = 0;
    uint32_t submask = 0;
    uint32_t gateway = 0;
    unsigned dnsOnDhcp = 0;
    uint32_t dns1 = 0;
    uint32_t dns2 = 0;
};

// mac is the MacKey text as Latin-1 bytes; it is escaped like every attribute value.
std::string BuildRebootCommandXml(const std::string &mac);
std::string BuildResetCommandXml(const std::string &mac);
std::string BuildAllSubnetCommandXml(const std::string &mac, bool open);
std::string BuildSetNetworkCommandXml(const std::string &mac, const BroadcastNetworkSettings &settings);

} // namespace NETSDK
