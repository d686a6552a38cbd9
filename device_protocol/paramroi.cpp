/*
 * Maps the regions of one channel and stream between the record and a "roi" element with "area"
 * children. An area has no number in the XML: its position among the children is its index in the
 * record, which both Parse and Build depend on.
 */
#include "device_protocol/paramroi.h"

namespace NETSDK {

int CParamRoi::Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_ROI_CFG_S *>(record);
    bool found = false;
    for (MERZAN::CHXmlElement *roi : CRecordFields::ChannelElements(doc, "root/roi", channel)) {
        const std::string stream = MERZAN::CHXml::GetAttribute(roi, "stream");
        // The empty text is refused before conversion, so that an element without "stream" cannot
        // pass for stream 0.
        if (stream.empty() || ToUInt(stream, 0) != static_cast<uint32_t>(sub))
            continue;
        // Set only after the stream matches, so an element of the right channel but another stream
        // does not count as found.
        found = true;
        rec->on = UIntOr(MERZAN::CHXml::GetAttribute(roi, "on"), rec->on);
        NodeList areas(doc, "area", roi);
        // Children beyond the array are ignored. With fewer children, the remaining areas keep
        // their old values.
        for (int i = 0; i < areas.Count() && i < NSD_MEDIA_AREAS; ++i)
            CRecordFields::Read(areas.Item(i), &rec->area[i], kRectFields);
    }
    return Found(found);
}

int CParamRoi::Build(const void *record, std::string *xml, int channel, int sub)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_ROI_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("roi")
        .AttrU("ch", static_cast<uint32_t>(channel))
        .AttrU("stream", static_cast<uint32_t>(sub))
        .AttrU("on", rec->on)
        .Raw(">\n");
    // Unused areas are written too; skipping one would move the later areas to a lower index when
    // read back.
    for (const NSD_RECT_S &area : rec->area) {
        w.Open("area");
        CRecordFields::Write(w, &area, kRectFields);
        w.Raw(" />\n");
    }
    w.Raw("</roi>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
