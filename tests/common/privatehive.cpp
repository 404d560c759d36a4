/*
 * Points the settings storage at a private place for as long as a PrivateHive lives. The work is
 * done by the one member of State: on Windows a scratch key that stands in for HKEY_CURRENT_USER,
 * elsewhere a temporary folder. There LANTERNA_REGISTRY names the file, so it must be set before
 * the settings are first opened.
 */
#include "common/privatehive.h"

#include "common/tempdir.h"

#include <cstdio>
#include <cstdlib>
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
            // Without the redirection the tests would write to the user's own settings, so the
            // process stops.
            std::fprintf(stderr, "cannot redirect HKEY_CURRENT_USER for the tests\n");
            std::exit(1);
        }
    }

    ~PrivateCurrentUser()
    {
        // Lifted first, or the path below would be looked up inside the private key.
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

namespace lanterna::test {

#ifdef _WIN32
struct PrivateHive::State {
    PrivateCurrentUser registry;
};
#else
struct PrivateHive::State {
    TempDir folder;
};
#endif

PrivateHive::PrivateHive()
    : state_(std::make_unique<State>())
{
#ifndef _WIN32
    setenv("LANTERNA_REGISTRY", state_->folder.file("registry.sqlite").c_str(), 1);
#endif
}

// Defined here, where State is complete, as unique_ptr needs to delete it.
PrivateHive::~PrivateHive() = default;

} // namespace lanterna::test
