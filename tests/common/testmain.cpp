// Test main shared by the suites without windows.
#include "common/privatehive.h"
#include "common/programrunner.h"
#include "common/runresult.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    lanterna::test::RunDeathTestsThroughProgramRunner();
    lanterna::test::PrivateHive hive;
    return lanterna::test::SuiteExitCode(RUN_ALL_TESTS());
}
