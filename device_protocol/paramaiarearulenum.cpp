/*
 * Reads four rule limits from separate text elements into one record, replacing whatever it held.
 */
#include "device_protocol/paramaiarearulenum.h"

namespace NETSDK {

namespace {

constexpr int32_t kDefaultRules = 4;

} // namespace

int CParamAiAreaRuleNum::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_AI_RULE_NUM_S *>(record);
    // Each limit falls back by itself: if only "root/max_ai_pv_rule" is present with 8, the other
    // three become 4.
    auto count = [doc](const char *path) { return IntOr(doc->SelectText(path, nullptr, 0), kDefaultRules); };
    rec->max_ai_vg_rule = count("root/max_ai_vg_rule");
    rec->max_ai_region_rule = count("root/max_ai_region_rule");
    rec->max_ai_pv_rule = count("root/max_ai_pv_rule");
    rec->max_ai_face_rule = count("root/max_ai_face_rule");
    return 0;
}

int CParamAiAreaRuleNum::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
