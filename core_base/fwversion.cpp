/*
 * Orders firmware version texts, first by their dotted numbers and then by build day. The named
 * checks each hold one fixed threshold text and leave the work to compare(), so they share its
 * rules for odd input: a text it cannot split makes them all return false.
 */
#include "core_base/fwversion.h"

#include <QStringList>

namespace MERZAN {

namespace {

const QString kBuildSeparator = QStringLiteral("-build:");
const int kDateLength = 8;

} // namespace

bool FwVersion::compare(const QString &a, const QString &b)
{
    const QStringList partsA = a.split(kBuildSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    const QStringList partsB = b.split(kBuildSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (partsA.size() != 2 || partsB.size() != 2)
        return false;

    const QStringList numbersA = partsA[0].mid(1).split(QLatin1Char('.'), Qt::KeepEmptyParts);
    const QStringList numbersB = partsB[0].mid(1).split(QLatin1Char('.'), Qt::KeepEmptyParts);
    const int count = qMin(numbersA.size(), numbersB.size());
    for (int n = 0; n < count; ++n) {
        // Comparing as integers puts 17 above 5, which a text comparison would not; a part that is
        // no number counts as 0.
        const int x = numbersA[n].toInt(nullptr, 10);
        const int y = numbersB[n].toInt(nullptr, 10);
        if (x != y)
            return x > y;
    }
    // Eight digits of year, month and day sort as text in time order. Builds of the same day tie,
    // so neither is newer.
    return partsA[1].left(kDateLength).compare(partsB[1].left(kDateLength), Qt::CaseSensitive) > 0;
}

bool FwVersion::isNewerThan_1_0_3_3(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.3-build:20240607154401"));
}

bool FwVersion::isNewerThan_1_0_3_5(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.5-build:20240710000000"));
}

bool FwVersion::isNewerThan_1_0_3_17(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.17-build:20241205154401"));
}

bool FwVersion::isBetween_1_0_3_22_and_1_0_3_25(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.22-build:20250308154401"))
        && !compare(version, QStringLiteral("V1.0.3.25-build:20250514234401"));
}

bool FwVersion::isNewerThan_1_0_3_23(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.23-build:20250411094249"));
}

bool FwVersion::isNewerThan_1_0_3_24(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.24-build:20250422080009"));
}

bool FwVersion::isNewerThan_1_0_3_26(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.3.26-build:20250513154401"));
}

bool FwVersion::isNewerThan_1_0_4_1(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.4.1-build:20250529080801"));
}

bool FwVersion::isNewerThan_1_0_4_2(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.4.2-build:20250508154401"));
}

bool FwVersion::isNewerThan_1_0_4_3(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.4.3-build:20250707000000"));
}

bool FwVersion::isNewerThan_1_0_4_4(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.4.4-build:20250728000000"));
}

bool FwVersion::isNewerThan_1_0_4_5(const QString &version)
{
    return compare(version, QStringLiteral("V1.0.4.5-build:20250806000000"));
}

} // namespace MERZAN
