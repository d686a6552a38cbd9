/*
 * Maps the alarm-centre attributes to a packed record and back, each direction handling the same
 * three fields.
 */
#include "device_protocol/paramalarmcenter.h"

namespace NETSDK {

int CParamAlarmCenter::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ALARM_CENTER_CFG_S *>(record);
    const MERZAN::CHXmlElement *center = doc->SelectNode("root/alarmcenter");
    auto attr = [center](const char *name) { return MERZAN::CHXml::GetAttribute(center, name); };

    // The record's present values serve as defaults, so the caller should fill it before parsing.
    rec->open = UIntOr(attr("open"), rec->open);
    rec->port = UIntOr(attr("port"), rec->port, 10);
    SetText(rec->domain, sizeof(rec->domain), attr("domain"));
    return 0;
}

int CParamAlarmCenter::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ALARM_CENTER_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The domain is passed with its array size because it is a fixed 64-byte field.
    w.Open("alarmcenter")
        .AttrU("open", rec->open)
        .AttrU("port", rec->port)
        .Attr("domain", rec->domain, sizeof(rec->domain))
        .Raw(" />\n")
        .EndRoot(false);
    return 0;
}

} // namespace NETSDK
