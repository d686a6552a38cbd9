#pragma once

#include "core_base/tinyxml/hxml.h"
#include "device_protocol/eventtypes.h"
#include "device_protocol/xmlwriter.h"

namespace NETSDK {

// Reading and writing of the schedule, action link and point types inside the
// element of the record that holds them. Readers change only what the answer
// carries; lists stop at the size of their array.
class CEventXml
{
public:
    // One "segment" element: both words cleared, then each non-empty attribute
    // (base 0) stored cut to its bit field. "id" is not read. Null: nothing.
    static void ReadSegment(const MERZAN::CHXmlElement *element, NSD_SEGMENT_S *segment);
    // The first 28 "segment" children fill segments 0, 1, ... in document order;
    // the segments after them keep their values.
    static void ReadSchedule(MERZAN::CHXml *doc, MERZAN::CHXmlElement *parent, NSD_WEEK_SCHEDULE_S *schedule);
    // "<segment id='n' on='..' ... type='..' ></segment>\n" for each segment that
    // is on, in index order; segments that are off are left out.
    static void WriteSegments(CXmlWriter &w, const NSD_SEGMENT_S *segments, int count);
    static void WriteSchedule(CXmlWriter &w, const NSD_WEEK_SCHEDULE_S &schedule);

    // The first 8 "action" children fill entries 0, 1, ...; an empty text keeps
    // its entry ("-1" is -1).
    static void ReadLink(MERZAN::CHXml *doc, MERZAN::CHXmlElement *parent, NSD_ACTION_LINK_S *link);
    // "<action>n</action>\n" for all eight entries.
    static void WriteLink(CXmlWriter &w, const NSD_ACTION_LINK_S &link);

    // The first count (at most 8) "point" children fill points 0, 1, ...: x and y
    // each when non-empty, signed with base 0. "id" is not read.
    static void ReadPolygonPoints(MERZAN::CHXml *doc, MERZAN::CHXmlElement *polygon, NSD_POINT_S *points,
                                  int count);
    // " <point id='i' x='..' y='..' />" for every point, empty ones included.
    static void WritePolygonPoints(CXmlWriter &w, const NSD_POINT_S *points, int count);
    // The first "start_point" and "end_point" children of a line; a missing one
    // leaves its point as it was.
    static void ReadLinePoints(MERZAN::CHXml *doc, MERZAN::CHXmlElement *line, NSD_POINT_S *start,
                               NSD_POINT_S *end);
    // " <start_point x='..' y='..' />" and "<end_point x='..' y='..' />".
    static void WriteLinePoints(CXmlWriter &w, const NSD_POINT_S &start, const NSD_POINT_S &end);
};

} // namespace NETSDK
