/*
 * Fills the track list from the "root/track" elements of an answer, with each element's id as its
 * place in the array. There is no write side: Build succeeds without touching its arguments.
 */
#include "device_protocol/paramtrack.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

int CParamTrack::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_TRACK_CFG_S *>(record);
    // Taken from the array itself, so the bound follows its declaration: 3392 bytes / 424 = 8.
    constexpr int kMaxTracks = sizeof(rec->track) / sizeof(rec->track[0]);
    for (const auto &[index, e] : CRecordFields::IndexedElements(doc, "root/track", kMaxTracks, "id")) {
        NSD_PTZ_TRACK_S &track = rec->track[index];
        track.present = 1;
        track.interval = UIntOr(MERZAN::CHXml::GetAttribute(e, "timein_terval"), track.interval);
    }
    return 0;
}

int CParamTrack::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
