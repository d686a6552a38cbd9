/*
 * Converts the HIK platform settings between one XML element and a record, using the same field
 * table both ways. There is no channel: the element is looked up by path alone.
 */
#include "device_protocol/paramhik.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kFields[] = {
    NSD_NUMBER_FIELD(NSD_HIK_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_HIK_CFG_S, authorized),
    NSD_NUMBER_FIELD(NSD_HIK_CFG_S, port),
    NSD_NUMBER_FIELD(NSD_HIK_CFG_S, dataport),
};

} // namespace

int CParamHik::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    CRecordFields::Read(doc->SelectNode("root/hik"), record, kFields);
    // Success here means only that both pointers were given, not that the element was found.
    return 0;
}

int CParamHik::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8).Open("hik");
    CRecordFields::Write(w, record, kFields);
    w.Raw(" />\n").EndRoot(false);
    return 0;
}

} // namespace NETSDK
