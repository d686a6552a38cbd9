#pragma once

#include "device_protocol/baseparam.h"

#include <vector>

#pragma pack(push, 1)

// Exposure of one channel and parameter set (kind 12), attributes of "root/ae".
struct NSD_AE_CFG_S
{
    uint8_t mode;
    uint8_t meter;
    uint8_t antiflicker;
    uint8_t fixgain_flag;
    uint32_t max_shutter;
    uint32_t fix_shutter;
    uint32_t max_gain;
    uint32_t fix_gain;
    uint8_t reserved1[255];
    uint8_t flicker_type;
    uint8_t reserved2;
    uint8_t nuc_mode;
    uint8_t blc;
    uint8_t hl;
    uint16_t nuc_interval;
    uint16_t smooth_interval;
    uint32_t fix_again;
    uint32_t fix_dgain;
    uint32_t fix_ispgain;
    uint8_t slow_shutter;
    uint8_t reserved3[215];
};

#pragma pack(pop)

static_assert(sizeof(NSD_AE_CFG_S) == 512, "exposure record size");
static_assert(offsetof(NSD_AE_CFG_S, max_shutter) == 4, "exposure record layout");
static_assert(offsetof(NSD_AE_CFG_S, fix_gain) == 16, "exposure record layout");
static_assert(offsetof(NSD_AE_CFG_S, flicker_type) == 275, "exposure record layout");
static_assert(offsetof(NSD_AE_CFG_S, nuc_mode) == 277, "exposure record layout");
static_assert(offsetof(NSD_AE_CFG_S, nuc_interval) == 280, "exposure record layout");
static_assert(offsetof(NSD_AE_CFG_S, fix_again) == 284, "exposure record layout");
static_assert(offsetof(NSD_AE_CFG_S, slow_shutter) == 296, "exposure record layout");

namespace NETSDK {

// Converter of the exposure (kind 12). The answer may hold one element per
// channel ("ch") and parameter set ("id"); the sub-index is the set.
class CParamAE : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;

    // The elements of a path whose "ch" and "id" are both given and, read with
    // base 0, equal channel and set, in document order. The image records
    // addressed by set use it too.
    static std::vector<MERZAN::CHXmlElement *> SetElements(MERZAN::CHXml *doc, const char *path, int channel,
                                                           int set);
};

} // namespace NETSDK
