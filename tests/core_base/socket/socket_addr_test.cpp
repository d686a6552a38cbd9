// SocketAddr: bounded texts and case-insensitive equality.

#include "core_base/socketaddr.h"

#include <gtest/gtest.h>

#include <string>

using MERZAN::SocketAddr;

// A new address is not all zero: port and IP version start at 1, so a caller that wants the system
// to choose a port must set 0 itself.
TEST(SocketAddr, Defaults)
{
    SocketAddr a;
    EXPECT_STREQ(a.ip(), "");
    EXPECT_STREQ(a.groupIp(), "");
    EXPECT_EQ(a.port(), 1);
    EXPECT_EQ(a.ipVersion(), 1);
}

TEST(SocketAddr, TextsAreBoundedAndKeptOnRefusal)
{
    using Setter = bool (SocketAddr::*)(const char *);
    using Getter = const char *(SocketAddr::*)() const;
    // Pointers to members let both text fields go through the same checks.
    const struct
    {
        Setter set;
        Getter get;
    } fields[]
        = { { &SocketAddr::setIp, &SocketAddr::ip }, { &SocketAddr::setGroupIp, &SocketAddr::groupIp } };
    // 48 characters is the longest text accepted; 49 is refused.
    const std::string max(48, 'a');
    const std::string over(49, 'b');
    for (const auto &f : fields) {
        SocketAddr a;
        EXPECT_TRUE((a.*f.set)("10.0.0.1"));
        // A refused text, too long or null, leaves the earlier one in place, while an empty text
        // is accepted and clears the field.
        EXPECT_FALSE((a.*f.set)(over.c_str()));
        EXPECT_STREQ((a.*f.get)(), "10.0.0.1");
        EXPECT_FALSE((a.*f.set)(nullptr));
        EXPECT_STREQ((a.*f.get)(), "10.0.0.1");
        EXPECT_TRUE((a.*f.set)(max.c_str()));
        EXPECT_EQ(std::string((a.*f.get)()), max);
        EXPECT_TRUE((a.*f.set)(""));
        EXPECT_STREQ((a.*f.get)(), "");
    }
}

TEST(SocketAddr, Equality)
{
    auto make = [](const char *ip, const char *group, uint16_t port, int version) {
        SocketAddr a;
        a.setIp(ip);
        a.setGroupIp(group);
        a.setPort(port);
        a.setIpVersion(version);
        return a;
    };
    // The first case differs from this one in letter case only. Each of the others changes a
    // single field, so that no field can drop out of the comparison unnoticed.
    const SocketAddr base = make("FE80::1A2B", "FF02::1", 554, 2);
    struct Case
    {
        SocketAddr other;
        bool equal;
    };
    const Case cases[] = {
        { make("fe80::1a2b", "ff02::1", 554, 2), true },  { make("FE80::1A2B", "FF02::1", 555, 2), false },
        { make("FE80::1A2B", "FF02::1", 554, 1), false }, { make("FE80::1A2C", "FF02::1", 554, 2), false },
        { make("FE80::1A2B", "FF02::2", 554, 2), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.other.ip());
        EXPECT_EQ(base == c.other, c.equal);
        EXPECT_EQ(c.other == base, c.equal);
        EXPECT_EQ(base != c.other, !c.equal);
    }
    SocketAddr copy = base;
    EXPECT_TRUE(copy == base);
    SocketAddr assigned;
    // Copies keep the spelling: the comparison ignores case, but the stored text is not folded.
    assigned = base;
    EXPECT_STREQ(assigned.groupIp(), "FF02::1");
}
