#include "gtestrun.h"

#include <gtest/gtest.h>

namespace QuorvexTest {

namespace {
constexpr int kSkippedStatus = 77; // SKIP_RETURN_CODE of every quorvex_gtest
} // namespace

int runAllTests()
{
    const int status = RUN_ALL_TESTS();
    // A failure anywhere (a case, a suite's set-up, the environment) keeps its status.
    if (status != 0)
        return status;
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    const int ran = run.test_to_run_count();
    return ran > 0 && run.skipped_test_count() == ran ? kSkippedStatus : status;
}

} // namespace QuorvexTest
