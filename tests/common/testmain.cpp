// Test main shared by every suite: before any test runs, the settings hive is
// replaced by a private one, so no test can read or write the user's own
// settings. Off Windows that is an SQLite file in a temporary folder; on
// Windows the current user's registry root is redirected to a scratch key
// that is removed afterwards.
#include "common/tempdir.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#ifdef _WIN32
#include <windows.h>

namespace {

class PrivateCurrentUser {
public:
    PrivateCurrentUser()
        : path_("Software\\LanternaTests\\Run" + std::to_string(GetCurrentProcessId()) + "_"
                + std::to_string(GetTickCount64()))
    {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                != ERROR_SUCCESS
            || RegOverridePredefKey(HKEY_CURRENT_USER, key_) != ERROR_SUCCESS) {
            std::fprintf(stderr, "cannot redirect HKEY_CURRENT_USER for the tests\n");
            std::exit(1);
        }
    }

    ~PrivateCurrentUser()
    {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
        // Fails, as it should, while another test process still has its key there.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\LanternaTests");
    }

private:
    std::string path_;
    HKEY key_ = nullptr;
};

} // namespace
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    PrivateCurrentUser registry;
    return RUN_ALL_TESTS();
#else
    lanterna::test::TempDir hiveDir;
    setenv("LANTERNA_REGISTRY", hiveDir.file("registry.sqlite").c_str(), 1);
    return RUN_ALL_TESTS();
#endif
}
