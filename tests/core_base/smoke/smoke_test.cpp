/*
 * Links against two libraries and expects both to report the same version text.
 */
#include <gtest/gtest.h>
#include <cstring>

namespace MERZAN {
const char *CoreBaseVersionText();
}
namespace NETSDK {
const char *SdkVersionText();
}

TEST(BuildSmoke, LibrariesLink)
{
    EXPECT_STREQ(MERZAN::CoreBaseVersionText(), NETSDK::SdkVersionText());
}
