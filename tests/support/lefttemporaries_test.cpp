// Temporary names that say which process writes them, and the removal of
// those that a process which no longer runs left behind.
#include "common/childprocess.h"
#include "common/tempdir.h"
#include "support/lefttemporaries.h"
#include "support/replacefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "support/temporaryname_posix.h"

#include <csignal>
#include <unistd.h>
#endif

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// Gives the number in the 32-bit type that TemporaryMaker returns, so the two compare directly on
// both platforms.
std::uint32_t ThisProcess()
{
#ifdef _WIN32
    return static_cast<std::uint32_t>(GetCurrentProcessId());
#else
    return static_cast<std::uint32_t>(getpid());
#endif
}

std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order; sorting lets the tests compare whole lists. Folders
    // and links are listed by name too, without being followed.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MarkedTemporaryName, SaysWhoseItIsAndWhichProcessWritesIt)
{
    for (const std::uint32_t process : {1u, 4'194'304u, 0xFFFFFFFFu}) {
        for (const std::uint64_t random : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull, 123456789ull}) {
            const std::string name = MarkedTemporaryName(process, random);
            SCOPED_TRACE(name);
            EXPECT_TRUE(name.starts_with(".lanterna-" + std::to_string(process) + "-"));
            // The longest case is 10 characters of prefix, 10 digits for 4294967295, a dash and 6
            // random characters, 27 in all.
            EXPECT_LE(name.size(), 27u);
            // Any of these would make the name point into another folder or drive once it is
            // joined to a path.
            EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos);
            EXPECT_EQ(TemporaryMaker(name), process);
        }
    }
    EXPECT_NE(MarkedTemporaryName(7, 1), MarkedTemporaryName(7, 2));
}

TEST(TemporaryMaker, ReadsNoOtherName)
{
    // Each name misses the pattern in one way or another: a random part of 5 or 7 characters, a
    // number with a leading zero or a sign, a different prefix, or something after the end.
    // 4294967296 is one more than 32 bits hold and would wrap to 0 if it were not refused. A name
    // read too generously here could cost a user's file in RemoveLeftTemporaries.
    for (const char* name : {"",
                             ".lanterna-",
                             ".lanterna-123",
                             ".lanterna-123-",
                             ".lanterna-123-abcde",
                             ".lanterna-123-abcdefg",
                             ".lanterna-0123-abcdef",
                             ".lanterna-0-abcdef",
                             ".lanterna--123-abcdef",
                             ".lanterna-+12-abcdef",
                             ".lanterna-12a-abcdef",
                             ".lanterna-4294967296-abcdef",
                             ".lanterna-123-abc.ef",
                             ".lanterna-123-abc-ef",
                             ".lanterna-123-abcdef.htm",
                             "lanterna-123-abcdef",
                             ".Lanterna-123-abcdef",
                             "x.lanterna-123-abcdef",
                             ".lanterna-123-abcdef ",
                             "Unit1.htm",
                             ".kVqMMiVGp"}) {
        EXPECT_EQ(TemporaryMaker(name), std::nullopt) << name;
    }
}

TEST(ProcessRuns, OnlyWhileTheProcessHasNotEnded)
{
    const IdleProcess running;
    const EndedProcess ended;
    EXPECT_TRUE(ProcessRuns(ThisProcess()));
    EXPECT_TRUE(ProcessRuns(running.id()));
    EXPECT_FALSE(ProcessRuns(ended.id()));
    // On POSIX, kill() takes 0 for the caller's own process group and would succeed, so 0 has to
    // be refused beforehand.
    EXPECT_FALSE(ProcessRuns(0));
#ifndef _WIN32
    // Not a process: kill() would take it for a group of them.
    EXPECT_FALSE(ProcessRuns(static_cast<std::uint32_t>(INT_MAX) + 1));
#endif
}

TEST(RemoveLeftTemporaries, RemovesOnlyTheFilesOfProcessesThatHaveEnded)
{
    TempDir folder;
    const IdleProcess running;
    const EndedProcess ended;
    const std::string dead = std::to_string(ended.id());
    const std::string left = MarkedTemporaryName(ended.id(), 1);
    // Names that must survive: two of processes that still run, three that carry the ended
    // process's number but miss the pattern, and an ordinary page.
    const std::vector<std::string> kept{
        MarkedTemporaryName(running.id(), 2), MarkedTemporaryName(ThisProcess(), 3),
        "lanterna-" + dead + "-abcdef",       ".lanterna-" + dead + "-abcdef.htm",
        ".lanterna-" + dead + "-abcde",       "Unit1.htm",
    };
    WriteFileBytes(folder.file(left), "a complete page\r\n");
    for (const auto& name : kept)
        WriteFileBytes(folder.file(name), "kept\r\n");
    // The name alone is not enough: a folder that bears it stays, since only files are removed.
    const std::string folderOfThatName = MarkedTemporaryName(ended.id(), 4);
    fs::create_directory(folder.path() / folderOfThatName);
    std::vector<std::string> expected = kept;
    expected.push_back(folderOfThatName);
#ifndef _WIN32
    const std::string linkOfThatName = MarkedTemporaryName(ended.id(), 5);
    // The link points to the file that is removed. It must stay as an entry even though it then
    // leads nowhere.
    fs::create_symlink(folder.file(left), folder.path() / linkOfThatName);
    expected.push_back(linkOfThatName);
#endif
    // FolderEntries returns its names sorted, so the expected list has to be sorted the same way.
    std::sort(expected.begin(), expected.end());

    RemoveLeftTemporaries(folder.path().string());
    EXPECT_EQ(FolderEntries(folder.path()), expected);
}

TEST(RemoveLeftTemporaries, AFolderThatCannotBeListedIsLeftAlone)
{
    TempDir folder;
    // The call must neither raise nor create the folder, which the empty listing of its parent
    // then shows.
    RemoveLeftTemporaries(folder.file("missing"));
    EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

#ifndef _WIN32

// FirstFreeName offers names until the callback accepts one, and reads errno to learn why one was
// refused. A name that exists leads to another marked one; a name that is too long leads to a
// short one without the mark.
TEST(FirstFreeName, IsMarkedUnlessTheSystemFindsItTooLong)
{
    const std::string path = "/folder/Unit1.htm";
    std::vector<std::string> tried;
    const std::string taken = FirstFreeName(path, [&](const std::string& candidate) {
        tried.push_back(candidate);
        // Set after push_back, which could change errno itself. The first refusal says the name
        // exists and the second that it is too long; the third try is accepted, so errno no longer
        // matters.
        errno = tried.size() == 1 ? EEXIST : ENAMETOOLONG;
        return tried.size() == 3;
    });
    ASSERT_EQ(tried.size(), 3u);
    for (const std::size_t n : {0u, 1u}) {
        ASSERT_TRUE(tried[n].starts_with("/folder/")) << tried[n];
        // The 8 characters cut off are "/folder/".
        EXPECT_EQ(TemporaryMaker(tried[n].substr(8)), ThisProcess()) << tried[n];
    }
    EXPECT_EQ(taken, tried[2]);
    ASSERT_TRUE(taken.starts_with("/folder/."));
    // The short name is at most the 9 characters of Unit1.htm, so a folder that can hold the
    // page's name can hold this one as well.
    EXPECT_LE(taken.size() - 8, std::string("Unit1.htm").size());
    EXPECT_EQ(TemporaryMaker(taken.substr(8)), std::nullopt);
}

TEST(RemoveLeftTemporaries, TakesWhatAKilledWriterLeftButNotWhatARunningOneWrites)
{
    TempDir folder;
    const std::string page = folder.file("Unit1.htm");
    WriteFileBytes(page, "old\r\n");
    Pipe written;
    ForkedChild writer([&] {
        written.keepWriting();
        // Runs in the child after the fork, so the setting does not reach the other tests of this
        // process.
        ReplacementFile::UseNamedFilesOnly(true);
        ReplacementFile file(page, 0644);
        file.write("half a page");
        // Sent once the half page is written, so the parent does not list the folder before the
        // temporary file is there.
        written.notify();
        // Holds the file until it is killed.
        Pipe never;
        never.await();
    });
    written.keepReading();
    ASSERT_TRUE(written.await());

    auto entries = FolderEntries(folder.path());
    ASSERT_EQ(entries.size(), 2u);
    // The dot sorts before the U of Unit1.htm, so the temporary file comes first.
    const std::string temporary = entries[0];
    EXPECT_EQ(TemporaryMaker(temporary), static_cast<std::uint32_t>(writer.pid()));
    RemoveLeftTemporaries(folder.path().string());
    EXPECT_EQ(FolderEntries(folder.path()), entries) << "the writer still runs";

    ::kill(writer.pid(), SIGKILL);
    // The signal does not end the child at once, and an ended child keeps its process number until
    // its parent has waited for it. Removing before this could still take the writer for a running
    // one.
    writer.awaitEnd();
    RemoveLeftTemporaries(folder.path().string());
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Unit1.htm"});
    // The writer was killed before it put its file in place, so the page keeps its old text.
    EXPECT_EQ(ReadFileBytes(page), "old\r\n");
    // Shows that the signal ended the writer and that it had not stopped earlier by itself.
    EXPECT_EQ(writer.exitStatus(), 128 + SIGKILL);
}

#else

TEST(ReplacementFile, IsWrittenUnderAMarkedNameNoOneElseMayRemove)
{
    TempDir folder;
    const std::string page = folder.file("Unit1.htm");
    {
        // The inner block destroys the writer before the last listing, so whatever it does on its
        // way out is checked too.
        ReplacementFile file(page, 0);
        file.write("half a page");
        const auto entries = FolderEntries(folder.path());
        // The page itself does not exist until putInPlace, so the temporary file is the one entry.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(TemporaryMaker(entries[0]), ThisProcess());
        // Deleting must fail while the writer holds the file, and the writing that follows must
        // not suffer from the attempt.
        EXPECT_FALSE(DeleteFileA(folder.file(entries[0]).c_str()));
        file.write(" and the rest");
        file.putInPlace();
    }
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Unit1.htm"});
    EXPECT_EQ(ReadFileBytes(page), "half a page and the rest");
}

#endif

} // namespace
} // namespace lanterna::test
