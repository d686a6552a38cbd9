/*
 * Reads three attributes of the mobile viewing settings and writes back a single one; the channel
 * argument is ignored in both directions.
 */
#include "device_protocol/parammobile.h"

namespace NETSDK {

int CParamMobile::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_MOBILE_CFG_S *>(record);
    const MERZAN::CHXmlElement *mobile = doc->SelectNode("root/mobile");
    auto attr = [mobile](const char *name) { return MERZAN::CHXml::GetAttribute(mobile, name); };

    // Both numbers hand in their current value as the fallback, whereas the id below is copied
    // without one.
    rec->on = UIntOr(attr("on"), rec->on);
    rec->sendalarm = UIntOr(attr("sendalarm"), rec->sendalarm);
    CopyText(rec->cuid, sizeof(rec->cuid), attr("cuid"));
    return 0;
}

int CParamMobile::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_MOBILE_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk).Open("mobile").AttrU("on", rec->on).Raw(" />\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
