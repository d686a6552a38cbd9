#pragma once

#include "device_protocol/baseparam.h"

constexpr int NSD_VOICE_FILE_MAX = 12;

#pragma pack(push, 1)

struct NSD_VOICE_FILE_S
{
    char name[64];
    uint8_t valid; // 1 when the entry holds a name
};

// The voice files stored on the camera, in answer order (kind 171, read only).
struct NSD_VOICE_FILE_LIST_S
{
    NSD_VOICE_FILE_S file[NSD_VOICE_FILE_MAX];
};

#pragma pack(pop)

static_assert(sizeof(NSD_VOICE_FILE_S) == 65, "voice file entry size");
static_assert(sizeof(NSD_VOICE_FILE_LIST_S) == 780, "voice file list size");

namespace NETSDK {

// Converter of the voice-file list: the first 12 "file" elements fill entries
// 0..11; an element without a name leaves its entry as it was. Build writes
// nothing and succeeds.
class CParamVoiceFile : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
