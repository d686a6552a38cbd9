/*
 * Builds the XML of four commands addressed by MAC, each a head, one command element and a tail.
 * Every function chains a temporary CXmlWriter over a local string and returns that string, so
 * calls share only constants. Attributes have to be written between Open and the Raw text that
 * ends the tag.
 */
#include "device_protocol/bcastcommandxml.h"

#include "device_protocol/xmlwriter.h"

namespace NETSDK {

namespace {

// The reset text alone declares its encoding in lower case.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
const char kResetHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
const char kTail[] = "</root>\n";

} // namespace

std::string BuildRebootCommandXml(const std::string &mac)
{
    std::string xml;
    CXmlWriter(&xml).Raw(kHead).Open("reboot").Attr("mac", mac).Raw("/>\n").Raw(kTail);
    return xml;
}

// The filter and module attributes are sent empty and reboot is fixed at 1; only the MAC varies.
std::string BuildResetCommandXml(const std::string &mac)
{
    std::string xml;
    CXmlWriter(&xml)
        .Raw(kResetHead)
        .Open("reset")
        .Attr("mac", mac)
        .Attr("filter", "")
        .Attr("module", "")
        .Attr("reboot", "1")
        .Raw(" />\n")
        .Raw(kTail);
    return xml;
}

std::string BuildAllSubnetCommandXml(const std::string &mac, bool open)
{
    std::string xml;
    CXmlWriter(&xml)
        .Raw(kHead)
        .Open("allsubnetonvif")
        .Attr("mac", mac)
        .AttrU("mode", open ? 1 : 0)
        .Raw("/>\n")
        .Raw(kTail);
    return xml;
}

// The eth tag ends with ">" rather than "/>", so dns becomes its child and needs the explicit
// closing tag after it. Addresses go in as host-order numbers: 0xC0A80101 is 192.168.1.1.
std::string BuildSetNetworkCommandXml(const std::string &mac, const BroadcastNetworkSettings &s)
{
    std::string xml;
    CXmlWriter(&xml)
        .Raw(kHead)
        .Open("eth")
        .Attr("mac", mac)
        .AttrU("ondhcp", s.ondhcp)
        .AttrIp("ip", s.ip)
        .AttrIp("submask", s.submask)
        .AttrIp("gateway", s.gateway)
        .Raw(">\n")
        .Open("dns")
        .AttrU("ondhcp", s.dnsOnDhcp)
        .AttrIp("dns1", s.dns1)
        .AttrIp("dns2", s.dns2)
        .Raw("/>\n")
        .Raw("</eth>\n")
        .Raw(kTail);
    return xml;
}

} // namespace NETSDK
