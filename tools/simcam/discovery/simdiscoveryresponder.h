#pragma once

#include "tools/simcam/discovery/simdiscoveryidentity.h"
#include "tools/simcam/discovery/simdiscoverylog.h"
#include "tools/simcam/discovery/simdiscoveryoptions.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A datagram the camera sends in answer.
struct SimOutgoingDatagram
{
    QString destination;
    quint16 port = 0;
    QString source; // the camera's address for this answer
    QByteArray bytes;
};

// The discovery side of one simulated camera: answers search requests on UDP 60005 and carries out
// the commands addressed to its MAC. Several cameras can share the port inside one namespace.
class SimDiscoveryResponder
{
public:
    using AddressChanged = std::function<void(const QString &oldIp, const QString &newIp)>;
    using CommandHandler = std::function<void(const SimDiscoveryLogEntry &entry)>;
    using IdentityHook = std::function<void(SimDiscoveryIdentity &identity)>;

    explicit SimDiscoveryResponder(const SimDiscoveryIdentity &identity,
                                   const SimDiscoveryOptions &options = SimDiscoveryOptions());
    ~SimDiscoveryResponder();
    SimDiscoveryResponder(const SimDiscoveryResponder &) = delete;
    SimDiscoveryResponder &operator=(const SimDiscoveryResponder &) = delete;

    // Binds 0.0.0.0 on the options' port with address and port reuse and joins the group; refuses
    // outside the test harness's network namespaces (SimNetworkGuard).
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const { return m_running; }
    // Set when start succeeded with something missing (e.g. the group could not be joined).
    QString warning() const;

    // Handles one received datagram: updates identity and log, returns the answers to send.
    // received: when the datagram arrived (the kernel's stamp); now when left out.
    QList<SimOutgoingDatagram> handleDatagram(const QByteArray &datagram, const QString &from,
                                              quint16 fromPort, const QString &to = QString(),
                                              const QDateTime &received = QDateTime());

    SimDiscoveryIdentity identity() const;
    void setIdentity(const SimDiscoveryIdentity &identity);
    SimDiscoveryOptions options() const;
    void setOptions(const SimDiscoveryOptions &options);
    SimDiscoveryLog &log() { return m_log; }

    // Called on the responder's thread after a set-network command changed the address.
    void setAddressChangedHandler(AddressChanged handler);
    // Called on the responder's thread for every command carried out.
    void setCommandHandler(CommandHandler handler);
    // Called before each answer on a copy of the identity, to bring it up to date (a name
    // written over HTTP, a port bound later).
    void setIdentityHook(IdentityHook hook);

private:
    bool checkValueOk(const QByteArray &checkValue, const SimDiscoveryOptions &options) const;
    QList<SimOutgoingDatagram> answerSearch(const QString &from, quint16 fromPort);
    bool carryOut(quint32 command, const QByteArray &xml, QString *note, QString *oldIp, QString *newIp);
    void run();
    void send(const SimOutgoingDatagram &datagram);

    mutable std::mutex m_mutex;
    SimDiscoveryIdentity m_identity;
    SimDiscoveryOptions m_options;
    AddressChanged m_addressChanged;
    CommandHandler m_commandHandler;
    IdentityHook m_identityHook;
    QString m_warning;
    QElapsedTimer m_since;
    SimDiscoveryLog m_log;

    int m_socket = -1;
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
