// Test main of the Win32 windows' suite: OLE for the preview, as the program
// has it, and a private registry.
#include "common/privatehive.h"
#include "common/runresult.h"

#include <windows.h>

#include <ole2.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    int result = 0;
    {
        lanterna::test::PrivateHive hive;
        result = lanterna::test::SuiteExitCode(RUN_ALL_TESTS());
    }
    OleUninitialize();
    return result;
}
