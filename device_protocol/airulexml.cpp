/*
 * Holds the steps AI rule records have in common: picking a channel's record elements, converting
 * scores between their stored and sent scale, and reading target sizes. Readers fall back to the
 * current value, so a partial answer leaves the rest of a record unchanged.
 */
#include "device_protocol/airulexml.h"

namespace NETSDK {

std::vector<MERZAN::CHXmlElement *> CAiRuleXml::ChannelElements(MERZAN::CHXml *doc, const char *path,
                                                                int channel, int base)
{
    std::vector<MERZAN::CHXmlElement *> matches;
    CBaseParam::NodeList list(doc, path);
    for (int n = 0; n < list.Count(); ++n) {
        const std::string ch = MERZAN::CHXml::GetAttribute(list.Item(n), "ch");
        if (CBaseParam::ToUInt(ch, base) == static_cast<uint32_t>(channel))
            matches.push_back(list.Item(n));
    }
    return matches;
}

float CAiRuleXml::ReadScore(const MERZAN::CHXmlElement *element, float current)
{
    return CBaseParam::ScoreOr(MERZAN::CHXml::GetAttribute(element, "score"), current);
}

void CAiRuleXml::WriteScore(CXmlWriter &w, float score)
{
    // A stored 85 goes out as 0.85, undoing the factor of 100 that ReadScore applies.
    w.AttrFloat("score", static_cast<float>(static_cast<double>(score) / 100.0), 2);
}

void CAiRuleXml::ReadSize(MERZAN::CHXml *doc, MERZAN::CHXmlElement *element, const char *name,
                          NSD_SIZE_S *size)
{
    const MERZAN::CHXmlElement *child = doc->SelectNode(name, element);
    if (!child)
        return;
    // Each attribute falls back separately: a child with only "w" changes w and keeps h.
    size->w = CBaseParam::UIntOr(MERZAN::CHXml::GetAttribute(child, "w"), size->w);
    size->h = CBaseParam::UIntOr(MERZAN::CHXml::GetAttribute(child, "h"), size->h);
}

} // namespace NETSDK
