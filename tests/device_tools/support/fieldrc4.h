#pragma once

// The field cipher undone with OpenSSL's own RC4, independently of the program's cipher code.
// The including file defines OPENSSL_SUPPRESS_DEPRECATED before any OpenSSL header.

#include "core_base/strcipher.h"

#include <QByteArray>

#include <openssl/rc4.h>

#include <cstring>

inline QByteArray DecipherFieldHex(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QByteArray clear(bytes.size(), '\0');
    RC4_KEY key;
    RC4_set_key(&key, int(strlen(MERZAN::kFieldCipherKey)),
                reinterpret_cast<const unsigned char *>(MERZAN::kFieldCipherKey));
    RC4(&key, size_t(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
        reinterpret_cast<unsigned char *>(clear.data()));
    return clear;
}
