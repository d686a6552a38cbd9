#pragma once

#include <QMap>
#include <QString>

// What one simulated camera tells about itself in a discovery reply.
struct SimDiscoveryIdentity
{
    QString deviceId = "IPC0001";
    QString deviceName = "IPCamera";
    QString sn = "SN0000000001";
    QString softwareVer = "V1.0.3.24-build:20250422080009";
    QString machineType = "IPC";
    int httpPort = 80;
    int deviceType = 0;
    int port = 60000;
    int updatePort = 60001;
    QString ip = "10.77.0.2";
    QString gateway = "10.77.0.1";
    QString mask = "255.255.255.0";
    QString dns1 = "8.8.8.8";
    QString dns2 = "8.8.4.4";
    int dhcp1 = 0;
    int dhcp2 = 0;
    QString mac = "00:11:22:33:44:02";
    QString originMac; // empty: the same as mac
    int factoryFlag = 0;
    int allSubNetOnvif = 0;
    QString machineInfo = "IPC-B2";
    quint32 runningTime = 0; // seconds at start; replies add the time since
    QString afVer = "AF1.0";
    quint32 externalType = 0;
    QString ptzTypeName;
    int faceType = 0;
    int channelNum = 1;
    int innerVideoIn = 0;
    int stitch = 0;
    int nicCount = 1; // 2: every request is answered twice, Nic 0 and Nic 1
    QString nic1Ip; // address of the second interface; empty: ip
    // Attributes written as given: a new name is appended, a known one replaced, a null value
    // leaves the attribute out.
    QMap<QString, QString> attributeOverrides;
};
