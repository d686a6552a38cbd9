#pragma once

#include "device_tools/devicetoolsapp.h"

#include <gtest/gtest.h>

#include <QObject>

// The application core started for one test, reporting to window.
inline void StartCore(QObject *window)
{
    DeviceToolsApp::Init();
    DeviceToolsApp::SetMainWindow(window);
    DeviceToolsApp::SetAccount("admin", "secret");
}

// Ends the core and puts its test-time settings back.
inline void StopCore()
{
    DeviceToolsApp::Shutdown();
    DeviceToolsApp::SetMainWindow(nullptr);
    DeviceToolsApp::SetSearchTimes(DeviceToolsApp::kTimedSearchMs, DeviceToolsApp::kSearchGuardMs);
    DeviceToolsApp::SetUpgradeShutdownWait(-1);
}

// Ends the core, puts its test-time settings back and checks that every device is gone.
inline void EndCore()
{
    StopCore();
    EXPECT_EQ(DeviceObject::LiveCount(), 0);
}
