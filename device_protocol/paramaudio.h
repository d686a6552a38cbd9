#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Audio input, encoder, echo and noise settings (kind 4).
struct NSD_AUDIO_CFG_S
{
    uint8_t on;
    uint8_t input_type;
    uint8_t encode_type;
    uint8_t bit; // read only
    uint32_t sample_rate;
    uint8_t capture_volume;
    uint8_t playback_volume;
    uint16_t packet_len; // read only
    uint8_t channel_num; // read only
    uint8_t ao_channel_num; // read only
    uint16_t ao_packet_len; // read only
    uint32_t aec_intensity;
    uint32_t anr_intensity; // read only
    uint8_t enable_aec;
    uint8_t enable_anr; // read only
    uint8_t denoise_level;
    uint8_t reserved[5];
};

#pragma pack(pop)

static_assert(sizeof(NSD_AUDIO_CFG_S) == 32, "audio record size");
static_assert(offsetof(NSD_AUDIO_CFG_S, sample_rate) == 4, "audio record layout");
static_assert(offsetof(NSD_AUDIO_CFG_S, aec_intensity) == 16, "audio record layout");
static_assert(offsetof(NSD_AUDIO_CFG_S, enable_aec) == 24, "audio record layout");

namespace NETSDK {

// Converter of the audio record (kind 4), element "audio" whose "ch" is the
// channel (an element without "ch" matches none). Build always writes channel 0
// and leaves out the fields the camera only reports.
class CParamAudio : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
