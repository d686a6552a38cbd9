/*
 * Reads the camera's whole preset list but writes a single preset. The two directions take
 * different record types through the same untyped pointer, so the caller must pass the type that
 * fits the call.
 */
#include "device_protocol/parampreset.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

int CParamPreset::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_PRESET_CFG_S *>(record);
    constexpr int kMaxId = sizeof(rec->preset) / sizeof(rec->preset[0]);
    // The bound counts ids, not array places: 255 entries give a bound of 256, so that id 255
    // still lands in preset[254]. Entries whose id is not in the answer keep their old content.
    for (const auto &[id, e] : CRecordFields::IndexedElements(doc, "root/preset", kMaxId + 1, "id")) {
        // Without this test id 0 would index preset[-1].
        if (id == 0)
            continue; // ids start at 1
        NSD_PTZ_PRESET_S &preset = rec->preset[id - 1];
        preset.id = static_cast<uint8_t>(id);
        SetText(preset.name, sizeof(preset.name), MERZAN::CHXml::GetAttribute(e, "name"));
        preset.chn = UIntOr(MERZAN::CHXml::GetAttribute(e, "chn"), preset.chn);
        preset.type = UIntOr(MERZAN::CHXml::GetAttribute(e, "type"), preset.type);
    }
    return 0;
}

int CParamPreset::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    // This is one entry, not the list; a list passed here would send just its first entry. Of the
    // entry only id and name are sent.
    const auto *rec = static_cast<const NSD_PTZ_PRESET_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("preset").AttrU("id", rec->id).Attr("name", rec->name, sizeof(rec->name)).Raw(" />\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
