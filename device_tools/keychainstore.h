#pragma once

#include "core_base/joinedthread.h"
#include "device_tools/credentialstore.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace QKeychain {
class Job;
}

// The system's credential store through QtKeychain (Secret Service, Credential
// Manager, Keychain). Every job runs on the store's own thread, in that thread's
// event loop, so no caller ever runs a nested event loop: Read, Write and Remove
// wait for their job (at most timeoutMs) without running events, and WriteAsync
// hands its result to the application's thread when it arrives. Needs an
// application object.
class KeychainStore : public CredentialStore
{
public:
    explicit KeychainStore(const QString &service, int timeoutMs = 5000);
    ~KeychainStore() override;

    Result Read(const QString &key, QString *secret) override;
    Result Write(const QString &key, const QString &secret) override;
    Result Remove(const QString &key) override;
    void WriteAsync(const QString &key, const QString &secret, WriteDone done) override;

private:
    struct Call;
    using MakeJob = std::function<QKeychain::Job *()>;

    // Starts the job on the store's thread; its outcome arrives in the call.
    std::shared_ptr<Call> Start(const MakeJob &make, WriteDone done = {});
    Result Wait(const std::shared_ptr<Call> &call, QString *text) const;

    QString m_service;
    int m_timeoutMs;
    std::mutex m_startLock;
    MERZAN::JoinedThread m_thread;
    QObject m_context; // lives on m_thread: the jobs' timers and connections
};
