#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// The MAC address the camera presents (kind 35), attribute "mac" of "root/oemeth".
struct NSD_OEM_ETH_CFG_S
{
    uint8_t mac[6]; // transmission order
    uint8_t reserved[26];
};

#pragma pack(pop)

static_assert(sizeof(NSD_OEM_ETH_CFG_S) == 32, "OEM MAC record size");

namespace NETSDK {

// Converter of the OEM MAC. The camera answers the hyphen form
// ("00-1a-2b-3c-4d-5e") and takes the colon form ("00:1A:2B:3C:4D:5E").
class CParamOemEth : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
