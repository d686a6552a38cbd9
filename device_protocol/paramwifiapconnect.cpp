/*
 * Lists the clients of the access point from an answer, one entry for each element in answer
 * order, and has nothing to send.
 */
#include "device_protocol/paramwifiapconnect.h"

#include <algorithm>

namespace NETSDK {

int CParamWifiApConnect::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_WIFI_AP_CONNECT_S *>(record);
    NodeList entries(doc, "root/connect");
    // Limited before the loop, which uses it as its bound: 20 elements give a count of 16. Entries
    // from count on are not cleared, so a reader must stop there.
    rec->count = std::min(entries.Count(), NSD_WIFI_AP_CLIENT_MAX);
    for (int i = 0; i < rec->count; ++i) {
        NSD_WIFI_AP_CLIENT_S &client = rec->clients[i];
        client.ipaddr = IpOr(MERZAN::CHXml::GetAttribute(entries.Item(i), "ipaddr"), client.ipaddr);
        SetMac(client.mac, MERZAN::CHXml::GetAttribute(entries.Item(i), "mac"));
    }
    return 0;
}

int CParamWifiApConnect::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
