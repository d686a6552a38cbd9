#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One PTZ preset, attributes of a "root/preset" element.
struct NSD_PTZ_PRESET_S
{
    char name[32]; // "name"
    uint8_t reserved1;
    uint8_t chn; // "chn"
    uint8_t type; // "type"
    uint8_t id; // "id": 1 to 255; 0 marks an empty entry
    uint8_t reserved2[16];
};

// The camera's presets (kind 126): entry i holds the preset with id i + 1.
struct NSD_PTZ_PRESET_CFG_S
{
    NSD_PTZ_PRESET_S preset[255];
};

#pragma pack(pop)

static_assert(sizeof(NSD_PTZ_PRESET_S) == 52, "preset record size");
static_assert(offsetof(NSD_PTZ_PRESET_S, chn) == 33, "preset record layout");
static_assert(offsetof(NSD_PTZ_PRESET_S, id) == 35, "preset record layout");
static_assert(sizeof(NSD_PTZ_PRESET_CFG_S) == 255 * 52, "preset list size");

namespace NETSDK {

// Converter of the PTZ presets (kind 126). Parse takes the list into an
// NSD_PTZ_PRESET_CFG_S; Build takes one NSD_PTZ_PRESET_S, the preset to add.
class CParamPreset : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
