/*
 * Converts the access-point settings between record and XML, and registers the record's shared
 * pointer with Qt's type system. The network name and password are read by the station converter's
 * ReadNetwork, so both Wi-Fi records treat them alike.
 */
#include "device_protocol/paramwifiap.h"

#include "device_protocol/paramwifista.h"

namespace NETSDK {

namespace {

// Defined for the sake of its initialiser, which runs the registration during static
// initialisation.
const int kMetaType = CParamWifiAP::RegisterMetaType();

} // namespace

int CParamWifiAP::RegisterMetaType()
{
    return qRegisterMetaType<QSharedPointer<NSD_WIFI_AP_MODE_CFG_S>>(
        "QSharedPointer<NSD_WIFI_AP_MODE_CFG_S>");
}

int CParamWifiAP::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_WIFI_AP_MODE_CFG_S *>(record);
    const MERZAN::CHXmlElement *ap = doc->SelectNode("root/wifiap");
    auto attr = [ap](const char *name) { return MERZAN::CHXml::GetAttribute(ap, name); };

    rec->on = UIntOr(attr("on"), rec->on);
    rec->channel = UIntOr(attr("channel"), rec->channel);
    rec->connectnum = UIntOr(attr("connectnum"), rec->connectnum);
    rec->gateway = IpOr(attr("gateway"), rec->gateway);
    // Unlike the fields above, which fall back to their present values, these two are emptied when
    // the answer lacks them.
    CParamWifiSTA::ReadNetwork(ap, rec->ssid, sizeof(rec->ssid), rec->pwd, sizeof(rec->pwd));
    return 0;
}

int CParamWifiAP::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_WIFI_AP_MODE_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The password is given one byte less than its field: at most 63 of the 64 are sent, the same
    // limit ReadNetwork has when it fills the field.
    w.Open("wifiap")
        .AttrU("on", rec->on)
        .AttrU("channel", rec->channel)
        .AttrIp("gateway", rec->gateway)
        .Attr("ssid", rec->ssid, sizeof(rec->ssid))
        .AttrPassword("pwd", rec->pwd, sizeof(rec->pwd) - 1)
        .Raw(" />\n")
        .EndRoot(false);
    return 0;
}

} // namespace NETSDK
