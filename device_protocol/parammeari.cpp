/*
 * Converts the MEARI access record to and from one XML element. The table kFields drives both
 * directions, so a field added to it is read and written alike; the channel plays no part.
 */
#include "device_protocol/parammeari.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kFields[] = {
    NSD_NUMBER_FIELD(NSD_MEARI_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_MEARI_CFG_S, authorized),
    NSD_NUMBER_FIELD(NSD_MEARI_CFG_S, port),
};

} // namespace

int CParamMeari::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    CRecordFields::Read(doc->SelectNode("root/meari"), record, kFields);
    return 0;
}

int CParamMeari::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8).Open("meari");
    CRecordFields::Write(w, record, kFields);
    // The element carries attributes only and closes itself.
    w.Raw(" />\n").EndRoot(false);
    return 0;
}

} // namespace NETSDK
