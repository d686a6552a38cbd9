/*
 * Converts the working status of one channel, whose values are the texts of child elements and not
 * attributes. Parse picks the entries of the channel and gets each value through FirstChildText;
 * Build writes one entry with the same four children.
 */
#include "device_protocol/paramworkingstatus.h"

namespace NETSDK {

namespace {

// The text of the first child of that name, or "".
std::string FirstChildText(MERZAN::CHXml *doc, MERZAN::CHXmlElement *parent, const char *name)
{
    // The list is limited to the given parent, so the same name under another channel's entry is
    // not picked up. With no such child the text is empty, and the caller's fallback applies.
    CBaseParam::NodeList children(doc, name, parent);
    return children.Count() > 0 ? MERZAN::CHXml::GetText(children.Item(0)) : std::string();
}

} // namespace

int CParamWorkingStatus::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_AI_WORKING_STATUS_S *>(record);
    NodeList entries(doc, "root/workingstatus");
    bool found = false;
    for (int i = 0; i < entries.Count(); ++i) {
        MERZAN::CHXmlElement *entry = entries.Item(i);
        // An entry without "ch" counts as channel 0. The cast makes both sides unsigned, so a
        // negative channel compares as a very large number.
        if (UIntOr(MERZAN::CHXml::GetAttribute(entry, "ch"), 0u) != static_cast<uint32_t>(channel))
            continue;
        // Set by the entry itself, even if it has none of the children. The loop goes on, so
        // values of a later entry for the channel replace these.
        found = true;
        rec->ai_pv = UIntOr(FirstChildText(doc, entry, "ai_pv"), rec->ai_pv);
        rec->ai_vg = UIntOr(FirstChildText(doc, entry, "ai_vg"), rec->ai_vg);
        rec->ai_region = UIntOr(FirstChildText(doc, entry, "ai_region"), rec->ai_region);
        rec->ai_face = UIntOr(FirstChildText(doc, entry, "ai_face"), rec->ai_face);
    }
    return Found(found);
}

int CParamWorkingStatus::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_AI_WORKING_STATUS_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The start tag is ended right after "ch", because the values follow as child elements.
    w.Open("workingstatus").AttrU("ch", static_cast<uint32_t>(channel)).Raw(">");
    w.ElementU("ai_pv", rec->ai_pv)
        .ElementU("ai_vg", rec->ai_vg)
        .ElementU("ai_region", rec->ai_region)
        .ElementU("ai_face", rec->ai_face);
    w.Raw("</workingstatus>\n").EndRoot(false);
    return 0;
}

} // namespace NETSDK
