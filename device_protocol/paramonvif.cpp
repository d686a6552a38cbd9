/*
 * Moves the ONVIF service settings between the attributes of one XML element and a packed record.
 * One field table drives both directions, so a field added there is read and written alike, and
 * its position sets its place in the request. The address needs its own conversion and is
 * therefore handled outside the table.
 */
#include "device_protocol/paramonvif.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// In the order of the request; wlanip follows them.
const RecordField kFields[] = {
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, enabletalk),
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, synctime),
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, syncparam),
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, enablemeta),
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, authorized),
    NSD_NUMBER_FIELD(NSD_ONVIF_CFG_S, compatiblemode),
    NSD_TEXT_FIELD(NSD_ONVIF_CFG_S, companyname, TextAlways),
    NSD_TEXT_FIELD(NSD_ONVIF_CFG_S, hostname, TextAlways),
    NSD_TEXT_FIELD(NSD_ONVIF_CFG_S, location, TextAlways),
};

} // namespace

int CParamOnvif::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ONVIF_CFG_S *>(record);
    const MERZAN::CHXmlElement *onvif = doc->SelectNode("root/onvif");
    if (onvif) {
        CRecordFields::Read(onvif, rec, kFields);
    } else {
        // Without the element the table is not applied, so the texts are emptied here by hand. The
        // numeric fields keep what the caller had in them, and the result is still 0.
        CopyText(rec->companyname, sizeof(rec->companyname), std::string());
        CopyText(rec->hostname, sizeof(rec->hostname), std::string());
        CopyText(rec->location, sizeof(rec->location), std::string());
    }
    rec->wlanip = IpOr(MERZAN::CHXml::GetAttribute(onvif, "wlanip"), rec->wlanip);
    return 0;
}

int CParamOnvif::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ONVIF_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk).Open("onvif");
    CRecordFields::Write(w, rec, kFields);
    // The address is an attribute too, so it has to be added before the raw text ends the tag.
    w.AttrIp("wlanip", rec->wlanip).Raw(" />\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
