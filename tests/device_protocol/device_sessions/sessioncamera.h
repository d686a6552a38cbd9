/*
 * Gives the session tests a running SimCamera and a way to see what the SDK reported. SetUp builds
 * the configuration, lets a derived fixture change it through Configure, starts the camera and
 * then registers Record as the SDK's event callback. Record appends to a single process-wide list
 * under EventLock, and tests read that list through Taken.
 */
#pragma once

// A simulated camera on loopback for the session tests, and a recorder of the
// events the protocol raises.

#include "device_protocol/netsdk.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class SessionCamera : public ::testing::Test
{
protected:
    explicit SessionCamera(int loopbackIndex)
        : m_loopbackIndex(loopbackIndex)
    {
    }

    void SetUp() override
    {
        SimCameraConfig config = SimCameraConfig::loopback(m_loopbackIndex);
        config.password = QStringLiteral("secret-test");
        Configure(config);
        camera = std::make_unique<SimCamera>(config);
        QString error;
        ASSERT_TRUE(camera->start(&error)) << qPrintable(error);
        // The list is static and outlives a test, so earlier events are dropped before the
        // callback is registered.
        Events().clear();
        NETSDK_SetEventCallback(&SessionCamera::Record);
    }

    void TearDown() override
    {
        if (camera)
            camera->stop();
    }

    virtual void Configure(SimCameraConfig &) { }

    struct Event
    {
        int code;
        NSD_HANDLE handle;
        void *userValue;
        int value;
        int stage;
    };

    static std::vector<Event> &Events()
    {
        static std::vector<Event> events;
        return events;
    }
    static std::mutex &EventLock()
    {
        static std::mutex lock;
        return lock;
    }
    // Returns a copy made under the lock, so a test can walk it while Record may still append.
    static std::vector<Event> Taken()
    {
        std::lock_guard<std::mutex> lock(EventLock());
        return Events();
    }

    static int Record(int code, void *payload)
    {
        // An event with any other code is still recorded, with null pointers, value 0 and stage
        // -1, so it shows up in a test's event count.
        Event e { code, nullptr, nullptr, 0, -1 };
        if (code == NSD_EVENT_TALK_STARTED || code == NSD_EVENT_TALK_STOPPED) {
            const auto *p = static_cast<NSD_TALK_EVENT *>(payload);
            e.handle = p->handle;
            e.userValue = p->userValue;
        } else if (code == NSD_EVENT_UPLOAD_PROGRESS) {
            const auto *p = static_cast<NSD_UPLOAD_EVENT *>(payload);
            e.handle = p->handle;
            e.userValue = p->userValue;
            e.value = p->value;
            e.stage = p->stage;
        }
        std::lock_guard<std::mutex> lock(EventLock());
        Events().push_back(e);
        return 0;
    }

    std::string Ip() const { return camera->ip().toStdString(); }

    std::unique_ptr<SimCamera> camera;

private:
    int m_loopbackIndex;
};
