/*
 * Converts the arming schemes between "scheme" elements and the record's array, with "ch" as the
 * array index. Plain fields go through one table used in both directions, while the nested
 * schedule and link are left to CEventXml.
 */
#include "device_protocol/paramscheme.h"

#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Read and Write share this table, so a field added here is both parsed and sent.
const RecordField kSchemeFields[] = {
    NSD_NUMBER_FIELD(NSD_SCHEME_S, on),
    NSD_TEXT_FIELD(NSD_SCHEME_S, name, Text),
    NSD_NUMBER_FIELD(NSD_SCHEME_S, type),
};

} // namespace

int CParamScheme::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_SCHEME_CFG_S *>(record);
    // The index is used unchecked on the array, so the limit passed here must stay its length. An
    // answer holding only "ch" 3 changes scheme[3] alone.
    for (const auto &[i, entry] : CRecordFields::IndexedElements(doc, "root/scheme", NSD_SCHEME_COUNT)) {
        NSD_SCHEME_S *scheme = &rec->scheme[i];
        CRecordFields::Read(entry, scheme, kSchemeFields);
        CEventXml::ReadSchedule(doc, entry, &scheme->schedule);
        CEventXml::ReadLink(doc, entry, &scheme->link);
    }
    return 0;
}

int CParamScheme::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_SCHEME_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    for (int i = 0; i < NSD_SCHEME_COUNT; ++i) {
        const NSD_SCHEME_S &scheme = rec->scheme[i];
        w.Open("scheme").AttrU("ch", static_cast<uint32_t>(i));
        CRecordFields::Write(w, &scheme, kSchemeFields);
        // The start tag is closed only now, because the table's fields are written as its
        // attributes; link and schedule follow as content.
        w.Raw(">\n");
        CEventXml::WriteLink(w, scheme.link);
        CEventXml::WriteSchedule(w, scheme.schedule);
        w.Raw("</scheme>\n");
    }
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
