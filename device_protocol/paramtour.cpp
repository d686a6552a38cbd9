/*
 * Converts camera tours, each a list of preset points, between "tour" elements and records. The
 * two directions work on different types: Parse fills the configuration with its array of tours,
 * while Build takes one single tour. Passing the whole configuration to Build is therefore not the
 * way to send it; each tour needs its own call.
 */
#include "device_protocol/paramtour.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

// Both limits are derived from the arrays, so they follow a change of the record by themselves.
constexpr int kMaxTours = sizeof(NSD_PTZ_TOUR_CFG_S::tour) / sizeof(NSD_PTZ_TOUR_S);
constexpr int kMaxPoints = sizeof(NSD_PTZ_TOUR_S::points) / sizeof(NSD_PTZ_TOUR_POINT_S);

} // namespace

int CParamTour::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_TOUR_CFG_S *>(record);
    for (const auto &[index, e] : CRecordFields::IndexedElements(doc, "root/tour", kMaxTours, "id")) {
        NodeList points(doc, "point", e);
        // A tour without points is skipped whole: its slot, including `present`, stays as it was.
        if (points.Count() == 0)
            continue;
        NSD_PTZ_TOUR_S &tour = rec->tour[index];
        tour.present = 1;
        // Points are matched by position and those beyond the array are ignored. An answer with
        // three points changes points[0] to points[2] and leaves the later ones as they were.
        for (int j = 0; j < points.Count() && j < kMaxPoints; ++j) {
            const MERZAN::CHXmlElement *p = points.Item(j);
            NSD_PTZ_TOUR_POINT_S &point = tour.points[j];
            point.used = IntOr(MERZAN::CHXml::GetAttribute(p, "used"), point.used);
            point.presetIndex = IntOr(MERZAN::CHXml::GetAttribute(p, "preset_index"), point.presetIndex);
            point.interval = IntOr(MERZAN::CHXml::GetAttribute(p, "timein_terval"), point.interval);
        }
    }
    return 0;
}

int CParamTour::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    // The id written below comes from this record, and Parse does not assign it, so the caller has
    // to set it.
    const auto *rec = static_cast<const NSD_PTZ_TOUR_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("tour").AttrU("id", rec->id).Raw(">");
    for (const NSD_PTZ_TOUR_POINT_S &point : rec->points) {
        // Unused points are dropped, which closes the gaps: if only points 0 and 2 are used, they
        // are sent as the first and second, and Parse would read them back into 0 and 1.
        if (!point.used)
            continue;
        w.Open("point")
            .AttrU("used", 1)
            .AttrU("preset_index", point.presetIndex)
            .AttrU("timein_terval", point.interval)
            .Raw("/>");
    }
    w.Raw("</tour>").EndRoot(false);
    return 0;
}

} // namespace NETSDK
