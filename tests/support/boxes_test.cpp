/*
 * Checks the text of a message box whose details are cut to a number of lines: each row of the
 * table becomes a request with the same main sentence, and the whole result is compared.
 */
#include "support/boxes.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna {
namespace {

struct DetailLinesCase {
    std::string details;
    std::size_t detailLines;
    std::string shown;
};

class TextWithDetailLinesTest : public testing::TestWithParam<DetailLinesCase> { };

TEST_P(TextWithDetailLinesTest, ShowsTheFirstLinesOfTheDetailsAndCountsTheRest)
{
    const BoxRequest request{BoxKind::Error, BoxTitle, "3 files could not be converted.",
                             GetParam().details};
    EXPECT_EQ(TextWithDetailLines(request, GetParam().detailLines), GetParam().shown);
}

// Empty details add nothing, not even the blank line. Of three lines, a limit of 2 keeps a and b
// and counts 1 more.
INSTANTIATE_TEST_SUITE_P(
    Details, TextWithDetailLinesTest,
    testing::Values(
        DetailLinesCase{"", 2, "3 files could not be converted."},
        DetailLinesCase{"a\nb\nc", 3, "3 files could not be converted.\n\na\nb\nc"},
        DetailLinesCase{"a\nb\nc", 5, "3 files could not be converted.\n\na\nb\nc"},
        DetailLinesCase{"a\nb\nc", 2, "3 files could not be converted.\n\na\nb\n... and 1 more"},
        DetailLinesCase{"a\nb\nc", 0, "3 files could not be converted.\n\n... and 3 more"}));

} // namespace
} // namespace lanterna
