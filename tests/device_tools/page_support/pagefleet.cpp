/*
 * Starts simulated cameras on loopback addresses and feeds each one to the application as a search
 * reply, so that page tests work with devices that log in by themselves. Start adds the whole
 * batch through Add, waits for each login and then ticks the devices. Add appends to the camera
 * and MAC lists together, so one position is valid in both. The core runs from constructor to
 * destructor, and the settings list is shared by all fleets of the process.
 */
#include "tests/device_tools/page_support/pagefleet.h"

#include "tests/device_tools/core_support/coresession.h"
#include "tests/device_tools/core_support/devicefixtures.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabparam.h"

#include "core_base/strcipher.h"

#include <QHostAddress>
#include <QTcpServer>

namespace {

// Add reads this for each camera, so a change affects cameras added later and leaves running ones
// alone.
QStringList s_settingsOnly;

} // namespace

void PageFleet::UseSettingsOnly(const QStringList &settings)
{
    s_settingsOnly = settings;
}

bool PageFleet::SettingsOnly()
{
    return !s_settingsOnly.isEmpty();
}

PageFleet::PageFleet()
{
    StartCore(&probe);
}

PageFleet::~PageFleet()
{
    // The devices log out while their cameras still answer; the cameras stop after.
    StopCore();
}

bool PageFleet::Start(const QList<int> &indexes, const Change &change)
{
    // Positions continue after the cameras already present: with two in the fleet, indexes {4, 5}
    // become positions 2 and 3, and change receives those positions.
    const int first = int(m_cameras.size());
    for (int i = 0; i < indexes.size(); ++i) {
        const int position = first + i;
        if (Add(indexes[i],
                [&](SimCameraConfig &config) {
                    if (change)
                        change(position, config);
                })
            < 0)
            return false;
    }
    // Waiting begins after the whole batch has started, so the logins can overlap. Each camera
    // gets its own time limit.
    for (int position = first; position < int(m_cameras.size()); ++position) {
        if (!WaitForLogin(position))
            return false;
    }
    DeviceToolsApp::SetAllChecked(true);
    return true;
}

int PageFleet::Add(int index, const std::function<void(SimCameraConfig &)> &change)
{
    SimCameraConfig config = SimCameraConfig::loopback(index);
    config.password = QStringLiteral("secret");
    // The key the cameras read account passwords with, so adds and password changes take effect.
    config.fieldKey = QString::fromLatin1(MERZAN::kFieldCipherKey);
    if (change)
        change(config);
    if (!s_settingsOnly.isEmpty()) {
        const QString rtspKey = QStringLiteral("/cgi/network.cgi?get=rtsp");
        // Taken before config is rebuilt from the defaults below, which drops everything the
        // caller's change set.
        const QByteArray rtsp = config.fixtureBodies.value(rtspKey);
        config = SimCameraConfig::loopback(index);
        config.password = QStringLiteral("secret");
        config.fieldKey = QString::fromLatin1(MERZAN::kFieldCipherKey);
        for (const QString &setting : s_settingsOnly) {
            // The first '=' splits the setting, so "a=b=c" gives key "a" and value "b=c". A
            // setting without '=' or with an empty key is reported and skipped, and the camera
            // still starts.
            const int eq = setting.indexOf(QLatin1Char('='));
            QString error;
            if (eq <= 0 || !config.set(setting.left(eq), setting.mid(eq + 1), &error))
                qWarning("camera %d: %s: %s", index, qPrintable(setting), qPrintable(error));
        }
        if (!rtsp.isEmpty())
            config.fixtureBodies.insert(rtspKey, rtsp);
    }
    auto camera = std::make_unique<SimCamera>(config);
    QString error;
    // A camera that fails to start is neither registered nor stored, so the two lists keep equal
    // lengths.
    if (!camera->start(&error)) {
        qWarning("camera %d: %s", index, qPrintable(error));
        return -1;
    }
    const QByteArray firmware = config.firmware.toLatin1();
    const DeviceSearchRecord record
        = MakeRecord(uint8_t(2 + index), qPrintable(camera->ip()),
                     loginOnSecondPort ? camera->altHttpPort() : camera->httpPort(), firmware.constData());
    DeviceToolsApp::OnSearchReply(&record, 0);
    m_macs << DeviceToolsApp::FormatMac(record.mac);
    m_cameras.push_back(std::move(camera));
    return int(m_cameras.size()) - 1;
}

bool PageFleet::WaitForLogin(int position, int timeoutMs)
{
    const DevicePtr device = Device(position);
    return device && WaitFor([&] { return device->IsLogin(); }, timeoutMs);
}

bool PageFleet::StartPair(const std::function<void(SimCameraConfig &)> &change)
{
    // Positions 0 and 1 below are this pair only if the fleet was empty before the call.
    const bool started = Start({ 0, 1 }, [&](int, SimCameraConfig &config) {
        if (change)
            change(config);
    });
    DeviceToolsApp::SetCurrentMac(Mac(0));
    Camera(0).log().clear();
    Camera(1).log().clear();
    return started;
}

void PageFleet::MakeCurrent(int position)
{
    DeviceToolsApp::SetCurrentMac(Mac(position));
    DeviceToolsApp::SetAllChecked(false);
    if (const DevicePtr device = Device(position))
        device->SetChecked(true);
}

DevicePtr PageFleet::Device(int position) const
{
    return DeviceToolsApp::GetDeviceObject(Mac(position));
}

int PageFleet::Writes(int position, const QString &key)
{
    return Camera(position).log().http(key).size();
}

quint16 PageFleet::FreePort(int position)
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The server closes on return, so the port is free
    // but not reserved.
    if (!probe.listen(QHostAddress(Camera(position).ip()), 0))
        return 0;
    return probe.serverPort();
}

void ShowTabWithDevice(FormTabParam &tab, const QString &mac)
{
    tab.show();
    // The device must be in the tree before the click, which takes the first child without a null
    // check.
    tab.AddOrUpdateDevice(mac);
    ClickFirstDevice(tab);
}
