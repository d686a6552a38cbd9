#include "device_protocol/paramrebootscheme.h"

namespace NETSDK {

int CParamRebootScheme::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_REBOOT_SCHEME_CFG_S *>(record);
    auto attr
        = [doc](const char *name) { return doc->SelectAttribute("root/rebootscheme", name, nullptr, 0); };
    rec->on = UIntOr(attr("on"), rec->on);
    rec->everyday = UIntOr(attr("everyday"), rec->everyday);
    rec->week = UIntOr(attr("week"), rec->week);
    rec->hour = UIntOr(attr("hour"), rec->hour);
    rec->minute = UIntOr(attr("minute"), rec->minute);
    rec->second = UIntOr(attr("second"), rec->second);
    return 0;
}

int CParamRebootScheme::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_REBOOT_SCHEME_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("rebootscheme")
        .AttrU("on", rec->on)
        .AttrU("everyday", rec->everyday)
        .AttrU("week", rec->week)
        .AttrU("hour", rec->hour)
        .AttrU("minute", rec->minute)
        .AttrU("second", rec->second)
        .Raw(">\n</rebootscheme>\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
