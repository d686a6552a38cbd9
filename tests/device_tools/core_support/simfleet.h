#pragma once

// Simulated cameras on loopback, registered with the core as discovery answers, for tests that
// talk to cameras through the real protocol layer. Tests that include it link simcam.

#include "devicefixtures.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Starts the camera of loopback index `index` (the core's test password, the given firmware, no
// port move, the upload account of the settings), changed by `change`, and registers it under
// *mac. Null, with a test failure, when it cannot start.
inline std::unique_ptr<SimCamera> StartRegisteredCamera(int index, const char *firmware,
                                                        const std::function<void(SimCameraConfig &)> &change,
                                                        QString *mac)
{
    SimCameraConfig config = SimCameraConfig::loopback(index);
    config.password = "secret";
    config.firmware = firmware;
    config.capabilities["sys_cap_webtype"] = "2";
    config.uploadUser = AppSettings::UploadUser;
    config.uploadPassword = AppSettings::UploadPassword;
    if (change)
        change(config);
    auto camera = std::make_unique<SimCamera>(config);
    QString error;
    if (!camera->start(&error)) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    const DeviceSearchRecord record
        = MakeRecord(uint8_t(index), qPrintable(camera->ip()), camera->httpPort(), firmware);
    DeviceToolsApp::OnSearchReply(&record, 0);
    *mac = DeviceToolsApp::FormatMac(record.mac);
    return camera;
}
