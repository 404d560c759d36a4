// The SQLite hive off Windows: where it lives, what happens when it cannot be
// opened, and that concurrent and killed processes never lose or corrupt it.
#include "common/tempdir.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;
using detail::GetRawValue;
using detail::RawValue;
using detail::SubKeyNames;
using detail::ValueType;

// Sets (or, given nothing, unsets) an environment variable for its lifetime.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        Apply(value);
    }
    ~EnvOverride() { Apply(old_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> old_;
};

// A hive of the test's own in a fresh folder.
class OwnHiveTest : public testing::Test {
protected:
    TempDir dir_;
    EnvOverride hive_{"LANTERNA_REGISTRY", dir_.file("hive.sqlite")};
};

// --- where the hive lives ---------------------------------------------------

struct LocationCase {
    const char* label;
    // Absolute paths here are taken below the test's temporary folder.
    std::optional<std::string> registry;
    std::optional<std::string> xdgConfigHome;
    std::string expectedFile;
};

class HiveLocationTest : public testing::TestWithParam<LocationCase> {
protected:
    TempDir dir_;

    std::optional<std::string> Placed(const std::optional<std::string>& path) const
    {
        if (path && !path->empty() && path->front() == '/')
            return dir_.path().string() + *path;
        return path;
    }
};

TEST_P(HiveLocationTest, HiveFileIsCreatedWhereTheEnvironmentSays)
{
    const LocationCase& c = GetParam();
    const EnvOverride home("HOME", dir_.file("home"));
    const EnvOverride registry("LANTERNA_REGISTRY", Placed(c.registry));
    const EnvOverride xdg("XDG_CONFIG_HOME", Placed(c.xdgConfigHome));

    RegPutInteger(HKCU, "Software\\LanternaTests\\Location", "Value", 9);

    EXPECT_TRUE(fs::is_regular_file(*Placed(c.expectedFile)));
    EXPECT_EQ(RegGetInteger(HKCU, "Software\\LanternaTests\\Location", "Value"), 9);
}

const LocationCase locations[] = {
    {"ExplicitFileInNewFolders", "/made/on/demand/hive.db", "/xdg", "/made/on/demand/hive.db"},
    {"EmptyExplicitFileMeansUnset", "", "/xdg", "/xdg/lanterna/registry.sqlite"},
    {"ConfigHome", std::nullopt, "/xdg", "/xdg/lanterna/registry.sqlite"},
    {"RelativeConfigHomeIgnored", std::nullopt, "relative/xdg",
     "/home/.config/lanterna/registry.sqlite"},
    {"HomeConfigFolder", std::nullopt, std::nullopt, "/home/.config/lanterna/registry.sqlite"},
};
INSTANTIATE_TEST_SUITE_P(Cases, HiveLocationTest, testing::ValuesIn(locations),
                         [](const auto& info) { return std::string(info.param.label); });

using HiveSwitchTest = OwnHiveTest;

TEST_F(HiveSwitchTest, EveryCallReadsTheEnvironmentAgain)
{
    const std::string key = "Software\\LanternaTests\\Switch";
    RegPutInteger(HKCU, key, "Value", 1);
    {
        const EnvOverride other("LANTERNA_REGISTRY", dir_.file("other.sqlite"));
        EXPECT_FALSE(RegHasKey(HKCU, key));
        RegPutInteger(HKCU, key, "Value", 2);
    }
    EXPECT_EQ(RegGetInteger(HKCU, key, "Value"), 1);
}

// --- a hive that cannot be used ---------------------------------------------

struct UnusableCase {
    const char* label;
    std::function<std::string()> observe;
    std::string expected;
};

std::string Text(bool value) { return value ? "true" : "false"; }

const char* const unusableKey = "Software\\LanternaTests\\Unusable";

class UnusableHiveTest : public testing::TestWithParam<UnusableCase> {
protected:
    TempDir dir_;
};

TEST_P(UnusableHiveTest, BehavesAsAHiveWhereNothingCanBeOpened)
{
    const std::string garbage = "not an SQLite file, and it must stay so";
    WriteFileBytes(dir_.file("file"), garbage);
    for (const char* place : {"file/hive.sqlite", "file"}) {
        SCOPED_TRACE(place);
        const EnvOverride hive("LANTERNA_REGISTRY", dir_.file(place));
        EXPECT_EQ(GetParam().observe(), GetParam().expected);
        EXPECT_EQ(ReadFileBytes(dir_.file("file")), garbage);
    }
}

const UnusableCase unusable[] = {
    {"TextReadIsEmpty", [] { return RegGetString(HKCU, unusableKey, "V"); }, ""},
    {"IntegerReadFails", [] { return RegistryErrorOf([] { RegGetInteger(HKCU, unusableKey, "V"); }); },
     "Failed to get data for 'V'"},
    {"BoolReadFails", [] { return RegistryErrorOf([] { RegGetBool(HKCU, unusableKey, "V"); }); },
     "Failed to get data for 'V'"},
    {"TextWriteFails",
     [] { return RegistryErrorOf([] { RegPutString(HKCU, unusableKey, "V", "x"); }); },
     "Failed to set data for 'V'"},
    {"IntegerWriteFails",
     [] { return RegistryErrorOf([] { RegPutInteger(HKCU, unusableKey, "V", 1); }); },
     "Failed to set data for 'V'"},
    {"BoolWriteFails", [] { return RegistryErrorOf([] { RegPutBool(HKCU, unusableKey, "V", true); }); },
     "Failed to set data for 'V'"},
    {"CopyFails",
     [] { return RegistryErrorOf([] { RegCopyKey(HKCU, unusableKey, "Software\\Other"); }); },
     "Failed to set data for ''"},
    {"KeyIsMissing", [] { return Text(RegHasKey(HKCU, unusableKey)); }, "false"},
    {"RootIsMissing", [] { return Text(RegHasKey(HKCU, "")); }, "false"},
    {"RemoveIsSilent", [] { RegRemoveKey(HKCU, unusableKey); return std::string("returned"); },
     "returned"},
    {"RawValueIsMissing", [] { return Text(GetRawValue(HKCU, unusableKey, "V").has_value()); },
     "false"},
};
INSTANTIATE_TEST_SUITE_P(Cases, UnusableHiveTest, testing::ValuesIn(unusable),
                         [](const auto& info) { return std::string(info.param.label); });

// --- several processes ------------------------------------------------------

// Runs `work` in a child process and returns its id. The child exits 0 when
// `work` returns, 1 when it raises.
pid_t RunInChild(const std::function<void()>& work)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int status = 0;
        try {
            work();
        } catch (...) {
            status = 1;
        }
        _exit(status);
    }
    return pid;
}

int ExitStatusOf(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        if (pipe(ends) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() { CloseRead(), CloseWrite(); }
    void CloseRead() { Close(read); }
    void CloseWrite() { Close(write); }

private:
    static void Close(int& fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

std::string IntegrityOf(const std::string& file)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** columns, char**) {
                *static_cast<std::string*>(out) = columns[0] ? columns[0] : "";
                return 0;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}

using HiveProcessesTest = OwnHiveTest;

TEST_F(HiveProcessesTest, ConcurrentWritersOnANewHiveLoseNothing)
{
    constexpr int writers = 2;
    constexpr int valuesEach = 300;
    constexpr int sharedKeys = 10;
    const std::string top = "Software\\LanternaTests\\Concurrent";
    const auto keyFor = [&](int i) { return top + "\\Sub" + std::to_string(i % sharedKeys); };
    const auto nameFor = [](int writer, int i) {
        return "w" + std::to_string(writer) + "_" + std::to_string(i);
    };

    // Both start on a hive that does not exist yet, released at the same moment.
    Pipe start;
    ASSERT_GE(start.read, 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer)
        children.push_back(RunInChild([&, writer] {
            start.CloseWrite();
            char go;
            if (::read(start.read, &go, 1) != 0)
                throw std::runtime_error("start signal");
            for (int i = 0; i < valuesEach; ++i)
                RegPutInteger(HKCU, keyFor(i), nameFor(writer, i), i);
        }));
    start.CloseWrite();
    for (const pid_t child : children)
        EXPECT_EQ(ExitStatusOf(child), 0);

    for (int writer = 0; writer < writers; ++writer) {
        for (int i = 0; i < valuesEach; ++i) {
            ASSERT_EQ(GetRawValue(HKCU, keyFor(i), nameFor(writer, i)),
                      (RawValue{ValueType::Dword, std::string{char(i & 0xFF), char(i >> 8), 0, 0}}))
                << nameFor(writer, i);
        }
    }
    EXPECT_EQ(SubKeyNames(HKCU, top).size(), static_cast<std::size_t>(sharedKeys));
    EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
}

// Reads the numbers the child reports until it has reported `count`, then
// everything it got out before it died; returns how many it reported.
int ProgressReported(int fd, int count, const std::function<void()>& kill)
{
    int reported = 0;
    int number = 0;
    bool killed = false;
    while (::read(fd, &number, sizeof number) == static_cast<ssize_t>(sizeof number)) {
        reported = number + 1;
        if (!killed && reported >= count) {
            kill();
            killed = true;
        }
    }
    return reported;
}

TEST_F(HiveProcessesTest, ProcessKilledWhileWritingKeepsEveryValueWrittenBefore)
{
    const std::string key = "Software\\LanternaTests\\Killed";
    constexpr int rounds = 3;
    constexpr int writesBeforeKill = 150;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "r" + std::to_string(round) + "_";
        Pipe progress;
        ASSERT_GE(progress.read, 0);
        const pid_t child = RunInChild([&] {
            progress.CloseRead();
            for (int i = 0;; ++i) {
                RegPutInteger(HKCU, key, name + std::to_string(i), i);
                if (::write(progress.write, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    throw std::runtime_error("progress");
            }
        });
        progress.CloseWrite();
        const int written =
            ProgressReported(progress.read, writesBeforeKill, [&] { ::kill(child, SIGKILL); });
        EXPECT_EQ(ExitStatusOf(child), 128 + SIGKILL);

        ASSERT_GE(written, writesBeforeKill);
        EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
        for (int i = 0; i < written; ++i) {
            ASSERT_EQ(RegGetInteger(HKCU, key, name + std::to_string(i)), i) << i;
        }
        // The write it was killed in is there whole or not at all.
        const auto interrupted = GetRawValue(HKCU, key, name + std::to_string(written));
        if (interrupted) {
            EXPECT_EQ(RegGetInteger(HKCU, key, name + std::to_string(written)), written);
        }
    }
    RegPutInteger(HKCU, key, "after", 1);
    EXPECT_EQ(RegGetInteger(HKCU, key, "after"), 1);
}

} // namespace
} // namespace lanterna::test
