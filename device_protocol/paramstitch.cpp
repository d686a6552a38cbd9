/*
 * Converts the stitching distance and mode between the "stitch" element and the record; Parse
 * keeps the earlier value of an attribute that the answer lacks.
 */
#include "device_protocol/paramstitch.h"

namespace NETSDK {

int CParamStitch::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_STITCH_CFG_S *>(record);
    rec->distance = UIntOr(doc->SelectAttribute("root/stitch", "distance"), rec->distance);
    rec->mode = UIntOr(doc->SelectAttribute("root/stitch", "mode"), rec->mode);
    return 0;
}

int CParamStitch::Build(const void *record, std::string *xml, int, int sub)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_STITCH_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The stream is not part of the record and Parse does not read it, so the caller names it
    // through sub. It must not be negative: the cast turns -1 into 4294967295.
    w.Open("stitch")
        .AttrU("distance", rec->distance)
        .AttrU("stream", static_cast<uint32_t>(sub))
        .AttrU("mode", rec->mode)
        .Raw(" />\n")
        .EndRoot(true);
    return 0;
}

} // namespace NETSDK
