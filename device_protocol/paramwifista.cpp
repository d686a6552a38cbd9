/*
 * Converts the settings of the camera as a Wi-Fi station between record and XML. Parse takes the
 * attributes of one element: numbers and addresses keep their old values when missing, while name
 * and password go through ReadNetwork, which the access-point converter calls too. A change to
 * ReadNetwork therefore affects both records.
 */
#include "device_protocol/paramwifista.h"

namespace NETSDK {

void CParamWifiSTA::ReadNetwork(const MERZAN::CHXmlElement *element, char *ssid, size_t ssidWidth, char *pwd,
                                size_t pwdWidth)
{
    CopyText(ssid, ssidWidth, MERZAN::CHXml::GetAttribute(element, "ssid"));
    // When no password was stored, the field is emptied here, so that one from an earlier answer
    // doesn't stay beside the new network name.
    if (!SetPassword(pwd, pwdWidth, MERZAN::CHXml::GetAttribute(element, "pwd")))
        CopyText(pwd, pwdWidth, std::string());
}

int CParamWifiSTA::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_WIFI_STA_MODE_CFG_S *>(record);
    const MERZAN::CHXmlElement *sta = doc->SelectNode("root/wifista");
    auto attr = [sta](const char *name) { return MERZAN::CHXml::GetAttribute(sta, name); };

    rec->on = UIntOr(attr("on"), rec->on);
    rec->authtype = UIntOr(attr("authtype"), rec->authtype);
    rec->pairwise = UIntOr(attr("pairwise"), rec->pairwise);
    rec->watchap = UIntOr(attr("watchap"), rec->watchap);
    rec->ipdhcp = UIntOr(attr("ipdhcp"), rec->ipdhcp);
    ReadNetwork(sta, rec->ssid, sizeof(rec->ssid), rec->pwd, sizeof(rec->pwd));
    rec->ip = IpOr(attr("ip"), rec->ip);
    rec->submask = IpOr(attr("submask"), rec->submask);
    rec->gateway = IpOr(attr("gateway"), rec->gateway);
    rec->dnsdhcp = UIntOr(attr("dnsdhcp"), rec->dnsdhcp);
    rec->dns1 = IpOr(attr("dns1"), rec->dns1);
    rec->dns2 = IpOr(attr("dns2"), rec->dns2);
    rec->status = UIntOr(attr("status"), rec->status);
    return 0;
}

int CParamWifiSTA::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_WIFI_STA_MODE_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The status is left out, being the camera's report and not a setting. The password width is
    // one less than the field, 63 of 64 bytes, which agrees with the most that ReadNetwork stores.
    w.Open("wifista")
        .AttrU("on", rec->on)
        .AttrU("authtype", rec->authtype)
        .AttrU("pairwise", rec->pairwise)
        .AttrU("watchap", rec->watchap)
        .Attr("ssid", rec->ssid, sizeof(rec->ssid))
        .AttrPassword("pwd", rec->pwd, sizeof(rec->pwd) - 1)
        .AttrU("ipdhcp", rec->ipdhcp)
        .AttrIp("ip", rec->ip)
        .AttrIp("submask", rec->submask)
        .AttrIp("gateway", rec->gateway)
        .AttrU("dnsdhcp", rec->dnsdhcp)
        .AttrIp("dns1", rec->dns1)
        .AttrIp("dns2", rec->dns2)
        .Raw(" >\n</wifista>\n")
        .EndRoot(false);
    return 0;
}

} // namespace NETSDK
