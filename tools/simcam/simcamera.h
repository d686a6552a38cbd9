#pragma once

#include "tools/simcam/simauthsessions.h"
#include "tools/simcam/simcameraconfig.h"
#include "tools/simcam/simhttpsfiles.h"
#include "tools/simcam/simparamstore.h"
#include "tools/simcam/simrequestlog.h"
#include "tools/simcam/simuserstore.h"
#include "tools/simcam/simvoicefiles.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SimCameraService;
class SimHttpService;
class SimTalkService;
class SimUploadService;
class SimTcpListener;

// One simulated camera: HTTP on its web port (and the second web port), talk and firmware
// upload on their framed TCP ports, all bound to the camera's own address and served on threads
// of their own. Tests start and stop it in-process; the simcam program runs several.
class SimCamera
{
public:
    explicit SimCamera(const SimCameraConfig &config);
    ~SimCamera();
    SimCamera(const SimCamera &) = delete;
    SimCamera &operator=(const SimCamera &) = delete;

    // Binds every service and starts serving; false with a reason when a port cannot be bound.
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const { return running_; }

    // The configuration as it stands (ports as configured, not as bound).
    SimCameraConfig config() const;
    // Changes the configuration of a running camera; takes effect with the next request.
    void updateConfig(const std::function<void(SimCameraConfig &)> &change);

    QString ip() const;
    // Bound ports; 0 for a service that is off or a camera that is not running.
    quint16 httpPort() const;
    quint16 altHttpPort() const;
    quint16 talkPort() const;
    quint16 uploadPort() const;

    // Faults by request key ("*" for every key without its own).
    void setFault(const QString &key, const SimFault &fault);
    void queueFaults(const QString &key, const QList<SimFault> &faults);
    void clearFaults();
    // The fault for the next request of a key: the first queued one, else the standing one.
    SimFault takeFault(const QString &key);

    // The next scripted answer to a read of key; false when the key has no script.
    bool takeScriptedAnswer(const QString &key, QByteArray *body);

    // Moves every TCP service to another address of this host (as after a network change).
    bool moveTo(const QString &ip, QString *error = nullptr);

    // Moves the HTTP listener to port on a thread of its own, so that a connection of the old
    // listener may ask for it; the old listener closes once the new one listens.
    void moveHttp(quint16 port);

    // Services started after the camera's own and stopped before them.
    void attach(std::shared_ptr<SimCameraService> service);

    SimRequestLog &log() { return log_; }
    SimAuthSessions &sessions() { return sessions_; }
    SimParamStore &params() { return params_; }
    SimUserStore &users() { return users_; }
    SimHttpsFiles &httpsFiles() { return httpsFiles_; }
    SimVoiceFiles &voiceFiles() { return voiceFiles_; }

    // Applies an account command (733 to 735) and gives its answer code; the account digest file
    // (config().accountDigestFile) follows.
    int applyUserCommand(int command, const QByteArray &xml);

    // Keeps names, ports and the clock in the parameters in step with a write the camera took.
    void noteWrite(const QString &setKey);
    // A reboot command was answered: sessions end and HTTP stays away for the configured time.
    void reboot();
    bool isRebooting() const;
    // A memory-card format was commanded: the card reads as formatting for config().sdFormatReads
    // reads of its state (noteRead), then as formatted.
    void startSdFormat();
    // Called before a read of a get key is answered.
    void noteRead(const QString &getKey);

private:
    // With config().clockRuns: the time record's value becomes the clock's offset from the host,
    // and a read of the record shows the host's time plus that offset.
    void setClockFromRecord();
    void writeAccountDigests();
    void showClock();
    bool bindAll(const QString &ip, QString *error);
    void closeAll();
    QMap<QString, QString> fixtureValues() const;

    mutable std::mutex mutex_;
    SimCameraConfig config_;
    std::atomic<bool> running_ { false };
    std::atomic<int> connectionIds_ { 0 };
    std::atomic<qint64> downUntilMs_ { 0 };
    std::atomic<qint64> clockOffsetMs_ { 0 }; // camera clock minus the host's local time
    int sdFormatLeft_ = -1; // reads of the card state until its format ends; -1: none runs (mutex_)
    SimRequestLog log_;
    SimAuthSessions sessions_;
    SimParamStore params_;
    SimUserStore users_;
    std::mutex accountFileMutex_; // one writer of the account digest file at a time
    SimHttpsFiles httpsFiles_; // seeded from the file list fixture at each start
    SimVoiceFiles voiceFiles_;
    std::unique_ptr<SimHttpService> http_;
    std::unique_ptr<SimTalkService> talk_;
    std::unique_ptr<SimUploadService> upload_;
    std::unique_ptr<SimTcpListener> httpListener_;
    std::unique_ptr<SimTcpListener> altHttpListener_;
    std::unique_ptr<SimTcpListener> talkListener_;
    std::unique_ptr<SimTcpListener> uploadListener_;
    std::vector<std::shared_ptr<SimCameraService>> services_;
    std::thread httpMover_;
    bool httpMoves_ = false; // moveHttp may start a move (under mutex_)
};
