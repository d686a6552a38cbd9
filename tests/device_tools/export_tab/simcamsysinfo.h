/*
 * Builds the XML text a simulated camera sends as its system information: a caller changes the
 * fields of interest in the struct and passes it to the function, which leaves the other
 * attributes fixed.
 */
#pragma once

// A simulated camera's system-information answer with the fields the Export tab reads.

#include <QByteArray>
#include <QString>

struct Sys
{
    int sensortype = 27;
    int facetype = 0;
    quint32 externaltype = 0;
    int hwplatform = 1;
    int streamnum = 3;
};

inline QByteArray SysinfoBody(const Sys &s)
{
    // Each arg() call fills the lowest marker still left, so the calls must keep the order %1 to
    // %5. The defaults give streamnum="3", sensortype="27" and hwplatform="1".
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo id=\"IPC1\" "
               "machinetype=\"IPC\" serial=\"SN1\" channelnum=\"1\" streamnum=\"%1\" alarmin=\"1\" "
               "alarmout=\"1\" rs232=\"0\" rs485=\"1\" enable_ain=\"1\" enable_talk=\"0\" disknum=\"0\" "
               "language=\"3\" hardflip=\"0\" lenstype=\"0\" sensortype=\"%2\" facetype=\"%3\" "
               "externaltype=\"%4\" odm=\"0\" hwplatform=\"%5\" hwplatform_child=\"0\" "
               "hardware_version=\"1\" video_offline_mode=\"0\" language_list=\"3\" inner_vi=\"0\" "
               "wifi=\"0\" />\n</root>\n")
        .arg(s.streamnum)
        .arg(s.sensortype)
        .arg(s.facetype)
        .arg(s.externaltype)
        .arg(s.hwplatform)
        .toUtf8();
}
