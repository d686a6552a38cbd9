#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// How many rules each AI module accepts (kind 188); 4 when the camera is silent.
struct NSD_AI_RULE_NUM_S
{
    int32_t max_ai_pv_rule;
    int32_t max_ai_vg_rule;
    int32_t max_ai_region_rule;
    int32_t max_ai_face_rule;
};

#pragma pack(pop)

static_assert(sizeof(NSD_AI_RULE_NUM_S) == 16, "rule count size");

namespace NETSDK {

// Converter of the AI rule counts (kind 188); read only, Build writes nothing.
class CParamAiAreaRuleNum : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
