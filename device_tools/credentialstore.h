#pragma once

#include <QString>

#include <functional>

// Where the program keeps a secret instead of its settings file.
class CredentialStore
{
public:
    enum Result {
        Ok,
        NotFound, // the store answered and holds no such entry
        Unavailable, // no store answered
    };
    using WriteDone = std::function<void(Result)>;

    virtual ~CredentialStore() = default;

    virtual Result Read(const QString &key, QString *secret) = 0;
    virtual Result Write(const QString &key, const QString &secret) = 0;
    virtual Result Remove(const QString &key) = 0;

    // Writes without holding the caller up: done runs on the caller's thread once the store
    // has answered, at once for a store that answers at once.
    virtual void WriteAsync(const QString &key, const QString &secret, WriteDone done)
    {
        done(Write(key, secret));
    }
};
