/*
 * Converts one channel's perimeter rule between XML and its record, combining plain attributes
 * with the score, schedule, alarm link and areas, which shared helpers handle. Reading and writing
 * use separate field tables, so a new plain field must be entered in both. A read applies each
 * element that matches the channel to the same record; a write produces a single element.
 */
#include "device_protocol/paramperimeter.h"

#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Read with base 0; "on" (base 10) and "score" are read on their own.
const RecordField kReadFields[] = {
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, drawline_flag),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, draw_video_osd),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, rect_osd_flicker_mode),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, sensitivity),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, detect_type),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, leave_interval),
};

// Written in this order; the score goes between sensitivity and detect_type.
const RecordField kHeadFields[] = {
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, drawline_flag),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, draw_video_osd),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, rect_osd_flicker_mode),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, sensitivity),
};
// Kept apart from the head fields so that the score can be written between the two groups.
const RecordField kTailFields[] = {
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, detect_type),
    NSD_NUMBER_FIELD(NSD_PERIMETER_CFG_S, leave_interval),
};

} // namespace

int CParamPerimeter::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    // A non-zero result of the check ends the read before the record is touched.
    if (const int result = PrecheckAnswer(doc, record))
        return result;
    auto *rec = static_cast<NSD_PERIMETER_CFG_S *>(record);
    const auto matches = CAiRuleXml::ChannelElements(doc, "root/perimeter", channel, 10);
    // When several elements match, they are applied in turn, so a later one can overwrite what an
    // earlier one set.
    for (MERZAN::CHXmlElement *entry : matches) {
        // The base matters for a leading zero: "010" is 10 in base 10 but 8 under the base 0 rule
        // of C.
        rec->on = UIntOr(MERZAN::CHXml::GetAttribute(entry, "on"), rec->on, 10);
        CRecordFields::Read(entry, rec, kReadFields);
        rec->score = CAiRuleXml::ReadScore(entry, rec->score);
        CEventXml::ReadSchedule(doc, entry, &rec->schedule);
        CEventXml::ReadLink(doc, entry, &rec->link);
        CAiRuleXml::ReadAreas(doc, entry, rec->polygon, nullptr, 0); // areas carry only points
    }
    // An answer without an element for this channel leaves the record unchanged, and the result
    // reports that nothing was found.
    return Found(!matches.empty());
}

int CParamPerimeter::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_PERIMETER_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk);
    w.Open("perimeter").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, rec, kHeadFields);
    CAiRuleXml::WriteScore(w, rec->score);
    CRecordFields::Write(w, rec, kTailFields);
    // Attributes end here; the link, areas and schedule are child elements and must follow this
    // bracket.
    w.Raw(">\n");
    CEventXml::WriteLink(w, rec->link);
    CAiRuleXml::WriteAreas(w, rec->polygon, CAiRuleXml::kRuleCount, nullptr, 0);
    CEventXml::WriteSchedule(w, rec->schedule);
    w.Raw("</perimeter>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
