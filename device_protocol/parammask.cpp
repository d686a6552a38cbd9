/*
 * Converts the privacy masks of one channel to and from XML. An area's rectangle goes through the
 * shared table kRectFields, while pan, tilt, zoom and areaflag are handled by name, each in its
 * own array under the same index as the rectangle.
 */
#include "device_protocol/parammask.h"

namespace NETSDK {

int CParamMask::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_MASK_CFG_S *>(record);
    const auto matches = CRecordFields::ChannelElements(doc, "root/mask", channel);
    for (MERZAN::CHXmlElement *mask : matches) {
        // The current value is handed in as the fallback for the attribute.
        rec->on = UIntOr(MERZAN::CHXml::GetAttribute(mask, "on"), rec->on);
        NodeList areas(doc, "area", mask);
        // With three area children, entries 3 to 7 keep their values; a ninth child is ignored.
        for (int i = 0; i < areas.Count() && i < NSD_MEDIA_AREAS; ++i) {
            MERZAN::CHXmlElement *area = areas.Item(i);
            auto attribute = [area](const char *name) { return MERZAN::CHXml::GetAttribute(area, name); };
            CRecordFields::Read(area, &rec->area[i], kRectFields);
            rec->pan[i] = UIntOr(attribute("pan"), rec->pan[i]);
            rec->tilt[i] = UIntOr(attribute("tilt"), rec->tilt[i]);
            rec->zoom[i] = UIntOr(attribute("zoom"), rec->zoom[i]);
            rec->areaflag[i] = UIntOr(attribute("areaflag"), rec->areaflag[i]);
        }
    }
    return Found(!matches.empty());
}

int CParamMask::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_MASK_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The start tag is closed here, so the areas written next become children of the mask.
    w.Open("mask").AttrU("ch", static_cast<uint32_t>(channel)).AttrU("on", rec->on).Raw(">\n");
    for (int i = 0; i < NSD_MEDIA_AREAS; ++i) {
        w.Open("area");
        CRecordFields::Write(w, &rec->area[i], kRectFields);
        w.AttrU("pan", rec->pan[i])
            .AttrU("tilt", rec->tilt[i])
            .AttrU("zoom", rec->zoom[i])
            .AttrU("areaflag", rec->areaflag[i])
            .Raw(" />\n");
    }
    w.Raw("</mask>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
