#pragma once

#include "device_protocol/baseparam.h"

constexpr int NSD_VENC_STREAMS = 6;

#pragma pack(push, 1)

// Encoder settings of one stream; its index is the "streamid" of its "venc" element.
struct NSD_VENC_S
{
    uint32_t maxreso;
    uint8_t qulity; // the camera's spelling
    uint8_t br_type;
    uint8_t reserved1[2];
    uint16_t enc_type;
    uint16_t keyinterval;
    uint16_t width;
    uint16_t height;
    uint32_t bitrate;
    uint16_t fr_numerator;
    uint16_t fr_denominator;
    uint8_t bpinterval;
    uint8_t profiles;
    uint8_t reserved2[30];
};

// Video input and encoders of one channel (kind 3).
struct NSD_VIDEO_CFG_S
{
    uint16_t vi_width;
    uint16_t vi_height;
    uint8_t system;
    uint8_t rotate;
    uint8_t mirror;
    uint8_t reserved1;
    uint16_t crop_width;
    uint16_t crop_height;
    uint8_t reserved2[52];
    NSD_VENC_S venc[NSD_VENC_STREAMS];
};

#pragma pack(pop)

static_assert(sizeof(NSD_VENC_S) == 56, "encoder entry size");
static_assert(offsetof(NSD_VENC_S, enc_type) == 8, "encoder entry layout");
static_assert(offsetof(NSD_VENC_S, width) == 12, "encoder entry layout");
static_assert(offsetof(NSD_VENC_S, bitrate) == 16, "encoder entry layout");
static_assert(offsetof(NSD_VENC_S, fr_numerator) == 20, "encoder entry layout");
static_assert(sizeof(NSD_VIDEO_CFG_S) == 400, "video record size");
static_assert(offsetof(NSD_VIDEO_CFG_S, rotate) == 5, "video record layout");
static_assert(offsetof(NSD_VIDEO_CFG_S, mirror) == 6, "video record layout");
static_assert(offsetof(NSD_VIDEO_CFG_S, venc) == 64, "video record layout");

namespace NETSDK {

// Converter of the video record (kind 3), element "video" whose "ch" is the
// channel (an element without "ch" matches none) with one "venc" child per
// stream. Parse reads every stream; Build writes the one stream given as sub
// (0..5, any other fails).
class CParamVideo : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
