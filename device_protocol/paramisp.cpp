/*
 * Converts image tuning between the camera's XML and a packed record. The whole-number fields go
 * through two tables, and the float wdr_level is handled by hand, which lets Build place it
 * between them. Channel and sub-index together choose the element on both sides.
 */
#include "device_protocol/paramisp.h"

#include "core_base/strutil.h"
#include "device_protocol/paramae.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Request order, split where wdr_level (a float) goes between them.
const RecordField kIspHead[] = {
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, color_mode),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, noise),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, img_stabilize),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, wdr_mode),
};
const RecordField kIspTail[] = {
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, wdr_type),     NSD_NUMBER_FIELD(NSD_ISP_CFG_S, brightness),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, saturation),   NSD_NUMBER_FIELD(NSD_ISP_CFG_S, contrast),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, sharpness),    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, auto_iris),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, iris_speed),   NSD_NUMBER_FIELD(NSD_ISP_CFG_S, defog),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, gamma_mode),   NSD_NUMBER_FIELD(NSD_ISP_CFG_S, dis),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, ldc),          NSD_NUMBER_FIELD(NSD_ISP_CFG_S, ldc_strength),
    NSD_NUMBER_FIELD(NSD_ISP_CFG_S, digital_zoom),
};

} // namespace

int CParamIsp::Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ISP_CFG_S *>(record);
    // Shares the element lookup of the exposure converter, so a change to the matching there
    // alters this one too.
    const auto matches = CParamAE::SetElements(doc, "root/isp", channel, sub);
    for (MERZAN::CHXmlElement *entry : matches) {
        CRecordFields::Read(entry, rec, kIspHead);
        CRecordFields::Read(entry, rec, kIspTail);
        const std::string level = MERZAN::CHXml::GetAttribute(entry, "wdr_level");
        // An absent level leaves the old value. The float sits at byte 17 of the packed record,
        // unaligned, so reach it through the record type and not through a float pointer.
        if (!level.empty())
            rec->wdr_level = MERZAN::StrToFloat(level);
    }
    return Found(!matches.empty());
}

int CParamIsp::Build(const void *record, std::string *xml, int channel, int sub)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ISP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("isp").AttrU("ch", static_cast<uint32_t>(channel)).AttrU("id", static_cast<uint32_t>(sub));
    // Head, level, tail: this sequence puts wdr_level between wdr_mode and wdr_type in the output.
    CRecordFields::Write(w, rec, kIspHead);
    w.AttrFloat("wdr_level", rec->wdr_level, 2);
    CRecordFields::Write(w, rec, kIspTail);
    w.Raw("/>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
