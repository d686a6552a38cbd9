#pragma once

#include "tools/simcam/simcameraconfig.h"

#include <QByteArray>

class QTemporaryFile;
class SimCamera;
class SimConnection;
struct SimFrameHeader;
struct SimLogEntry;

// Firmware upload on the framed TCP port: framed login (101) with its 316-byte reply,
// heartbeat (400), prepare (712), the package (704), then the camera's progress records (402)
// and its done record (403), which the tool answers. A customisation package is installed into the
// camera's file tree; one that fails its checks ends in an upgrade failure.
class SimUploadService
{
public:
    explicit SimUploadService(SimCamera &camera);
    void serve(SimConnection &connection);

    static const int kLoginReplySize = 316;

private:
    bool login(SimConnection &connection, const SimCameraConfig &config);
    bool receivePackage(SimConnection &connection, const SimFrameHeader &header, SimLogEntry *entry,
                        QTemporaryFile *package);
    // False for a customisation package that was refused.
    bool install(const QTemporaryFile &package, SimLogEntry *entry);
    bool reportUpgrade(SimConnection &connection, const SimCameraConfig &config, SimUpgradeEnd end);

    SimCamera &camera_;
};
