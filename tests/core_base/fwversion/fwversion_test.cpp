// Firmware version comparison and the fixed-version gates.

#include "core_base/fwversion.h"

#include <gtest/gtest.h>

using MERZAN::FwVersion;

namespace {
// Texts that do not count as versions: empty, without a build part, with two build parts, or with
// the marker in upper case.
const char *const kMalformed[] = {
    "",
    "V1.0.3.24",
    "V1.0.3.24-build:1-build:2",
    "V1.0.3.24-BUILD:20250101000000",
};
} // namespace

TEST(FwVersion, Compare)
{
    // Each pair is compared in both directions. Two false flags mean that the versions rank as
    // equal, since compare is true only when its first argument is strictly newer.
    const struct
    {
        const char *a, *b;
        bool aNewer, bNewer;
    } cases[] = {
        // numbers are integers and decide before the date
        { "V1.0.3.10-build:20240101000000", "V1.0.3.9-build:20250101000000", true, false },
        { "V2.0.0.0-build:20200101000000", "V1.9.9.99-build:20250101000000", true, false },
        // equal numbers: only the date counts, not the time of day
        { "V1.0.3.24-build:20250423000000", "V1.0.3.24-build:20250422080009", true, false },
        { "V1.0.3.24-build:20250422235959", "V1.0.3.24-build:20250422080009", false, false },
        // only the shorter list of numbers is compared
        { "V1.0.3-build:20250101000000", "V1.0.3.24-build:20240101000000", true, false },
        // the leading letter is ignored
        { "X1.0.4.4-build:20250728000000", "V1.0.4.4-build:20250728000000", false, false },
        { "X1.0.4.5-build:20250728000000", "V1.0.4.4-build:20250728000000", true, false },
        // a field that is not a number counts as 0
        { "V1.0.x.1-build:20250101000000", "V1.0.0.0-build:20250101000000", true, false },
        { "V1.0.3.24-build:20250423", "V1.0.3.24-build:2025042", true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(FwVersion::compare(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.aNewer);
        EXPECT_EQ(FwVersion::compare(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), c.bNewer);
        // A version is not newer than itself.
        EXPECT_FALSE(FwVersion::compare(QString::fromLatin1(c.a), QString::fromLatin1(c.a)));
    }
    // The highest version here still does not count as newer than a malformed one. A false result
    // therefore does not prove that the first version is older or equal; it may also mean that one
    // of the two could not be read.
    const QString good = QStringLiteral("V9.9.9.9-build:20990101000000");
    for (const char *bad : kMalformed) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(FwVersion::compare(QString::fromLatin1(bad), good));
        EXPECT_FALSE(FwVersion::compare(good, QString::fromLatin1(bad)));
    }
}

TEST(FwVersion, Gates)
{
    using Gate = bool (*)(const QString &);
    const struct
    {
        const char *name;
        Gate gate;
        const char *fixed; // not newer than itself
        const char *justNewer; // same numbers, next day
    } gates[] = {
        { "1.0.3.3", FwVersion::isNewerThan_1_0_3_3, "V1.0.3.3-build:20240607154401",
          "V1.0.3.3-build:20240608000000" },
        { "1.0.3.5", FwVersion::isNewerThan_1_0_3_5, "V1.0.3.5-build:20240710000000",
          "V1.0.3.5-build:20240711000000" },
        { "1.0.3.17", FwVersion::isNewerThan_1_0_3_17, "V1.0.3.17-build:20241205154401",
          "V1.0.3.17-build:20241206000000" },
        { "1.0.3.23", FwVersion::isNewerThan_1_0_3_23, "V1.0.3.23-build:20250411094249",
          "V1.0.3.23-build:20250412000000" },
        { "1.0.3.24", FwVersion::isNewerThan_1_0_3_24, "V1.0.3.24-build:20250422080009",
          "V1.0.3.24-build:20250423000000" },
        { "1.0.3.26", FwVersion::isNewerThan_1_0_3_26, "V1.0.3.26-build:20250513154401",
          "V1.0.3.26-build:20250514000000" },
        { "1.0.4.1", FwVersion::isNewerThan_1_0_4_1, "V1.0.4.1-build:20250529080801",
          "V1.0.4.1-build:20250530000000" },
        { "1.0.4.2", FwVersion::isNewerThan_1_0_4_2, "V1.0.4.2-build:20250508154401",
          "V1.0.4.2-build:20250509000000" },
        { "1.0.4.3", FwVersion::isNewerThan_1_0_4_3, "V1.0.4.3-build:20250707000000",
          "V1.0.4.3-build:20250708000000" },
        { "1.0.4.4", FwVersion::isNewerThan_1_0_4_4, "V1.0.4.4-build:20250728000000",
          "V1.0.4.4-build:20250729000000" },
        { "1.0.4.5", FwVersion::isNewerThan_1_0_4_5, "V1.0.4.5-build:20250806000000",
          "V1.0.4.5-build:20250807000000" },
    };
    for (const auto &g : gates) {
        SCOPED_TRACE(g.name);
        // The bound is exclusive: the named build itself does not pass.
        EXPECT_FALSE(g.gate(QString::fromLatin1(g.fixed)));
        EXPECT_TRUE(g.gate(QString::fromLatin1(g.justNewer)));
        // The third number decides as an integer: 10 is above the 3 or 4 of every gate, although
        // as text "10" would sort before "3". The very old date must not matter.
        EXPECT_TRUE(g.gate(QStringLiteral("V1.0.10.0-build:20000101000000")));
        // The opposite case: the third number is 0, so neither the 99 after it nor the late date
        // can lift the version over a gate.
        EXPECT_FALSE(g.gate(QStringLiteral("V1.0.0.99-build:20991231000000")));
        // Unreadable versions fail every gate, so code behind a gate treats an unknown firmware
        // like an old one.
        for (const char *bad : kMalformed)
            EXPECT_FALSE(g.gate(QString::fromLatin1(bad))) << bad;
    }
    // The build dates of 1.0.4.1 and 1.0.4.2 are not in version order.
    EXPECT_TRUE(FwVersion::isNewerThan_1_0_4_1(QStringLiteral("V1.0.4.2-build:20250508154401")));
}

TEST(FwVersion, Between_1_0_3_22_and_1_0_3_25)
{
    const struct
    {
        const char *version;
        bool inside;
    } cases[] = {
        { "V1.0.3.22-build:20250308154401", false }, { "V1.0.3.22-build:20250309000000", true },
        { "V1.0.3.24-build:20250101000000", true },  { "V1.0.3.25-build:20250514234401", true },
        { "V1.0.3.25-build:20250515000000", false }, { "V1.0.3.21-build:20990101000000", false },
        { "V1.0.3.26-build:20200101000000", false }, { "", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(FwVersion::isBetween_1_0_3_22_and_1_0_3_25(QString::fromLatin1(c.version)), c.inside);
    }
}
