// A style store whose hive cannot be used is never taken for a new one: the
// first run is not repeated over it, nothing is written to it, and the
// reason reaches the caller. The SQLite hive only.
#include "common/hivefaults.h"
#include "common/tempdir.h"
#include "convert/run.h"
#include "styles/draft.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lanterna::test {
namespace {

// The message of the ESettingsStoreUnusable `call` raises.
std::string StoreErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ESettingsStoreUnusable& error) {
        return error.what();
    }
    return "(no ESettingsStoreUnusable)";
}

// Five styles stored in a hive of the test's own, as the issue found them.
class UnusableStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", 5);
        RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", 2);
        for (std::int32_t n = 0; n < 5; ++n)
            RegPutString(HKCU, StyleKey(n), "Name", "Style" + std::to_string(n));
    }

    TempDir dir_;
    const std::string hive_ = dir_.file("registry.sqlite");
    ScopedEnv registry_{"LANTERNA_REGISTRY", hive_};
    // Short for the test; the program waits 2 s.
    ScopedEnv wait_{"LANTERNA_REGISTRY_WAIT_MS", "20"};
};

struct StoreUser {
    const char* label;
    std::function<void()> use;
};

// Every reader of the store, of one value or many, and every writer: none
// may take a store it cannot use for one that holds nothing.
const StoreUser users[] = {
    {"EnsureStyleStore", [] { EnsureStyleStore(); }},
    {"LoadStyleList", [] { StyleList().load(); }},
    {"ReloadStyleList", [] { StyleList().reload(); }},
    {"ReadSetUpStyleCount", [] { ReadSetUpStyleCount(); }},
    {"ReadStyleNames", [] { ReadStyleNames(5); }},
    {"ReadLastStyle", [] { ReadLastStyle(); }},
    {"ReadLastFolder", [] { ReadLastFolder(); }},
    {"WriteLastFolder", [] { WriteLastFolder("/elsewhere"); }},
    {"TakeStyleSnapshot", [] { TakeStyleSnapshot(1); }},
    {"LoadStyle",
     [] {
         StyleFields fields;
         EditorState state;
         LoadStyle(StyleKey(1), fields, state);
     }},
    {"StoreStyle",
     [] {
         StoreStyle(StyleKey(1), {"Mine", "Courier New", 3}, EditorState());
     }},
    {"ClaimNewStyleNumber", [] { ClaimNewStyleNumber(); }},
    {"RemoveStyle", [] { RemoveStyle(3); }},
    {"defaultstyle", [] { defaultstyle(0); }},
};

TEST_F(UnusableStoreTest, ALockedStoreIsAnErrorAndIsLeftByteForByte)
{
    const std::string before = ReadFileBytes(hive_);
    {
        const HiveLock otherProgram(hive_);
        for (const auto& user : users) {
            SCOPED_TRACE(user.label);
            EXPECT_EQ(StoreErrorOf(user.use),
                      "Cannot use the settings store " + hive_ + ": database is locked");
        }
    }
    EXPECT_EQ(ReadFileBytes(hive_), before);
    StyleList list;
    list.load();
    EXPECT_EQ(list.names().size(), 5u);
    EXPECT_EQ(list.selected(), 2);
}

TEST_F(UnusableStoreTest, ADamagedStoreIsAnErrorAndIsNeitherRewrittenNorRemoved)
{
    CutShort(hive_, 100);
    const std::string damaged = ReadFileBytes(hive_);
    for (const auto& user : users) {
        SCOPED_TRACE(user.label);
        EXPECT_EQ(StoreErrorOf(user.use),
                  "Cannot use the settings store " + hive_
                      + ": the file is shorter than its contents say (damaged or cut short)");
        EXPECT_EQ(ReadFileBytes(hive_), damaged);
    }
}

// Runs `uses` in a child process that may read the store but not write it
// (as user "nobody" when this process is root, whom permissions do not
// stop), and answers what it reported.
std::string AsAUserWhoMayOnlyRead(const std::function<std::string()>& uses)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        constexpr uid_t nobody = 65534;
        std::string report;
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            report = "cannot become nobody";
        else
            report = uses();
        const bool sent = write(ends[1], report.data(), report.size())
                          == static_cast<ssize_t>(report.size());
        _exit(sent ? 0 : 1);
    }
    close(ends[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

// What `use` answers, or the message it raises.
std::string Outcome(const std::function<std::string()>& use)
{
    try {
        return use();
    } catch (const std::exception& error) {
        return error.what();
    }
}

// A store in a folder the user may read but not write, itself read-only, as
// a shared or locked-down configuration is: everything that only reads works
// as ever, and every write is refused with the store's message and changes
// nothing.
TEST_F(UnusableStoreTest, AStoreThatMayOnlyBeReadIsReadAndNeverWritten)
{
    namespace fs = std::filesystem;
    EditorState style;
    LoadBuiltInElements(style);
    StoreStyle(StyleKey(1), {"Style1", "Courier New", 4}, style);
    WriteLastFolder("/kept");
    const std::string before = ReadFileBytes(hive_);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto folder = readOnly | fs::perms::owner_exec | fs::perms::group_exec
                        | fs::perms::others_exec;
    fs::permissions(hive_, readOnly);
    fs::permissions(dir_.path(), folder);
    const std::string report = AsAUserWhoMayOnlyRead([] {
        std::string text;
        const auto note = [&](const char* label, const std::function<std::string()>& use) {
            text += std::string(label) + ": " + Outcome(use) + "\n";
        };
        note("count", [] { return std::to_string(EnsureStyleStore()); });
        StyleList list;
        note("load", [&] {
            list.load();
            std::string names;
            for (const auto& name : list.names())
                names += name + ",";
            return names + " selected " + std::to_string(list.selected());
        });
        note("last folder", [] { return ReadLastFolder(); });
        note("missing value", [] { return RegGetString(HKCU, StyleKey(1), "Missing") + "."; });
        note("snapshot", [] {
            const StyleSnapshot snapshot = TakeStyleSnapshot(1);
            return snapshot.settings.FontName + " " + snapshot.looks[1].color;
        });
        note("store", [] {
            StoreStyle(StyleKey(1), {"Changed", "Arial", 2}, EditorState());
            return std::string("stored");
        });
        note("new", [&] {
            EditorState state;
            list.storeNew({"Added", "Arial", 2}, state);
            return std::string("stored");
        });
        note("delete", [&] {
            list.deleteSelected();
            return std::string("deleted");
        });
        return text;
    });
    fs::permissions(dir_.path(), fs::perms::owner_all);
    fs::permissions(hive_, fs::perms::owner_read | fs::perms::owner_write);
    const std::string refused = "Cannot use the settings store " + hive_
                                + ": attempt to write a readonly database";
    EXPECT_EQ(report, "count: 5\n"
                      "load: Style0,Style1,Style2,Style3,Style4, selected 2\n"
                      "last folder: /kept\n"
                      "missing value: .\n"
                      "snapshot: Courier New #808080\n"
                      "store: "
                          + refused
                          + "\n"
                            "new: "
                          + refused
                          + "\n"
                            "delete: "
                          + refused + "\n");
    EXPECT_EQ(ReadFileBytes(hive_), before);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"registry.sqlite"});
}

} // namespace
} // namespace lanterna::test
