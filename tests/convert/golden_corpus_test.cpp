// The golden corpus: one small source per feature of the highlighter in
// tests/golden/input, and in tests/golden/reference/FORMAT what each output
// format makes of it in the built-in style. One test goes over every input
// in every format.
#include "common/golden.h"
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/ansiformat.h"
#include "convert/cssmarkup.h"
#include "convert/page.h"
#include "convert/rtfformat.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// Returns bare names, not paths. The sort is needed because directory_iterator promises no order,
// and the test parameters should keep theirs between runs. Files ending in ".new" count neither as
// inputs nor as references.
std::vector<std::string> FileNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() != ".new")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The markup a format colours the built-in style with, and the head lines it
// needs.
struct GoldenMarkup {
    MarkupTable markup;
    std::string headLines;
};

GoldenMarkup FontTags()
{
    return {DefaultStyleMarkup(), {}};
}

GoldenMarkup StyleSheet()
{
    CssMarkup css = MakeCssMarkup(DefaultStyleLooks());
    return {std::move(css.markup), std::move(css.styleBlock)};
}

GoldenMarkup TrueColors()
{
    return {TerminalMarkup(DefaultStyleLooks(), AnsiFormat::ColorParameters), {}};
}

GoldenMarkup PaletteColors()
{
    return {TerminalMarkup(DefaultStyleLooks(), Ansi256Format::ColorParameters), {}};
}

// The built-in style's white page and black text painted behind and on
// every line.
GoldenMarkup PaintedTrueColors()
{
    ElementLooks looks = DefaultStyleLooks();
    looks[static_cast<int>(StyleElement::Background)].color = "#FFFFFF";
    looks[static_cast<int>(StyleElement::Identifier)].color = "#000000";
    return {AnsiFormat::PaintedMarkupOf(looks), {}};
}

// The rich-text document's groups, with their colours in its head.
GoldenMarkup RichText()
{
    return {RtfMarkup(DefaultStyleLooks()), RtfMarkedColors(DefaultStyleLooks())};
}

// One folder of references: the choices its pages are made with.
struct GoldenFormat {
    const char* folder;
    GoldenMarkup (*markup)();
    PageChoices choices;
    // The link colour the run gives a published page in the built-in style.
    const char* linkColour = "";
};

// Shown by its folder in the names and messages of the test.
void PrintTo(const GoldenFormat& format, std::ostream* out)
{
    *out << format.folder;
}

PageChoices Choose(OutputFormat format, bool css, bool fragment)
{
    PageChoices choices;
    choices.format = format;
    choices.css = css;
    choices.fragment = fragment;
    return choices;
}

PageChoices Painted(OutputFormat format)
{
    PageChoices choices = Choose(format, false, false);
    choices.background = true;
    return choices;
}

// The published look, with line numbers and a character set on the --css
// page, whose head and numbers differ from the classic page's.
PageChoices Published(bool css)
{
    PageChoices choices = Choose(OutputFormat::Html, css, false);
    choices.site = true;
    if (css) {
        choices.lineNumbers = true;
        choices.charset = "utf-8";
    }
    return choices;
}

const GoldenFormat GoldenFormats[] = {
    {"html", FontTags, Choose(OutputFormat::Html, false, false)},
    {"css", StyleSheet, Choose(OutputFormat::Html, true, false)},
    {"fragment", FontTags, Choose(OutputFormat::Html, false, true)},
    {"css-fragment", StyleSheet, Choose(OutputFormat::Html, true, true)},
    {"ansi", TrueColors, Choose(OutputFormat::Ansi, false, false)},
    {"ansi256", PaletteColors, Choose(OutputFormat::Ansi256, false, false)},
    {"ansi-background", PaintedTrueColors, Painted(OutputFormat::Ansi)},
    // The same bytes from both platforms: no input holds valid UTF-8 beyond
    // ASCII, where the platforms' readings of 8-bit text part
    // (tests/convert/rtf_test.cpp tests both).
    {"rtf", RichText, Choose(OutputFormat::Rtf, false, false)},
    {"published-html", FontTags, Published(false), "#000080"},
    {"published-css", StyleSheet, Published(true), "#000080"},
};

std::string ConvertInStyle(const std::string& input, const GoldenFormat& format)
{
    const std::string source = ReadFileBytes(GoldenCorpusDir() / "input" / input);
    const GoldenMarkup markup = format.markup();
    HighlighterState state;
    Colouring colouring{markup.markup, state, markup.headLines};
    PageExtras extras;
    static_cast<PageChoices&>(extras) = format.choices;
    const PageSettings builtIn{"Tahoma", 3, "#FFFFFF", "#000000"};
    return BuildPage({.sourcePath = "/src/" + input,
                      .sourceText = source,
                      .settings = builtIn,
                      .stamp = GoldenStamp,
                      .separators = PosixPathSeparators,
                      .colouring = &colouring,
                      .extras = &extras,
                      .linkColour = format.linkColour})
        .str();
}

fs::path ReferenceOf(const std::string& input, const GoldenFormat& format)
{
    return GoldenCorpusDir() / "reference" / format.folder
           / fs::path(input).replace_extension(FormatExtension(format.choices.format));
}

const std::vector<std::string> Inputs = FileNamesIn(GoldenCorpusDir() / "input");

class GoldenCorpus : public testing::TestWithParam<std::tuple<std::string, GoldenFormat>> { };

TEST_P(GoldenCorpus, OutputInTheBuiltInStyleMatchesItsReference)
{
    const auto& [input, format] = GetParam();
    ExpectMatchesGolden(ConvertInStyle(input, format), ReferenceOf(input, format));
}

INSTANTIATE_TEST_SUITE_P(
    Input, GoldenCorpus,
    testing::Combine(testing::ValuesIn(Inputs), testing::ValuesIn(GoldenFormats)),
    [](const testing::TestParamInfo<std::tuple<std::string, GoldenFormat>>& info) {
        std::string name = fs::path(std::get<0>(info.param)).stem().string() + "_"
                           + std::get<1>(info.param).folder;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The PRE block of a page, from its opening line to its closing one.
std::string PreBlockOf(const std::string& page)
{
    const auto open = page.find("<PRE>\r\n");
    const auto close = page.rfind("</PRE>\r\n");
    EXPECT_NE(open, std::string::npos);
    EXPECT_NE(close, std::string::npos);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    return page.substr(open, close + 8 - open);
}

TEST(GoldenCorpusFragments, EveryFragmentIsItsPagesPreBlock)
{
    ASSERT_GE(Inputs.size(), 8u);
    for (const auto& [page, fragment] : {std::pair{GoldenFormats[0], GoldenFormats[2]},
                                         std::pair{GoldenFormats[1], GoldenFormats[3]}}) {
        ASSERT_FALSE(page.choices.fragment);
        ASSERT_TRUE(fragment.choices.fragment);
        for (const auto& input : Inputs) {
            SCOPED_TRACE(input + " " + fragment.folder);
            const std::string block = PreBlockOf(ConvertInStyle(input, page));
            EXPECT_TRUE(block.starts_with("<PRE>\r\n<FONT FACE="));
            EXPECT_EQ(ConvertInStyle(input, fragment), block);
        }
    }
}

TEST(GoldenCorpusFragments, APublishedCssFragmentIsItsPagesPreBlockWithoutFontTags)
{
    ASSERT_GE(Inputs.size(), 8u);
    const GoldenFormat& page = GoldenFormats[std::size(GoldenFormats) - 1];
    ASSERT_TRUE(page.choices.site && page.choices.css);
    GoldenFormat fragment = page;
    fragment.choices.fragment = true;
    for (const auto& input : Inputs) {
        SCOPED_TRACE(input);
        const std::string block = PreBlockOf(ConvertInStyle(input, page));
        EXPECT_TRUE(block.starts_with("<PRE>\r\n"));
        EXPECT_EQ(block.find("<FONT"), std::string::npos);
        EXPECT_EQ(ConvertInStyle(input, fragment), block);
    }
}

TEST(GoldenCorpusFolders, EveryReferenceHasItsInputAndEveryFolderItsFormat)
{
    ASSERT_GE(Inputs.size(), 8u);
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(GoldenCorpusDir() / "reference"))
        folders.push_back(entry.path().filename().string());
    EXPECT_EQ(folders.size(), std::size(GoldenFormats));
    for (const auto& folder : folders) {
        const auto format = std::find_if(std::begin(GoldenFormats), std::end(GoldenFormats),
                                         [&](const GoldenFormat& f) { return folder == f.folder; });
        EXPECT_NE(format, std::end(GoldenFormats)) << folder << " is no format's";
        for (const auto& reference : FileNamesIn(GoldenCorpusDir() / "reference" / folder)) {
            const std::string stem = fs::path(reference).stem().string();
            EXPECT_TRUE(std::any_of(
                Inputs.begin(), Inputs.end(),
                [&](const std::string& input) { return fs::path(input).stem() == stem; }))
                << folder << "/" << reference << " is left over";
        }
    }
}

} // namespace
} // namespace lanterna::test
