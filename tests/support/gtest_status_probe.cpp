// Cases for gtest_status_test.sh, which picks them with --gtest_filter.
#include <gtest/gtest.h>

TEST(Probe, Skipped)
{
    GTEST_SKIP() << "skipped on purpose";
}

TEST(Probe, Passed)
{
    SUCCEED();
}

TEST(Probe, Failed)
{
    ADD_FAILURE() << "failed on purpose";
}
