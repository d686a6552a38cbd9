#pragma once

#include <QString>

namespace MERZAN {

// Firmware version texts such as "V1.0.3.24-build:20250422080009": a
// letter, dot-separated numbers, "-build:" and a build time. Texts that do
// not split at "-build:" into exactly two parts are never newer nor older.
class FwVersion
{
public:
    // True when a is strictly newer than b.
    static bool compare(const QString &a, const QString &b);

    static bool isNewerThan_1_0_3_3(const QString &version);
    static bool isNewerThan_1_0_3_5(const QString &version);
    static bool isNewerThan_1_0_3_17(const QString &version);
    static bool isBetween_1_0_3_22_and_1_0_3_25(const QString &version);
    static bool isNewerThan_1_0_3_23(const QString &version);
    static bool isNewerThan_1_0_3_24(const QString &version);
    static bool isNewerThan_1_0_3_26(const QString &version);
    static bool isNewerThan_1_0_4_1(const QString &version);
    static bool isNewerThan_1_0_4_2(const QString &version);
    static bool isNewerThan_1_0_4_3(const QString &version);
    static bool isNewerThan_1_0_4_4(const QString &version);
    static bool isNewerThan_1_0_4_5(const QString &version);
};

} // namespace MERZAN
