/*
 * Converts perimeter-intrusion settings between the camera's XML and the fixed-layout record. Both
 * directions hand the rule head and the areas to CAiRuleXml and describe an area's numbers by one
 * shared table, so reading and sending use the same set of fields. Parse works through the
 * elements of the requested channel, while Build wraps one element in a root.
 */
#include "device_protocol/paramperimeterintrusion.h"

#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// A number added to the area record is read and sent only once it has an entry here.
const RecordField kAreaFields[] = {
    NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, enable),      NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, percentage),
    NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, direct),      NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, sensitivity),
    NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, priority),    NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, time_threshold),
    NSD_NUMBER_FIELD(NSD_PID_POLYGON_S, detect_type),
};
constexpr int kAreaFieldCount = static_cast<int>(sizeof(kAreaFields) / sizeof(kAreaFields[0]));

} // namespace

int CParamPerimeterIntrusion::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    // Any nonzero result is passed on before the record is touched; no later line tests doc or
    // record for null.
    if (const int result = PrecheckAnswer(doc, record))
        return result;
    auto *rec = static_cast<NSD_PERIMETER_INTRUSION_CFG_S *>(record);
    const auto matches = CAiRuleXml::ChannelElements(doc, "root/perimeterintrusion", channel);
    // Elements of the same channel all go into one record, so a value in a later element replaces
    // that of an earlier one.
    for (MERZAN::CHXmlElement *entry : matches) {
        CAiRuleXml::ReadRuleHead(doc, entry, rec);
        CAiRuleXml::ReadAreas(doc, entry, rec->polygon, kAreaFields, kAreaFieldCount);
    }
    return Found(!matches.empty());
}

int CParamPerimeterIntrusion::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_PERIMETER_INTRUSION_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk);
    CAiRuleXml::WriteRuleRecord(w, "perimeterintrusion", channel, rec, [&] {
        CAiRuleXml::WriteAreas(w, rec->polygon, CAiRuleXml::kSentRuleCount, kAreaFields, kAreaFieldCount);
    });
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
