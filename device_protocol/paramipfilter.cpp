/*
 * Converts the address filter between the camera's XML and a record of eight text slots. The id of
 * a filter element is its slot number in both directions. Parse overlays what the answer carries
 * on the caller's record, so slots that no element names keep their text.
 */
#include "device_protocol/paramipfilter.h"

#include <algorithm>
#include <cstring>

namespace NETSDK {

int CParamIpFilter::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_IP_FILTER_CFG_S *>(record);
    MERZAN::CHXmlElement *filter = doc->SelectNode("root/ipfilter");
    rec->open = UIntOr(MERZAN::CHXml::GetAttribute(filter, "open"), rec->open);
    rec->type = UIntOr(MERZAN::CHXml::GetAttribute(filter, "type"), rec->type);

    const NodeList entries(doc, "root/ipfilter/filter");
    for (int i = 0; i < entries.Count(); ++i) {
        MERZAN::CHXmlElement *entry = entries.Item(i);
        const std::string id = MERZAN::CHXml::GetAttribute(entry, "id");
        // Without this check an element lacking an id could fall back to 0 and overwrite the first
        // slot.
        if (id.empty())
            continue;
        const uint32_t index = ToUInt(id, 0);
        if (index >= NSD_IP_FILTER_MAX)
            continue;
        const std::string addr = MERZAN::CHXml::GetAttribute(entry, "ipaddr");
        char *field = rec->ipaddr[index];
        const size_t length = std::min(std::strlen(addr.c_str()), kAddressRead);
        std::memcpy(field, addr.data(), length);
        // Clears what a longer earlier address left behind: an address of 11 characters is
        // followed by 37 zero bytes, and an empty one blanks all 48.
        std::memset(field + length, 0, kAddressRead - length);
    }
    return 0;
}

int CParamIpFilter::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_IP_FILTER_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("ipfilter").AttrU("open", rec->open).AttrU("type", rec->type).Raw(">\n");
    for (uint32_t i = 0; i < NSD_IP_FILTER_MAX; ++i) {
        w.Open("filter").AttrU("id", i).Attr("ipaddr", rec->ipaddr[i], sizeof(rec->ipaddr[i])).Raw(" />\n");
    }
    w.Raw("</ipfilter>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
