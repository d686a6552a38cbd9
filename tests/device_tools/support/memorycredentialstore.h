#pragma once

// A credential store in memory, so that AppSettings::Save in a test never reaches the system's store.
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
        if (!entries.contains(key))
            return NotFound;
        *secret = entries.value(key);
        return Ok;
    }
    Result Write(const QString &key, const QString &secret) override
    {
        entries[key] = secret;
        return Ok;
    }
    Result Remove(const QString &key) override { return entries.remove(key) ? Ok : NotFound; }

    QMap<QString, QString> entries;
};
