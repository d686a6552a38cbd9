/*
 * Turns the answer of a site survey into a counted list of access points, and registers the list's
 * shared pointer with Qt so that it can travel through queued signals between threads.
 */
#include "device_protocol/paramwifiscan.h"

#include <algorithm>

namespace NETSDK {

namespace {

const int kMetaType = CParamWifiScan::RegisterMetaType();

} // namespace

int CParamWifiScan::RegisterMetaType()
{
    return qRegisterMetaType<QSharedPointer<NSD_WIFI_SCAN_AP>>("QSharedPointer<NSD_WIFI_SCAN_AP>");
}

int CParamWifiScan::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_WIFI_SCAN_AP *>(record);
    NodeList entries(doc, "root/ap");
    // Both the loop bound and what readers go by: 130 elements give 128, and items past the count
    // keep their old content.
    rec->count = std::min(entries.Count(), NSD_WIFI_SCAN_MAX);
    for (int i = 0; i < rec->count; ++i) {
        const MERZAN::CHXmlElement *ap = entries.Item(i);
        auto attr = [ap](const char *name) { return MERZAN::CHXml::GetAttribute(ap, name); };
        NSD_WIFI_SCAN_ITEM_S &item = rec->items[i];
        // Replaces the name even when the attribute is missing, so an item can't show a network
        // name left from an earlier survey. The numbers below fall back to the old values instead.
        CopyText(item.ssid, sizeof(item.ssid), attr("ssid"));
        SetMac(item.mac, attr("mac"));
        // Read as a signed number because levels in dBm are normally negative, such as -60.
        item.strength = IntOr(attr("strength"), item.strength);
        item.channel = UIntOr(attr("channel"), item.channel);
        item.wpatype = UIntOr(attr("wpatype"), item.wpatype);
        item.cipher = UIntOr(attr("cipher"), item.cipher);
    }
    return 0;
}

int CParamWifiScan::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
