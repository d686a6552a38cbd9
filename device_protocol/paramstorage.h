#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// SD card state (kind 170), attributes of "root/sd".
struct NSD_SD_INFO_S
{
    uint32_t total; // capacity as the camera reports it
    uint32_t free; // free space, same unit
    uint32_t formate; // the camera's format state or progress
};

#pragma pack(pop)

static_assert(sizeof(NSD_SD_INFO_S) == 12, "SD card record size");
static_assert(offsetof(NSD_SD_INFO_S, formate) == 8, "SD card record layout");

namespace NETSDK {

// Converter of the SD card state (kind 170); read only: Build writes nothing.
class CParamStorage : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
