#pragma once

#include <QString>

// Where the program keeps a secret instead of its settings file.
class CredentialStore
{
public:
    enum Result {
        Ok,
        NotFound, // the store answered and holds no such entry
        Unavailable, // no store answered
    };

    virtual ~CredentialStore() = default;

    virtual Result Read(const QString &key, QString *secret) = 0;
    virtual Result Write(const QString &key, const QString &secret) = 0;
    virtual Result Remove(const QString &key) = 0;
};
