// Sources written in Free Pascal's objfpc, Delphi and macpas modes, read by
// the modern syntax, against their reference pages (the PRE block in the
// built-in style's FONT tags), checked by hand.
#include "common/golden.h"
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/page.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lanterna::test {
namespace {

std::string ModernFragment(const std::string& source)
{
    const MarkupTable markup = DefaultStyleMarkup();
    HighlighterState state;
    const Colouring colouring{markup, state};
    PageExtras extras;
    extras.fragment = true;
    extras.syntax = Syntax::Modern;
    return BuildPage({.sourcePath = "/src/x.pas",
                      .sourceText = source,
                      .settings = PageSettings{"Tahoma", 3, "#FFFFFF", "#000000"},
                      .stamp = GoldenStamp,
                      .separators = PosixPathSeparators,
                      .colouring = &colouring,
                      .extras = &extras})
        .str();
}

class ModernGolden : public testing::TestWithParam<const char*> { };

TEST_P(ModernGolden, DialectSourceMatchesItsReference)
{
    const std::filesystem::path source = DataFile(std::string("modern/") + GetParam() + ".pas");
    ExpectMatchesGolden(ModernFragment(ReadFileBytes(source.string())),
                        std::filesystem::path(source).replace_extension(".htm"));
}

INSTANTIATE_TEST_SUITE_P(Dialects, ModernGolden, testing::Values("objfpc", "delphi", "macpas"));

} // namespace
} // namespace lanterna::test
