/*
 * Converts the contact type of one alarm output between XML and a one-byte record. The channel
 * argument selects the output in both directions.
 */
#include "device_protocol/paramdoalarm.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// The table has a single entry, yet both Parse and Build go through it; a further field needs an
// entry here and a place in the record.
const RecordField kOutputFields[] = {
    NSD_NUMBER_FIELD(NSD_ALARM_OUT_CFG_S, type),
};

} // namespace

int CParamDoAlarm::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    const auto matches = CRecordFields::ChannelElements(doc, "root/docfg", channel);
    for (MERZAN::CHXmlElement *entry : matches)
        CRecordFields::Read(entry, record, kOutputFields);
    return Found(!matches.empty());
}

int CParamDoAlarm::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // Parse matches on this same "ch", so the number must be the one used for reading.
    w.Open("docfg").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, record, kOutputFields);
    w.Raw(">\n</docfg>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
