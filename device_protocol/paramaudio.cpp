/*
 * Converts the camera's audio settings between XML and a packed record, with a field table for
 * each direction. Parse runs the longer table over the elements of the asked channel, and Build
 * writes the shorter one as attributes of a single element. A record that is read, edited and
 * built again therefore sends back only part of what was read.
 */
#include "device_protocol/paramaudio.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Seven of these have no entry in kWriteFields: bit, packet_len, channel_num, ao_packet_len,
// ao_channel_num, enable_anr and anr_intensity. A change made to them in the record never reaches
// the camera.
const RecordField kReadFields[] = {
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, input_type),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, encode_type),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, bit),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, sample_rate),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, capture_volume),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, playback_volume),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, packet_len),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, channel_num),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, ao_packet_len),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, ao_channel_num),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, enable_aec),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, enable_anr),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, aec_intensity),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, anr_intensity),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, denoise_level),
};

// What a write sends, in the camera's attribute order.
const RecordField kWriteFields[] = {
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, on),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, enable_aec),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, input_type),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, encode_type),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, sample_rate),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, capture_volume),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, playback_volume),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, aec_intensity),
    NSD_NUMBER_FIELD(NSD_AUDIO_CFG_S, denoise_level),
};

} // namespace

int CParamAudio::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    const auto matches = CRecordFields::ChannelElements(doc, "root/audio", channel);
    // Every match is read into the same record, so when two elements carry the same attribute the
    // later value stays.
    for (MERZAN::CHXmlElement *audio : matches)
        CRecordFields::Read(audio, record, kReadFields);
    return Found(!matches.empty());
}

int CParamAudio::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("audio").AttrU("ch", 0);
    CRecordFields::Write(w, record, kWriteFields);
    // The start tag is still open up to here because the fields are attributes; anything added
    // with Write must come before this ">".
    w.Raw(">\n</audio>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
