/*
 * Converts the motion detection record to and from XML. The four plain numbers go through
 * kMotionFields in both directions, the schedule and the link through CEventXml, and the grid as
 * hexadecimal text. Several elements for one channel are applied one after another to the same
 * record.
 */
#include "device_protocol/parammotion.h"

#include "core_base/strutil.h"
#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kMotionFields[] = {
    NSD_NUMBER_FIELD(NSD_MOTION_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_MOTION_CFG_S, sensitivity),
    NSD_NUMBER_FIELD(NSD_MOTION_CFG_S, threshold),
    NSD_NUMBER_FIELD(NSD_MOTION_CFG_S, persistent),
};

} // namespace

int CParamMotion::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_MOTION_CFG_S *>(record);
    const auto matches = CRecordFields::ChannelElements(doc, "root/motion", channel);
    for (MERZAN::CHXmlElement *entry : matches) {
        CRecordFields::Read(entry, rec, kMotionFields);
        CEventXml::ReadSchedule(doc, entry, &rec->schedule);
        CEventXml::ReadLink(doc, entry, &rec->link);
        // Two digits per cell from cell 0; the cells after the digits keep their values.
        const std::string block = doc->SelectText("block", entry);
        // The text length and the grid size are passed separately, since the text need not cover
        // the grid. All 396 cells take 792 digits; the text 0100 sets cell 0 to 1 and cell 1 to 0.
        MERZAN::HexToBytes(block.c_str(), reinterpret_cast<char *>(rec->block.cell),
                           static_cast<int>(block.size()), static_cast<int>(sizeof(rec->block.cell)));
    }
    return Found(!matches.empty());
}

int CParamMotion::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_MOTION_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("motion").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, rec, kMotionFields);
    // The bracket ends the attributes, so the table's fields have to be written before this point.
    w.Raw(">\n<block>")
        .Raw(MERZAN::BytesToHex(reinterpret_cast<const char *>(rec->block.cell), sizeof(rec->block.cell)))
        .Raw("</block>\n");
    CEventXml::WriteLink(w, rec->link);
    CEventXml::WriteSchedule(w, rec->schedule);
    w.Raw("</motion>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
