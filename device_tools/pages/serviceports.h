#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class DeviceObject;

// The check of the service ports typed on a page: the page's reserved ports and the ports the
// current camera already uses, read afresh. Each page has one row: its reserved list and the
// camera's ports it compares, in order; the records are read in the order their first port
// appears. A service the camera lacks adds no port; any other failed read ends the check. A used
// port of 0 (a service without a port) never conflicts.
class ServicePorts
{
public:
    enum class Page {
        Ports, // the ports page: its own fields are checked against each other
        DateTime, // the NTP port
        Ddns, // the DDNS server port
        Email, // the mail server port
        Rtmp, // the port of the RTMP server address
        Rtsp, // the RTSP port (and the RTSPS port)
        Rtp, // the RTP port
        Hik, // the HIK platform port
        Meari, // the MEARI platform port
        AlarmCenter, // the alarm centre's port
    };

    // A port of the camera a row compares.
    enum class Field {
        Http,
        Https,
        Listen,
        Update,
        RtspPort,
        RtspsPort,
        HikPort,
        MeariPort,
    };

    enum class Result {
        Free,
        InUse,
        ReadFailed,
    };

    // The reserved ports of a page, in order.
    static QVector<quint16> Reserved(Page page);
    // The camera's ports the page compares, in order.
    static QVector<Field> Compared(Page page);
    // The parameter kinds the check of page reads, in order.
    static QVector<int> Reads(Page page);

    // Reads the camera's ports that page compares into ports (reserved ones not included).
    static bool ReadUsed(Page page, DeviceObject &device, QVector<quint16> *ports);

    // The index of the first own port that meets a used port or an earlier own port; -1 when
    // none does. A used port of 0 meets nothing.
    static int FirstConflict(const QVector<quint16> &own, const QVector<quint16> &used);

    // port against the reserved list and the used ports of the registered device under mac;
    // ReadFailed also when the device is absent or not logged in.
    static Result Check(Page page, const QString &mac, quint16 port);
    // The same for several ports at once, read once: InUse when any of them is taken.
    static Result Check(Page page, const QString &mac, const QVector<quint16> &ports);
};
