/*
 * Compares the XML built for each broadcast command with its full expected text, then feeds the
 * same builders a MAC made of markup characters. The builders return plain strings, so no socket
 * or camera is involved. The comparison is exact, which means that quote style, line breaks and
 * attribute order are part of what is tested.
 */
#include "device_protocol/bcastcommandxml.h"

#include <gtest/gtest.h>

using namespace NETSDK;

namespace {

constexpr uint32_t Ip(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

TEST(BroadcastCommandXml, ExactTexts)
{
    const std::string mac = "00:11:22:33:44:55";
    BroadcastNetworkSettings net;
    net.ondhcp = 0;
    net.ip = Ip(192, 168, 2, 1);
    net.submask = Ip(255, 255, 255, 0);
    net.gateway = Ip(192, 168, 2, 254);
    net.dnsOnDhcp = 1;
    net.dns1 = Ip(8, 8, 8, 8);
    net.dns2 = Ip(8, 8, 4, 4);

    // The reset text differs from the others in small ways that must stay: its declaration says
    // "utf-8" in lower case, and there is a space before "/>".
    const std::vector<std::pair<std::string, std::string>> table = {
        { BuildRebootCommandXml(mac),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<reboot "
          "mac='00:11:22:33:44:55'/>\n</root>\n" },
        { BuildResetCommandXml(mac),
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
          "<reset mac='00:11:22:33:44:55' filter='' module='' reboot='1' />\n</root>\n" },
        { BuildAllSubnetCommandXml(mac, true),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
          "<allsubnetonvif mac='00:11:22:33:44:55' mode='1'/>\n</root>\n" },
        { BuildAllSubnetCommandXml(mac, false),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
          "<allsubnetonvif mac='00:11:22:33:44:55' mode='0'/>\n</root>\n" },
        { BuildSetNetworkCommandXml(mac, net),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
          "<eth mac='00:11:22:33:44:55' ondhcp='0' ip='192.168.2.1' submask='255.255.255.0' "
          "gateway='192.168.2.254'>\n"
          "<dns ondhcp='1' dns1='8.8.8.8' dns2='8.8.4.4'/>\n</eth>\n</root>\n" },
    };
    for (const auto &row : table)
        EXPECT_EQ(row.first, row.second);
}

TEST(BroadcastCommandXml, AttributeValuesAreEscaped)
{
    // Holds all five characters that XML predefines entities for. Unescaped, the quote would end
    // the mac attribute and the rest would become an element of its own.
    const std::string hostile = "a'/><evil x='&\"<";
    const std::string escaped = "a&apos;/&gt;&lt;evil x=&apos;&amp;&quot;&lt;";
    for (const std::string &text : { BuildRebootCommandXml(hostile), BuildResetCommandXml(hostile),
                                     BuildAllSubnetCommandXml(hostile, true),
                                     BuildSetNetworkCommandXml(hostile, BroadcastNetworkSettings()) }) {
        EXPECT_NE(text.find("mac='" + escaped + "'"), std::string::npos) << text;
        EXPECT_EQ(text.find("<evil"), std::string::npos) << text;
    }
}

} // namespace
