#pragma once

// A firmware package for upload tests: its header starts "ABUF" and the rest is filler; a size
// under the header's 48 bytes makes a package too short to parse.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray FirmwarePackageBytes(int size)
{
    QByteArray bytes(size, '\x5a');
    bytes.replace(0, qMin(size, 4), QByteArray("ABUF").left(size));
    if (size > 25)
        bytes[25] = 0; // ends the header's version text
    return bytes;
}

// Writes the package to path; false when it cannot.
inline bool WriteFirmwarePackage(const QString &path, int size)
{
    const QByteArray bytes = FirmwarePackageBytes(size);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A package of any size, a valid header and then a hole: the file takes no room beyond its
// header (delete it after use all the same).
inline bool WriteSparseFirmwarePackage(const QString &path, qint64 size)
{
    const QByteArray header = FirmwarePackageBytes(48);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size() && file.resize(size);
}
