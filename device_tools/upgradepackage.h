#pragma once

#include <QString>

// The check a firmware package passes before it is offered for an upgrade: its 48-byte header,
// which begins "ABUF", and a size the upload can announce. The file is only read.
namespace UpgradePackage {

constexpr int kHeaderSize = 48;
// The upload announces the package's size in 32 bits.
constexpr qint64 kMaxSize = 0xFFFFFFFFll;

enum class Check {
    Unreadable, // no name, or the file does not open for reading
    TooShort, // fewer bytes than the header
    TooLarge, // more bytes than kMaxSize
    NotPackage, // the header does not begin "ABUF"
    Accepted,
};

Check CheckFile(const QString &path);

} // namespace UpgradePackage
