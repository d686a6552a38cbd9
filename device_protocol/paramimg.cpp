/*
 * Converts the day/night settings of one channel between the camera's XML and a packed record.
 * Both directions run through one field table, so Parse looks for the same attributes that Build
 * sends. Parse applies each matching element to the caller's record in turn.
 */
#include "device_protocol/paramimg.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kImgFields[] = {
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, profile),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, icr_mode),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, sensitivity),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, d2n_threshold),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, n2d_threshold),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, d2n_sec),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, n2d_sec),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, light_mode),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, ir_bright),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, white_bright),
    NSD_NUMBER_FIELD(NSD_IMG_CFG_S, bright_control_mode),
};

} // namespace

int CParamImg::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    const auto matches = CRecordFields::ChannelElements(doc, "root/img", channel);
    for (MERZAN::CHXmlElement *entry : matches)
        CRecordFields::Read(entry, record, kImgFields);
    // With no element for the channel the loop does not run, and the record keeps its contents.
    return Found(!matches.empty());
}

int CParamImg::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("img").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, record, kImgFields);
    // The start tag stays open until this closing bracket, so the attributes have to be written
    // before it.
    w.Raw(">\n</img>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
