#pragma once

#include "tools/simcam/simcameraconfig.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The simcam program's command line: which cameras to run.
struct SimCamOptions
{
    QList<SimCameraConfig> cameras;
    bool help = false;
    bool discovery = false; // answer discovery and commands by MAC (only inside the test namespaces)
    bool logHttp = false; // print every HTTP request a camera receives

    // Parses the arguments after the program name; nullopt with a reason on a mistake.
    static std::optional<SimCamOptions> parse(const QStringList &arguments, QString *error);
    static QString usage();
};
