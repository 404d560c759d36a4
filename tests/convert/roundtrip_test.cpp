// Whatever the highlighter marks, taking its tags out and undoing the three
// escapes must give back the source line byte for byte.
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/highlighter.h"
#include "convert/page.h"

#include <gtest/gtest.h>

#include <random>

namespace lanterna {
namespace {

// Pieces that steer the scanner into every rule, glued together at random.
const std::vector<std::string> Pieces = {
    " ",     "  ", "\t", "begin", "END",    "asm",         "Asm",  "end", "x",    "X1",
    "a1",    "_",  "$",  "$ff",   "$F",     "12e5",        "1E5",  "#",   "#13",  "#$0D",
    "^M",    "^",  "'",  "''",    "'s'",    "{",           "}",    "(*",  "*)",   "(",
    ")",     "*",  "/",  "//",    ":=",     ";",           ".",    "<",   ">",    "&",
    "&amp;", "\"", "@",  "[",     "]",      "and",         "do",   "of",  "\x80", "\xFF",
    "\xE9",  "\r", "0",  "9",     "string", "BSTR2STRING", "send", "%",   "~"};

std::string RandomLine(std::mt19937& rng)
{
    std::uniform_int_distribution<std::size_t> count(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, Pieces.size() - 1);
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::string line;
    for (auto n = count(rng); n > 0; --n) {
        if (rng() % 16 == 0)
            line += static_cast<char>(anyByte(rng));
        else
            line += Pieces[pick(rng)];
    }
    return line;
}

TEST(RoundTrip, GeneratedLinesComeBackExactly)
{
    const auto markup = test::DefaultStyleMarkup();
    std::mt19937 rng(20261215);
    HighlighterState state;
    for (int i = 0; i < 200000; ++i) {
        if (i % 50 == 0)
            state = {}; // a new "file" now and then
        const std::string line = RandomLine(rng);
        const std::string html = changeline(line, state, markup);
        ASSERT_EQ(test::StripMarkup(html), line) << "html: " << html;
        ASSERT_FALSE(state.InComment && state.InAsm);
    }
}

TEST(RoundTrip, RealSourceComesBackExactly)
{
    const auto markup = test::DefaultStyleMarkup();
    const std::string source = test::ReadFileBytes(test::DataFile("unit1.pas"));
    HighlighterState state;
    for (auto line : SplitSourceLines(source))
        EXPECT_EQ(test::StripMarkup(changeline(line, state, markup)), line);
}

} // namespace
} // namespace lanterna
