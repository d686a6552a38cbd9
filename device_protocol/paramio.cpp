/*
 * Converts one alarm input between the camera's XML and a packed record. Its plain numbers travel
 * as attributes through a shared field table, while CEventXml handles the weekly schedule and the
 * linked actions. Parse applies each matching element to the same record.
 */
#include "device_protocol/paramio.h"

#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Written in this order, though the record holds on after type and persistent last.
const RecordField kInputFields[] = {
    NSD_NUMBER_FIELD(NSD_ALARM_IN_CFG_S, type),
    NSD_NUMBER_FIELD(NSD_ALARM_IN_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_ALARM_IN_CFG_S, persistent),
};

} // namespace

int CParamIO::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ALARM_IN_CFG_S *>(record);
    const auto matches = CRecordFields::ChannelElements(doc, "root/di", channel);
    for (MERZAN::CHXmlElement *entry : matches) {
        CRecordFields::Read(entry, rec, kInputFields);
        CEventXml::ReadSchedule(doc, entry, &rec->schedule);
        CEventXml::ReadLink(doc, entry, &rec->link);
    }
    return Found(!matches.empty());
}

int CParamIO::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ALARM_IN_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("di").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, rec, kInputFields);
    // Ends the start tag, so the numbers have to be written before this line and the link and
    // schedule, as content of the element, after it.
    w.Raw(">\n");
    CEventXml::WriteLink(w, rec->link);
    CEventXml::WriteSchedule(w, rec->schedule);
    w.Raw("</di>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
