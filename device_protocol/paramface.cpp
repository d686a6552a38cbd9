/*
 * Converts the face detection settings of one channel between XML and a record. Plain numbers go
 * through field tables, while the score, the interval, the schedule, the alarm link and the areas
 * have their own steps. The tables are split so that Build can put the score and the interval
 * between them. In Build all attributes come first and the child elements after them.
 */
#include "device_protocol/paramface.h"

#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Written in this order; the score goes after capture_picture and
// periodic_interval (milliseconds on the wire) before speed_duration.
const RecordField kHeadFields[] = {
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, drawline_flag),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, draw_face_info),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, draw_video_osd),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, rect_osd_flicker_mode),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, leave_interval),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, capture_picture),
};
const RecordField kSnapFields[] = {
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, open_snap_mode),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, snap_mode),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, snap_num),
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, max_face_num),
};
// A table of one field, kept apart because periodic_interval needs a unit conversion and is
// written just before it.
const RecordField kSpeedField[] = {
    NSD_NUMBER_FIELD(NSD_FACE_CFG_S, speed_duration),
};

const RecordField kAreaFields[] = {
    NSD_NUMBER_FIELD(NSD_FACE_AREA_S, enable),
    NSD_NUMBER_FIELD(NSD_FACE_AREA_S, sensitivity),
    NSD_NUMBER_FIELD(NSD_FACE_AREA_S, min_face_pixel),
    NSD_NUMBER_FIELD(NSD_FACE_AREA_S, max_face_pixel),
};
// ReadAreas and WriteAreas take the table and its length separately; computing it here keeps the
// two in step when a field is added.
constexpr int kAreaFieldCount = static_cast<int>(sizeof(kAreaFields) / sizeof(kAreaFields[0]));

} // namespace

int CParamFace::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    // This runs before the record is touched, and a nonzero code goes to the caller unchanged.
    if (const int result = PrecheckAnswer(doc, record))
        return result;
    auto *rec = static_cast<NSD_FACE_CFG_S *>(record);
    const auto matches = CAiRuleXml::ChannelElements(doc, "root/face", channel);
    for (MERZAN::CHXmlElement *entry : matches) {
        CRecordFields::Read(entry, rec, kHeadFields);
        rec->score = CAiRuleXml::ReadScore(entry, rec->score);
        CRecordFields::Read(entry, rec, kSnapFields);
        const std::string interval = MERZAN::CHXml::GetAttribute(entry, "periodic_interval");
        // Whole-number division drops part seconds: 2500 becomes 2 and 999 becomes 0. A missing
        // attribute keeps the old interval instead of setting 0.
        if (!interval.empty())
            rec->periodic_interval = ToUInt(interval, 0) / 1000u;
        CRecordFields::Read(entry, rec, kSpeedField);
        CEventXml::ReadSchedule(doc, entry, &rec->schedule);
        CEventXml::ReadLink(doc, entry, &rec->link);
        CAiRuleXml::ReadAreas(doc, entry, rec->polygon, kAreaFields, kAreaFieldCount);
    }
    return Found(!matches.empty());
}

int CParamFace::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_FACE_CFG_S *>(record);
    CXmlWriter w(xml);
    // GBK is used here, while the other converters begin their documents as UTF-8.
    w.BeginRoot(XmlEncoding::Gbk);
    w.Open("face").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, rec, kHeadFields);
    CAiRuleXml::WriteScore(w, rec->score);
    CRecordFields::Write(w, rec, kSnapFields);
    // The product is 32 bits wide, so 4294967 seconds is the largest interval that does not wrap.
    // An interval read as 2500 is sent as 2000.
    w.AttrU("periodic_interval", rec->periodic_interval * 1000u);
    CRecordFields::Write(w, rec, kSpeedField);
    w.Raw(">\n");
    CEventXml::WriteLink(w, rec->link);
    // Parse may have filled more areas than this count; the later ones stay in the record and are
    // not sent.
    CAiRuleXml::WriteAreas(w, rec->polygon, CAiRuleXml::kSentRuleCount, kAreaFields, kAreaFieldCount);
    CEventXml::WriteSchedule(w, rec->schedule);
    w.Raw("</face>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
