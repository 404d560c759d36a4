// lanterna-convert as a filter, run inside the test: the standard input it is
// handed, whether standard output is a terminal, and a failing read.
#include "cli/convert_command.h"
#include "common/golden.h"
#include "common/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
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

Result Filter(const std::vector<std::string>& args, std::istream& in, cli::Terminals terminals = {})
{
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = cli::RunConvertCommand(args, out, err, terminals, {&in, CountKeepBytes});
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

} // namespace
} // namespace lanterna::test
