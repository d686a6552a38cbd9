#pragma once

#include "tools/simcam/simfault.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What a framed service does with a request it could accept.
enum class SimFramedReply {
    Accept, // answer with result 0
    Refuse, // answer with the refusal code
    Silent, // never answer; keep the connection open
};

// How the camera answers the upgrade prepare frame.
enum class SimPrepareReply {
    Prepare, // a 712 frame
    Other, // a frame with another command first
    Silent,
};

// How an upgrade ends after the package arrived.
enum class SimUpgradeEnd {
    Done, // progress records, then the done record
    NoDone, // progress records, then nothing
    Fail, // a progress record carrying the failure code
};

// Everything that makes one simulated camera: its identity (also what discovery announces),
// its ports, its account, what it answers and how it misbehaves.
// Ports: 0 picks a free port when the camera starts; -1 leaves the service off.
struct SimCameraConfig
{
    // Identity.
    QString ip = QStringLiteral("127.0.0.2");
    QString mask = QStringLiteral("255.255.255.0");
    QString gateway = QStringLiteral("127.0.0.1");
    QString dns1 = QStringLiteral("127.0.0.1");
    QString dns2;
    bool dhcp = false;
    QString mac = QStringLiteral("00:1a:2b:00:00:02");
    QString originMac; // empty: same as mac
    QString name = QStringLiteral("IPCamera");
    QString deviceId = QStringLiteral("IPC0000002");
    QString serial = QStringLiteral("SN0000000002");
    QString firmware = QStringLiteral("V1.0.3.24-build:20250422080009");
    QString model = QStringLiteral("IPC-B2040");
    QString machineInfo = QStringLiteral("IPC-B2040");
    QString afVersion;
    QString ptzTypeName;
    int deviceType = 0;
    int channelCount = 1;
    int alarmInCount = 1;
    int alarmOutCount = 1;
    int nicCount = 1;

    // Ports.
    int httpPort = 80;
    int altHttpPort = 65500; // the second HTTP port of newer firmware
    int talkPort = 60000;
    int uploadPort = 60001;
    int listenPort = 30001; // announced only

    // HTTP account. The login digest is MD5 of "user:password" in UTF-8.
    QString user = QStringLiteral("admin");
    QString password;
    bool weakPassword = false; // accept the login with code 532379
    // Key of the password fields in account requests; without one, adds and modifies are answered
    // but change nothing.
    QString fieldKey;
    // File that holds the login digest of each account, one a line, rewritten at the start and
    // after every account command, so that a stream server beside the camera takes its accounts.
    QString accountDigestFile;

    // Framed upload account; empty accepts any account.
    QString uploadUser;
    QString uploadPassword;

    // Talk on the talk port.
    SimFramedReply talkReply = SimFramedReply::Accept;
    int talkRefuseCode = 532226;

    // Firmware upload on the upload port.
    SimFramedReply uploadLoginReply = SimFramedReply::Accept;
    int uploadRefuseCode = 532227;
    int uploadLoginLengthField = -1; // length the login reply announces; -1: its true 292 bytes
    SimPrepareReply prepareReply = SimPrepareReply::Prepare;
    QList<int> upgradeProgress = { 30, 60, 100 };
    bool progressTwoInOneSend = true; // the first two progress records leave in one send
    bool progressSplitLast = true; // the last progress record leaves in two sends
    int progressPauseMs = 100;
    SimUpgradeEnd upgradeEnd = SimUpgradeEnd::Done;
    int upgradeFailCode = 532424;

    // Parameters. Keys are the request path with its first query item, such as
    // "/cgi/media.cgi?get=video".
    QStringList fixtureDirs; // further fixture folders, read after the built-in ones
    QMap<QString, QByteArray> fixtureBodies; // get key -> whole answer replacing that fixture
    QSet<QString> missingKinds; // get keys answered with 532229
    // Get key -> whole answers given one per read, the last one again for every later read (a
    // test status that reads "running" a few times, then its result).
    QMap<QString, QList<QByteArray>> answerScripts;
    QMap<QString, QString> capabilities; // element of the capability answer -> text
    // Ability name -> the values of its list in the ability document, replacing the fixture's
    // list (e.g. "aenc" -> "3", "6", "4" answers <aenclist><aenc>3</aenc>...); an empty list
    // answers an empty element.
    QMap<QString, QStringList> abilityLists;
    // Ability answers by what a query asks: elements of the ability document (e.g.
    // "<reslist stream='1'><res width='1920' height='1080'/></reslist>") that replace the fixture's
    // elements of the same names. Keys: "stream=S" for every query of stream S (the video abilities
    // read at login), "enc_type=E" for a query whose data names encode type E (resolutions),
    // "WxH" for one whose data names that size (frame rates, recommended bitrate). Later keys win.
    QMap<QString, QByteArray> abilityAnswers;
    QMap<QString, QByteArray> files; // camera file path -> content for the download

    // Faults. Key "*" applies to every HTTP path without a fault of its own.
    QMap<QString, SimFault> faults;
    QMap<QString, QList<SimFault>> faultQueues; // used up one per request before the standing fault
    bool closeAfterAnswer = false; // otherwise further requests may follow on the connection
    // A reboot command (or a reset that reboots) drops every session and leaves the camera
    // closing HTTP connections unanswered for this long; 0 keeps the camera as it is.
    int rebootDowntimeMs = 0;
    // A port write that takes a new "http" moves the HTTP listener there once the request is
    // done (answered, or closed unanswered by a fault), as a camera restarting its web server.
    bool httpFollowsNet = true;
    // A memory-card format (command 706) reads as running ("formate" 1) for this many reads of the
    // card's state, then as done: "formate" 0 and all space free.
    int sdFormatReads = 0;
    // The camera's clock (/cgi/network.cgi?get=time) runs: it starts at the host's local time and a
    // time write sets it; otherwise the time record stays as the fixture or the last write left it.
    bool clockRuns = false;

    // Discovery: "disc-..." key=value settings for the discovery responder, checked when set.
    QStringList discoverySettings;

    // A camera at that IPv4 address whose MAC, name, id and serial follow from the address.
    static SimCameraConfig atAddress(const QString &ip);
    // A loopback camera for in-process tests: 127.0.0.(2 + index) with free ports.
    static SimCameraConfig loopback(int index);

    // Sets one value by its text key, as the command line and config files give it
    // ("ip", "mac", "http", "password", "fault./cgi/...", "cap.sys_cap_wifi", ...).
    bool set(const QString &key, const QString &value, QString *error = nullptr);
    static QString keyHelp();
};
