// The command line taken apart, and the small decisions made from it,
// without starting a process.
#include "cli/convert_command.h"
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace lanterna::cli {
namespace {

using Args = std::vector<std::string>;
using Files = std::vector<std::string>;

TEST(ParseOptions, AcceptsFilesAndOptionsInAnyOrder)
{
    const struct {
        Args args;
        Options options;
    } cases[] = {
        {{"a.pas"}, {false, false, std::nullopt, {"a.pas"}}},
        {{"a.pas", "b.dpr", "a.pas"}, {false, false, std::nullopt, {"a.pas", "b.dpr", "a.pas"}}},
        {{"--plain", "a.pas"}, {false, true, std::nullopt, {"a.pas"}}},
        {{"a.pas", "--plain"}, {false, true, std::nullopt, {"a.pas"}}},
        {{"--style", "2", "a.pas"}, {false, false, "2", {"a.pas"}}},
        {{"--style=12", "a.pas"}, {false, false, "12", {"a.pas"}}},
        {{"--style", "1", "--style", "x", "a.pas"}, {false, false, "x", {"a.pas"}}},
        // The store decides whether a style exists; the parser only keeps the text.
        {{"--style", "-1", "a.pas"}, {false, false, "-1", {"a.pas"}}},
        {{"--style=", "a.pas"}, {false, false, "", {"a.pas"}}},
        {{"--", "--plain", "-x.pas"}, {false, false, std::nullopt, {"--plain", "-x.pas"}}},
        {{"-", "a.pas"}, {false, false, std::nullopt, {"-", "a.pas"}}},
        {{"--help"}, {true, false, std::nullopt, {}}},
        {{"-h", "a.pas"}, {true, false, std::nullopt, {"a.pas"}}},
        // Help answers even a command line that could not run.
        {{"--plain", "--style", "1", "--help"}, {true, true, "1", {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOptions(c.args), c.options) << testing::PrintToString(c.args);
}

TEST(ParseOptions, RefusesCommandLinesThatCannotRun)
{
    const struct {
        Args args;
        const char* message;
    } cases[] = {
        {{}, "no FILE to convert"},
        {{"--plain"}, "no FILE to convert"},
        {{"--style", "1"}, "no FILE to convert"},
        {{"--", }, "no FILE to convert"},
        {{"a.pas", "--style"}, "--style needs a style number"},
        {{"--bogus", "a.pas"}, "unknown option '--bogus'"},
        {{"a.pas", "-p"}, "unknown option '-p'"},
        {{"--plain=1", "a.pas"}, "unknown option '--plain=1'"},
        {{"--plain", "--style", "0", "a.pas"}, "--plain and --style cannot be used together"},
    };
    for (const auto& c : cases) {
        try {
            ParseOptions(c.args);
            ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << testing::PrintToString(c.args);
        }
    }
}

TEST(ParseStyleNumber, TakesOnlyWholeDecimalNumbersThatFit)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"0", 0},           {"7", 7},           {"-1", -1},       {"007", 7},
        {"2147483647", INT32_MAX},              {"2147483648", std::nullopt},
        {"", std::nullopt}, {"x", std::nullopt}, {"1x", std::nullopt}, {" 1", std::nullopt},
        {"+1", std::nullopt}, {"0x1", std::nullopt}, {"1.0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStyleNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(MakeAbsolute, PutsTheCurrentFolderBeforeRelativeNamesAndTidiesNothing)
{
#ifdef _WIN32
    const std::filesystem::path folder = "C:\\work\\src";
    const struct {
        const char* file;
        const char* path;
    } cases[] = {
        {"a.pas", "C:\\work\\src\\a.pas"},
        {"..\\x\\a.pas", "C:\\work\\src\\..\\x\\a.pas"},
        {"D:\\other\\a.pas", "D:\\other\\a.pas"},
    };
#else
    const std::filesystem::path folder = "/work/link/src";
    const struct {
        const char* file;
        const char* path;
    } cases[] = {
        {"a.pas", "/work/link/src/a.pas"},
        {"./a.pas", "/work/link/src/./a.pas"},
        {"../x//a.pas", "/work/link/src/../x//a.pas"},
        {"/abs/../a.pas", "/abs/../a.pas"},
    };
#endif
    for (const auto& c : cases)
        EXPECT_EQ(MakeAbsolute(c.file, folder), c.path) << c.file;
}

TEST(StyleWithoutOption, TakesTheLastStyleWhileItIsStored)
{
    const struct {
        std::optional<std::int32_t> lastStyle;
        std::int32_t count;
        std::int32_t style;
    } cases[] = {
        {2, 3, 2}, {0, 1, 0}, {3, 3, 0}, {-1, 3, 0}, {std::nullopt, 3, 0}, {0, -2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleWithoutOption(c.lastStyle, c.count), c.style)
            << testing::PrintToString(c.lastStyle) << " of " << c.count;
}

TEST(StoredStylesText, ListsNumberAndNameOfEveryStyle)
{
    EXPECT_EQ(StoredStylesText({"Default", "", "Mine"}),
              "Stored styles:\n  0  Default\n  1\n  2  Mine");
    EXPECT_EQ(StoredStylesText({}), "No styles are stored.");
}

} // namespace
} // namespace lanterna::cli
