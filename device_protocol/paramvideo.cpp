/*
 * Converts the video input settings of a channel and the encoder settings of its streams. Two
 * field tables, one for each level of the XML, serve both Parse and Build. Parse walks the
 * matching "video" elements and, inside each, the "venc" elements, storing each by its stream
 * number; Build writes one "video" with a single "venc" in it.
 */
#include "device_protocol/paramvideo.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Attributes of "video" itself. The entries are tied to NSD_VIDEO_CFG_S, so Read and Write must
// get the start of the whole record with this table.
const RecordField kInputFields[] = {
    NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, vi_width),    NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, vi_height),
    NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, system),      NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, rotate),
    NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, mirror),      NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, crop_width),
    NSD_NUMBER_FIELD(NSD_VIDEO_CFG_S, crop_height),
};

// Attributes of "venc". This table goes with the address of one venc entry, not with the record
// that holds them.
const RecordField kEncoderFields[] = {
    NSD_NUMBER_FIELD(NSD_VENC_S, maxreso),      NSD_NUMBER_FIELD(NSD_VENC_S, qulity),
    NSD_NUMBER_FIELD(NSD_VENC_S, br_type),      NSD_NUMBER_FIELD(NSD_VENC_S, enc_type),
    NSD_NUMBER_FIELD(NSD_VENC_S, keyinterval),  NSD_NUMBER_FIELD(NSD_VENC_S, width),
    NSD_NUMBER_FIELD(NSD_VENC_S, height),       NSD_NUMBER_FIELD(NSD_VENC_S, bitrate),
    NSD_NUMBER_FIELD(NSD_VENC_S, fr_numerator), NSD_NUMBER_FIELD(NSD_VENC_S, fr_denominator),
    NSD_NUMBER_FIELD(NSD_VENC_S, bpinterval),   NSD_NUMBER_FIELD(NSD_VENC_S, profiles),
};

} // namespace

int CParamVideo::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_VIDEO_CFG_S *>(record);
    const auto matches = CRecordFields::ChannelElements(doc, "root/video", channel);
    for (MERZAN::CHXmlElement *video : matches) {
        CRecordFields::Read(video, rec, kInputFields);
        // Searched below this "video" element, so the encoders of another channel don't get into
        // the record.
        NodeList encoders(doc, "venc", video);
        for (int i = 0; i < encoders.Count(); ++i) {
            MERZAN::CHXmlElement *venc = encoders.Item(i);
            const std::string id = MERZAN::CHXml::GetAttribute(venc, "streamid");
            // "-1" reads as the all-ones value, outside like any other large number.
            const uint32_t stream = ToUInt(id, 0);
            // The empty id needs its own test, since it converts to 0 and would otherwise
            // overwrite stream 0. Of the numbers, "5" is the last one stored and "6" is skipped.
            if (id.empty() || stream >= NSD_VENC_STREAMS)
                continue;
            CRecordFields::Read(venc, &rec->venc[stream], kEncoderFields);
        }
    }
    // A matching "video" counts as found even when it holds no usable "venc".
    return Found(!matches.empty());
}

int CParamVideo::Build(const void *record, std::string *xml, int channel, int sub)
{
    // sub is used as an index into venc below, so it is checked before anything is written.
    if (!record || !xml || sub < 0 || sub >= NSD_VENC_STREAMS)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_VIDEO_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("video").AttrU("ch", static_cast<uint32_t>(channel));
    CRecordFields::Write(w, rec, kInputFields);
    // Ends the start tag of "video" once its attributes are out, so that "venc" becomes its child.
    w.Raw(">\n").Open("venc").AttrU("streamid", static_cast<uint32_t>(sub));
    CRecordFields::Write(w, &rec->venc[sub], kEncoderFields);
    w.Raw("/>\n</video>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
