// lanterna-convert as a filter, run inside the test: the standard input it is
// handed and the size it is told to expect, whether standard output is a
// terminal, a failing read, and a failing write.
#include "cli/convert_command.h"
#include "common/golden.h"
#include "common/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <ios>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

int keptBytes = 0;

void CountKeepBytes()
{
    ++keptBytes;
}

Result Filter(const std::vector<std::string>& args, std::istream& in, cli::Terminals terminals = {},
              std::optional<std::size_t> (*inSize)() = nullptr)
{
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode =
        cli::RunConvertCommand(args, out, err, terminals, {&in, CountKeepBytes, inSize});
    return {exitCode, out.str(), err.str()};
}

std::string GoldenInput(const std::string& name)
{
    return (GoldenCorpusDir() / "input" / name).string();
}

std::string GoldenReference(const std::string& folder, const std::string& name)
{
    return ReadFileBytes(GoldenCorpusDir() / "reference" / folder / name);
}

// A standard input whose first read fails as a read of a closed descriptor does.
class FailingInput : public std::streambuf {
protected:
    int_type underflow() override
    {
        throw std::ios_base::failure("read failed", std::make_error_code(std::errc::io_error));
    }
};

// A standard input that gives `text`, then fails as a read of a closed
// descriptor does.
class InputFailingAfter : public std::streambuf {
public:
    explicit InputFailingAfter(std::string text)
        : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override
    {
        throw std::ios_base::failure("read failed", std::make_error_code(std::errc::io_error));
    }

private:
    std::string text_;
};

// A standard output that takes `room` bytes, then refuses the rest as a full
// disk does.
class OutputFullAfter : public std::streambuf {
public:
    explicit OutputFullAfter(std::size_t room)
        : room_(room)
    {
    }
    std::string written;

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        const auto taken = std::min(static_cast<std::size_t>(count), room_ - written.size());
        written.append(bytes, taken);
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    const std::size_t room_;
};

std::string IoErrorMessage()
{
    return std::make_error_code(std::errc::io_error).message();
}

TEST(FilterCommand, ReadsTheSourceOfDashFromTheStreamItIsHanded)
{
    std::istringstream in(ReadFileBytes(GoldenInput("comments.pas")));
    keptBytes = 0;
    const auto result = Filter({"--fragment", "-"}, in);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GoldenReference("fragment", "comments.htm"));
    EXPECT_EQ(keptBytes, 1);
}

// The sizes main() may tell of standard input: a regular file's rest, which
// a file that grows or shrinks meanwhile makes wrong in either direction.
std::optional<std::size_t> NoSize()
{
    return std::nullopt;
}
std::optional<std::size_t> SizeZero()
{
    return 0;
}
std::optional<std::size_t> SizeTen()
{
    return 10;
}
// comments.pas is 214 bytes long.
std::optional<std::size_t> SizeExact()
{
    return 214;
}
std::optional<std::size_t> SizeTwiceOver()
{
    return 428;
}

TEST(FilterCommand, SourceOfDashIsWholeWhateverSizeItWasExpectedToHave)
{
    const std::string source = ReadFileBytes(GoldenInput("comments.pas"));
    ASSERT_EQ(source.size(), 214u);
    for (const auto inSize : {NoSize, SizeZero, SizeTen, SizeExact, SizeTwiceOver}) {
        SCOPED_TRACE(inSize().has_value() ? std::to_string(*inSize()) : "no size");
        std::istringstream in(source);
        const auto result = Filter({"--fragment", "-"}, in, {}, inSize);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, GoldenReference("fragment", "comments.htm"));
    }
}

TEST(FilterCommand, ColourAutoColoursStandardOutputOnlyWhenItIsATerminal)
{
    const struct {
        cli::Terminals terminals;
        std::vector<std::string> options;
        const char* reference;
    } cases[] = {
        {{.out = true, .err = false}, {}, "ansi"},
        {{.out = true, .err = true}, {"--color=auto"}, "ansi"},
        {{.out = false, .err = true}, {}, ""},
        {{.out = true, .err = true}, {"--color=never"}, ""},
        {{.out = false, .err = false}, {"--color=always"}, "ansi"},
    };
    const std::string plain = "procedure Fast; assembler;\nasm\n  MOV EAX, [EBX+4]   { comment in "
                              "asm }\n  RET\nend;\n\nbegin\n  asm nop end;\nend.\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options)
                     + " on a terminal: " + (c.terminals.out ? "yes" : "no"));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--to", "ansi", "--stdout", GoldenInput("asm.pas")});
        std::istringstream in;
        const auto result = Filter(args, in, c.terminals);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, *c.reference ? GoldenReference(c.reference, "asm.ans") : plain);
    }
}

TEST(FilterCommand, FailedReadOfStandardInputIsReportedAndWritesNothing)
{
    FailingInput failing;
    std::istream in(&failing);
    const auto result = Filter({"--plain", "--fragment", "-"}, in);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "-: Cannot read standard input: "
                              + std::make_error_code(std::errc::io_error).message() + "\n");
}

// Standard input read whole before its result starts: a read that fails
// after part of it came, and after other results went out, adds nothing of
// it to the output, and the run goes on.
TEST(FilterCommand, ReadErrorAfterOutputBeganAddsNothingOfStandardInput)
{
    const std::string asmFragment = GoldenReference("fragment", "asm.htm");
    const struct {
        std::vector<std::string> files;
    } cases[] = {
        {{GoldenInput("asm.pas"), "-"}},
        {{"-", GoldenInput("asm.pas")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.files));
        InputFailingAfter failing(ReadFileBytes(GoldenInput("comments.pas")));
        std::istream in(&failing);
        std::vector<std::string> args{"--fragment", "--stdout"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const auto result = Filter(args, in);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, asmFragment);
        EXPECT_EQ(result.err, "-: Cannot read standard input: " + IoErrorMessage() + "\n");
    }
}

// A page too large for one piece, of a source large enough for the writer
// thread, and a small one that its builder writes.
TEST(FilterCommand, WriteErrorStopsTheResultWhereItFailedAndIsReported)
{
    std::string large;
    while (large.size() < (std::size_t(3) << 20))
        large += "x\r\n";
    const std::string frame = "<PRE>\r\n<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n";
    const struct {
        const char* what;
        std::string source;
        std::size_t room;
    } cases[] = {
        {"a large source, its first megabyte written", large, std::size_t(1) << 20},
        {"a small source, its first 20 bytes written", "begin end.\r\n", 20},
        {"nothing written", "begin end.\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("a.pas");
        WriteFileBytes(path, c.source);
        const std::string page = frame + c.source + "</FONT>\r\n</PRE>\r\n";
        OutputFullAfter full(c.room);
        std::ostream out(&full);
        std::ostringstream err;
        std::istringstream in;
        const int exitCode = cli::RunConvertCommand(
            {"--plain", "--fragment", "--stdout", path, path}, out, err, {}, {&in, CountKeepBytes});
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(full.written, page.substr(0, c.room));
        EXPECT_EQ(err.str(), path + ": Cannot write standard output\n" + path
                                 + ": Cannot write standard output\n");
    }
}

} // namespace
} // namespace lanterna::test
