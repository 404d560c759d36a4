// Link colours from a style's own colours: the first that reads against the
// background at 4.5:1, else the first moved in lightness until it does; and
// the published look's faces, body line and sheet rules built around it.
#include "convert/linkcolour.h"
#include "convert/sitelook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanterna::test {
namespace {

// The ratio is that of the two luminances, each with 0.05 added, the lighter on top. White on
// black gives 1.05 / 0.05 = 21, the largest value there is, and a colour on itself gives 1.
// Swapping the arguments must not change the result.
TEST(ContrastRatio, MatchesWcagFiguresForKnownPairs)
{
    EXPECT_DOUBLE_EQ(ContrastRatio("#000000", "#FFFFFF"), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio("#FFFFFF", "#000000"), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio("#808080", "#808080"), 1.0);
    // The grey of the usual example that just misses 4.5:1 on white, and
    // the one that just reaches it.
    EXPECT_NEAR(ContrastRatio("#777777", "#FFFFFF"), 4.478, 0.001);
    EXPECT_NEAR(ContrastRatio("#767676", "#FFFFFF"), 4.542, 0.001);
    // The lower-case digits also show that the letter case of a colour does not matter to the
    // ratio.
    EXPECT_NEAR(ContrastRatio("#000080", "#ffffff"), 16.01, 0.01);
}

// One choice of a link colour. The candidates stand in order of preference, so swapping two of
// them changes the case; expected is compared as text and so needs upper-case digits.
struct LinkCase {
    const char* what;
    std::vector<std::string> candidates;
    const char* background;
    const char* expected;
};

// The moved colours keep their hue and stop close to the limit: #7A7A00 reaches about 4.55 on
// white, while #7B7B00 gets about 4.49. On #808080 white reaches just 3.95 and black 5.32, so no
// lighter colour can do and the blue has to go darker, to about 4.51.
const LinkCase LinkCases[] = {
    {"the built-in style: its reserved-word navy", {"#000080", "#000000"}, "#FFFFFF", "#000080"},
    {"a dark style whose reserved colour reads", {"#569CD6", "#D4D4D4"}, "#1E1E1E", "#569CD6"},
    {"a dark style that keeps navy: its text colour", {"#000080", "#D4D4D4"}, "#1E1E1E", "#D4D4D4"},
    {"navy moved lighter on a dark background", {"#000080", "#202020"}, "#1E1E1E", "#7474FF"},
    {"every colour fails on white: yellow made darker",
     {"#FFFF00", "#C0C0C0"},
     "#FFFFFF",
     "#7A7A00"},
    {"mid-grey background: blue made darker, black contrasting more",
     {"#0000FF", "#FFFFFF"},
     "#808080",
     "#000063"},
    {"a grey without hue moved darker", {"#808080"}, "#FFFFFF", "#767676"},
    {"letter case of a candidate that reads", {"#569cd6"}, "#1E1E1E", "#569CD6"},
};

TEST(LinkColour, TakesTheFirstColourThatReadsElseMovesTheFirstInLightness)
{
    for (const LinkCase& c : LinkCases) {
        SCOPED_TRACE(c.what);
        const std::string colour = LinkColour(c.candidates, c.background);
        EXPECT_EQ(colour, c.expected);
        // Measured again from the result, so a wrong figure in the table's expected column cannot
        // pass unnoticed.
        EXPECT_GE(ContrastRatio(colour, c.background), LeastLinkContrast);
    }
}

// Each bad text fails for its own reason: one digit short, no leading # although the length of
// seven is right, and a last character that is no hex digit.
TEST(LinkColour, RefusesNoCandidateAndWhatIsNoColour)
{
    EXPECT_THROW(LinkColour({}, "#FFFFFF"), std::invalid_argument);
    const std::vector<std::string> notColours[] = {{"#12345"}, {"123456 "}, {"#12345G"}};
    for (const auto& candidates : notColours)
        EXPECT_THROW(LinkColour(candidates, "#FFFFFF"), std::invalid_argument) << candidates[0];
}

// Navy on #1E1E1E has a ratio of about 1.04, so the dark page falls through to its text colour; on
// the plain white page navy reads and is kept. Without looks the text colour is the one candidate.
TEST(PageLinkColour, TakesTheStylesReservedColourElseTheTextColour)
{
    ElementLooks looks{};
    looks[static_cast<int>(StyleElement::Reserved)].color = "#000080";
    const PageSettings dark{"Consolas", 3, "#1E1E1E", "#D4D4D4"};
    EXPECT_EQ(PageLinkColour(dark, &looks), "#D4D4D4");
    EXPECT_EQ(PageLinkColour(PageSettings::Plain(), &looks), "#000080");
    EXPECT_EQ(PageLinkColour(PageSettings::Plain(), nullptr), "#000000");
}

// Names are compared without regard to case but keep the spelling given, so "courier new" is not
// followed by a second Courier New. An empty face adds no entry and no stray comma.
TEST(FallbackFaces, ListsTheFaceThenCourierNewThenMonospaceEachOnce)
{
    const struct {
        const char* face;
        const char* expected;
    } cases[] = {
        {"Tahoma", "Tahoma,Courier New,monospace"},
        {"courier new", "courier new,monospace"},
        {"Monospace", "Monospace,Courier New"},
        {"", "Courier New,monospace"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FallbackFaces(c.face), c.expected) << c.face;
}

// The < becomes the CSS escape \3C, whose trailing space ends the hex digits, so a face name
// holding </style> cannot close the style element. The generic monospace stays unquoted, since
// quotes would make it the name of a font.
TEST(CssFontFamily, QuotesTheFaceSafelyBeforeTheGenericMonospace)
{
    EXPECT_EQ(CssFontFamily("Tahoma"), "\"Tahoma\",monospace");
    EXPECT_EQ(CssFontFamily("A \"b\" \\c</style>"), "\"A \\\"b\\\" \\\\c\\3C /style>\",monospace");
    EXPECT_EQ(CssFontFamily("MONOSPACE"), "monospace");
    EXPECT_EQ(CssFontFamily(""), "monospace");
}

TEST(BodyLine, AddsTheLinkColourForEveryStateOnlyWhenThereIsOne)
{
    const PageSettings dark{"Consolas", 3, "#1E1E1E", "#D4D4D4"};
    EXPECT_EQ(BodyLine(dark, ""), "<BODY BGCOLOR=\"#1E1E1E\">");
    EXPECT_EQ(BodyLine(dark, "#569CD6"),
              "<BODY BGCOLOR=\"#1E1E1E\" LINK=\"#569CD6\" VLINK=\"#569CD6\" ALINK=\"#569CD6\">");
}

TEST(SitePageRules, CarryTheFontColoursSizeAndLinkColour)
{
    const PageSettings dark{"Consolas", 5, "#1E1E1E", "#D4D4D4"};
    EXPECT_EQ(SitePageRules(dark, "#569CD6", "\n"),
              "body{background:#1E1E1E;color:#D4D4D4}\n"
              "body,pre{font-family:\"Consolas\",monospace;font-size:x-large}\n"
              "a:link,a:visited,a:active{color:#569CD6}\n"
              ".ln{user-select:none}\n"
              ".ln::before{content:attr(data-n)}\n");
    // Sizes outside 1 to 7 are taken as the nearest end: 0 gives the keyword of 1, and 9 that of
    // 7. Size 5 is covered by the full text above.
    const struct {
        std::int32_t size;
        const char* keyword;
    } sizes[] = {{0, "x-small"}, {1, "x-small"},  {2, "small"},     {3, "medium"},
                 {4, "large"},   {6, "xx-large"}, {7, "xxx-large"}, {9, "xxx-large"}};
    for (const auto& s : sizes) {
        const PageSettings sized{"Tahoma", s.size, "#FFFFFF", "#000000"};
        EXPECT_NE(SitePageRules(sized, "", "\n").find(std::string(";font-size:") + s.keyword + "}"),
                  std::string::npos)
            << s.size;
    }
    EXPECT_EQ(SitePageRules(dark, "", "\n").find("a:link"), std::string::npos);
}

} // namespace
} // namespace lanterna::test
