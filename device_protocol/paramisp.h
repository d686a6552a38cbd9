#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Image tuning of one channel and parameter set (kinds 13 and 14, one and the
// same request), attributes of "root/isp".
struct NSD_ISP_CFG_S
{
    uint8_t color_mode;
    uint8_t noise;
    uint8_t img_stabilize;
    uint8_t wdr_mode;
    uint8_t brightness;
    uint8_t saturation;
    uint8_t contrast;
    uint8_t sharpness;
    uint8_t auto_iris;
    uint8_t iris_speed;
    uint8_t defog;
    uint8_t gamma_mode;
    uint8_t dis;
    uint8_t ldc;
    uint8_t ldc_strength;
    uint8_t digital_zoom;
    uint8_t wdr_type;
    float wdr_level;
    uint8_t reserved[43];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ISP_CFG_S) == 64, "image-tuning record size");
static_assert(offsetof(NSD_ISP_CFG_S, wdr_type) == 16, "image-tuning record layout");
static_assert(offsetof(NSD_ISP_CFG_S, wdr_level) == 17, "image-tuning record layout");

namespace NETSDK {

// Converter of the image tuning, addressed by channel and parameter set like the
// exposure (CParamAE). wdr_level travels with two decimals ("1.50").
class CParamIsp : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
