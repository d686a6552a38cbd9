#pragma once

#include "device_tools/deviceobject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>

// Readable test failures for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A found-device record as discovery would deliver it.
inline DeviceSearchRecord MakeRecord(uint8_t lastMacByte, const char *ip, uint16_t httpPort = 80,
                                     const char *version = "V1.0.3.30-build:20250101000000", uint8_t nic = 0)
{
    DeviceSearchRecord r;
    std::memset(&r, 0, sizeof r);
    const uint8_t mac[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, lastMacByte };
    std::memcpy(r.mac, mac, 6);
    std::memcpy(r.ip, ip, std::min(std::strlen(ip), sizeof r.ip));
    std::memcpy(r.softwareVer, version, std::min(std::strlen(version), sizeof r.softwareVer));
    r.httpPort = httpPort;
    r.nic = nic;
    return r;
}

// Runs the event loop until pred holds or timeoutMs passed; pred's last answer.
inline bool WaitFor(const std::function<bool()> &pred, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}
