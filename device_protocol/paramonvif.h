#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// ONVIF service (kind 75), attributes of "root/onvif".
struct NSD_ONVIF_CFG_S
{
    uint8_t on;
    uint8_t enabletalk;
    uint8_t synctime;
    uint8_t syncparam;
    uint8_t reserved1[2];
    uint8_t enablemeta; // metadata alarms
    uint8_t authorized;
    char companyname[32];
    char hostname[32];
    char location[48];
    uint32_t wlanip; // host order
    uint8_t compatiblemode;
    uint8_t reserved2[43];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ONVIF_CFG_S) == 168, "ONVIF record size");
static_assert(offsetof(NSD_ONVIF_CFG_S, enablemeta) == 6, "ONVIF record layout");
static_assert(offsetof(NSD_ONVIF_CFG_S, companyname) == 8, "ONVIF record layout");
static_assert(offsetof(NSD_ONVIF_CFG_S, wlanip) == 120, "ONVIF record layout");
static_assert(offsetof(NSD_ONVIF_CFG_S, compatiblemode) == 124, "ONVIF record layout");

namespace NETSDK {

// Converter of the ONVIF service. The three texts are replaced on every read.
class CParamOnvif : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
