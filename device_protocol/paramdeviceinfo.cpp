/*
 * Reads the camera's identity, addresses and ports into a record, and writes back nothing but the
 * name. Parse does not build on earlier contents the way CParamEth does: its fallbacks are fixed
 * values.
 */
#include "device_protocol/paramdeviceinfo.h"

namespace NETSDK {

int CParamDeviceInfo::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_DEVICE_INFO_CFG_S *>(record);
    auto attr = [doc](const char *name) { return doc->SelectAttribute("root/deviceinfo", name, nullptr, 0); };

    CopyText(rec->name, sizeof(rec->name), attr("name"));
    CopyText(rec->id, sizeof(rec->id), attr("id"));
    CopyText(rec->version, sizeof(rec->version), attr("version"));
    CopyText(rec->serial, sizeof(rec->serial), attr("serial"));
    // The lowest bit of the first byte marks an Ethernet group address. Clearing it turns 0x45
    // into 0x44 and leaves 0x44 alone; it is done only after SetMac reports success.
    if (SetMac(rec->mac, attr("mac_addr")))
        rec->mac[0] &= 0xFE; // no group address
    rec->ip = IpOr(attr("ip"), 0xFFFFFFFFu);
    rec->gateway = IpOr(attr("gateway"), 0xFFFFFFFFu);
    rec->submask = IpOr(attr("submask"), 0xFFFFFFFFu);
    // The cast keeps the low 16 bits: 65616 would be stored as 80.
    rec->listen_port = static_cast<uint16_t>(ToUInt(attr("listen_port"), 10));
    rec->http_port = static_cast<uint16_t>(ToUInt(attr("http_port"), 10));
    rec->update_port = static_cast<uint16_t>(ToUInt(attr("update_port"), 10));
    return 0;
}

int CParamDeviceInfo::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_DEVICE_INFO_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("deviceinfo").Attr("name", rec->name, sizeof(rec->name)).Raw(">\n");
    w.Raw("</deviceinfo>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
