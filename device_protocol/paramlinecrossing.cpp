/*
 * Converts the line-crossing record of one channel to and from the camera's XML. What the rules
 * have in common goes through CAiRuleXml; this code adds the lines and their end points. Reading a
 * line's attributes is driven by kLineFields, while WriteLineAttributes names the same eight one
 * by one, so an attribute that is to travel both ways has to be added in both places.
 */
#include "device_protocol/paramlinecrossing.h"

#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kLineFields[] = {
    NSD_NUMBER_FIELD(NSD_LINE_S, enable),           NSD_NUMBER_FIELD(NSD_LINE_S, percentage),
    NSD_NUMBER_FIELD(NSD_LINE_S, double_direct),    NSD_NUMBER_FIELD(NSD_LINE_S, sensitivity),
    NSD_NUMBER_FIELD(NSD_LINE_S, priority),         NSD_NUMBER_FIELD(NSD_LINE_S, time_threshold),
    NSD_NUMBER_FIELD(NSD_LINE_S, forbidden_direct), NSD_NUMBER_FIELD(NSD_LINE_S, detect_type),
};

// A line's attributes go out as signed numbers.
void WriteLineAttributes(CXmlWriter &w, const NSD_LINE_S &line)
{
    w.AttrI("enable", line.enable)
        .AttrI("percentage", line.percentage)
        .AttrI("double_direct", line.double_direct)
        .AttrI("sensitivity", line.sensitivity)
        .AttrI("priority", line.priority)
        .AttrI("time_threshold", line.time_threshold)
        .AttrI("forbidden_direct", line.forbidden_direct)
        .AttrI("detect_type", static_cast<int32_t>(line.detect_type));
}

} // namespace

int CParamLineCrossing::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    // A nonzero verdict on the answer ends the read before anything is stored.
    if (const int result = PrecheckAnswer(doc, record))
        return result;
    auto *rec = static_cast<NSD_LINE_CROSSING_CFG_S *>(record);
    const auto matches = CAiRuleXml::ChannelElements(doc, "root/linecrossing", channel);
    for (MERZAN::CHXmlElement *entry : matches) {
        CAiRuleXml::ReadRuleHead(doc, entry, rec);
        NodeList lines(doc, "line", entry);
        for (int n = 0; n < lines.Count() && n < CAiRuleXml::kRuleCount; ++n) {
            NSD_LINE_S &line = rec->line[n];
            CRecordFields::Read(lines.Item(n), &line, kLineFields);
            CEventXml::ReadLinePoints(doc, lines.Item(n), &line.start_point, &line.end_point);
        }
    }
    return Found(!matches.empty());
}

int CParamLineCrossing::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_LINE_CROSSING_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk);
    CAiRuleXml::WriteRuleRecord(w, "linecrossing", channel, rec, [&] {
        for (int n = 0; n < CAiRuleXml::kSentRuleCount; ++n) {
            const NSD_LINE_S &line = rec->line[n];
            // The id is the zero-based index. The start tag stays open until the bracket below, so
            // the attributes have to come before it.
            w.Open("line").AttrI("id", n);
            WriteLineAttributes(w, line);
            w.Raw(">");
            CEventXml::WriteLinePoints(w, line.start_point, line.end_point);
            w.Raw(" </line>\n");
        }
    });
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
