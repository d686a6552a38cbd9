#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Request of an ability query: up to 32 ability ids (NSD_ABILITY_*; 0 is an
// empty slot, skipped wherever it stands), the channel and the stream number.
struct NSD_ABILITY_REQUEST
{
    uint16_t id[32];
    uint8_t channel;
    uint8_t stream;
};

#pragma pack(pop)

static_assert(sizeof(NSD_ABILITY_REQUEST) == 66, "ability request size");

// Ability ids and the names sent for them.
enum NSD_ABILITY {
    NSD_ABILITY_VI = 1,
    NSD_ABILITY_VENC = 2,
    NSD_ABILITY_RES = 3,
    NSD_ABILITY_SAMPLE = 4,
    NSD_ABILITY_AWB = 5,
    NSD_ABILITY_AE = 6,
    NSD_ABILITY_AENC = 7,
    NSD_ABILITY_ADEC = 8,
    NSD_ABILITY_AIN = 9,
    NSD_ABILITY_SHUTTER = 10,
    NSD_ABILITY_PHOTOMETRY = 11,
    NSD_ABILITY_COLOR = 12,
    NSD_ABILITY_WDR = 13,
    NSD_ABILITY_HDR = 14,
    NSD_ABILITY_BLC = 15,
    NSD_ABILITY_STABILIZE = 16,
    NSD_ABILITY_NUC_MODE = 17,
    NSD_ABILITY_SLOW_SHUTTER = 18,
    NSD_ABILITY_GAMMA = 19,
    NSD_ABILITY_IMG_PROFILE = 20,
    NSD_ABILITY_ICR_MODE = 21,
    NSD_ABILITY_IRIS_MODE = 22,
    NSD_ABILITY_DIS = 23,
    NSD_ABILITY_LDC = 24,
    NSD_ABILITY_DIGITAL_ZOOM = 25,
    NSD_ABILITY_AF = 26,
    NSD_ABILITY_WDR_TYPE = 27,
    NSD_ABILITY_IR_BRIGHT_ENABLE = 28,
    NSD_ABILITY_HNR_MODE = 29,
    NSD_ABILITY_VBITRATE = 100,
    NSD_ABILITY_FRAMERATE = 101,
    NSD_ABILITY_GOV = 102,
    NSD_ABILITY_QUALITY = 103,
    NSD_ABILITY_GAIN = 104,
    NSD_ABILITY_SATURATION = 105,
    NSD_ABILITY_CONTRAST = 106,
    NSD_ABILITY_BRIGHTNESS = 107,
    NSD_ABILITY_SHARPNESS = 108,
    NSD_ABILITY_NR = 109,
    NSD_ABILITY_DEFOG = 110,
    NSD_ABILITY_HUE = 111,
    NSD_ABILITY_IR_BRIGHTNESS = 112,
    NSD_ABILITY_WHITE_BRIGHTNESS = 113,
    NSD_ABILITY_RECOMMEND_VBITRATE = 115,
    NSD_ABILITY_MAX_RES = 200,
    NSD_ABILITY_MAX_PRESET = 201,
    NSD_ABILITY_MAX_SCAN = 202,
    NSD_ABILITY_MAX_TOUR = 203,
    NSD_ABILITY_MAX_TRACK = 204,
    NSD_ABILITY_MAX_GROUP = 205,
    NSD_ABILITY_MAX_MASK = 206,
    NSD_ABILITY_MIN_AI_FACE_PIXEL = 213,
    NSD_ABILITY_MAX_AI_FACE_PIXEL = 214,
    NSD_ABILITY_IMG_AE_FLICKER = 215,
    NSD_ABILITY_AI_VG = 300,
    NSD_ABILITY_AI_REGION = 301,
    NSD_ABILITY_AI_FACE = 302,
    NSD_ABILITY_AI_PV = 303,
    NSD_ABILITY_AI_FACE_RECOGNITION = 304,
    NSD_ABILITY_AI_PET = 305,
};

namespace NETSDK {

// Converter of ability answers. The output is a run of blocks, one per handled
// id of the request in slot order, little-endian: a signed 32-bit count, then the
// items back to back. Item shapes: input size 12 bytes (width u16, height u16),
// encoder 14 bytes (type u16, 6 bit-rate type bytes at 4, 4 profile bytes at 10,
// 0xFF = none), size 4 bytes (width u16, height u16), value 4 bytes, range
// 8 bytes (min, max). Ids that are only requested produce no block.
class CParamAbility : public CBaseParam
{
public:
    // The name sent for an ability id, or null for an unknown id.
    static const char *RequestName(int id);

    // Fills out (outSize bytes) from the parsed answer of the request: 0, or
    // NETSDK_ERR_FAILED for a null argument or a result that does not fit (the
    // blocks before stay written).
    int ParseAbility(MERZAN::CHXml *doc, void *out, int outSize, const NSD_ABILITY_REQUEST *request);

    // A request cannot travel in the int argument of the common form; the
    // parameter object calls ParseAbility. This form refuses.
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
