#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// AI working status of one channel (kind 187): which analysis module runs.
struct NSD_AI_WORKING_STATUS_S
{
    uint32_t reserved; // not carried; the pages write 0
    uint32_t ai_pv; // human and vehicle detection (kind 101)
    uint32_t ai_vg; // line crossing (kind 102)
    uint32_t ai_region; // perimeter intrusion (kind 105)
    uint32_t ai_face; // face detection (kinds 106, 182)
};

#pragma pack(pop)

static_assert(sizeof(NSD_AI_WORKING_STATUS_S) == 20, "working status size");
static_assert(offsetof(NSD_AI_WORKING_STATUS_S, ai_pv) == 4, "working status layout");

namespace NETSDK {

// Converter of the AI working status (kind 187), element "workingstatus" whose
// "ch" is the channel.
class CParamWorkingStatus : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
