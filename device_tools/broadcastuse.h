#pragma once

#include "device_tools/devicetoolsapp.h"

// The shared broadcast sockets, held by one batch for as long as it runs.
class BroadcastUse
{
public:
    BroadcastUse() { DeviceToolsApp::OpenBroadcast(); }
    ~BroadcastUse() { DeviceToolsApp::CloseBroadcast(); }
    BroadcastUse(const BroadcastUse &) = delete;
    BroadcastUse &operator=(const BroadcastUse &) = delete;
};
