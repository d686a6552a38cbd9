#pragma once

// Answers of the event records for the detector and scheme page tests, and the records a written
// request carries, parsed back with the protocol's own converters.

#include "core_base/tinyxml/hxml.h"
#include "device_protocol/baseparam.h"

#include "tools/simcam/simrequestlog.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

#include <cstring>

namespace eventfixtures {

inline const char kActionGet[] = "/cgi/event.cgi?get=action";
inline const char kReset[] = "/cgi/devicemanage.cgi?act=reset";

inline QByteArray Document(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + elements + "</root>\n";
}

// Eight action children with these entries.
inline QByteArray Links(const QVector<int> &entries)
{
    QByteArray xml;
    for (int value : entries)
        xml += "<action>" + QByteArray::number(value) + "</action>\n";
    return xml;
}

inline QVector<int> NoLinks()
{
    return QVector<int>(8, -1);
}

// A switched-on segment of the week (days 1 to 7).
inline QByteArray Segment(int id, int day, int beginHour, int endHour)
{
    return QByteArray(
               "<segment id=\"%1\" on=\"1\" begin_day=\"%2\" end_day=\"%2\" begin_hour=\"%3\" "
               "begin_minute=\"0\" begin_second=\"0\" begin_millisec=\"0\" end_hour=\"%4\" end_minute=\"0\" "
               "end_second=\"0\" end_millisec=\"0\" type=\"0\" />\n")
        .replace("%1", QByteArray::number(id))
        .replace("%2", QByteArray::number(day))
        .replace("%3", QByteArray::number(beginHour))
        .replace("%4", QByteArray::number(endHour));
}

struct Action
{
    int index;
    int type; // 1 snapshot, 2 record, 3 PTZ, 4 relay
    QByteArray name;
};

// The action record with these actions valid, the others not.
inline QByteArray Actions(const QList<Action> &valid)
{
    QByteArray elements;
    for (int i = 0; i < 8; ++i) {
        Action action { i, 0, QByteArray() };
        bool isValid = false;
        for (const Action &a : valid) {
            if (a.index == i) {
                action = a;
                isValid = true;
            }
        }
        elements += "<action ch=\"" + QByteArray::number(i) + "\" valid=\"" + (isValid ? "1" : "0")
            + "\" action_name=\"" + action.name + "\" action_type=\"" + QByteArray::number(action.type)
            + "\" dev_chn=\"0\" prepare_second=\"0\" action_millisec=\"0\" save_type=\"1\" ftp_id=\"255\" "
              "smtp_id=\"255\" act_mode=\"0\"></action>\n";
    }
    return Document(elements);
}

// A working status answer element of one channel.
inline QByteArray WorkingStatus(int ch, int pv, int vg, int region, int face)
{
    const auto flag = [](const char *name, int value) {
        return "<" + QByteArray(name) + ">" + QByteArray::number(value) + "</" + QByteArray(name) + ">";
    };
    return "<workingstatus ch=\"" + QByteArray::number(ch) + "\">" + flag("ai_pv", pv) + flag("ai_vg", vg)
        + flag("ai_region", region) + flag("ai_face", face) + "</workingstatus>\n";
}

// An answer of a detector record of channel 0 with only its switch.
inline QByteArray Switched(const QByteArray &element, bool on)
{
    return Document("<" + element + " ch=\"0\" on=\"" + (on ? "1" : "0") + "\"></" + element + ">\n");
}

// The record of that channel in an XML text, parsed by the converter C; false when it fails.
template<class C, class Record> bool Parsed(const QByteArray &xml, int channel, Record *record, int sub = 0)
{
    std::memset(record, 0, sizeof *record);
    MERZAN::CHXml doc;
    if (!doc.Parse(xml.constData(), 1))
        return false;
    C converter;
    return converter.Parse(&doc, record, channel, sub, 0) == 0;
}

// The module list, filter and reboot of a reset request.
inline bool IsReset(const SimLogEntry &entry, const QByteArray &modules)
{
    return entry.data.contains("<reset filter='' module='" + modules + "' reboot='0' />");
}

} // namespace eventfixtures
