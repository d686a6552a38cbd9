#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Day/night switching and supplementary light of one channel (kind 6),
// attributes of "root/img". profile selects the parameter set of the exposure
// and image tuning (set 0 when it is 1, else set 1).
struct NSD_IMG_CFG_S
{
    uint8_t profile;
    uint8_t icr_mode;
    uint8_t sensitivity;
    uint8_t reserved1;
    uint8_t d2n_threshold;
    uint8_t n2d_threshold;
    uint32_t d2n_sec;
    uint32_t n2d_sec;
    uint8_t light_mode;
    uint8_t ir_bright;
    uint8_t white_bright;
    uint8_t bright_control_mode;
    uint8_t reserved2[46];
};

#pragma pack(pop)

static_assert(sizeof(NSD_IMG_CFG_S) == 64, "day/night record size");
static_assert(offsetof(NSD_IMG_CFG_S, d2n_threshold) == 4, "day/night record layout");
static_assert(offsetof(NSD_IMG_CFG_S, d2n_sec) == 6, "day/night record layout");
static_assert(offsetof(NSD_IMG_CFG_S, light_mode) == 14, "day/night record layout");
static_assert(offsetof(NSD_IMG_CFG_S, bright_control_mode) == 17, "day/night record layout");

namespace NETSDK {

// Converter of the day/night record: one element per channel, chosen by "ch"
// alone; the sub-index is not used.
class CParamImg : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
