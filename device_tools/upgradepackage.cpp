/*
 * Names the first test a package fails; only the header is asked for.
 */
#include "device_tools/upgradepackage.h"

#include <QByteArray>
#include <QFile>

namespace UpgradePackage {

Check CheckFile(const QString &path)
{
    QFile package(path);
    if (path.isEmpty() || !package.open(QIODevice::ReadOnly))
        return Check::Unreadable;
    if (package.size() > kMaxSize)
        return Check::TooLarge;
    const QByteArray header = package.read(kHeaderSize);
    // A failed read gives an empty array and so ends here too.
    if (header.size() < kHeaderSize)
        return Check::TooShort;
    return header.startsWith("ABUF") ? Check::Accepted : Check::NotPackage;
}

} // namespace UpgradePackage
