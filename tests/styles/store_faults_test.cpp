// Every I/O fault in turn, as SQLite tests itself: each use of the style
// store is run again and again with the Nth open, read, write, sync, lock or
// delete of the hive's files failing, N from 1 up until the use no longer
// reaches a failing call. After each fault the store holds what it held
// before or what the use leaves, never a mix, and nothing else; the error
// names the hive. The SQLite hive only.
#include "common/faultyfiles.h"
#include "common/hivefaults.h"
#include "common/tempdir.h"
#include "styles/draft.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// Everything stored, keys in the order of their names, as one text.
void DumpKey(const std::string& path, std::string& out)
{
    auto values = detail::ValueNames(HKCU, path);
    std::sort(values.begin(), values.end());
    out += "[" + path + "]\n";
    for (const auto& name : values) {
        const auto value = detail::GetRawValue(HKCU, path, name);
        out += name + "=" + std::to_string(static_cast<unsigned>(value->type)) + ":"
               + testing::PrintToString(value->bytes) + "\n";
    }
    auto keys = detail::SubKeyNames(HKCU, path);
    std::sort(keys.begin(), keys.end());
    for (const auto& key : keys)
        DumpKey(path.empty() ? key : path + "\\" + key, out);
}

std::string StoreContents()
{
    std::string out;
    DumpKey("", out);
    return out;
}

std::string SnapshotText(const StyleSnapshot& snapshot)
{
    std::string text = snapshot.settings.FontName + " " + std::to_string(snapshot.settings.FontSize)
                       + " " + snapshot.settings.BackgroundColor + " "
                       + snapshot.settings.TextColor;
    for (const auto& look : snapshot.looks)
        text += " " + look.color + (look.flags.has(FontFlag::Bold) ? "b" : "")
                + (look.flags.has(FontFlag::Italic) ? "i" : "")
                + (look.flags.has(FontFlag::Underline) ? "u" : "");
    return text;
}

StyleFields FieldsNamed(const std::string& name)
{
    return {name, "Courier New", 4};
}

// A list loaded from the store with style `selected` current, as a window has it.
StyleList LoadedList(int selected)
{
    StyleList list;
    list.load();
    list.select(selected);
    list.change();
    return list;
}

// One use of the store: it sets up what it needs, calls `arm` just before
// the part under test, and answers what that part read ("" when it only
// writes).
struct StoreUse {
    const char* label;
    // Starts from a store that does not exist yet.
    bool onNewStore;
    std::function<std::string(const std::function<void()>& arm)> run;
};

void PrintTo(const StoreUse& use, std::ostream* out)
{
    *out << use.label;
}

const StoreUse uses[] = {
    {"FirstRun", true, [](const auto& arm) { return (arm(), std::to_string(EnsureStyleStore())); }},
    {"Snapshot", false,
     [](const auto& arm) { return (arm(), SnapshotText(TakeStyleSnapshot(1))); }},
    {"New", false,
     [](const auto& arm) {
         StyleList list = LoadedList(1);
         EditorState state;
         arm();
         list.storeNew(FieldsNamed("Added"), state);
         return std::string();
     }},
    {"Edit", false,
     [](const auto& arm) {
         StyleList list = LoadedList(1);
         EditorState state;
         arm();
         list.storeEdited(FieldsNamed("Edited"), state);
         return std::string();
     }},
    {"Delete", false,
     [](const auto& arm) {
         StyleList list = LoadedList(1);
         arm();
         list.deleteSelected();
         return std::string();
     }},
    {"ReadLastStyle", false,
     [](const auto& arm) { return (arm(), std::to_string(ReadLastStyle().value_or(-9))); }},
    {"WriteLastStyle", false,
     [](const auto& arm) {
         StyleList list = LoadedList(1);
         list.select(2);
         arm();
         list.change();
         return std::string();
     }},
    {"ReadLastFolder", false, [](const auto& arm) { return (arm(), ReadLastFolder()); }},
    {"WriteLastFolder", false,
     [](const auto& arm) {
         arm();
         WriteLastFolder("/after");
         return std::string();
     }},
};

class StoreFaultTest : public testing::TestWithParam<StoreUse> {
protected:
    // Three styles, the second current, and a folder remembered.
    void SetUp() override
    {
        if (!GetParam().onNewStore) {
            StyleList list = LoadedList(0);
            for (const char* name : {"Dark", "Print"}) {
                EditorState state;
                LoadBuiltInElements(state);
                state.ElementColor[1] = 0x123456;
                list.storeNew(FieldsNamed(name), state);
            }
            list.select(1);
            list.change();
            WriteLastFolder("/before");
            start_ = ReadFileBytes(hive_);
        }
        before_ = StoreContents();
    }

    // Puts the store back as it was before the use, with nothing beside it.
    void Restore() const
    {
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            fs::remove(entry.path());
        if (start_)
            WriteFileBytes(hive_, *start_);
    }

    std::vector<std::string> FilesBesideTheHive() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (entry.path() != hive_)
                names.push_back(entry.path().filename().string());
        return names;
    }

    TempDir dir_;
    const std::string hive_ = dir_.file("registry.sqlite");
    ScopedEnv registry_{"LANTERNA_REGISTRY", hive_};
    // Nothing here waits for a lock; a fault must not pass for one.
    ScopedEnv wait_{"LANTERNA_REGISTRY_WAIT_MS", "20"};
    std::optional<std::string> start_;
    std::string before_;
};

TEST_P(StoreFaultTest, EveryFaultLeavesTheStoreOldOrNewAndNamesTheHive)
{
    const StoreUse& use = GetParam();
    const std::string answer = use.run([] {});
    const std::string after = StoreContents();

    int injected = 0;
    int old = 0;
    int changed = 0;
    FaultyFiles files;
    for (const FileCall call : EveryFileCall) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(NameOf(call)) + " " + std::to_string(nth) + " fails");
            ASSERT_LT(nth, 500) << "the use never got through";
            Restore();
            std::optional<std::string> error;
            std::string got;
            try {
                got = use.run([&] { files.FailNth(call, nth); });
            } catch (const ESettingsStoreUnusable& unusable) {
                error = unusable.what();
            }
            files.Disarm();
            const bool failed = files.Failed();
            const std::string now = StoreContents();
            EXPECT_TRUE(FilesBesideTheHive().empty())
                << testing::PrintToString(FilesBesideTheHive());
            if (!failed) {
                EXPECT_FALSE(error) << *error;
                EXPECT_EQ(got, answer);
                EXPECT_EQ(now, after);
                break;
            }
            ++injected;
            if (error) {
                const std::string prefix = "Cannot use the settings store " + hive_ + ": ";
                EXPECT_TRUE(error->starts_with(prefix) && error->size() > prefix.size()) << *error;
            } else {
                EXPECT_EQ(got, answer);
            }
            EXPECT_TRUE(now == before_ || now == after) << now;
            old += now == before_;
            changed += now != before_ && now == after;
            if (fs::exists(hive_)) {
                EXPECT_EQ(IntegrityOf(hive_), "ok");
            }
        }
    }
    EXPECT_GT(injected, 0);
    std::printf("%s: %d faults injected, %d left the store as it was, %d as the use leaves it\n",
                use.label, injected, old, changed);
}

INSTANTIATE_TEST_SUITE_P(Uses, StoreFaultTest, testing::ValuesIn(uses),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace lanterna::test
