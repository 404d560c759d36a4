// lanterna-convert on the files an unlucky or hostile user gives it: pipes
// and devices, the longest names, links, pages it may not write, names with
// line breaks.
#include "cli/convert_program_fixture.h"

#include <sys/stat.h>

namespace lanterna::test {
namespace {

// Every run here may take only so much memory: a device that never ends,
// read as if it were a file, fails the run at that bound instead of taking
// the machine's memory.
class UnusualFilesTest : public ConvertProgramTest {
protected:
    ProcessResult RunWithinMemory(const std::vector<std::string>& args) const
    {
        ProcessSetup setup{
            ConvertProgram, args, {"LANTERNA_REGISTRY=" + hive_}, dir_.path().string()};
        setup.memoryLimit = RunMemoryLimit;
        return RunProcess(setup);
    }
};

TEST_F(UnusualFilesTest, PipeOrDeviceAsSourceIsRefusedAtOnce)
{
    const std::string fifo = dir_.file("fifo.pas");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string unit = Source("a.pas", "begin end.");
    for (const std::string& source : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(source);
        const auto result = RunWithinMemory({"--plain", source, unit});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "Cannot open file " + source + ": not a regular file\n");
        EXPECT_EQ(result.out, dir_.file("a.htm") + "\n");
    }
    EXPECT_FALSE(fs::exists(dir_.file("fifo.htm")));
}

TEST_F(UnusualFilesTest, PageNameOf255BytesIsWritten)
{
    const std::string stem(251, 'n');
    const std::string source = Source(stem + ".pas", "begin end.");
    const auto result = RunWithinMemory({"--plain", source});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string page = dir_.file(stem + ".htm");
    EXPECT_EQ(result.out, page + "\n");
    EXPECT_EQ(PageLines(ReadFileBytes(page)).size(), 17u);
}

TEST_F(UnusualFilesTest, PageOverALinkToASetuidFileIsAPlainNewFile)
{
    const std::string source = Source("a.pas", "begin end.");
    const std::string target = Source("tool", "#!/bin/sh\n");
    fs::permissions(target, static_cast<fs::perms>(04755));
    fs::create_symlink(target, dir_.file("a.htm"));
    const auto result = RunWithinMemory({"--plain", source});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    struct stat page { };
    ASSERT_EQ(lstat(dir_.file("a.htm").c_str(), &page), 0);
    EXPECT_TRUE(S_ISREG(page.st_mode));
    // The test process's umask is the program's.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(page.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(ReadFileBytes(target), "#!/bin/sh\n");
    EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(04755));
}

TEST_F(UnusualFilesTest, ReadOnlyPageIsRefusedAndKept)
{
    const std::string source = Source("a.pas", "begin end.");
    const std::string page = Source("a.htm", "old page");
    fs::permissions(page, static_cast<fs::perms>(0444));
    const auto result = RunWithinMemory({"--plain", source});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, source + ": Cannot create file " + page + ": Permission denied\n");
    EXPECT_EQ(ReadFileBytes(page), "old page");
    EXPECT_EQ(fs::status(page).permissions(), static_cast<fs::perms>(0444));
}

TEST_F(UnusualFilesTest, LineBreaksInTheNameKeepThePagesLines)
{
    const std::string source = Source("line\nfeed\r.pas", "begin\r\nend.\r\n");
    const auto result = RunWithinMemory({"--plain", source});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto lines = PageLines(ReadFileBytes(dir_.file("line\nfeed\r.htm")));
    ASSERT_EQ(lines.size(), 2u + 16u);
    EXPECT_EQ(lines[TitleLine], "<TITLE>" + dir_.file("line&#10;feed&#13;.pas") + "</TITLE>");
    EXPECT_EQ(
        lines[7],
        "<A NAME=LINE&#10;FEED&#13;.PAS><CENTER><H3>LINE&#10;FEED&#13;.PAS</H3></CENTER></A>");
    EXPECT_EQ(lines[12], "begin");
}

} // namespace
} // namespace lanterna::test
