#pragma once

#include "coresession.h"
#include "devicefixtures.h"
#include "fakenetsdk.h"
#include "windowprobe.h"

#include "device_tools/devicetoolsapp.h"

#include <gtest/gtest.h>

// The application core started over fake cameras on 127.0.0.2 .. 127.0.0.<2 + cameras - 1>,
// reporting to a window probe. At the end every device and every session must be gone,
// and no destroyed session was used.
class CoreFixture : public ::testing::Test
{
protected:
    explicit CoreFixture(int cameras)
        : m_cameras(cameras)
    {
    }

    void SetUp() override
    {
        FakeNetSdk::Instance().Reset();
        for (int i = 0; i < m_cameras; ++i) {
            FakeCamera camera;
            camera.ip = QString("127.0.0.%1").arg(2 + i);
            FakeNetSdk::Instance().SetCamera(camera);
        }
        StartCore(&probe);
    }
    void TearDown() override
    {
        EndCore();
        EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(), 0);
        EXPECT_EQ(FakeNetSdk::Instance().StaleUses(), 0);
    }

    WindowProbe probe;

private:
    int m_cameras;
};
