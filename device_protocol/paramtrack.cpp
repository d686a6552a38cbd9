#include "device_protocol/paramtrack.h"

namespace NETSDK {

int CParamTrack::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_TRACK_CFG_S *>(record);
    constexpr uint32_t kMaxTracks = sizeof(rec->track) / sizeof(rec->track[0]);
    NodeList list(doc, "root/track");
    for (int i = 0; i < list.Count(); ++i) {
        const MERZAN::CHXmlElement *e = list.Item(i);
        const std::string id = MERZAN::CHXml::GetAttribute(e, "id");
        const uint32_t index = ToUInt(id, 0);
        if (id.empty() || index >= kMaxTracks)
            continue;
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
