// The golden corpus: one small source per feature of the highlighter in
// tests/golden/input, its page in the built-in style in tests/golden/reference.
#include "common/golden.h"
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/page.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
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

fs::path ReferenceOf(const std::string& input)
{
    // "a.pas" and "a.dpr" would share "a.htm", so inputs need different stems.
    return GoldenCorpusDir() / "reference" / fs::path(input).replace_extension(".htm");
}

class GoldenCorpus : public testing::TestWithParam<std::string> { };

TEST_P(GoldenCorpus, PageInTheBuiltInStyleMatchesItsReference)
{
    const std::string source = ReadFileBytes(GoldenCorpusDir() / "input" / GetParam());
    const auto markup = DefaultStyleMarkup();
    // Made anew for each input, so a comment left open in one file cannot colour the next.
    HighlighterState state;
    Colouring colouring{markup, state};
    const PageSettings builtIn{"Tahoma", 3, "#FFFFFF", "#000000"};
    const PageText page = BuildPage({.sourcePath = "/src/" + GetParam(),
                                     .sourceText = source,
                                     .settings = builtIn,
                                     .stamp = GoldenStamp,
                                     .separators = PosixPathSeparators,
                                     .colouring = &colouring});
    ExpectMatchesGolden(page.str(), ReferenceOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Input, GoldenCorpus,
                         testing::ValuesIn(FileNamesIn(GoldenCorpusDir() / "input")),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest wants unique test names of letters, digits and
                             // underscores, so the stems of new inputs must keep to that.
                             return fs::path(info.param).stem().string();
                         });

// The parameterised test goes from input to reference; this one goes back, so a reference whose
// input was renamed or deleted fails here.
TEST(GoldenCorpusFolders, EveryReferenceHasItsInput)
{
    const auto inputs = FileNamesIn(GoldenCorpusDir() / "input");
    // Guards against a nearly empty input folder, with which the parameterised test would pass
    // having checked little.
    EXPECT_GE(inputs.size(), 8u);
    for (const auto& reference : FileNamesIn(GoldenCorpusDir() / "reference")) {
        const std::string stem = fs::path(reference).stem().string();
        EXPECT_TRUE(
            std::any_of(inputs.begin(), inputs.end(),
                        [&](const std::string& input) { return fs::path(input).stem() == stem; }))
            << reference << " is left over";
    }
}

} // namespace
} // namespace lanterna::test
