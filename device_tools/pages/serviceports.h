#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class DeviceObject;

// The check of a service port typed on a page: the page's reserved ports and the ports the
// current camera already uses, read afresh (ports, RTSP, HIK and MEARI records). A service the
// camera lacks adds no port; any other failed read ends the check.
class ServicePorts
{
public:
    enum class Page {
        Ports, // the ports page: its own fields are checked against each other
        DateTime, // the NTP port
        Ddns, // the DDNS server port
        Email, // the mail server port
    };

    enum class Result {
        Free,
        InUse,
        ReadFailed,
    };

    // The reserved ports of a page, in order.
    static QVector<quint16> Reserved(Page page);

    // Reads the camera's ports that page compares into ports (reserved ones not included).
    static bool ReadUsed(Page page, DeviceObject &device, QVector<quint16> *ports);

    // port against the reserved list and the used ports of the registered device under mac;
    // ReadFailed also when the device is absent or not logged in.
    static Result Check(Page page, const QString &mac, quint16 port);
    // The same for several ports at once, read once: InUse when any of them is taken.
    static Result Check(Page page, const QString &mac, const QVector<quint16> &ports);
};
