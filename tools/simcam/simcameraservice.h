#pragma once

#include <QString>

class SimCamera;

// A further service of one camera (such as the discovery responder), started after the
// camera's own servers and stopped before them.
class SimCameraService
{
public:
    virtual ~SimCameraService() = default;
    virtual bool start(SimCamera &camera, QString *error) = 0;
    virtual void stop() = 0;
};
