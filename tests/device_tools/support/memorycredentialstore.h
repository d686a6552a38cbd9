#pragma once

// A credential store in memory, so that AppSettings::Save in a test never reaches the system's store.
// `available` false makes it answer like a headless machine; reads and writes count the calls.
//
//     MemoryCredentialStore store;
//     AppSettings::SetCredentialStore(&store);

#include "device_tools/credentialstore.h"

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

    bool available = true;
    QMap<QString, QString> entries;
    int reads = 0;
    int writes = 0;
};
