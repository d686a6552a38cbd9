/*
 * Moves weekly schedules, linked actions and picture points between XML elements and the packed
 * records. The read side matches children to array entries by position, so an entry without a
 * child keeps what the caller's record held. The write side goes through the arrays from index 0
 * up and passes its text to the caller's writer. No state is held here, and segments use the one
 * bit-field table in both directions, which keeps attribute names and bit places in step.
 */
#include "device_protocol/eventxml.h"

#include "device_protocol/baseparam.h"

namespace NETSDK {

namespace {

// Each coordinate has its own old value as the fallback: with (10, 20) held and only x='55'
// present, the point becomes (55, 20).
void ReadPoint(const MERZAN::CHXmlElement *element, NSD_POINT_S *point)
{
    point->x = CBaseParam::IntOr(MERZAN::CHXml::GetAttribute(element, "x"), point->x);
    point->y = CBaseParam::IntOr(MERZAN::CHXml::GetAttribute(element, "y"), point->y);
}

} // namespace

void CEventXml::ReadSegment(const MERZAN::CHXmlElement *element, NSD_SEGMENT_S *segment)
{
    if (!element || !segment)
        return;
    // Clearing comes first so that an absent attribute reads as 0 and not as the old bits. With
    // begin_hour='8' as the one attribute, word 0 ends as 8 << 6 = 512.
    segment->word[0] = 0;
    segment->word[1] = 0;
    for (int i = 0; i < kSegmentFieldCount; ++i) {
        const std::string text = MERZAN::CHXml::GetAttribute(element, kSegmentBits[i].name);
        // The loop index is both the table row and the SegmentField value, so the enum and
        // kSegmentBits must keep the same order.
        if (!text.empty())
            SegmentSet(segment, static_cast<SegmentField>(i), CBaseParam::ToUInt(text, 0));
    }
}

void CEventXml::ReadSchedule(MERZAN::CHXml *doc, MERZAN::CHXmlElement *parent, NSD_WEEK_SCHEDULE_S *schedule)
{
    CBaseParam::NodeList segments(doc, "segment", parent);
    for (int n = 0; n < segments.Count() && n < NSD_SEGMENT_COUNT; ++n)
        ReadSegment(segments.Item(n), &schedule->segment[n]);
}

void CEventXml::WriteSegments(CXmlWriter &w, const NSD_SEGMENT_S *segments, int count)
{
    for (int n = 0; n < count; ++n) {
        const NSD_SEGMENT_S &segment = segments[n];
        if (!SegmentGet(segment, SegmentField::On))
            continue;
        // The id is the array index and not a running number: with only segments 0 and 3 on, the
        // ids are 0 and 3.
        w.Open("segment").AttrU("id", static_cast<uint32_t>(n));
        for (int i = 0; i < kSegmentFieldCount; ++i)
            w.AttrU(kSegmentBits[i].name, SegmentGet(segment, static_cast<SegmentField>(i)));
        w.Raw(" ></segment>\n");
    }
}

void CEventXml::WriteSchedule(CXmlWriter &w, const NSD_WEEK_SCHEDULE_S &schedule)
{
    WriteSegments(w, schedule.segment, NSD_SEGMENT_COUNT);
}

void CEventXml::ReadLink(MERZAN::CHXml *doc, MERZAN::CHXmlElement *parent, NSD_ACTION_LINK_S *link)
{
    CBaseParam::NodeList actions(doc, "action", parent);
    for (int n = 0; n < actions.Count() && n < NSD_ACTION_LINK_COUNT; ++n)
        link->index[n] = CBaseParam::UIntOr(MERZAN::CHXml::GetText(actions.Item(n)), link->index[n]);
}

void CEventXml::WriteLink(CXmlWriter &w, const NSD_ACTION_LINK_S &link)
{
    for (int n = 0; n < NSD_ACTION_LINK_COUNT; ++n)
        w.ElementI("action", link.index[n]).Raw("\n");
}

void CEventXml::ReadPolygonPoints(MERZAN::CHXml *doc, MERZAN::CHXmlElement *polygon, NSD_POINT_S *points,
                                  int count)
{
    CBaseParam::NodeList list(doc, "point", polygon);
    for (int n = 0; n < list.Count() && n < count; ++n)
        ReadPoint(list.Item(n), &points[n]);
}

void CEventXml::WritePolygonPoints(CXmlWriter &w, const NSD_POINT_S *points, int count)
{
    for (int n = 0; n < count; ++n) {
        w.Raw(" ").Open("point").AttrU("id", static_cast<uint32_t>(n));
        w.AttrI("x", points[n].x).AttrI("y", points[n].y).Raw(" />");
    }
}

void CEventXml::ReadLinePoints(MERZAN::CHXml *doc, MERZAN::CHXmlElement *line, NSD_POINT_S *start,
                               NSD_POINT_S *end)
{
    if (MERZAN::CHXmlElement *element = doc->SelectNode("start_point", line))
        ReadPoint(element, start);
    if (MERZAN::CHXmlElement *element = doc->SelectNode("end_point", line))
        ReadPoint(element, end);
}

void CEventXml::WriteLinePoints(CXmlWriter &w, const NSD_POINT_S &start, const NSD_POINT_S &end)
{
    w.Raw(" ").Open("start_point").AttrI("x", start.x).AttrI("y", start.y).Raw(" />");
    w.Open("end_point").AttrI("x", end.x).AttrI("y", end.y).Raw(" />");
}

} // namespace NETSDK
