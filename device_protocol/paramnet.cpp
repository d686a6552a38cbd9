/*
 * Converts the service port record to and from XML. Reading gathers values from three elements,
 * net and its children port and multicast, while writing sends a smaller set. A change to
 * oldlisten, the multicast port or the broken_ fields therefore does not reach the camera through
 * Build.
 */
#include "device_protocol/paramnet.h"

namespace NETSDK {

int CParamNet::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_NET_CFG_S *>(record);
    // The two shortcuts differ in their element: port reads the child, net its parent.
    auto port = [doc](const char *name) { return doc->SelectAttribute("root/net/port", name, nullptr, 0); };
    auto net = [doc](const char *name) { return doc->SelectAttribute("root/net", name, nullptr, 0); };

    rec->listen = UIntOr(port("listen"), rec->listen);
    rec->oldlisten = UIntOr(port("oldlisten"), rec->oldlisten);
    rec->http = UIntOr(port("http"), rec->http);
    rec->update = UIntOr(port("update"), rec->update);
    rec->https = UIntOr(port("https"), rec->https);
    // This port belongs to multicast; the five above are attributes of the port element.
    rec->port = IntOr(doc->SelectAttribute("root/net/multicast", "port", nullptr, 0), rec->port, 10);
    rec->broken_detect = IntOr(net("broken_detect"), rec->broken_detect, 10);
    rec->broken_ip = IpOr(net("broken_ip"), rec->broken_ip);
    rec->multicast_ttl = IntOr(net("multicast_ttl"), rec->multicast_ttl, 10);
    return 0;
}

int CParamNet::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_NET_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The net element stays open so that port becomes its child.
    w.Open("net").AttrU("multicast_ttl", rec->multicast_ttl).Raw(">\n");
    w.Open("port")
        .AttrU("listen", rec->listen)
        .AttrU("http", rec->http)
        .AttrU("update", rec->update)
        .AttrU("https", rec->https)
        .Raw(" />\n");
    w.Raw("</net>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
