#include "tools/simcam/discovery/simdiscoveryservice.h"

#include "tools/simcam/simcameraconfig.h"

SimDiscoveryIdentity SimDiscoveryService::identityFor(const SimCameraConfig &config)
{
    SimDiscoveryIdentity id;
    id.deviceId = config.deviceId;
    id.deviceName = config.name;
    id.sn = config.serial;
    id.softwareVer = config.firmware;
    id.machineType = config.model;
    id.machineInfo = config.machineInfo;
    id.afVer = config.afVersion;
    id.ptzTypeName = config.ptzTypeName;
    id.deviceType = config.deviceType;
    id.channelNum = config.channelCount;
    id.nicCount = config.nicCount;
    id.httpPort = qMax(0, config.httpPort);
    id.port = qMax(0, config.listenPort);
    id.updatePort = qMax(0, config.uploadPort);
    id.ip = config.ip;
    id.mask = config.mask;
    id.gateway = config.gateway;
    id.dns1 = config.dns1;
    id.dns2 = config.dns2;
    id.dhcp1 = config.dhcp ? 1 : 0;
    id.mac = config.mac;
    id.originMac = config.originMac;
    return id;
}
