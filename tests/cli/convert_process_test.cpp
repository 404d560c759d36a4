// lanterna-convert as a user runs it: a process of its own, its own hive in
// a temporary folder, its exit status and what it prints.
#include "cli/convert_program_fixture.h"
#include "cli/helptext.h"
#include "common/hivefaults.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <cerrno>
#include <cstring>

namespace lanterna::test {
namespace {

// An ordinary coloured run creates the hive, so its absence here shows that --help ends before the
// store is set up.
TEST_F(ConvertProgramTest, HelpPrintsTheUsageAndTouchesNothing)
{
    const auto result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, HelpText);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(fs::exists(hive_));
}

TEST_F(ConvertProgramTest, VersionPrintsTheProgramsNameAndVersionAndTouchesNothing)
{
    const auto result = Run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // The version comes from a macro of the build, so the test needs no change when the number
    // does.
    EXPECT_EQ(result.out, std::string("lanterna-convert ") + LANTERNA_PROJECT_VERSION + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(fs::exists(hive_));
}

// The test creates no a.pas, yet no expected message mentions that: the command line is judged
// before any file is looked for, and status 2 sets this apart from a run whose files fail.
TEST_F(ConvertProgramTest, CommandLineThatCannotRunGivesItsReasonAndPointsToTheHelp)
{
    // The --charset cases differ in kind: utf 8 is a value with a bad character, whereas --plain
    // is taken for an option, so the value counts as missing. In the last case the escape and bell
    // bytes must come back as the visible text \x1b and \x07.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no FILE to convert"},
        {{"--bogus", "a.pas"}, "unknown option '--bogus'"},
        {{"--plain", "--style", "0", "a.pas"}, "--plain and --style cannot be used together"},
        {{"--jobs", "0", "a.pas"}, "--jobs takes a number from 1 to 1024, not '0'"},
        {{"--title", "full", "a.pas"}, "--title takes name or path, not 'full'"},
        {{"--charset", "utf 8", "a.pas"},
         "--charset takes a character set name such as utf-8, not 'utf 8'"},
        {{"--charset", "--plain", "a.pas"},
         "--charset needs a character set name, not the option '--plain'"},
        {{"--title", "\x1b]0;x\x07", "a.pas"}, "--title takes name or path, not '\\x1b]0;x\\x07'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto result = Run(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, Usage(c.message));
    }
    EXPECT_FALSE(fs::exists(hive_));
    EXPECT_FALSE(fs::exists(dir_.file("a.htm")));
}

TEST_F(ConvertProgramTest, StyleThatIsNotStoredIsRefusedWithTheListOfStyles)
{
    StoreTwoStyles();
    const std::string source = Source("a.pas", "a");
    // Numbers with no style behind them, and names compared exactly.
    for (const char* style : {"2", "-1", "x", "1x", "mine", "Mine ", "3", "-0"}) {
        SCOPED_TRACE(style);
        const auto result = Run({"--style", style, source});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // The reason carries the list of stored styles, so the user can pick one without a second
        // run.
        EXPECT_EQ(result.err, Usage(std::string("there is no style ") + style
                                    + "\nStored styles:\n  0  Default\n  1  Mine"));
    }
    EXPECT_FALSE(fs::exists(dir_.file("a.htm")));
}

TEST_F(ConvertProgramTest, StyleThatIsNotStoredIsEchoedWithoutItsControlBytes)
{
    StoreTwoStyles();
    const auto result = Run({"--style", "\x1b[2J\r", Source("a.pas", "a")});
    EXPECT_EQ(result.exitCode, 2);
    // The escape and the carriage return from the argument are spelled out, while the newline
    // before the list is a real one that belongs to the message.
    EXPECT_EQ(result.err,
              Usage("there is no style \\x1b[2J\\r\nStored styles:\n  0  Default\n  1  Mine"));
    EXPECT_FALSE(fs::exists(dir_.file("a.htm")));
}

// Nothing is stored beforehand: the run itself creates style 0 and uses it for the page. This
// process then reads back what the program's process left in the hive.
TEST_F(ConvertProgramTest, FirstColouredRunStoresTheBuiltInStyleAndUsesIt)
{
    const std::string source = Unit1();
    const auto result = Run({source});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, dir_.file("unit1.htm") + "\n");
    EXPECT_EQ(result.err, "");
    ExpectGoldenPage(ReadFileBytes(dir_.file("unit1.htm")), "unit1.default.htm", source);

    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
    // With Styles as the sole value, LastStyle was not written: a conversion does not record the
    // style it used.
    EXPECT_EQ(detail::ValueNames(HKCU, StyleKeyRoot), std::vector<std::string>{"Styles"});
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Default");
    EXPECT_EQ(detail::SubKeyNames(HKCU, StyleKey(0)).size(), 8u);
}

TEST_F(ConvertProgramTest, ColouredRunTakesTheLastStyleWhileItIsStoredAndNeverRecordsOne)
{
    using detail::RawValue;
    using detail::ValueType;
    // Builds a raw value instead of calling RegPutInteger, so that the same table can also hold a
    // LastStyle of another type.
    const auto dword = [](std::int32_t n) {
        RawValue value{ValueType::Dword, std::string(4, '\0')};
        std::memcpy(value.bytes.data(), &n, 4); // little-endian, as the registry stores it
        return value;
    };
    StoreTwoStyles();
    const std::string source = Source("a.pas", "a");
    // Style 1 is stored and used. 2 and -1 name no stored style, and a string has the wrong type
    // even though it reads 1, so these fall back to style 0 in Tahoma. Where --style is given, it
    // wins over LastStyle in both directions.
    const struct {
        RawValue lastStyle;
        std::vector<std::string> options;
        const char* face;
    } cases[] = {
        {dword(1), {}, "Courier"},
        {dword(2), {}, "Tahoma"},
        {dword(-1), {}, "Tahoma"},
        {{ValueType::String, std::string("1\0", 2)}, {}, "Tahoma"},
        {dword(0), {"--style", "1"}, "Courier"},
        {dword(1), {"--style", "0"}, "Tahoma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lastStyle.bytes) + " "
                     + testing::PrintToString(c.options));
        // Written anew for each case, so none depends on what the one before left behind.
        detail::PutRawValue(HKCU, StyleKeyRoot, "LastStyle", c.lastStyle);
        auto args = c.options;
        args.push_back(source);
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(FaceOf(ReadFileBytes(dir_.file("a.htm"))),
                  std::string(R"(<FONT FACE=")") + c.face + R"(" SIZE="3" COLOR="#000000">)");
        // Compared as a raw value, so a run that tidied up a bad entry would show here, not just
        // one that stored another number.
        EXPECT_EQ(detail::GetRawValue(HKCU, StyleKeyRoot, "LastStyle"), c.lastStyle);
    }
}

TEST_F(ConvertProgramTest, StyleThatCannotBeReadEndsTheRunBeforeAnyFile)
{
    // The count promises one style, but its key holds nothing except the font name, so reading the
    // style fails at Font Size.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 1);
    RegPutString(HKCU, StyleKey(0), "Font Name", "Tahoma");
    const std::string source = Source("a.pas", "a");
    WriteFileBytes(dir_.file("a.htm"), "old page");
    // The missing file proves the order of steps: had the run gone on to its files, the error
    // stream would hold a second line for it, and the old page would be gone.
    const auto result = Run({source, dir_.file("missing.pas")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "lanterna-convert: style 0: Failed to get data for 'Font Size'\n");
    EXPECT_EQ(ReadFileBytes(dir_.file("a.htm")), "old page");
}

TEST_F(ConvertProgramTest, FailedFileIsReportedWithItsPathAndTheOthersConverted)
{
    const std::string first = Source("a.pas", "a");
    const std::string missing = dir_.file("missing.pas");
    const std::string last = Source("b.pas", "b");
    // The file that fails stands in the middle, so b.htm shows that the run goes on after it. One
    // failure is enough for status 1, while the finished pages are still listed.
    const auto result = Run({"--plain", first, missing, last});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, dir_.file("a.htm") + "\n" + dir_.file("b.htm") + "\n");
    EXPECT_EQ(result.err, missing + ": No such file or directory\n");
}

TEST_F(ConvertProgramTest, MissingFileOrFolderIsNotThereWhateverItLooksLike)
{
    const std::string source = Source("a.pas", "a");
    // Without an extension or with a closing slash the name looks like a folder, and in the last
    // one the parent folder is missing too. The message stays the same: it gives the full path for
    // the relative argument and keeps the slash.
    for (const char* missing : {"nosuch.pas", "nosuch", "nosuch/", "gone/nosuch.pas"}) {
        SCOPED_TRACE(missing);
        const auto result = Run({"--plain", missing, source});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, dir_.file("a.htm") + "\n");
        EXPECT_EQ(result.err, dir_.file(missing) + ": No such file or directory\n");
    }
}

TEST_F(ConvertProgramTest, FolderWithoutSourcesFailsNamingTheExtensionsSearched)
{
    // The folder is not bare: it holds an empty subfolder and a file of another type, so the
    // search has something to pass over and still finds no source.
    fs::create_directories(dir_.path() / "docs" / "empty");
    WriteFileBytes(dir_.path() / "docs" / "notes.txt", "not a source");
    const std::string source = Source("a.pas", "a");
    const std::string folder = dir_.file("docs");
    // The failure lists the extensions as the search uses them: in the order given, in small
    // letters and with a dot, so PAS,.Inc appears as .pas, .inc.
    const struct {
        std::vector<std::string> options;
        std::string failure;
    } cases[] = {
        {{}, folder + ": no sources found (searched for .pas, .dpr, .pp, .lpr, .dpk)\n"},
        {{"--ext", "pas,inc"}, folder + ": no sources found (searched for .pas, .inc)\n"},
        {{"--ext", "PAS,.Inc"}, folder + ": no sources found (searched for .pas, .inc)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        auto args = c.options;
        // The folder goes before the source, so a.htm shows that the failure does not end the run.
        args.insert(args.end(), {"--plain", "--jobs", "1", folder, source});
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, dir_.file("a.htm") + "\n");
        EXPECT_EQ(result.err, c.failure);
    }
    // Found sources make the folder's run a success again.
    const auto result = Run({"--plain", "--ext", "txt", folder});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, dir_.file("docs/notes.htm") + "\n");
}

TEST_F(ConvertProgramTest, RelativeFilesAreTakenInTheCurrentFolderWithoutDotSegments)
{
    const fs::path sub = dir_.path() / "sub";
    fs::create_directory(sub);
    WriteFileBytes(sub / "unit1.pas", ReadFileBytes(DataFile("unit1.pas")));
    // An empty source still gets a page; its title is checked at the end.
    WriteFileBytes(dir_.path() / "other.pas", "");
    fs::create_directory_symlink("sub", dir_.path() / "link");
    // What the program sees as its current folder: the real path, links resolved.
    const std::string folder = fs::canonical(sub).string();
    const std::string parent = fs::canonical(dir_.path()).string();

    // "." and ".." go by the letters alone: a link named on the way stays,
    // in the page's title. The page is the first one's, named once, and one
    // file by two names loses no page.
    const auto result = RunIn(sub, {"--plain", "--jobs", "1", "./unit1.pas", "../other.pas",
                                    ".././link/../link/unit1.pas"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Three arguments give two lines, because the page reached through the link is the one already
    // named as unit1.htm in the real folder.
    EXPECT_EQ(result.out, folder + "/unit1.htm\n" + parent + "/other.htm\n");
    EXPECT_EQ(result.err, "");
    // The title tells which argument was written last. The third one shortens to link/unit1.pas
    // under the parent folder, and that path, not sub/unit1.pas, must stand in the page.
    ExpectGoldenPage(ReadFileBytes(sub / "unit1.htm"), "unit1.plain.htm",
                     parent + "/link/unit1.pas");
    EXPECT_EQ(PageLines(ReadFileBytes(dir_.path() / "other.htm"))[TitleLine],
              "<TITLE>" + parent + "/other.pas</TITLE>");
}

TEST_F(ConvertProgramTest, PlainRunNeitherReadsNorWritesTheStore)
{
    const std::string source = Unit1();
    auto result = Run({"--plain", source});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ExpectGoldenPage(ReadFileBytes(dir_.file("unit1.htm")), "unit1.plain.htm", source);
    EXPECT_FALSE(fs::exists(hive_));

    // A store whose style 0 cannot be read, and whose count asks to be rewritten.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 0);
    RegPutString(HKCU, StyleKey(0), "Font Name", "Broken");
    // Taken after the last write of the set-up, so a difference found later can come from the
    // program's run alone.
    const std::string before = ReadFileBytes(hive_);
    result = Run({"--plain", source});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFileBytes(hive_), before);
}

// Another program in the middle of saving holds the right to write the
// store. A run on a store set up before only reads it, from the count to the
// style's last value, so it goes on instead of waiting for that program.
TEST_F(ConvertProgramTest, StoreSetUpBeforeIsOnlyReadSoAProgramWritingItHoldsNoRunUp)
{
    StoreTwoStyles();
    // Makes a run without options choose Mine. A run that could not read the store and fell back
    // to the built-in style would then show as Tahoma instead of Courier.
    RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", 1);
    const std::string source = Source("a.pas", "a");
    const std::string page = dir_.file("a.htm");
    const struct {
        std::vector<std::string> args;
        std::string out;
        const char* face;
    } cases[] = {
        {{source}, page + "\n", "Courier"},
        {{"--style", "Default", source}, page + "\n", "Tahoma"},
        {{"--list-styles"}, "0\tDefault\n1\tMine\n", nullptr},
    };
    // Taken once the set-up has done its own writes, and held over all the runs. The loop reads
    // the page but not the hive, because closing a file of the hive in this process would give the
    // lock up.
    const HiveLock otherProgram(hive_, HiveLockKind::Write);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A writer would give up after this wait, as the program does after its own 2 s.
        const auto result =
            RunProcess(ProcessSetup{ConvertProgram,
                                    c.args,
                                    {"LANTERNA_REGISTRY=" + hive_, "LANTERNA_REGISTRY_WAIT_MS=20"},
                                    dir_.path().string()});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out);
        // Listing the styles writes no page, so its face is null and the page left by the run
        // before is not looked at.
        if (c.face)
            EXPECT_EQ(FaceOf(ReadFileBytes(page)),
                      std::string(R"(<FONT FACE=")") + c.face + R"(" SIZE="3" COLOR="#000000">)");
    }
}

// A store this user may read but not write, in a folder the user may not
// write either, as a shared or locked-down configuration is: runs read it
// and convert as ever, and it is left byte for byte, with nothing made
// beside it.
TEST_F(ConvertProgramTest, StoreThatMayOnlyBeReadIsReadAndLeftAsItWas)
{
    StoreTwoStyles();
    RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", 1);
    // The pages need a folder of their own that is open to everyone, since the folder with the
    // hive is about to lose its write permission.
    const fs::path sources = dir_.path() / "sources";
    fs::create_directory(sources);
    fs::permissions(sources, fs::perms::all);
    WriteFileBytes(sources / "a.pas", "a");
    const std::string source = (sources / "a.pas").string();
    const std::string page = (sources / "a.htm").string();
    const std::string before = ReadFileBytes(hive_);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(hive_, readOnly);
    // Without write permission on the folder an ordinary user cannot make a new name in it, so the
    // program cannot count on creating a journal beside the store. The execute bits keep the paths
    // below it reachable.
    fs::permissions(dir_.path(), readOnly | fs::perms::owner_exec | fs::perms::group_exec
                                     | fs::perms::others_exec);
    const struct {
        std::vector<std::string> args;
        std::string out;
        const char* face;
    } cases[] = {
        {{source}, page + "\n", "Courier"},
        {{"--style", "Default", source}, page + "\n", "Tahoma"},
        {{"--list-styles"}, "0\tDefault\n1\tMine\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The closing true runs the program without privileges, since a privileged user is not
        // held back by the permissions set above.
        const auto result = RunProcess(ProcessSetup{
            ConvertProgram, c.args, {"LANTERNA_REGISTRY=" + hive_}, sources.string(), true});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out);
        if (c.face)
            EXPECT_EQ(FaceOf(ReadFileBytes(page)),
                      std::string(R"(<FONT FACE=")") + c.face + R"(" SIZE="3" COLOR="#000000">)");
    }
    // Gives the owner back the right to remove entries, which clearing the folder away needs.
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(hive_), before);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        files.push_back(entry.path().filename().string());
    // A directory_iterator promises no order, hence the sort. Anything made beside the hive, such
    // as a database journal, would show up as a further name.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"hive.sqlite", "sources"}));
}

// --- a store that cannot be used ----------------------------------------------

struct UnusableStoreCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // blanks or punctuation.
    const char* label;
    // Spoils the hive, which holds the built-in style.
    std::function<void(const std::string& hive)> spoil;
    // Held locked by another program while lanterna-convert runs.
    bool locked;
    // Runs the program as a user whom file permissions bind, which matters where the spoiling
    // consists of taking them away.
    bool unprivileged;
    // The end of the expected message, after the path of the hive.
    const char* reason;
};

class UnusableStoreProgramTest : public ConvertProgramTest,
                                 public testing::WithParamInterface<UnusableStoreCase> { };

TEST_P(UnusableStoreProgramTest, SaysWhyOnceAndConvertsNothingAndLeavesTheHiveAsItWas)
{
    const UnusableStoreCase& c = GetParam();
    // Starts from a store that would work, with the built-in style as number 0 and a count of 1,
    // so the failure comes from the spoiling or the lock.
    defaultstyle(0);
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 1);
    const std::string source = Source("a.pas", "a");
    c.spoil(hive_);
    // Read before the lock is taken: closing any file of the hive would
    // drop this process's lock on it.
    const std::string before = ReadFileBytes(hive_);
    // Optional because not all cases take the lock. Where it is taken, it has to be in place
    // before the program starts and to outlast it.
    std::optional<HiveLock> otherProgram;
    if (c.locked)
        otherProgram.emplace(hive_);
    // The wait is short here; the program's own is 2 s.
    const auto result =
        RunProcess(ProcessSetup{ConvertProgram,
                                {source},
                                {"LANTERNA_REGISTRY=" + hive_, "LANTERNA_REGISTRY_WAIT_MS=20"},
                                dir_.path().string(),
                                c.unprivileged});
    otherProgram.reset();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    // The whole error stream is compared, so a reason given twice would fail the test as well.
    EXPECT_EQ(result.err,
              "lanterna-convert: Cannot use the settings store " + hive_ + ": " + c.reason + "\n");
    EXPECT_FALSE(fs::exists(dir_.file("a.htm")));
    fs::permissions(hive_, fs::perms::owner_read | fs::perms::owner_write);
    // The damage must still be there too: a program that repaired or recreated the store would
    // change these bytes.
    EXPECT_EQ(ReadFileBytes(hive_), before);
}

// The Locked case spoils nothing: the trouble is the lock itself, which here keeps even a run that
// would just read the store from using it. Junk is 2048 bytes without SQLite's header, so it is
// not taken for a database.
const UnusableStoreCase unusableStores[] = {
    {"Locked", [](const std::string&) {}, true, false, "database is locked"},
    {"Junk", [](const std::string& hive) { WriteFileBytes(hive, std::string(2048, 'j')); }, false,
     false, "file is not a database"},
    {"CutShort", [](const std::string& hive) { CutShort(hive, 100); }, false, false,
     "the file is shorter than its contents say (damaged or cut short)"},
    {"NoPermission",
     [](const std::string& hive) {
         // The folder is opened to everyone, so the refusal comes from the rights of the hive
         // itself and not from a folder the user cannot enter.
         fs::permissions(fs::path(hive).parent_path(), fs::perms::all);
         fs::permissions(hive, fs::perms::none);
     },
     false, true, "unable to open database file (Permission denied)"},
};
// Uses the label as the suffix of the test's name, so a failure is reported under CutShort, say,
// rather than under a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, UnusableStoreProgramTest, testing::ValuesIn(unusableStores),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace lanterna::test
