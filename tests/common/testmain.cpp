// Test main shared by every suite: the hive goes to a temporary file before
// any test runs, so no test can read or write the user's own settings.
#include "common/tempdir.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    lanterna::test::TempDir hiveDir;
    const std::string hive = hiveDir.file("registry.sqlite");
#ifdef _WIN32
    _putenv_s("LANTERNA_REGISTRY", hive.c_str());
#else
    setenv("LANTERNA_REGISTRY", hive.c_str(), 1);
#endif
    return RUN_ALL_TESTS();
}
