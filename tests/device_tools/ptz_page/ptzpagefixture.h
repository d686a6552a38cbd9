#pragma once

// The PTZ Control page shown for simulated cameras that take the common account with a password
// an address must encode, and the PTZ requests they logged.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/ptz/formparamptz.h"

#include <QPushButton>
#include <QtTest>

namespace ptzfixture {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
const QString kSysInfo = QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo");
const QString kRtspGet = QStringLiteral("/cgi/network.cgi?get=rtsp");
const QString kGetPtz = QStringLiteral("/cgi/ptz.cgi?get=ptz");
const QString kSetPtz = QStringLiteral("/cgi/ptz.cgi?set=ptz");
const QString kControl = QStringLiteral("/cgi/ptz.cgi?act=ptz_ctrl");
const QString kCapabilities = QStringLiteral("/cgi/ability.cgi?ability=sys_cap_all");

inline QByteArray Document(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + inner + "</root>\n";
}

// The decoded body of one control command.
inline QByteArray Control(int cmd, int data1, int data2)
{
    return Document(QStringLiteral("<ptz_ctrl cmd='%1' data1='%2' data2='%3' />\n")
                        .arg(cmd)
                        .arg(data1)
                        .arg(data2)
                        .toUtf8());
}

// The common account, streamnum streams and the RTSP port; 1 is a port nothing listens on.
inline void Setup(SimCameraConfig &config, int streams = 3, quint16 rtspPort = 1)
{
    config.password = kPassword;
    config.fixtureBodies[kSysInfo]
        = Document(QStringLiteral("<sysinfo id=\"IPC0000002\" channelnum=\"1\" streamnum=\"%1\" />\n")
                       .arg(streams)
                       .toUtf8());
    config.fixtureBodies[kRtspGet] = Document("<rtsp port=\"" + QByteArray::number(rtspPort) + "\" />\n");
}

// Cameras at these loopback indexes, each set up by Setup and then change, logged in.
inline bool Start(PageFleet &fleet, const QList<int> &indexes,
                  const std::function<void(SimCameraConfig &)> &change = {})
{
    DeviceToolsApp::SetAccount(kUser, kPassword);
    const bool started = fleet.Start(indexes, [&](int, SimCameraConfig &config) {
        Setup(config);
        if (change)
            change(config);
    });
    for (int position = 0; started && position < indexes.size(); ++position)
        fleet.Camera(position).log().clear();
    return started;
}

struct Page
{
    explicit Page(const QString &mac)
    {
        page.SetMac(mac);
        page.resize(1000, 700);
        page.show();
    }
    // Asks for a load as the Configurations tab does; true once a load completed.
    bool Load()
    {
        emit page.RequestParam();
        return WaitForLoad(page);
    }
    QPushButton *Button(const char *name) { return PageWidget<QPushButton>(&page, name); }
    bool Green(const char *name) { return Button(name)->styleSheet().contains(QStringLiteral("green")); }

    MessageBoxRecorder boxes;
    FormParamPtz page { nullptr };
};

// The decoded bodies of the control commands the camera received, in order.
inline QList<QByteArray> Controls(SimCamera &camera)
{
    QList<QByteArray> bodies;
    for (const SimLogEntry &entry : camera.log().http(kControl))
        bodies << entry.data;
    return bodies;
}

// The PTZ reads, writes and commands a camera received, in order.
inline QList<SimLogEntry> PtzRequests(SimCamera &camera)
{
    return camera.log().select([](const SimLogEntry &e) {
        return e.type == SimLogEntry::Http && e.key.startsWith(QStringLiteral("/cgi/ptz.cgi?"));
    });
}

} // namespace ptzfixture
