#pragma once

#include "device_tools/credentialstore.h"

// The system's credential store through QtKeychain (Secret Service, Credential
// Manager, Keychain). Each call waits for its job, at most timeoutMs; it needs
// an application object and runs the caller's event loop meanwhile.
class KeychainStore : public CredentialStore
{
public:
    explicit KeychainStore(const QString &service, int timeoutMs = 5000);

    Result Read(const QString &key, QString *secret) override;
    Result Write(const QString &key, const QString &secret) override;
    Result Remove(const QString &key) override;

private:
    QString m_service;
    int m_timeoutMs;
};
