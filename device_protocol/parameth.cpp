/*
 * Converts the wired network settings between XML and a record: addresses and DHCP on one element,
 * DNS on its child. Parse mixes two policies, since numbers and addresses fall back to what the
 * record holds while texts are copied whatever came. A record should therefore be filled before it
 * is read into, and read before it is built.
 */
#include "device_protocol/parameth.h"

namespace NETSDK {

int CParamEth::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ETH_CFG_S *>(record);
    // Two lookups are needed because "ondhcp" exists on both elements: the outer one fills ondhcp,
    // the inner one dns_ondhcp.
    auto eth = [doc](const char *name) { return doc->SelectAttribute("root/eth", name); };
    auto dns = [doc](const char *name) { return doc->SelectAttribute("root/eth/dns", name); };

    rec->ondhcp = UIntOr(eth("ondhcp"), rec->ondhcp);
    rec->ip = IpOr(eth("ip"), rec->ip);
    rec->submask = IpOr(eth("submask"), rec->submask);
    // An answer without a gateway leaves the old one in place, whereas CParamDeviceInfo would
    // store 255.255.255.255.
    rec->gateway = IpOr(eth("gateway"), rec->gateway);
    rec->dhcp_mode = UIntOr(eth("dhcp_mode"), rec->dhcp_mode, 10);
    rec->dhcp_fixed_time = UIntOr(eth("dhcp_fixed_time"), rec->dhcp_fixed_time, 10);
    CopyText(rec->ip6, sizeof(rec->ip6), eth("ip6"));
    CopyText(rec->submask6, sizeof(rec->submask6), eth("submask6"));
    CopyText(rec->gateway6, sizeof(rec->gateway6), eth("gateway6"));
    // If the answer lacks the host name, the next Build from this record sends an empty one.
    CopyText(rec->hostname, sizeof(rec->hostname), eth("hostname"));
    rec->dns_ondhcp = UIntOr(dns("ondhcp"), rec->dns_ondhcp);
    rec->dns1 = IpOr(dns("dns1"), rec->dns1);
    rec->dns2 = IpOr(dns("dns2"), rec->dns2);
    return 0;
}

int CParamEth::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ETH_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The closing Raw ends only the start tag, leaving the element open for its child.
    w.Open("eth")
        .AttrU("ondhcp", rec->ondhcp)
        .AttrIp("ip", rec->ip)
        .AttrIp("submask", rec->submask)
        .AttrIp("gateway", rec->gateway)
        .Attr("ip6", rec->ip6, sizeof(rec->ip6))
        .Attr("submask6", rec->submask6, sizeof(rec->submask6))
        .Attr("gateway6", rec->gateway6, sizeof(rec->gateway6))
        .Attr("hostname", rec->hostname, sizeof(rec->hostname))
        .AttrU("dhcp_mode", rec->dhcp_mode)
        .AttrU("dhcp_fixed_time", rec->dhcp_fixed_time)
        .Raw(" >\n");
    // This has to be written before "</eth>", as Parse looks for it under "root/eth/dns".
    w.Open("dns")
        .AttrU("ondhcp", rec->dns_ondhcp)
        .AttrIp("dns1", rec->dns1)
        .AttrIp("dns2", rec->dns2)
        .Raw(" />\n");
    w.Raw("</eth>\n").EndRoot(false);
    return 0;
}

} // namespace NETSDK
