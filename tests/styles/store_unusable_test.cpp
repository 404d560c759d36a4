// A style store whose hive cannot be used is never taken for a new one: the
// first run is not repeated over it, nothing is written to it, and the
// reason reaches the caller. The SQLite hive only.
#include "common/hivefaults.h"
#include "common/tempdir.h"
#include "convert/run.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

const StoreUser users[] = {
    {"EnsureStyleStore", [] { EnsureStyleStore(); }},
    {"LoadStyleList", [] { StyleList().load(); }},
    {"ReadLastStyle", [] { ReadLastStyle(); }},
    {"TakeStyleSnapshot", [] { TakeStyleSnapshot(1); }},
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

} // namespace
} // namespace lanterna::test
