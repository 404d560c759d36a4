#pragma once
// What a suite's process tells ctest: failure, success, or, when every test
// that ran passed but some were skipped, the code ctest reports as "not run",
// so a skipped test is never counted as a pass.

#include <cstdio>
#include <gtest/gtest.h>

namespace lanterna::test {

inline constexpr int SkippedExitCode = 77;

inline int SuiteExitCode(int runResult)
{
    const auto& run = *testing::UnitTest::GetInstance();
    if (runResult != 0 || run.skipped_test_count() == 0)
        return runResult;
    std::printf("%d test(s) skipped: the suite is reported as not run\n", run.skipped_test_count());
    return SkippedExitCode;
}

} // namespace lanterna::test
