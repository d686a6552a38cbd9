/*
 * Converts three HTTPS text settings between one XML element and a record through a shared field
 * table. Neither direction uses the channel.
 */
#include "device_protocol/paramhttps.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kFields[] = {
    NSD_TEXT_FIELD(NSD_HTTPS_CFG_S, crt_path, Text),
    NSD_TEXT_FIELD(NSD_HTTPS_CFG_S, key_path, Text),
    NSD_TEXT_FIELD(NSD_HTTPS_CFG_S, key_pwd_path, Text),
};

} // namespace

int CParamHttps::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    CRecordFields::Read(doc->SelectNode("root/https"), record, kFields);
    // Unlike the converters that end with Found, this one does not report a missing element.
    return 0;
}

int CParamHttps::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8).Open("https");
    CRecordFields::Write(w, record, kFields);
    // The texts are attributes, so the start tag can be closed only after Write.
    w.Raw(">\n</https>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
