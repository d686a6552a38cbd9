/*
 * Converts the OEM MAC between the camera's XML attribute and the six bytes of its record; both
 * directions refuse null pointers before touching anything.
 */
#include "device_protocol/paramoemeth.h"

namespace NETSDK {

int CParamOemEth::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_OEM_ETH_CFG_S *>(record);
    SetMacDash(rec->mac, doc->SelectAttribute("root/oemeth", "mac"));
    return 0;
}

int CParamOemEth::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_OEM_ETH_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The writer appends in call order, so the attribute must come before the raw text that closes
    // the start tag.
    w.Open("oemeth").AttrMac("mac", rec->mac).Raw(" >\n</oemeth>\n").EndRoot(false);
    return 0;
}

} // namespace NETSDK
