#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Network storage capacity (kind 181), attributes of "root/nas".
struct NSD_NAS_INFO_S
{
    uint32_t total; // capacity as the camera reports it
    uint32_t free; // free space, same unit
};

#pragma pack(pop)

static_assert(sizeof(NSD_NAS_INFO_S) == 8, "NAS capacity record size");
static_assert(offsetof(NSD_NAS_INFO_S, free) == 4, "NAS capacity record layout");

namespace NETSDK {

// Converter of the network storage capacity (kind 181); read only: Build writes
// nothing. Numbers are decimal; when the element is there, a missing attribute
// reads 0.
class CParamNasInfo : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
