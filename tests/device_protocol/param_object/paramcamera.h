#pragma once

// A simulated camera on loopback with a logged-in parameter session, and a
// temporary per-user folder (the environment variable PUBLIC points at it).

#include "device_protocol/paramobj.h"
#include "tools/simcam/simcamera.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class ParamCamera : public ::testing::Test
{
protected:
    // Each test binary uses its own loopback address.
    explicit ParamCamera(int loopbackIndex)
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

        ASSERT_TRUE(publicDir.isValid());
        ::setenv("PUBLIC", qPrintable(publicDir.path()), 1);
        exportDir = publicDir.path() + QStringLiteral("/Documents/Velmora/devConfigFile");
        ASSERT_TRUE(QDir().mkpath(exportDir + QStringLiteral("/000")));
        ASSERT_TRUE(QDir().mkpath(exportDir + QStringLiteral("/fixed")));

        session = std::make_unique<NETSDK::CParamObj>();
        ASSERT_EQ(
            session->Login(qPrintable(camera->ip()), camera->httpPort(), "admin", "secret-test", nullptr), 0);
        authId = QString::fromStdString(session->AuthId());
        ASSERT_FALSE(authId.isEmpty());
        camera->log().clear();
    }

    void TearDown() override
    {
        session.reset();
        if (camera)
            camera->stop();
        ::unsetenv("PUBLIC");
    }

    // Changes the camera before it starts.
    virtual void Configure(SimCameraConfig &) { }

    // HTTP requests the camera saw since the login.
    QList<SimLogEntry> Requests() const { return camera->log().http(); }

    // The decoded data of the last request the camera saw (a write's XML).
    QByteArray LastWritten() const
    {
        const QList<SimLogEntry> seen = Requests();
        return seen.isEmpty() ? QByteArray() : seen.last().data;
    }

    QStringList ExportFiles() const
    {
        QStringList files;
        for (const QString &folder : { QStringLiteral("000"), QStringLiteral("fixed") }) {
            for (const QString &name : QDir(exportDir + "/" + folder).entryList(QDir::Files))
                files << folder + "/" + name;
        }
        return files;
    }

    std::unique_ptr<SimCamera> camera;
    std::unique_ptr<NETSDK::CParamObj> session;
    QString authId;
    QTemporaryDir publicDir;
    QString exportDir;

private:
    int m_loopbackIndex;
};
