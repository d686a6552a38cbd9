/*
 * Connects a simulated camera to its discovery responder. On start an identity is built from the
 * camera's configuration, the bound ports replace the configured ones, and the discovery settings
 * go on top. Three callbacks then keep both sides in step: the identity hook copies the camera's
 * present state into an answer, while the command and address handlers carry network changes and
 * reboots back into the camera. The callbacks hold plain pointers to the camera and the responder,
 * so both must outlive the responder's thread.
 */
#include "tools/simcam/discovery/simdiscoveryservice.h"

#include "tools/simcam/discovery/simdiscoveryframe.h"
#include "tools/simcam/discovery/simdiscoverysettings.h"
#include "tools/simcam/simcamera.h"
#include "tools/simcam/simcameraconfig.h"

namespace {

// The fields the camera's configuration decides. The network fields belong to discovery once it
// runs, because set-network commands change them.
void describe(const SimCameraConfig &config, SimDiscoveryIdentity *id)
{
    id->deviceId = config.deviceId;
    id->deviceName = config.name;
    id->sn = config.serial;
    id->softwareVer = config.firmware;
    id->machineType = config.model;
    id->machineInfo = config.machineInfo;
    id->afVer = config.afVersion;
    id->ptzTypeName = config.ptzTypeName;
    id->deviceType = config.deviceType;
    id->channelNum = config.channelCount;
    id->nicCount = config.nicCount;
    // bindAll opens no HTTP or upload listener for a negative port, and such a port is announced
    // as 0.
    id->httpPort = qMax(0, config.httpPort);
    id->port = qMax(0, config.listenPort);
    id->updatePort = qMax(0, config.uploadPort);
    id->mac = config.mac;
    id->originMac = config.originMac;
}

// Used at start and again through the identity hook, so a renamed device or a moved HTTP port
// shows in the next answer. The discovery settings write other fields than these, so the refresh
// does not undo them.
void describeRunning(const SimCamera &camera, SimDiscoveryIdentity *id)
{
    describe(camera.config(), id);
    // Ports as bound (a configured 0 picks a free one).
    id->httpPort = camera.httpPort();
    id->updatePort = camera.uploadPort();
}

} // namespace

SimDiscoveryService::SimDiscoveryService(Report report)
    : m_report(std::move(report))
{
}

SimDiscoveryService::~SimDiscoveryService()
{
    stop();
}

SimDiscoveryIdentity SimDiscoveryService::identityFor(const SimCameraConfig &config)
{
    SimDiscoveryIdentity id;
    describe(config, &id);
    id.ip = config.ip;
    id.mask = config.mask;
    id.gateway = config.gateway;
    id.dns1 = config.dns1;
    id.dns2 = config.dns2;
    id.dhcp1 = config.dhcp ? 1 : 0;
    return id;
}

bool SimDiscoveryService::start(SimCamera &camera, QString *error)
{
    // A second start replaces the running responder instead of adding another one on the same
    // port.
    stop();
    const SimCameraConfig config = camera.config();
    SimDiscoveryIdentity identity = identityFor(config);
    describeRunning(camera, &identity);
    SimDiscoveryOptions options;
    // The text is split at the first equals sign, so the value may contain more of them:
    // "disc-attr.x=a=b" gives the key "disc-attr.x" and the value "a=b".
    for (const QString &setting : config.discoverySettings) {
        if (SimDiscoverySettings::apply(setting.section('=', 0, 0), setting.section('=', 1), &identity,
                                        &options)
            != SimDiscoverySettings::Result::Applied) {
            if (error)
                *error = "bad discovery setting " + setting;
            return false;
        }
    }

    // Reached only when all settings were accepted; after a bad one responder() stays null.
    m_responder = std::make_unique<SimDiscoveryResponder>(identity, options);
    SimCamera *cam = &camera;
    SimDiscoveryResponder *responder = m_responder.get();
    const Report report = m_report;
    const QString mac = config.mac;
    // The responder's thread ends in stop(), which the camera runs before it goes.
    responder->setIdentityHook([cam](SimDiscoveryIdentity &id) { describeRunning(*cam, &id); });
    responder->setCommandHandler([cam, responder, report, mac](const SimDiscoveryLogEntry &entry) {
        if (entry.command == SimDiscoveryFrame::SetNetwork) {
            // The address itself is not copied here: moveTo writes it once the listeners are bound
            // to it.
            const SimDiscoveryIdentity id = responder->identity();
            cam->updateConfig([&](SimCameraConfig &c) {
                c.mask = id.mask;
                c.gateway = id.gateway;
                c.dns1 = id.dns1;
                c.dns2 = id.dns2;
                c.dhcp = id.dhcp1 != 0;
            });
        }
        // A reboot by MAC keeps the camera away as one by HTTP does (reboot-downtime).
        if (entry.command == SimDiscoveryFrame::Reboot)
            cam->reboot();
        if (report)
            report(SimDiscoveryLogLine(mac, entry));
    });
    responder->setAddressChangedHandler([cam, report, mac](const QString &oldIp, const QString &newIp) {
        QString why;
        // When the new address cannot be bound, moveTo goes back to the old one and leaves the
        // reason in why.
        const bool moved = cam->moveTo(newIp, &why);
        if (!report)
            return;
        report(moved ? QString("camera %1: moved from %2 to %3").arg(mac, oldIp, newIp)
                     : QString("camera %1: cannot move to %2: %3").arg(mac, newIp, why));
    });
    // The handlers are set before the thread can call them. A failed start drops the responder, so
    // responder() is non-null only after success.
    if (!responder->start(error)) {
        m_responder.reset();
        return false;
    }
    if (report && !responder->warning().isEmpty())
        report(QString("camera %1: %2").arg(mac, responder->warning()));
    return true;
}

void SimDiscoveryService::stop()
{
    if (m_responder)
        m_responder->stop();
    m_responder.reset();
}
