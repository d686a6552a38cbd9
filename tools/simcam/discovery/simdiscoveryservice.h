#pragma once

#include "tools/simcam/discovery/simdiscoveryidentity.h"

struct SimCameraConfig;

// Discovery for a simulated camera built from its configuration.
class SimDiscoveryService
{
public:
    // What the camera announces: its identity and ports as configured.
    static SimDiscoveryIdentity identityFor(const SimCameraConfig &config);
};
