#pragma once
// The end of a GoogleTest run as CTest should count it.

namespace QuorvexTest {

// RUN_ALL_TESTS(), but 77 (CTest's skipped status) when no case failed and every case that ran was
// skipped.
int runAllTests();

} // namespace QuorvexTest
