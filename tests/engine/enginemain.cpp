// Test main of the public API's suite: GoogleTest alone, a skipped test
// reported as "not run".
#include "common/runresult.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return lanterna::test::SuiteExitCode(RUN_ALL_TESTS());
}
