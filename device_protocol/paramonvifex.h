#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Custom ONVIF identity (kind 172), attributes of "root/onvif". An empty text
// stands for the camera's default.
struct NSD_ONVIF_EX_CFG_S
{
    char manufacturer[32];
    char hardware_name[32]; // model
    char hardware_id[32];
    char firmware[48]; // read, never written
};

#pragma pack(pop)

static_assert(sizeof(NSD_ONVIF_EX_CFG_S) == 144, "ONVIF identity record size");
static_assert(offsetof(NSD_ONVIF_EX_CFG_S, hardware_id) == 64, "ONVIF identity record layout");
static_assert(offsetof(NSD_ONVIF_EX_CFG_S, firmware) == 96, "ONVIF identity record layout");

namespace NETSDK {

// Converter of the ONVIF identity: every text is replaced on a read; a request
// carries only the texts that are not empty.
class CParamOnvifEx : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
