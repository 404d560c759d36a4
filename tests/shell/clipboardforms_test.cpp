// The Windows "HTML Format" wrapping of a copied fragment, byte for byte.
#include "shell/clipboardforms.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna::test {
namespace {

TEST(ClipboardHtmlFormatTest, TheHeaderGivesTheExactOffsetsOfTheDocumentAndTheFragment)
{
    const std::string text = ClipboardHtmlFormat("<PRE>x</PRE>");
    // The five header lines take 13 + 22 + 20 + 26 + 24 = 105 bytes, where the document starts.
    // The opening tags' line adds 14 and the start marker 20, giving 139; the 12-byte fragment
    // ends at 151. Offsets are padded to ten digits, so their values never change the header's
    // length.
    EXPECT_EQ(text, "Version:0.9\r\n"
                    "StartHTML:0000000105\r\n"
                    "EndHTML:0000000187\r\n"
                    "StartFragment:0000000139\r\n"
                    "EndFragment:0000000151\r\n"
                    "<html><body>\r\n"
                    "<!--StartFragment--><PRE>x</PRE><!--EndFragment-->\r\n"
                    "</body></html>\r\n");
    EXPECT_EQ(text.substr(105, 6), "<html>");
    EXPECT_EQ(text.substr(139, 151 - 139), "<PRE>x</PRE>");
    EXPECT_EQ(text.size(), 187U);
}

TEST(ClipboardHtmlFormatTest, AnEmptyFragmentStartsAndEndsAtOnePlace)
{
    const std::string text = ClipboardHtmlFormat("");
    // Start and end are both 139, and the total drops by the missing 12 bytes, from 187 to 175.
    EXPECT_NE(text.find("StartFragment:0000000139\r\nEndFragment:0000000139\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("EndHTML:0000000175\r\n"), std::string::npos);
    EXPECT_EQ(text.size(), 175U);
}

TEST(ClipboardFormsTest, TotalSizeAddsEveryForm)
{
    EXPECT_EQ(TotalSize({}), 0U);
    // Only the texts count, 3 + 2 bytes; the kinds add nothing.
    EXPECT_EQ(TotalSize({{ClipboardKind::Html, "abc"}, {ClipboardKind::PlainText, "de"}}), 5U);
}

} // namespace
} // namespace lanterna::test
