/*
 * Checks that a page reaches its path whole or not at all, both when its text is handed over in
 * one go and when a builder streams it, with or without a writer thread. Most tests write into a
 * temporary folder of their own, then read back the bytes, the permission bits and the sorted
 * folder entries, so a leftover temporary file shows up as an extra name. The small functions that
 * pick modes, names and write permission are tested as tables of cases. The tests for POSIX
 * systems run with unnamed and with named temporary files, and bring about failures through
 * permissions, a file size limit, exceptions and signals.
 */
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/page.h"
#include "convert/pagefile.h"
#include "convert/writerthread.h"
#include "support/readfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace lanterna {
namespace {

namespace fs = std::filesystem;

// Lists one folder without going into subfolders. Names that begin with a dot are included, which
// is how a temporary file left behind gets noticed.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, and callers compare the list with
    // an expected one or pick an entry by its place.
    std::sort(names.begin(), names.end());
    return names;
}

// The message names the page and gives the system's reason for the failure.
void ExpectCannotCreate(const std::runtime_error& e, const std::string& page,
                        [[maybe_unused]] int posixError)
{
    // Searching backwards from position 0 can match at the very start only, so this tests for a
    // prefix. It is the whole check on Windows, where the reason's wording is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file " + page + ": ", 0), 0u) << e.what();
#ifndef _WIN32
    EXPECT_EQ(e.what(), "Cannot create file " + page + ": " + std::strerror(posixError));
#endif
}

// The second write is empty on purpose: if the new text were laid over the old file without
// replacing it, some of "first" would still be there.
TEST(WritePageFile, CreatesOrReplacesAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    const std::string page = dir.file("Unit1.htm");
    WritePageFile(page, PageText("first\r\n"));
    EXPECT_EQ(test::ReadFileBytes(page), "first\r\n");
    WritePageFile(page, PageText{});
    EXPECT_EQ(test::ReadFileBytes(page), "");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Unit1.htm"});
}

// The mode set between the two writes is 0640, which differs from the 0644 a new file gets under
// the common umask of 022. A page created afresh would therefore be noticed there. On Windows the
// contents alone are compared.
TEST(WritePageFile, KeepsTheOldPagesPermissionBits)
{
    test::TempDir dir;
    const std::string page = dir.file("p.htm");
    WritePageFile(page, PageText("old"));
    EXPECT_EQ(test::ReadFileBytes(page), "old");
    fs::permissions(page, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WritePageFile(page, PageText("new"));
    EXPECT_EQ(test::ReadFileBytes(page), "new");
#ifndef _WIN32
    EXPECT_EQ(fs::status(page).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

TEST(WritePageFile, FolderInTheWayFailsAndLeavesNothingBehind)
{
    test::TempDir dir;
    const std::string page = dir.file("default.htm");
    fs::create_directory(page);
    try {
        WritePageFile(page, PageText("x\r\n"));
        // FAIL returns from the test, so the checks after the catch block run only when the write
        // has thrown.
        FAIL() << "wrote over a folder";
    } catch (const std::runtime_error& e) {
        ExpectCannotCreate(e, page, EISDIR);
    }
    // The folder must survive as a folder, and the listing below shows that no temporary file was
    // left beside it.
    EXPECT_TRUE(fs::is_directory(page));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"default.htm"});
}

TEST(WritePageFile, MissingFolderIsReportedWithThePath)
{
    test::TempDir dir;
    const std::string page = dir.file("no-such-folder/x.htm");
    try {
        WritePageFile(page, PageText("x"));
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        ExpectCannotCreate(e, page, ENOENT);
    }
}

TEST(StreamPageFile, WritesTheBytesBuildPageMakesAtEveryPieceBoundary)
{
    const MarkupTable markup = test::DefaultStyleMarkup();
    const PageSettings settings = PageSettings::Plain();
    // Both ways of making a page get the same path, settings and fixed stamp from here, so their
    // bytes can be compared. The request is given a view of the source, which must stay alive
    // while the page is built.
    const auto request = [&](std::string_view source, const Colouring* colouring) {
        return PageRequest{.sourcePath = "/src/unit1.pas",
                           .sourceText = source,
                           .settings = settings,
                           .stamp = "01/02/2026 - 03:04:05",
                           .colouring = colouring};
    };
    // A plain page of one line of k letters is this much and k + 2 long.
    const std::size_t skeleton = BuildPage(request("", nullptr)).size();
    const std::size_t piece = OutputBuffer::StreamPieceSize;
    const std::size_t ring = WriterThread::RingPieces * piece;
    // Gives the source text whose plain page is exactly `size` bytes long. With a skeleton of 500
    // bytes, a size of 4096 takes 4096 - 500 - 2 = 3594 letters, and the page is 500 + 3594 + 2 =
    // 4096 bytes again. The size must be at least skeleton + 2, or the unsigned subtraction wraps
    // round.
    const auto pageOf = [&](std::size_t size) { return std::string(size - skeleton - 2, 'x'); };
    std::string pascal;
    // The source alone fills at least three pieces. The comment opened by (* runs over a line end,
    // so the highlighter has to carry its state from one line to the next.
    while (pascal.size() < 3 * piece)
        pascal += "begin x := y + 1; { c < d } 'e&f' (* g\r\n h *) asm mov end; // i\r\n";
    const struct {
        const char* what;
        std::string source;
        bool coloured;
    } cases[] = {
        {"no source", "", false},
        {"a byte short of a piece", pageOf(piece - 1), false},
        {"one piece", pageOf(piece), false},
        {"a byte over a piece", pageOf(piece + 1), false},
        {"two pieces", pageOf(2 * piece), false},
        {"one coloured line of many pieces", std::string(3 * piece + 5, '<') + "+a", true},
        {"coloured lines over many pieces", pascal, true},
        // The writer thread's ring filled, and gone round once.
        {"a byte short of the ring", pageOf(ring - 1), false},
        {"the ring", pageOf(ring), false},
        {"a byte over the ring", pageOf(ring + 1), false},
        {"the ring and a piece", pageOf(ring + piece), false},
    };
    test::TempDir dir;
    const std::string path = dir.file("unit1.htm");
    for (const auto& c : cases) {
        // The path stays the same for all rounds, so the first round creates the page and the
        // later ones replace the page of the round before.
        for (const PageWriter writer : {PageWriter::Builder, PageWriter::OwnThread}) {
            SCOPED_TRACE(std::string(c.what)
                         + (writer == PageWriter::Builder ? ", builder" : ", writer thread"));
            // Each round gives both ways a fresh state. Sharing one would let the streamed page
            // start where the built one ended, and the comparison of the two end states would
            // prove nothing.
            HighlighterState built, streamed;
            const Colouring builtColouring{markup, built}, streamedColouring{markup, streamed};
            const std::string expected =
                BuildPage(request(c.source, c.coloured ? &builtColouring : nullptr)).str();
            StreamPageFile(path, LookAtFile(path), writer, [&](OutputBuffer& out) {
                PutPage(out, request(c.source, c.coloured ? &streamedColouring : nullptr));
            });
            const std::string written = test::ReadFileBytes(path);
            EXPECT_EQ(written.size(), expected.size());
            // Compared inside EXPECT_TRUE so that a mismatch does not print two pages of many
            // pieces; the size check above gives the first hint.
            EXPECT_TRUE(written == expected);
            EXPECT_EQ(streamed, built);
        }
    }
}

// The line end closes a line and does not merely separate two: three lines give three CRLFs, the
// empty one included, and no lines give no bytes at all.
TEST(JoinPageLines, EndsEveryLineWithCrLf)
{
    EXPECT_EQ(JoinPageLines({}), "");
    EXPECT_EQ(JoinPageLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// One set of bits decides, the first that fits: the owner's, then the group's, then the others'. A
// process with user 1000 and group 27 meets a 0664 file of owner 2000 and group 27 through the
// group's 6, which includes write. Root meets a 0644 file of user 1000 through the others' 4 and
// is turned down.
TEST(MayWriteAsOrdinaryUser, TakesTheOwnersTheGroupsOrTheOthersBits)
{
    const ProcessIdentity user{1000, {1000, 27}};
    const ProcessIdentity root{0, {0}};
    const struct {
        FileOwnership file;
        ProcessIdentity process;
        bool writable;
    } cases[] = {
        {{0644, 1000, 1000}, user, true},  {{0444, 1000, 1000}, user, false},
        {{0464, 1000, 1000}, user, false}, // the owner's bits count, not the group's
        {{0664, 2000, 27}, user, true},    {{0644, 2000, 27}, user, false},
        {{0646, 2000, 2000}, user, true},  {{0644, 2000, 2000}, user, false},
        {{0444, 0, 0}, root, false}, // root is held to the bits like anyone
        {{0644, 1000, 1000}, root, false}, {{0600, 0, 0}, root, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayWriteAsOrdinaryUser(c.file, c.process), c.writable)
            << std::oct << c.file.mode << " owner " << std::dec << c.file.owner << " process "
            << c.process.user;
}

// With an old mode the result is that mode cut down to 0777, and the umask plays no part: 0755
// stays 0755 under 077. Without one it is 0666 less the umask's bits, so 077 leaves 0600.
TEST(ReplacementMode, KeepsReadWriteExecuteBitsOnly)
{
    const struct {
        std::optional<std::uint32_t> old;
        std::uint32_t umask;
        std::uint32_t mode;
    } cases[] = {
        {0640, 022, 0640},         {0755, 077, 0755},         {04755, 022, 0755},
        {02775, 022, 0775},        {01777, 022, 0777},        {07000, 0, 0},
        {std::nullopt, 022, 0644}, {std::nullopt, 077, 0600}, {std::nullopt, 0, 0666},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplacementMode(c.old, c.umask), c.mode) << std::oct << c.old.value_or(0);
}

// A temporary name no longer than the page's name fits wherever the page's own name fits, even at
// the usual limit of 255 bytes.
TEST(TemporaryNameFor, IsHiddenAndNeverLongerThanTheName)
{
    for (const std::size_t length : {1u, 2u, 4u, 11u, 16u, 17u, 248u, 255u}) {
        const std::string name(length, 'n');
        for (const std::uint64_t random : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull, 123456789ull}) {
            const std::string temporary = TemporaryNameFor(name, random);
            EXPECT_EQ(temporary.front(), '.');
            // A one-letter name is the exception: a dot alone would mean the folder itself, so two
            // bytes are the least a temporary name can have.
            EXPECT_LE(temporary.size(), std::max<std::size_t>(length, 2)) << length;
            EXPECT_GE(temporary.size(), 2u);
            // A slash would put the temporary file into another folder, away from the page.
            EXPECT_EQ(temporary.find('/'), std::string::npos);
        }
    }
    EXPECT_NE(TemporaryNameFor("unit1.htm", 1), TemporaryNameFor("unit1.htm", 2));
}

#ifndef _WIN32

// Every test below runs twice: with pages started unnamed where the file
// system allows it, and with named temporary files, as where it does not.
class PageFileTest : public testing::TestWithParam<bool> {
protected:
    // The switch is a static one and not part of a single file object, so TearDown has to turn it
    // off again or it would stay on for tests that run later.
    void SetUp() override { ReplacementFile::UseNamedFilesOnly(GetParam()); }
    void TearDown() override { ReplacementFile::UseNamedFilesOnly(false); }

    // Looks at the entry itself and does not follow a link, so a link left in the page's place
    // would not pass for the page.
    static fs::perms Perms(const std::string& path)
    {
        return fs::symlink_status(path).permissions();
    }

    test::TempDir dir_;
};

// The parameter is true for named files and false for unnamed ones; the suffix shows in the test's
// name which of the two failed.
INSTANTIATE_TEST_SUITE_P(UnnamedAndNamed, PageFileTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

TEST_P(PageFileTest, EveryNameAndPathTheSystemTakesWorks)
{
    // A folder path so deep that the page's path is one byte short of PATH_MAX.
    std::string deep = dir_.path().string();
    const std::string segment(200, 'd');
    // The loop stops while the page's name still has a usable length. With a PATH_MAX of 4096 and
    // a start of 20 bytes, it adds 20 segments of 201 bytes and ends at 4040. The name then gets
    // 4096 - 1 - 4040 - 1 = 54 bytes, and the path 4040 + 1 + 54 = 4095, the last byte being kept
    // for the closing null.
    while (deep.size() + 1 + segment.size() + 1 + 20 < PATH_MAX) {
        deep += "/" + segment;
        fs::create_directory(deep);
    }
    const std::size_t nameLength = PATH_MAX - 1 - deep.size() - 1;
    const struct {
        std::string folder;
        std::size_t nameLength;
    } cases[] = {
        {dir_.path().string(), 255}, {dir_.path().string(), 254}, {dir_.path().string(), 248},
        {dir_.path().string(), 4},   {deep, nameLength},
    };
    for (const auto& c : cases) {
        // The length counts the extension, so it must be at least 4; at exactly 4 the name is
        // ".htm" alone.
        const std::string page = c.folder + "/" + std::string(c.nameLength - 4, 'p') + ".htm";
        SCOPED_TRACE("name of " + std::to_string(c.nameLength) + " bytes, path of "
                     + std::to_string(page.size()));
        // Writing twice covers both creating a page and replacing one at each length.
        WritePageFile(page, PageText("first\r\n"));
        WritePageFile(page, PageText("second\r\n"));
        EXPECT_EQ(test::ReadFileBytes(page), "second\r\n");
    }
    // Four pages of different name lengths plus the first folder of the deep path make five; a
    // sixth entry would be a forgotten temporary file.
    EXPECT_EQ(FolderEntries(dir_.path()).size(), 5u);
}

TEST_P(PageFileTest, NewPageTakesOnlyTheReadWriteExecuteBitsOfTheFileItReplaces)
{
    // What a file created with 0666 is left with under this process's umask, worked out here so
    // that the test holds under whatever umask it is run.
    const auto fresh = static_cast<fs::perms>(0666 & ~ProcessUmask());
    const struct {
        const char* what;
        unsigned oldMode; // 0: no page yet
        bool oldIsLinkToIt;
        fs::perms mode;
    } cases[] = {
        {"no page", 0, false, fresh},
        {"0640 page", 0640, false, static_cast<fs::perms>(0640)},
        // Bits the umask takes from a new file are kept all the same.
        {"0666 page", 0666, false, static_cast<fs::perms>(0666)},
        {"setuid page", 04755, false, static_cast<fs::perms>(0755)},
        {"setgid and sticky page", 03775, false, static_cast<fs::perms>(0775)},
        {"link to a setuid file", 04755, true, fresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = dir_.file("page.htm");
        const std::string target = dir_.file("target");
        // Clears the page of the case before. Removing a path that does not exist is no error, so
        // the first case passes through here too.
        fs::remove(page);
        if (c.oldMode != 0) {
            test::WriteFileBytes(c.oldIsLinkToIt ? target : page, "old");
            // The mode is set after the bytes are written, because a write can make the system
            // clear the setuid and setgid bits.
            fs::permissions(c.oldIsLinkToIt ? target : page, static_cast<fs::perms>(c.oldMode));
            if (c.oldIsLinkToIt)
                fs::create_symlink(target, page);
        }
        WritePageFile(page, PageText("new"));
        EXPECT_EQ(test::ReadFileBytes(page), "new");
        // The link itself must have been replaced by a regular file. Following the link would find
        // a regular file in either case.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(page)));
        EXPECT_EQ(Perms(page), c.mode);
        // The new page must not have been written through the link: the file it pointed to keeps
        // its bytes and its setuid mode.
        if (c.oldIsLinkToIt) {
            EXPECT_EQ(test::ReadFileBytes(target), "old");
            EXPECT_EQ(Perms(target), static_cast<fs::perms>(c.oldMode));
            fs::remove(target);
        }
    }
}

// On POSIX systems, replacing an entry takes write permission on the folder and not on the file,
// so the refusal has to come from looking at the page's own bits. It has to hold for root as well,
// whom the system would let through.
TEST_P(PageFileTest, PageTheUserMayNotWriteIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* what;
        unsigned mode;
        bool otherOwner;
    };
    std::vector<Case> cases{{"0444", 0444, false}, {"0555", 0555, false}, {"0044", 0044, false}};
    // Only root can give a file to another user.
    if (geteuid() == 0)
        cases.push_back({"another user's 0644", 0644, true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = dir_.file("locked.htm");
        test::WriteFileBytes(page, "old");
        fs::permissions(page, static_cast<fs::perms>(c.mode));
        if (c.otherOwner) {
            ASSERT_EQ(chown(page.c_str(), 65534, 65534), 0);
        }
        try {
            WritePageFile(page, PageText("new"));
            ADD_FAILURE() << "replaced";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), ("Cannot create file " + page + ": Permission denied").c_str());
        }
        // The mode has to be compared before the next line changes it. That change is needed
        // because the owner of a 0044 file cannot read it back unless it is root.
        EXPECT_EQ(Perms(page), static_cast<fs::perms>(c.mode));
        fs::permissions(page, fs::perms::owner_all);
        EXPECT_EQ(test::ReadFileBytes(page), "old");
        EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"locked.htm"});
        fs::remove(page);
    }
}

TEST_P(PageFileTest, UnfinishedFileLeavesNothingBehind)
{
    const std::string page = dir_.file("Unit1.htm");
    test::WriteFileBytes(page, "old");
    {
        // The file goes out of scope without having been finished, and its destruction has to drop
        // the half page.
        ReplacementFile file(page, 0644);
        file.write("half a page");
        const auto entries = FolderEntries(dir_.path());
        if (GetParam()) {
            // Stops the test on a wrong count, as the next line relies on it. The temporary name
            // begins with a dot, which sorts before the "U" of the page, so it is entry 0.
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(TemporaryMaker(entries[0]), static_cast<std::uint32_t>(getpid()));
        } else {
            // Unnamed while it is written (ext4, tmpfs, xfs, btrfs all can).
            EXPECT_EQ(entries, std::vector<std::string>{"Unit1.htm"});
        }
    }
    EXPECT_EQ(test::ReadFileBytes(page), "old");
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"Unit1.htm"});
}

// Files this process writes may grow to `bytes`; a write beyond fails with
// EFBIG instead of raising SIGXFSZ. Both are put back afterwards.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so no write can meet the limit while the
    // signal would still end the process. Only the soft limit changes: an ordinary user could not
    // raise a lowered hard limit again.
    explicit FileSizeLimit(rlim_t bytes)
        : oldHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The reverse of the constructor's order: the limit goes first, and the signal is still
        // ignored until it is gone.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // The limit and the signal's action belong to the whole process, and a copy would put them
    // back while the first object still counts on them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_P(PageFileTest, StreamThatFailsToWriteHalfWayLeavesTheOldPageAndNoTemporary)
{
    const std::string page = dir_.file("Unit1.htm");
    test::WriteFileBytes(page, "old");
    const std::size_t piece = OutputBuffer::StreamPieceSize;
    std::size_t putBeforeFailure = 0;
    try {
        // Declared inside the try block, so the old limit is back before the catch block and the
        // checks after it run.
        const FileSizeLimit limit(2 * piece + piece / 2);
        StreamPageFile(page, LookAtFile(page), PageWriter::Builder, [&](OutputBuffer& out) {
            // The count goes up once a put has returned. Ending at 3 * piece means that the put
            // after the third full piece was the one that threw, so a full piece is written out
            // when the next byte needs room.
            for (; putBeforeFailure < 10 * piece; ++putBeforeFailure)
                out.put('x');
        });
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "Cannot write file " + page + ": " + std::strerror(EFBIG));
    }
    // Two pieces went in whole, the third only in part.
    EXPECT_EQ(putBeforeFailure, 3 * piece);
    EXPECT_EQ(test::ReadFileBytes(page), "old");
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"Unit1.htm"});
}

// The write fails on another thread, yet the error has to reach the caller of StreamPageFile as an
// exception, and a builder waiting for room in the ring has to be woken rather than left hanging.
TEST_P(PageFileTest, WriterThreadThatFailsHalfWayLeavesTheOldPageOrNothingAndNoTemporary)
{
    const std::size_t piece = OutputBuffer::StreamPieceSize;
    for (const bool oldPage : {true, false}) {
        SCOPED_TRACE(oldPage ? "replacing a page" : "a new page");
        const std::string page = dir_.file("Unit1.htm");
        if (oldPage)
            test::WriteFileBytes(page, "old");
        try {
            // Beyond the ring: the builder has to wait for the writer, which fails.
            const FileSizeLimit limit(WriterThread::RingPieces * piece + piece / 2);
            StreamPageFile(page, LookAtFile(page), PageWriter::OwnThread, [&](OutputBuffer& out) {
                for (std::size_t n = 0; n < 4 * WriterThread::RingPieces * piece; ++n)
                    out.put('x');
            });
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Cannot write file " + page + ": " + std::strerror(EFBIG));
        }
        if (oldPage) {
            EXPECT_EQ(test::ReadFileBytes(page), "old");
            EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"Unit1.htm"});
            // The second round must start without a page, as it checks that a failed first write
            // leaves the folder empty.
            fs::remove(page);
        } else {
            EXPECT_TRUE(FolderEntries(dir_.path()).empty());
        }
    }
}

TEST_P(PageFileTest, BuilderThatFailsBesideTheWriterThreadLeavesTheOldPageAndNoTemporary)
{
    const std::string page = dir_.file("Unit1.htm");
    test::WriteFileBytes(page, "old");
    const FileError unreadable("Cannot read file /src/unit1.pas: Input/output error",
                               "Input/output error");
    try {
        StreamPageFile(page, LookAtFile(page), PageWriter::OwnThread, [&](OutputBuffer& out) {
            // Three whole pieces and a part of one, so the writer thread can have work in hand
            // when the builder gives up.
            out.put(std::string(3 * OutputBuffer::StreamPieceSize + 5, 'x'));
            throw unreadable;
        });
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        // The builder's own exception must come through with its type and message, not be replaced
        // by an error from shutting the writer down.
        EXPECT_STREQ(e.what(), unreadable.what());
    }
    EXPECT_EQ(test::ReadFileBytes(page), "old");
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"Unit1.htm"});
}

// A shell runs background jobs with SIGINT ignored, and the program keeps a
// signal the user chose to ignore; these tests need it at its default.
void AtDefaultAction(int signal)
{
    std::signal(signal, SIG_DFL);
}

constexpr std::size_t MostBytesBeforeDeath = std::size_t(64) << 20;

TEST_P(PageFileTest, InterruptOrTerminateRemovesTheTemporaryFile)
{
    // In this style the child process runs the test program anew up to the statement under test,
    // instead of going on from a fork of a process that may have threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string page = dir_.file("Unit1.htm");
    for (const int signal : {SIGINT, SIGTERM}) {
        // Death by a signal runs no destructors, so the clean-up cannot be left to
        // ReplacementFile's own. The child also has to die of the signal itself: tidying up and
        // then leaving with an exit code would not match KilledBySignal.
        EXPECT_EXIT(
            {
                AtDefaultAction(signal);
                ReplacementFile file(page, 0644);
                file.write("half a page");
                std::raise(signal);
            },
            testing::KilledBySignal(signal), "");
        // The message is put together only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(FolderEntries(dir_.path()).empty()) << FolderEntries(dir_.path()).front();
    }
}

TEST_P(PageFileTest, InterruptOrTerminateWhileTheWriterThreadWritesRemovesTheTemporaryFile)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string page = dir_.file("Unit1.htm");
    for (const int signal : {SIGINT, SIGTERM}) {
        // There is no old page here, so nullopt goes where other tests pass what LookAtFile
        // returns.
        EXPECT_EXIT(StreamPageFile(page, std::nullopt, PageWriter::OwnThread,
                                   [&](OutputBuffer& out) {
                                       AtDefaultAction(signal);
                                       out.put(std::string(3 * OutputBuffer::StreamPieceSize, 'x'));
                                       // Taken by the writer thread, the one that
                                       // does not block it.
                                       sigset_t blocked;
                                       sigemptyset(&blocked);
                                       sigaddset(&blocked, signal);
                                       // A signal mask belongs to one thread, while kill aims at
                                       // the whole process, so the system can hand the signal to
                                       // another thread. With raise it would be sent to this
                                       // thread and stay pending.
                                       pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
                                       ::kill(::getpid(), signal);
                                       // Bounded, so that a signal not acted on
                                       // fails the test rather than filling the disk.
                                       for (std::size_t n = 0; n < MostBytesBeforeDeath; ++n)
                                           out.put('x');
                                   }),
                    testing::KilledBySignal(signal), "");
        EXPECT_TRUE(FolderEntries(dir_.path()).empty()) << FolderEntries(dir_.path()).front();
    }
}

#endif

} // namespace
} // namespace lanterna
