/*
 * Converts the dynamic DNS settings between one XML element and a record. Parse works on top of
 * what the record already holds, so a caller who wants to keep old values must pass in a filled
 * record. Build writes every setting each time, the password through its own writer call.
 */
#include "device_protocol/paramddns.h"

#include "device_protocol/fieldtext.h"

namespace NETSDK {

int CParamDdns::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_DDNS_CFG_S *>(record);
    const MERZAN::CHXmlElement *ddns = doc->SelectNode("root/ddns");
    auto attr = [ddns](const char *name) { return MERZAN::CHXml::GetAttribute(ddns, name); };

    // The present value goes in as the fallback, which is how a number missing from the answer
    // survives the read.
    rec->on = UIntOr(attr("on"), rec->on);
    rec->type = UIntOr(attr("type"), rec->type);
    SetText(rec->account, sizeof(rec->account), attr("account"));
    rec->port = UIntOr(attr("port"), rec->port);
    CFieldText::SetKeepLast(rec->name, sizeof(rec->name), attr("name"));
    const std::string pwd = attr("pwd");
    // Without this test an answer that has no password would still go through the copy; CParamFtp
    // copies without such a test.
    if (!pwd.empty())
        CFieldText::CopyPassword(rec->pwd, sizeof(rec->pwd), pwd);
    rec->times = UIntOr(attr("times"), rec->times);
    return 0;
}

int CParamDdns::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_DDNS_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // A password of 16 characters leaves no room for a terminator, so its size has to go along
    // with it.
    w.Open("ddns")
        .AttrU("on", rec->on)
        .AttrU("type", rec->type)
        .Attr("account", rec->account, sizeof(rec->account))
        .AttrU("port", rec->port)
        .Attr("name", rec->name, sizeof(rec->name))
        .AttrPassword("pwd", rec->pwd, sizeof(rec->pwd))
        .AttrU("times", rec->times)
        .Raw(" />\n")
        .EndRoot(true);
    return 0;
}

} // namespace NETSDK
