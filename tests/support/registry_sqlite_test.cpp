// The SQLite hive off Windows: where it lives, what happens when it cannot be
// opened, and that concurrent and killed processes never lose or corrupt it.
#include "common/childprocess.h"
#include "common/hivefaults.h"
#include "common/tempdir.h"
#include "support/registry_sqlite_hive.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;
using detail::GetRawValue;
using detail::RawValue;
using detail::SubKeyNames;
using detail::ValueNames;
using detail::ValueType;

using EnvOverride = ScopedEnv;

// A hive of the test's own in a fresh folder.
class OwnHiveTest : public testing::Test {
protected:
    // Declared before hive_, whose initializer asks it for a path: members are built in the order
    // they are declared.
    TempDir dir_;
    EnvOverride hive_{"LANTERNA_REGISTRY", dir_.file("hive.sqlite")};
};

// --- where the hive lives ---------------------------------------------------

struct LocationCase {
    // Also the suffix of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* label;
    // Absolute paths here are taken below the test's temporary folder.
    std::optional<std::string> registry;
    // No value leaves the variable unset, which is a different case from setting it to an empty
    // text.
    std::optional<std::string> xdgConfigHome;
    // Starts with '/', so Placed moves it below the test's folder like the settings it is compared
    // with.
    std::string expectedFile;
};

class HiveLocationTest : public testing::TestWithParam<LocationCase> {
protected:
    TempDir dir_;

    // With the test's folder at /tmp/t, "/xdg" becomes "/tmp/t/xdg", while "relative/xdg", an
    // empty text and no value pass through unchanged, since those forms are themselves under test.
    // The check for empty has to come before front(), which has no defined result on an empty
    // string.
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
    // Set in every case, so that the fallback to HOME ends below the test's folder and not in the
    // settings of whoever runs the tests.
    const EnvOverride home("HOME", dir_.file("home"));
    const EnvOverride registry("LANTERNA_REGISTRY", Placed(c.registry));
    const EnvOverride xdg("XDG_CONFIG_HOME", Placed(c.xdgConfigHome));

    // The test itself makes none of the folders on the way to the hive, so this one write has to
    // create them as well as the file.
    RegPutInteger(HKCU, "Software\\LanternaTests\\Location", "Value", 9);

    EXPECT_TRUE(fs::is_regular_file(*Placed(c.expectedFile)));
    EXPECT_EQ(RegGetInteger(HKCU, "Software\\LanternaTests\\Location", "Value"), 9);
}

// The rows give the order of precedence: LANTERNA_REGISTRY if not empty, then XDG_CONFIG_HOME if
// it is an absolute path, then .config below HOME.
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
        // Not found, although the key was written a moment ago: the path is taken from the
        // environment at this call and not kept from the last one.
        EXPECT_FALSE(RegHasKey(HKCU, key));
        RegPutInteger(HKCU, key, "Value", 2);
    }
    // Still 1 and not 2. The inner override has ended, so the path is the fixture's again, and the
    // 2 went to other.sqlite alone.
    EXPECT_EQ(RegGetInteger(HKCU, key, "Value"), 1);
}

// --- a hive that cannot be used ---------------------------------------------

// The message of the ESettingsStoreUnusable `call` raises.
template <class Call>
std::string StoreErrorOf(Call&& call)
{
    try {
        call();
    } catch (const ESettingsStoreUnusable& error) {
        return error.what();
    }
    // Returned when the call raises nothing. It equals no expected message, so the caller's
    // comparison fails and shows this text. An exception of another type is not caught here and
    // fails the test by itself.
    return "(no ESettingsStoreUnusable)";
}

// The calls carry no hive path. They find the hive through the environment when they run, so one
// table serves damaged and locked hives alike.
struct RoutineCall {
    const char* label;
    std::function<void()> call;
};

const char* const unusableKey = "Software\\LanternaTests\\Unusable";

// Every routine, reads and writes alike.
const RoutineCall everyRoutine[] = {
    {"RegGetString", [] { RegGetString(HKCU, unusableKey, "V"); }},
    {"RegPutString", [] { RegPutString(HKCU, unusableKey, "V", "x"); }},
    {"RegGetInteger", [] { RegGetInteger(HKCU, unusableKey, "V"); }},
    {"RegPutInteger", [] { RegPutInteger(HKCU, unusableKey, "V", 1); }},
    {"RegGetBool", [] { RegGetBool(HKCU, unusableKey, "V"); }},
    {"RegPutBool", [] { RegPutBool(HKCU, unusableKey, "V", true); }},
    {"RegHasKey", [] { RegHasKey(HKCU, unusableKey); }},
    {"RegRemoveKey", [] { RegRemoveKey(HKCU, unusableKey); }},
    {"RegCopyKey", [] { RegCopyKey(HKCU, unusableKey, "Software\\Other"); }},
    {"GetRawValue", [] { GetRawValue(HKCU, unusableKey, "V"); }},
    {"SubKeyNames", [] { SubKeyNames(HKCU, unusableKey); }},
    {"ValueNames", [] { detail::ValueNames(HKCU, unusableKey); }},
};

// Every file and folder below `root`, with the bytes of the files.
std::map<std::string, std::string> FolderContents(const fs::path& root)
{
    // Sorted by path, so two snapshots compare equal whatever order the folder is walked in.
    // Folders get an entry too, which makes a folder created or removed between the snapshots show
    // up.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        contents[entry.path().string()] = entry.is_regular_file() ? ReadFileBytes(entry.path())
                                                                  : std::string("(folder)");
    return contents;
}

// A hive with more than one page of values, so that cutting it short leaves
// a valid first page.
void FillHive()
{
    // 40 values of 300 letters are 12,000 bytes of text. The letter starts over after 'z': V25 is
    // filled with 'z' and V26 with 'a' again.
    for (int i = 0; i < 40; ++i)
        RegPutString(HKCU, unusableKey, "V" + std::to_string(i), std::string(300, 'a' + i % 26));
}

struct DamageCase {
    const char* label;
    // Where LANTERNA_REGISTRY points, below the test's folder.
    const char* hive;
    // Spoils the test's folder.
    std::function<void(const TempDir&)> spoil;
    // Only the end of the message; the test puts the fixed opening and the hive's path before it.
    const char* reason;
};

class UnusableHiveTest : public testing::TestWithParam<DamageCase> {
protected:
    TempDir dir_;
};

TEST_P(UnusableHiveTest, EveryRoutineNamesTheHiveAndTheReasonAndLeavesItAsItWas)
{
    const DamageCase& c = GetParam();
    const std::string hive = dir_.file(c.hive);
    // Has to precede spoil: the cases that call FillHive write through the ordinary routines,
    // which find the hive by this variable.
    const EnvOverride registry("LANTERNA_REGISTRY", hive);
    c.spoil(dir_);
    // Taken after the damage and before the first routine, so that any difference at the end is
    // the routines' doing.
    const auto before = FolderContents(dir_.path());
    for (const auto& routine : everyRoutine) {
        SCOPED_TRACE(routine.label);
        EXPECT_EQ(StoreErrorOf(routine.call),
                  "Cannot use the settings store " + hive + ": " + c.reason);
    }
    // Compares the whole folder and not the hive alone, so a journal left behind, a new folder or
    // an attempted repair would fail here as well.
    EXPECT_EQ(FolderContents(dir_.path()), before);
}

// The first two files lack the header every SQLite database starts with. The cut ones keep theirs,
// so they are recognised as databases and fail for another reason. In the last case "file" would
// have to be a folder for the hive to go inside it.
const DamageCase damages[] = {
    {"JunkFile", "hive.sqlite",
     [](const TempDir& d) { WriteFileBytes(d.file("hive.sqlite"), std::string(4096, 'j')); },
     "file is not a database"},
    {"TextFile", "hive.sqlite",
     [](const TempDir& d) { WriteFileBytes(d.file("hive.sqlite"), "not an SQLite file"); },
     "file is not a database"},
    {"CutInHalf", "hive.sqlite",
     [](const TempDir& d) {
         FillHive();
         CutShort(d.file("hive.sqlite"), fs::file_size(d.file("hive.sqlite")) / 2);
     },
     "database disk image is malformed"},
    // Every page it reads is whole, but the next one written would land in
    // the missing tail.
    {"LastPageCut", "hive.sqlite",
     [](const TempDir& d) {
         FillHive();
         CutShort(d.file("hive.sqlite"), 100);
     },
     "the file is shorter than its contents say (damaged or cut short)"},
    {"FolderInItsPlace", "hive.sqlite",
     [](const TempDir& d) { fs::create_directory(d.file("hive.sqlite")); },
     "unable to open database file (Is a directory)"},
    {"FileWhereItsFolderGoes", "file/hive.sqlite",
     [](const TempDir& d) { WriteFileBytes(d.file("file"), "a file, not a folder"); },
     "its folder cannot be created"},
};
INSTANTIATE_TEST_SUITE_P(Cases, UnusableHiveTest, testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.label); });

// The wait is shortened here; the product waits HiveBusyTimeoutMs (2 s).
class LockedHiveTest : public OwnHiveTest {
protected:
    // Every one of the twelve routines may wait this long for the lock: about a quarter of a
    // second in all, where 2 s each would add up to 24 s.
    EnvOverride wait_{"LANTERNA_REGISTRY_WAIT_MS", "20"};
};

TEST_F(LockedHiveTest, EveryRoutineFailsWithTheMessageAndTheHiveStaysByteForByte)
{
    const std::string hive = dir_.file("hive.sqlite");
    RegPutInteger(HKCU, unusableKey, "V", 5);
    RegPutString(HKCU, unusableKey + std::string("\\Sub"), "Name", "kept");
    // Read before the lock is taken and compared after it is released, so the comparison covers
    // the whole time the hive was locked.
    const std::string before = ReadFileBytes(hive);
    {
        // This lock keeps readers out too, since the reading routines in the table must fail as
        // well. HiveLockKind::Write, used further down, lets reads go on.
        const HiveLock otherProgram(hive);
        for (const auto& routine : everyRoutine) {
            SCOPED_TRACE(routine.label);
            EXPECT_EQ(StoreErrorOf(routine.call),
                      "Cannot use the settings store " + hive + ": database is locked");
        }
    }
    EXPECT_EQ(ReadFileBytes(hive), before);
    // The bytes being equal is not enough: these reads show that the failed calls left nothing
    // behind that stops the next ones.
    EXPECT_EQ(RegGetInteger(HKCU, unusableKey, "V"), 5);
    EXPECT_EQ(RegGetString(HKCU, unusableKey + std::string("\\Sub"), "Name"), "kept");
}

TEST(HiveWaitTest, TwoSecondsUnlessTheEnvironmentSaysOtherwise)
{
    // Only a whole, non-negative number that fits an int counts. "0" is valid and means no
    // waiting; "5s" has a trailing letter, "-5" is negative and 99999999999 is above
    // 2,147,483,647, so all three fall back to 2000, as an empty text does.
    const struct {
        std::optional<std::string> setting;
        int ms;
    } cases[] = {
        {std::nullopt, 2000},  {"", 2000}, {"50", 50}, {"0", 0}, {"-5", 2000}, {"5s", 2000},
        {"99999999999", 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(unset)"));
        const EnvOverride wait("LANTERNA_REGISTRY_WAIT_MS", c.setting);
        EXPECT_EQ(detail::HiveBusyTimeoutMs(), c.ms);
    }
}

// --- several processes ------------------------------------------------------

// In a child: waits for the start, which Release gives every child at
// the same moment.
void AwaitStart(Pipe& start)
{
    start.keepReading();
    // A child that gets no signal throws instead of going on to write, so it cannot run unreleased
    // and unnoticed.
    if (!start.await())
        throw std::runtime_error("no start signal");
}

// The children share one pipe and each takes one signal from it, so `children` has to be the
// number that call AwaitStart. With one signal too few, a child would be left without its start.
void Release(Pipe& start, int children)
{
    start.keepWriting();
    for (int n = 0; n < children; ++n)
        start.notify();
}

using HiveProcessesTest = OwnHiveTest;

TEST_F(HiveProcessesTest, ConcurrentWritersOnANewHiveLoseNothing)
{
    // Each writer takes the lock again the moment it has let go, so the
    // other may wait for most of the run: far longer than the program's 2 s
    // for one call. Only the losing of values is under test here; the wait
    // is bounded by the other writer's work, not by luck.
    const EnvOverride patient("LANTERNA_REGISTRY_WAIT_MS", "600000");
    constexpr int writers = 2;
    constexpr int valuesEach = 300;
    constexpr int sharedKeys = 10;
    const std::string top = "Software\\LanternaTests\\Concurrent";
    // Spreads the values over ten keys that both writers use: i = 237 goes to Sub7. Each key ends
    // with 30 values from each writer, so both also compete to create the same keys.
    const auto keyFor = [&](int i) { return top + "\\Sub" + std::to_string(i % sharedKeys); };
    // The writer's number is part of the name, as in "w1_237", so no writer overwrites the other's
    // value and a missing name can only be a lost write.
    const auto nameFor = [](int writer, int i) {
        return "w" + std::to_string(writer) + "_" + std::to_string(i);
    };

    // Both start on a hive that does not exist yet, released at the same moment.
    Pipe start;
    std::vector<std::unique_ptr<ForkedChild>> children;
    for (int writer = 0; writer < writers; ++writer)
        children.push_back(std::make_unique<ForkedChild>([&, writer] {
            AwaitStart(start);
            for (int i = 0; i < valuesEach; ++i)
                RegPutInteger(HKCU, keyFor(i), nameFor(writer, i), i);
        }));
    // Comes after the loop, when every child exists, so that none gets a head start by having been
    // forked first.
    Release(start, writers);
    for (const auto& child : children)
        EXPECT_EQ(child->exitStatus(), 0);

    for (int writer = 0; writer < writers; ++writer) {
        for (int i = 0; i < valuesEach; ++i) {
            // Compares the raw bytes, lowest first: i = 299 is 0x012B and is stored as 2B 01 00
            // 00. Two computed bytes are enough because i stays far below 65,536.
            ASSERT_EQ(GetRawValue(HKCU, keyFor(i), nameFor(writer, i)),
                      (RawValue{ValueType::Dword, std::string{char(i & 0xFF), char(i >> 8), 0, 0}}))
                << nameFor(writer, i);
        }
    }
    // Two writers creating the same key at once must end up sharing it; a key made twice would
    // raise this count above ten.
    EXPECT_EQ(SubKeyNames(HKCU, top).size(), static_cast<std::size_t>(sharedKeys));
    EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
}

// Counts the child's reports until it has made `count`, then kills it and
// counts what it got out before it died; returns how many it made.
int ProgressReported(Pipe& progress, int count, const std::function<void()>& kill)
{
    progress.keepReading();
    int reported = 0;
    bool killed = false;
    // Goes on after the kill, because reports sent before the child died may still be unread in
    // the pipe. With a count of 150 the result may be 153, say. It ends when no more reports can
    // come; a child that dies early gives fewer than `count`, and `kill` is then not called.
    while (progress.await()) {
        ++reported;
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
    // All rounds use the same hive, so the second and third start from what a killed writer left.
    // The round's number in the value names keeps an older round's value from passing for a new
    // one.
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "r" + std::to_string(round) + "_";
        Pipe progress;
        ForkedChild child([&] {
            progress.keepWriting();
            // Has no end of its own: only the signal stops the child.
            for (int i = 0;; ++i) {
                RegPutInteger(HKCU, key, name + std::to_string(i), i);
                // Sent after the write has returned, so every report stands for a finished write.
                // The hive may hold one value more than was reported, never one less.
                progress.notify();
            }
        });
        const int written =
            ProgressReported(progress, writesBeforeKill, [&] { ::kill(child.pid(), SIGKILL); });
        // Proves that the signal ended the child and not an error of its own, and that the child
        // is gone before the hive is examined.
        EXPECT_EQ(child.exitStatus(), 128 + SIGKILL);

        ASSERT_GE(written, writesBeforeKill);
        EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
        for (int i = 0; i < written; ++i) {
            ASSERT_EQ(RegGetInteger(HKCU, key, name + std::to_string(i)), i) << i;
        }
        // The write it was killed in is there whole or not at all.
        const auto interrupted = GetRawValue(HKCU, key, name + std::to_string(written));
        // Both outcomes are right. With 153 reports the values 0 to 152 must exist, while number
        // 153 may have been stored just before the child could report it. If it is there, it has
        // to hold its full number.
        if (interrupted) {
            EXPECT_EQ(RegGetInteger(HKCU, key, name + std::to_string(written)), written);
        }
    }
    // The hive must still take writes after the last kill: a dead process may not leave it locked.
    RegPutInteger(HKCU, key, "after", 1);
    EXPECT_EQ(RegGetInteger(HKCU, key, "after"), 1);
}

// --- every access sees the hive as it stands now ------------------------------

using FreshAccessTest = OwnHiveTest;

const char* const freshKey = "Software\\LanternaTests\\Fresh";

// Goes straight to SQLite, past the registry routines, so nothing they may remember learns of the
// change. It returns void because ASSERT_EQ leaves the function with a plain return.
void UpdateThroughAnotherConnection(const std::string& hive, const char* sql)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(hive.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

// Each changes the hive behind the routines' back after a value was written
// and read; the next read must see the hive as it now is.
struct ChangeCase {
    const char* label;
    // Gets the folder as an argument because the table is built before any test, and so any test's
    // folder, exists.
    std::function<void(const TempDir& dir)> change;
    // The value the next read gives; nothing when the value is gone.
    std::optional<std::int32_t> seen;
};

const ChangeCase changes[] = {
    {"ByAnotherConnection",
     [](const TempDir& d) {
         // The statement has no WHERE and changes every row, which here is the single value
         // written before. The four bytes are the number 7, lowest byte first.
         UpdateThroughAnotherConnection(d.file("hive.sqlite"),
                                        "UPDATE hive_values SET data = x'07000000'");
     },
     7},
    {"ByAnotherProcess",
     [](const TempDir&) {
         ForkedChild child([] { RegPutInteger(HKCU, freshKey, "Value", 2); });
         ASSERT_EQ(child.exitStatus(), 0);
     },
     2},
    {"ReplacedByAnotherFile",
     [](const TempDir& d) {
         // The change is made in a copy, which then takes the hive's name in one step. A
         // connection still open on the old file would go on reading 1 from it, so only a reader
         // that notices the new file sees 3.
         const std::string hive = d.file("hive.sqlite");
         fs::copy_file(hive, hive + ".copy");
         UpdateThroughAnotherConnection(hive + ".copy",
                                        "UPDATE hive_values SET data = x'03000000'");
         fs::rename(hive + ".copy", hive);
     },
     3},
    {"Removed", [](const TempDir& d) { fs::remove(d.file("hive.sqlite")); }, std::nullopt},
};

// Takes WithParamInterface and not TestWithParam, because the latter would bring in testing::Test
// a second time beside the one from OwnHiveTest.
class HiveChangedTest : public OwnHiveTest, public testing::WithParamInterface<ChangeCase> { };

TEST_P(HiveChangedTest, IsSeenByTheNextRoutine)
{
    RegPutInteger(HKCU, freshKey, "Value", 1);
    // Reading the value once gives the routines the chance to hold on to a connection or a result,
    // which the change then makes out of date.
    EXPECT_EQ(RegGetInteger(HKCU, freshKey, "Value"), 1);
    GetParam().change(dir_);
    // Uses the routine that answers nothing for a missing value, since RegGetInteger raises an
    // error there and the removed hive has no value left.
    EXPECT_EQ(RegFindInteger(HKCU, freshKey, "Value"), GetParam().seen);
    // A write must follow the change as well: after a replacement it belongs in the new file, and
    // after a removal it has to create the hive again.
    RegPutInteger(HKCU, freshKey, "Other", 4);
    EXPECT_EQ(RegGetInteger(HKCU, freshKey, "Other"), 4);
    EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
}

INSTANTIATE_TEST_SUITE_P(Cases, HiveChangedTest, testing::ValuesIn(changes),
                         [](const auto& info) { return std::string(info.param.label); });

// Another tool switched the hive, reached through a link, to a write-ahead
// log, and committed a change that still waits in the log beside the link's
// target.
TEST_F(FreshAccessTest, AHiveReachedThroughALinkAndKeptInALogIsReadWithTheLog)
{
    const std::string target = dir_.file("target.sqlite");
    const std::string link = dir_.file("hive.sqlite");
    {
        // Writes through the target's own path, as the link does not exist yet. Once this override
        // ends, the fixture's path, which is the link, is in force again.
        const EnvOverride real("LANTERNA_REGISTRY", target);
        RegPutString(HKCU, freshKey, "State", "STORED");
    }
    fs::create_symlink(target, link);
    // Stays open until all reads are done: when the last connection closes, SQLite moves the log
    // into the database and deletes it, and there would be no log left to test.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(target.c_str(), &other), SQLITE_OK);
    // Turning automatic checkpoints off keeps the update in the log. The text is written with the
    // zero byte that ends it in the hive.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           " UPDATE hive_values SET data = CAST('WAL' AS BLOB) || x'00'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The log is target.sqlite-wal, named after the target and not after the link. Reading the
    // database file without it would give "STORED".
    EXPECT_EQ(RegGetString(HKCU, freshKey, "State"), "WAL");
    {
        RegistryBatch batch(HKCU, BatchMode::Read);
        EXPECT_EQ(RegGetString(HKCU, freshKey, "State"), "WAL");
        batch.Commit();
    }
    sqlite3_close(other);
}

TEST_F(FreshAccessTest, AHiveLockedAndReleasedIsUsedAgain)
{
    const EnvOverride wait("LANTERNA_REGISTRY_WAIT_MS", "20");
    RegPutInteger(HKCU, freshKey, "Value", 1);
    {
        const HiveLock otherProgram(dir_.file("hive.sqlite"));
        // Makes a routine fail on the lock first, so that the read after it shows the failure was
        // not remembered.
        EXPECT_THROW(RegGetInteger(HKCU, freshKey, "Value"), ESettingsStoreUnusable);
    }
    EXPECT_EQ(RegGetInteger(HKCU, freshKey, "Value"), 1);
}

// Beside another program in the middle of a write, whatever is read from a
// key that exists, a value stored or missing, is read at once; only a read
// that has to create its key waits for that program.
TEST_F(FreshAccessTest, OnlyAReadThatMustCreateItsKeyAsksForTheWriteLock)
{
    const EnvOverride wait("LANTERNA_REGISTRY_WAIT_MS", "20");
    const std::string hive = dir_.file("hive.sqlite");
    RegPutInteger(HKCU, freshKey, "Value", 1);
    // Holds only the right to write. In SQLite other connections can still read at this stage,
    // which the next checks depend on.
    const HiveLock otherProgram(hive, HiveLockKind::Write);
    EXPECT_EQ(RegGetInteger(HKCU, freshKey, "Value"), 1);
    EXPECT_EQ(RegGetString(HKCU, freshKey, "Missing"), "");
    EXPECT_EQ(RegFindInteger(HKCU, freshKey, "Missing"), std::nullopt);
    // The complaint is about the missing value and not about the store, so this read got through
    // as well and failed for its own reason.
    EXPECT_EQ(RegistryErrorOf([] { RegGetInteger(HKCU, freshKey, "Missing"); }),
              "Failed to get data for 'Missing'");
    // The key "New" does not exist and reading a string below it creates it. That is a write, so
    // it gives up after 20 ms with the store's error.
    EXPECT_EQ(StoreErrorOf([] { RegGetString(HKCU, std::string(freshKey) + "\\New", "Name"); }),
              "Cannot use the settings store " + hive + ": database is locked");
}

TEST_F(FreshAccessTest, ReadingNothingMakesNoFile)
{
    EXPECT_FALSE(RegHasKey(HKCU, freshKey));
    EXPECT_EQ(GetRawValue(HKCU, freshKey, "Value"), std::nullopt);
    EXPECT_TRUE(SubKeyNames(HKCU, "").empty());
    // Checked last, after three kinds of lookup. None of them creates a key, unlike RegGetString
    // below a missing one, so none has a reason to create the file.
    EXPECT_FALSE(fs::exists(dir_.file("hive.sqlite")));
}

// --- batches ----------------------------------------------------------------

using HiveBatchTest = OwnHiveTest;

const char* const keptKey = "Software\\LanternaTests\\Kept";

// Whether a routine on another thread, which is in no batch, sees the value
// `name` under keptKey.
bool SeenElsewhere(const std::string& name)
{
    bool seen = false;
    // Joined at once, so the thread has finished writing `seen` before it is returned.
    std::thread([&] { seen = GetRawValue(HKCU, keptKey, name).has_value(); }).join();
    return seen;
}

TEST_F(HiveBatchTest, AnotherProgramSeesNoneOfABatchUntilItIsCommitted)
{
    RegPutInteger(HKCU, keptKey, "Before", 1);
    {
        RegistryBatch batch(HKCU, BatchMode::Write);
        RegPutInteger(HKCU, keptKey, "First", 1);
        RegPutInteger(HKCU, keptKey, "Second", 2);
        // The batch's own thread reads what it has written so far, while the next check finds the
        // same value invisible from outside.
        EXPECT_EQ(RegGetInteger(HKCU, keptKey, "First"), 1);
        EXPECT_EQ(SeenElsewhere("First"), false);
        // Readers outside are not held up by the open batch: they still get what was committed
        // before it.
        EXPECT_EQ(SeenElsewhere("Before"), true);
        batch.Commit();
    }
    EXPECT_EQ(SeenElsewhere("First"), true);
    EXPECT_EQ(SeenElsewhere("Second"), true);
}

TEST_F(HiveBatchTest, ABatchEndedWithoutCommitLeavesNothingItWrote)
{
    RegPutInteger(HKCU, keptKey, "Before", 1);
    try {
        RegistryBatch batch(HKCU, BatchMode::Write);
        RegPutInteger(HKCU, keptKey, "First", 1);
        // Removes "Before" along with "First", so undoing the batch has to bring back a committed
        // value as well as drop a new one.
        RegRemoveKey(HKCU, keptKey);
        // Leaves the block before any Commit, so the batch ends through its destructor alone.
        throw std::runtime_error("a failure half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ValueNames(HKCU, keptKey), std::vector<std::string>{"Before"});
}

TEST_F(HiveBatchTest, ANestedBatchJoinsTheOuterOne)
{
    {
        RegistryBatch outer(HKCU, BatchMode::Write);
        {
            RegistryBatch inner(HKCU, BatchMode::Write);
            RegPutInteger(HKCU, keptKey, "Inner", 1);
            inner.Commit();
        }
        // The inner Commit publishes nothing by itself; the outer batch still decides.
        EXPECT_EQ(SeenElsewhere("Inner"), false);
    }
    // The outer batch ended without Commit, and the inner one's value went with it, together with
    // the key that was created to hold it.
    EXPECT_FALSE(RegHasKey(HKCU, keptKey));
}

TEST_F(HiveBatchTest, AReadBatchSeesOneStateAndGoesOnAsAWriteWhenItMustCreateAKey)
{
    RegPutInteger(HKCU, keptKey, "Value", 1);
    RegistryBatch batch(HKCU, BatchMode::Read);
    EXPECT_EQ(RegGetInteger(HKCU, keptKey, "Value"), 1);
    // Reading below a missing key creates it, as outside a batch.
    EXPECT_EQ(RegGetString(HKCU, std::string(keptKey) + "\\Missing", "Name"), "");
    // The key made while reading belongs to the batch, so the check after this also shows that a
    // batch opened for reading commits what it had to write.
    batch.Commit();
    EXPECT_TRUE(RegHasKey(HKCU, std::string(keptKey) + "\\Missing"));
}

TEST_F(HiveBatchTest, ALockedHiveFailsAtTheFirstRoutineAndEveryLaterOne)
{
    const EnvOverride wait("LANTERNA_REGISTRY_WAIT_MS", "20");
    const std::string hive = dir_.file("hive.sqlite");
    RegPutInteger(HKCU, keptKey, "Value", 1);
    {
        // Opened before the other program takes its lock, and that lock can still be had: the
        // batch claims the hive only at its first routine, which is where the error appears.
        RegistryBatch batch(HKCU, BatchMode::Write);
        const HiveLock otherProgram(hive);
        const std::string locked = "Cannot use the settings store " + hive + ": database is locked";
        EXPECT_EQ(StoreErrorOf([] { RegGetInteger(HKCU, keptKey, "Value"); }), locked);
        EXPECT_EQ(StoreErrorOf([] { RegPutInteger(HKCU, keptKey, "Value", 2); }), locked);
        // Commit repeats the error instead of returning normally, so a caller cannot take the
        // batch for stored.
        EXPECT_EQ(StoreErrorOf([&] { batch.Commit(); }), locked);
    }
    EXPECT_EQ(RegGetInteger(HKCU, keptKey, "Value"), 1);
}

TEST_F(HiveBatchTest, AReadBatchGoesOnBesideAWriterButNotWhileItCommits)
{
    const EnvOverride wait("LANTERNA_REGISTRY_WAIT_MS", "20");
    const std::string hive = dir_.file("hive.sqlite");
    RegPutInteger(HKCU, keptKey, "Value", 1);
    // Opens and ends a new batch at every call, so each of the three situations below is met from
    // the start and not by a batch already under way.
    const auto readInBatch = [] {
        RegistryBatch batch(HKCU, BatchMode::Read);
        const auto value = RegGetInteger(HKCU, keptKey, "Value");
        batch.Commit();
        return value;
    };
    {
        const HiveLock writer(hive, HiveLockKind::Write);
        EXPECT_EQ(readInBatch(), 1);
    }
    {
        // SQLite needs the hive to itself while it writes a commit into the file, and a reader
        // arriving then has to wait; here it gives up after 20 ms.
        const HiveLock committing(hive, HiveLockKind::Exclusive);
        EXPECT_EQ(StoreErrorOf(readInBatch),
                  "Cannot use the settings store " + hive + ": database is locked");
    }
    EXPECT_EQ(readInBatch(), 1);
}

// --- a new hive ---------------------------------------------------------------

using NewHiveTest = OwnHiveTest;

const char* const newKey = "Software\\LanternaTests\\New";

// The names of the files in the test's folder.
std::vector<std::string> FilesIn(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A folder is listed in no fixed order, and the callers compare with an exact list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(NewHiveTest, AFirstBatchLeavesTheWholeHiveOrNothingAndNoOtherFile)
{
    {
        RegistryBatch batch(HKCU, BatchMode::Write);
        RegPutInteger(HKCU, newKey, "Dropped", 1);
    }
    // Asks for the topmost key, so that not even the parent keys made on the way to newKey may
    // remain.
    EXPECT_FALSE(RegHasKey(HKCU, "Software"));
    {
        RegistryBatch batch(HKCU, BatchMode::Write);
        RegPutInteger(HKCU, newKey, "Kept", 2);
        RegPutString(HKCU, std::string(newKey) + "\\Sub", "Name", "below");
        batch.Commit();
    }
    // The hive must be the only file left: a journal or temporary file still lying there would add
    // a name.
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"hive.sqlite"});
    EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
    EXPECT_EQ(RegGetInteger(HKCU, newKey, "Kept"), 2);
    EXPECT_EQ(RegGetString(HKCU, std::string(newKey) + "\\Sub", "Name"), "below");
    EXPECT_EQ(ValueNames(HKCU, newKey), std::vector<std::string>{"Kept"});
}

TEST_F(NewHiveTest, FirstBatchesOfSeveralProgramsAtOnceLoseNothing)
{
    // A batch holds the hive from its first write to its commit, so a writer may have to wait for
    // the whole batches of the other two.
    const EnvOverride patient("LANTERNA_REGISTRY_WAIT_MS", "600000");
    constexpr int writers = 3;
    constexpr int valuesEach = 40;
    Pipe start;
    std::vector<std::unique_ptr<ForkedChild>> children;
    for (int writer = 0; writer < writers; ++writer)
        children.push_back(std::make_unique<ForkedChild>([&, writer] {
            AwaitStart(start);
            RegistryBatch batch(HKCU, BatchMode::Write);
            for (int i = 0; i < valuesEach; ++i)
                RegPutInteger(HKCU, newKey, "w" + std::to_string(writer) + "_" + std::to_string(i),
                              i);
            batch.Commit();
        }));
    Release(start, writers);
    for (const auto& child : children)
        EXPECT_EQ(child->exitStatus(), 0);
    // 3 writers with 40 names each give 120. The names differ between writers, so a smaller count
    // means that a batch was lost.
    EXPECT_EQ(ValueNames(HKCU, newKey).size(), static_cast<std::size_t>(writers * valuesEach));
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"hive.sqlite"});
    EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
}

// Killed in the middle of its first batch, its journal beside the hive: the
// next routine finds nothing stored, and nothing but the hive is left.
TEST_F(NewHiveTest, AKilledFirstBatchLeavesNothingStoredAndNoOtherFile)
{
    Pipe written;
    ForkedChild child([&] {
        written.keepWriting();
        RegistryBatch batch(HKCU, BatchMode::Write);
        for (int i = 0; i < 300; ++i)
            RegPutString(HKCU, newKey, "V" + std::to_string(i), std::string(200, 'v'));
        // Sent after the last write but before any commit, so at the kill 300 values of 200
        // letters are pending.
        written.notify();
        // Holds the batch open until it is killed.
        Pipe never;
        // Nobody signals this pipe, so the child stays here with the batch open.
        never.await();
    });
    written.keepReading();
    ASSERT_TRUE(written.await());
    // Checked before the kill, to make sure that there really is a journal to leave behind.
    EXPECT_TRUE(fs::exists(dir_.file("hive.sqlite-journal")));
    ::kill(child.pid(), SIGKILL);
    EXPECT_EQ(child.exitStatus(), 128 + SIGKILL);
    // This is the routine that finds the dead program's journal and undoes the unfinished batch,
    // so it has to run before the files are listed.
    EXPECT_FALSE(RegHasKey(HKCU, "Software"));
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"hive.sqlite"});
    RegPutInteger(HKCU, newKey, "After", 1);
    EXPECT_EQ(ValueNames(HKCU, newKey), std::vector<std::string>{"After"});
    EXPECT_EQ(IntegrityOf(dir_.file("hive.sqlite")), "ok");
}

} // namespace
} // namespace lanterna::test
