/*
 * Runs PageFontNames over lists of installed faces and compares what it offers, order included: a
 * bracketed suffix after a name is cut off, and names that become equal this way are kept once, at
 * the place of the first.
 */
#include "shell/fontnames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanterna {
namespace {

using Names = std::vector<std::string>;

struct FontNamesCase {
    Names installed;
    Names offered;
};

class PageFontNamesTest : public testing::TestWithParam<FontNamesCase> { };

TEST_P(PageFontNamesTest, OffersEachFamilyOnceWithoutItsFoundry)
{
    EXPECT_EQ(PageFontNames(GetParam().installed), GetParam().offered);
}

// A bracket that opens the name, is not closed or was not opened belongs to the name, so the last
// case comes back whole.
INSTANTIATE_TEST_SUITE_P(
    Fonts, PageFontNamesTest,
    testing::Values(FontNamesCase{{}, {}}, FontNamesCase{{"Arial", "Tahoma"}, {"Arial", "Tahoma"}},
                    FontNamesCase{{"Nimbus Mono PS [urw]"}, {"Nimbus Mono PS"}},
                    FontNamesCase{{"Nimbus Mono PS [urw]", "Nimbus Mono PS", "Arial"},
                                  {"Nimbus Mono PS", "Arial"}},
                    FontNamesCase{{"Fixed [Misc]", "Fixed [Sony]"}, {"Fixed"}},
                    FontNamesCase{{"[brackets]", "Odd [name", "x]"},
                                  {"[brackets]", "Odd [name", "x]"}}));

} // namespace
} // namespace lanterna
