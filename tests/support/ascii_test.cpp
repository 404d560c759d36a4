// Letter case of a to z alone.
#include "support/ascii.h"

#include <gtest/gtest.h>

namespace lanterna {
namespace {

TEST(Ascii, FoldsOnlyTheLettersAToZ)
{
    EXPECT_EQ(AsciiLower("Unit1.PAS"), "unit1.pas");
    EXPECT_EQ(AsciiUpper("unit1.pas"), "UNIT1.PAS");
    // Latin-1 and UTF-8 letters, digits and symbols stay as they are.
    EXPECT_EQ(AsciiUpper("caf\xE9 \xC3\xA9t\xC3\xA9 [z]_@`{"), "CAF\xE9 \xC3\xA9T\xC3\xA9 [Z]_@`{");
    EXPECT_EQ(AsciiLower("CAF\xC9 \xC3\x89T\xC3\x89 [Z]_@`{"), "caf\xC9 \xC3\x89t\xC3\x89 [z]_@`{");
    static_assert(AsciiLower('Q') == 'q' && AsciiUpper('q') == 'Q' && AsciiLower('@') == '@');
}

TEST(Ascii, EqualIgnoringCaseComparesWholeTextsByAToZ)
{
    EXPECT_TRUE(EqualIgnoringAsciiCase("Software\\Vestrand", "SOFTWARE\\vestrand"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("caf\xE9", "CAF\xC9"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("Style_1", "Style_10"));
    EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
}

} // namespace
} // namespace lanterna
