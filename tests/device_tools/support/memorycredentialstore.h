#pragma once

// A credential store in memory, so that AppSettings::Save in a test never reaches the system's store.
// `available` false makes it answer like a headless machine; reads and writes count the calls.
// `hold` true keeps every WriteAsync waiting until AnswerHeld, like a store that is slow to answer.
//
//     MemoryCredentialStore store;
//     AppSettings::SetCredentialStore(&store);

#include "device_tools/credentialstore.h"

#include <QList>
#include <QMap>
#include <QString>

class MemoryCredentialStore : public CredentialStore
{
public:
    Result Read(const QString &key, QString *secret) override
    {
        ++reads;
        if (!available)
            return Unavailable;
        if (!entries.contains(key))
            return NotFound;
        *secret = entries.value(key);
        return Ok;
    }
    Result Write(const QString &key, const QString &secret) override
    {
        ++writes;
        if (!available)
            return Unavailable;
        entries[key] = secret;
        return Ok;
    }
    Result Remove(const QString &key) override
    {
        if (!available)
            return Unavailable;
        return entries.remove(key) ? Ok : NotFound;
    }

    void WriteAsync(const QString &key, const QString &secret, WriteDone done) override
    {
        if (!hold) {
            done(Write(key, secret));
            return;
        }
        ++writes;
        held.append({ key, secret, std::move(done) });
    }
    // Answers the oldest held write; Ok stores it. False when none is held.
    bool AnswerHeld(Result result)
    {
        if (held.isEmpty())
            return false;
        const Held write = held.takeFirst();
        if (result == Ok)
            entries[write.key] = write.secret;
        write.done(result);
        return true;
    }

    struct Held
    {
        QString key;
        QString secret;
        WriteDone done;
    };

    bool available = true;
    bool hold = false;
    QMap<QString, QString> entries;
    QList<Held> held;
    int reads = 0;
    int writes = 0;
};
