#include "device_protocol/bcastcommandxml.h"

#include "core_base/iputil.h"

namespace NETSDK {

namespace {

// TEMPORARY minimal attribute escaping, to be replaced by the converter base's writer.
std::string Esc(const std::string &value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
const char kTail[] = "</root>\n";

} // namespace

std::string BuildRebootCommandXml(const std::string &mac)
{
    return kHead + ("<reboot mac='" + Esc(mac) + "'/>\n") + kTail;
}

std::string BuildResetCommandXml(const std::string &mac)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<reset mac='" + Esc(mac)
        + "' filter='' module='' reboot='1' />\n" + kTail;
}

std::string BuildAllSubnetCommandXml(const std::string &mac, bool open)
{
    return kHead + ("<allsubnetonvif mac='" + Esc(mac) + "' mode='" + (open ? "1" : "0") + "'/>\n") + kTail;
}

std::string BuildSetNetworkCommandXml(const std::string &mac, const BroadcastNetworkSettings &s)
{
    const auto ip = [](uint32_t v) { return Esc(MERZAN::HostOrderToIp(v)); };
    const auto flag = [](unsigned v) { return std::to_string(v); };
    return kHead
        + ("<eth mac='" + Esc(mac) + "' ondhcp='" + flag(s.ondhcp) + "' ip='" + ip(s.ip) + "' submask='"
           + ip(s.submask) + "' gateway='" + ip(s.gateway) + "'>\n")
        + ("<dns ondhcp='" + flag(s.dnsOnDhcp) + "' dns1='" + ip(s.dns1) + "' dns2='" + ip(s.dns2) + "'/>\n")
        + "</eth>\n" + kTail;
}

} // namespace NETSDK
