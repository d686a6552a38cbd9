#pragma once

#include <QByteArray>

// What a whole-camera reset keeps unchanged.
struct ResetKeep
{
    bool ip = false;
    bool account = false;
    bool port = false;
    bool ptz = false;
};

// The factory-reset request (device command 702) every reset button sends: the modules to reset,
// the modules a whole-camera reset keeps, and whether the camera restarts afterwards.
struct ResetRequest
{
    static constexpr int kCommand = 702;
    static constexpr int kWholeCamera = 0;

    using Keep = ResetKeep;

    // module: a module value (0 for the whole camera, which restarts and keeps what keep ticks);
    // any other module is reset alone, with an empty filter and no restart.
    static ResetRequest Build(int module, const ResetKeep &keep = ResetKeep());

    // Sends the request to every ticked, logged-in camera; 0 when all succeeded.
    int SendToChecked() const;

    QByteArray module; // e.g. "54,61"; empty for the whole camera
    QByteArray filter; // e.g. "27,35,25"; empty unless a whole-camera reset keeps something
    int reboot = 0;
};
