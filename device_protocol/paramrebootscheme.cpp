/*
 * Carries the restart schedule between its record and the attributes of one "rebootscheme"
 * element. One table names the six fields for both Parse and Build, so neither method handles a
 * field on its own.
 */
#include "device_protocol/paramrebootscheme.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kSchemeFields[] = {
    NSD_NUMBER_FIELD(NSD_REBOOT_SCHEME_CFG_S, on),     NSD_NUMBER_FIELD(NSD_REBOOT_SCHEME_CFG_S, everyday),
    NSD_NUMBER_FIELD(NSD_REBOOT_SCHEME_CFG_S, week),   NSD_NUMBER_FIELD(NSD_REBOOT_SCHEME_CFG_S, hour),
    NSD_NUMBER_FIELD(NSD_REBOOT_SCHEME_CFG_S, minute), NSD_NUMBER_FIELD(NSD_REBOOT_SCHEME_CFG_S, second),
};

} // namespace

int CParamRebootScheme::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    // The record is passed on untyped, and the table alone decides where values go. It must
    // therefore be an NSD_REBOOT_SCHEME_CFG_S, whose layout the table describes.
    CRecordFields::Read(doc->SelectNode("root/rebootscheme", nullptr, 0), record, kSchemeFields);
    return 0;
}

int CParamRebootScheme::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("rebootscheme");
    CRecordFields::Write(w, record, kSchemeFields);
    // The first ">" ends the start tag after the last attribute; the element itself has no
    // content.
    w.Raw(">\n</rebootscheme>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
