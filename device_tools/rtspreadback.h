#pragma once

#include <QString>

// The RTSP port a camera reported when it was read back after a save, by MAC, until its next
// login reads its records afresh: previews and live view open the port the camera now has.
class RtspReadBack
{
public:
    static void Store(const QString &mac, int port);
    static void Forget(const QString &mac);
    // The stored port of mac, or fallback when none is stored.
    static int PortOr(const QString &mac, int fallback);
};
