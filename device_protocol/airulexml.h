#pragma once

#include "core_base/tinyxml/hxml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"
#include "device_protocol/eventxml.h"
#include "device_protocol/recordfields.h"
#include "device_protocol/xmlwriter.h"

#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 1)

// A target size the camera reports in the line-crossing and perimeter-intrusion
// answers (attributes "w" and "h"); read, never sent.
struct NSD_SIZE_S
{
    uint32_t w;
    uint32_t h;
};

#pragma pack(pop)

static_assert(sizeof(NSD_SIZE_S) == 8, "size pair");

namespace NETSDK {

// Steps shared by the four AI detection converters (perimeter, line crossing,
// perimeter intrusion, face). Their answers hold one record element per
// channel with a "ch" attribute; an element without "ch" is channel 0.
class CAiRuleXml
{
public:
    static constexpr int kRuleCount = 8;
    static constexpr int kPointCount = 8;
    // Rules a set request carries, except the perimeter record's eight areas.
    static constexpr int kSentRuleCount = 4;

    // The record elements of a path whose "ch" (read with base; absent or empty
    // reads 0) is the channel, in document order.
    static std::vector<MERZAN::CHXmlElement *> ChannelElements(MERZAN::CHXml *doc, const char *path,
                                                               int channel, int base = 0);

    // Score attribute: decimal fraction times 100 (CBaseParam::ScoreOr).
    static float ReadScore(const MERZAN::CHXmlElement *element, float current);
    // " score='x.xx'": the stored value divided by 100, two decimals.
    static void WriteScore(CXmlWriter &w, float score);

    // The six target sizes, each from the first child of its name; a missing
    // element or attribute keeps its value. The record's fields keep the
    // camera's spelling (min_nonmotorvehicle_size).
    template<typename Record>
    static void ReadSizes(MERZAN::CHXml *doc, MERZAN::CHXmlElement *element, Record *rec)
    {
        ReadSize(doc, element, "max_motor_vehicle_size", &rec->max_motor_vehicle_size);
        ReadSize(doc, element, "min_motor_vehicle_size", &rec->min_motor_vehicle_size);
        ReadSize(doc, element, "max_nonmotor_vehicle_size", &rec->max_nonmotor_vehicle_size);
        ReadSize(doc, element, "min_nonmotorvehicle_size", &rec->min_nonmotorvehicle_size);
        ReadSize(doc, element, "max_human_body_size", &rec->max_human_body_size);
        ReadSize(doc, element, "min_human_body_size", &rec->min_human_body_size);
    }
    static void ReadSize(MERZAN::CHXml *doc, MERZAN::CHXmlElement *element, const char *name,
                         NSD_SIZE_S *size);

    // The head that the line-crossing and perimeter-intrusion records share
    // (laid out alike up to their rules): switches, score, the camera's target
    // sizes, schedule and link.
    template<typename Record>
    static void ReadRuleHead(MERZAN::CHXml *doc, MERZAN::CHXmlElement *element, Record *rec)
    {
        CRecordFields::Read(element, rec, RuleHeadFields<Record>(), kRuleHeadFieldCount);
        rec->score = ReadScore(element, rec->score);
        ReadSizes(doc, element, rec);
        CEventXml::ReadSchedule(doc, element, &rec->schedule);
        CEventXml::ReadLink(doc, element, &rec->link);
    }
    // Such a record's element: "<name ch='channel'" with the head's switches and
    // score, ">\n", the link, what writeRules writes, the schedule and
    // "</name>\n". The camera's sizes are never sent.
    template<typename Record, typename WriteRules>
    static void WriteRuleRecord(CXmlWriter &w, const char *name, int channel, const Record *rec,
                                WriteRules writeRules)
    {
        w.Open(name).AttrU("ch", static_cast<uint32_t>(channel));
        CRecordFields::Write(w, rec, RuleHeadFields<Record>(), kRuleHeadFieldCount);
        WriteScore(w, rec->score);
        w.Raw(">\n");
        CEventXml::WriteLink(w, rec->link);
        writeRules();
        CEventXml::WriteSchedule(w, rec->schedule);
        w.Raw("</").Raw(name).Raw(">\n");
    }

    // The first eight "polygon" children fill areas 0 to 7 in document order
    // ("id" places nothing): the attributes the table names, then up to eight
    // points. Area is any record area with a "point" array of eight.
    template<typename Area>
    static void ReadAreas(MERZAN::CHXml *doc, MERZAN::CHXmlElement *element, Area *areas,
                          const RecordField *fields, int fieldCount)
    {
        CBaseParam::NodeList list(doc, "polygon", element);
        for (int n = 0; n < list.Count() && n < kRuleCount; ++n) {
            CRecordFields::Read(list.Item(n), &areas[n], fields, fieldCount);
            CEventXml::ReadPolygonPoints(doc, list.Item(n), areas[n].point, kPointCount);
        }
    }
    // Areas 0 to count - 1, one line each: "<polygon id='n'" and the table's
    // attributes, ">", the eight points, " </polygon>\n".
    template<typename Area>
    static void WriteAreas(CXmlWriter &w, const Area *areas, int count, const RecordField *fields,
                           int fieldCount)
    {
        for (int n = 0; n < count; ++n) {
            w.Open("polygon").AttrU("id", static_cast<uint32_t>(n));
            CRecordFields::Write(w, &areas[n], fields, fieldCount);
            w.Raw(">");
            CEventXml::WritePolygonPoints(w, areas[n].point, kPointCount);
            w.Raw(" </polygon>\n");
        }
    }

private:
    static constexpr int kRuleHeadFieldCount = 5;
    // The head's switches in attribute order.
    template<typename Record> static const RecordField *RuleHeadFields()
    {
        static const RecordField fields[kRuleHeadFieldCount] = {
            NSD_NUMBER_FIELD(Record, on),
            NSD_NUMBER_FIELD(Record, drawline_flag),
            NSD_NUMBER_FIELD(Record, draw_video_osd),
            NSD_NUMBER_FIELD(Record, rect_osd_flicker_mode),
            NSD_NUMBER_FIELD(Record, leave_interval),
        };
        return fields;
    }
};

} // namespace NETSDK
