/*
 * Converts the digital zoom switch and factor of one channel between XML and a record. Parse and
 * Build share one field table, so the two directions cover the same attributes.
 */
#include "device_protocol/paramdigitptz.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kFields[] = {
    NSD_NUMBER_FIELD(NSD_DIGIT_PTZ_CFG_S, enable),
    NSD_NUMBER_FIELD(NSD_DIGIT_PTZ_CFG_S, multiple),
};

} // namespace

int CParamDigitPtz::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    const auto matches = CRecordFields::ChannelElements(doc, "root/digitptz", channel);
    for (MERZAN::CHXmlElement *ptz : matches)
        CRecordFields::Read(ptz, record, kFields);
    // The result depends on whether an element matched, not on which attributes it had.
    return Found(!matches.empty());
}

int CParamDigitPtz::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("digitptz").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, record, kFields);
    // The ">" ends the attribute list, so it has to follow the table's fields.
    w.Raw(">\n</digitptz>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
