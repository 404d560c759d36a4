// The modern syntax, line by line: numbers, escaped names, multi-line
// strings, today's reserved words and the directives in their places.
// Markup in brackets: [O2] opens element 2 (Reserved), [C2] closes it.

#include "common/markupcheck.h"
#include "convert/highlighter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanterna {
namespace {

using test::BracketMarkup;

// One source line and its marked form. It holds bare pointers, which is enough because the cases
// are written as string literals and these last as long as the program.
struct LineCase {
    const char* source;
    const char* expected;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the bytes of the struct. It has to stay in the namespace of LineCase to be found.
std::ostream& operator<<(std::ostream& os, const LineCase& c)
{
    return os << c.source;
}

// Marks one line with a highlighter made for this call alone. What carries over to the next line
// is therefore all in state, which the caller keeps and passes again for the following line.
std::string Highlight(std::string_view line, HighlighterState& state, Syntax syntax)
{
    const auto markup = BracketMarkup();
    OutputBuffer out(line.size() * 8 + 64);
    LineHighlighter(markup, state, {}, OutputFormat::Html, syntax).put(line, out);
    return out.take().str();
}

std::string Modern(std::string_view line)
{
    HighlighterState state;
    std::string marked = Highlight(line, state, Syntax::Modern);
    // A line on its own must leave nothing open. A case that ends inside a string or comment fails
    // here even if its markup is right, so such lines belong in the ModernLines tests, which
    // follow the state themselves.
    EXPECT_EQ(state, HighlighterState{}) << line;
    return marked;
}

class ModernLine : public testing::TestWithParam<LineCase> { };

TEST_P(ModernLine, MarksAsExpected)
{
    EXPECT_EQ(Modern(GetParam().source), GetParam().expected);
}

// A sign or letter joins a number only if what follows fits. "$" counts even alone, but "%" needs
// a binary digit after it. A point needs a digit after it, so "1..5" is 1, a symbol and 5, and
// "1.e5" is 1, a point and the name e5. An exponent needs digits too: in "1e+" the e stays a name
// and the + a symbol. Digits within a name, as in X1, are no number.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ModernLine,
    testing::Values(
        LineCase{"$ff", "[O6]$ff[C6]"}, LineCase{"$FF", "[O6]$FF[C6]"},
        LineCase{"$DeadBeef;", "[O6]$DeadBeef[C6][O4];[C4]"}, LineCase{"$", "[O6]$[C6]"},
        LineCase{"%1010", "[O6]%1010[C6]"}, LineCase{"%1111_0000", "[O6]%1111_0000[C6]"},
        LineCase{"%", "%"}, LineCase{"%x", "%x"}, LineCase{"&17", "[O6]&amp;17[C6]"},
        LineCase{"&0_7", "[O6]&amp;0_7[C6]"}, LineCase{"1.5e-3", "[O6]1.5e-3[C6]"},
        LineCase{"2E10", "[O6]2E10[C6]"}, LineCase{"1.0", "[O6]1.0[C6]"},
        LineCase{"-1.5E+10", "[O4]-[C4][O6]1.5E+10[C6]"}, LineCase{"1_000", "[O6]1_000[C6]"},
        LineCase{"$FF_FF", "[O6]$FF_FF[C6]"}, LineCase{"_1", "_1"},
        LineCase{"1..5", "[O6]1[C6][O4]..[C4][O6]5[C6]"}, LineCase{"x.5", "x[O4].[C4][O6]5[C6]"},
        LineCase{"1.e5", "[O6]1[C6][O4].[C4]e5"}, LineCase{"1e", "[O6]1[C6]e"},
        LineCase{"1e+", "[O6]1[C6]e[O4]+[C4]"}, LineCase{"X1 := Y2;", "X1 [O4]:=[C4] Y2[O4];[C4]"},
        LineCase{"a[1]", "a[O4][[C4][O6]1[C6][O4]][C4]"}));

// An & directly before a letter belongs to the name and keeps it from being reserved, while one
// standing alone is a symbol. A doubled quote ends one string element and starts the next, so
// 'it''s' comes out as two. A comment is a directive only if the $ follows its opening directly,
// so "{ $not }" keeps element 1.
INSTANTIATE_TEST_SUITE_P(
    NamesAndStrings, ModernLine,
    testing::Values(LineCase{"&begin", "&amp;begin"},
                    LineCase{"&Type := 1;", "&amp;Type [O4]:=[C4] [O6]1[C6][O4];[C4]"},
                    LineCase{"x.&end", "x[O4].[C4]&amp;end"},
                    LineCase{"f(&begin)", "f[O4]([C4]&amp;begin[O4])[C4]"},
                    LineCase{"&begin2", "&amp;begin2"}, LineCase{"a & b", "a [O4]&amp;[C4] b"},
                    LineCase{"#13#10", "[O5]#13[C5][O5]#10[C5]"}, LineCase{"#$0D", "[O5]#$0[C5]D"},
                    LineCase{"s := ''''", "s [O4]:=[C4] [O5]''[C5][O5]''[C5]"},
                    LineCase{"s := 'it''s';", "s [O4]:=[C4] [O5]'it'[C5][O5]'s'[C5][O4];[C4]"},
                    LineCase{"{$mode objfpc}", "[O8]{$mode objfpc}[C8]"},
                    LineCase{"(*$H+*) x", "[O8](*$H+*)[C8] x"},
                    LineCase{"{ $not }", "[O1]{ $not }[C1]"}));

// Neighbouring symbols share one pair of tags, as the "):" of the operator line does. Between asm
// and end the whole text, blanks and the number included, is element 7.
INSTANTIATE_TEST_SUITE_P(
    ReservedWords, ModernLine,
    testing::Values(LineCase{"Begin", "[O2]Begin[C2]"}, LineCase{"otherwise", "[O2]otherwise[C2]"},
                    LineCase{"bitpacked", "[O2]bitpacked[C2]"},
                    LineCase{
                        "operator + (a, b: T): T;",
                        "[O2]operator[C2] [O4]+[C4] [O4]([C4]a[O4],[C4] b[O4]:[C4] T[O4]):[C4] "
                        "T[O4];[C4]"},
                    LineCase{"asm mov eax, 1 end", "[O2]asm[C2][O7] mov eax, 1 [C7][O2]end[C2]"},
                    // Directives and the words of the classic list that no mode reserves
                    // stay names outside a directive's place.
                    LineCase{"virtual", "virtual"},
                    LineCase{"x := private;", "x [O4]:=[C4] private[O4];[C4]"},
                    LineCase{"override := 1;", "override [O4]:=[C4] [O6]1[C6][O4];[C4]"},
                    LineCase{"x := on;", "x [O4]:=[C4] on[O4];[C4]"}, LineCase{"self", "self"},
                    LineCase{"x.public", "x[O4].[C4]public"}));

// The same word is marked or left plain by where it stands. After a routine heading and its
// semicolon virtual is a directive, but after "x := a;" it is a name. In "property Read: Write
// read FRead;" the first Read is the property's name and Write its type, so just the second read
// is marked. A section word such as private counts at the start of a line, even after a comment,
// and sealed or helper right after class or record.
INSTANTIATE_TEST_SUITE_P(
    Directives, ModernLine,
    testing::Values(
        LineCase{"  strict private", "  [O2]strict[C2] [O2]private[C2]"},
        LineCase{"  strict protected", "  [O2]strict[C2] [O2]protected[C2]"},
        LineCase{"  private", "  [O2]private[C2]"}, LineCase{"  published", "  [O2]published[C2]"},
        LineCase{"{ x } public", "[O1]{ x }[C1] [O2]public[C2]"},
        LineCase{"procedure Paint; override;",
                 "[O2]procedure[C2] Paint[O4];[C4] [O2]override[C2][O4];[C4]"},
        LineCase{"function F: Integer; virtual; abstract;",
                 "[O2]function[C2] F[O4]:[C4] Integer[O4];[C4] [O2]virtual[C2][O4];[C4] "
                 "[O2]abstract[C2][O4];[C4]"},
        LineCase{"class function Create: T; static; inline;",
                 "[O2]class[C2] [O2]function[C2] Create[O4]:[C4] T[O4];[C4] "
                 "[O2]static[C2][O4];[C4] [O2]inline[C2][O4];[C4]"},
        LineCase{"function Sum(x: Integer): Integer; cdecl; external;",
                 "[O2]function[C2] Sum[O4]([C4]x[O4]:[C4] Integer[O4]):[C4] Integer[O4];[C4] "
                 "[O2]cdecl[C2][O4];[C4] [O2]external[C2][O4];[C4]"},
        LineCase{"procedure Get(out Value: Integer; out Size: Integer);",
                 "[O2]procedure[C2] Get[O4]([C4][O2]out[C2] Value[O4]:[C4] Integer[O4];[C4] "
                 "[O2]out[C2] Size[O4]:[C4] Integer[O4]);[C4]"},
        LineCase{"x := a; virtual;", "x [O4]:=[C4] a[O4];[C4] virtual[O4];[C4]"},
        LineCase{"TFoo = class sealed(TBase)",
                 "TFoo [O4]=[C4] [O2]class[C2] [O2]sealed[C2][O4]([C4]TBase[O4])[C4]"},
        LineCase{"TFoo = class abstract", "TFoo [O4]=[C4] [O2]class[C2] [O2]abstract[C2]"},
        LineCase{"THelper = record helper for TPoint",
                 "THelper [O4]=[C4] [O2]record[C2] [O2]helper[C2] [O2]for[C2] TPoint"},
        LineCase{"THelper = class helper for TObject",
                 "THelper [O4]=[C4] [O2]class[C2] [O2]helper[C2] [O2]for[C2] TObject"},
        LineCase{"x := sealed;", "x [O4]:=[C4] sealed[O4];[C4]"},
        LineCase{"property Size: Integer read FSize write SetSize default 0;",
                 "[O2]property[C2] Size[O4]:[C4] Integer [O2]read[C2] FSize [O2]write[C2] "
                 "SetSize [O2]default[C2] [O6]0[C6][O4];[C4]"},
        LineCase{"property Read: Write read FRead;",
                 "[O2]property[C2] Read[O4]:[C4] Write [O2]read[C2] FRead[O4];[C4]"},
        LineCase{"Read(F, X);", "Read[O4]([C4]F[O4],[C4] X[O4]);[C4]"},
        LineCase{"  on E: Exception do", "  [O2]on[C2] E[O4]:[C4] Exception [O2]do[C2]"},
        LineCase{"except on E: Exception do",
                 "[O2]except[C2] [O2]on[C2] E[O4]:[C4] Exception [O2]do[C2]"},
        LineCase{"TProc = reference to procedure;",
                 "TProc [O4]=[C4] [O2]reference[C2] [O2]to[C2] [O2]procedure[C2][O4];[C4]"},
        LineCase{"x := reference;", "x [O4]:=[C4] reference[O4];[C4]"},
        LineCase{"TInts = specialize TList<Integer>;",
                 "TInts [O4]=[C4] [O2]specialize[C2] TList[O4]&lt;[C4]Integer[O4]&gt;;[C4]"},
        LineCase{"generic TList<T> = class",
                 "[O2]generic[C2] TList[O4]&lt;[C4]T[O4]&gt;[C4] [O4]=[C4] [O2]class[C2]"}));

// Lines in order, each with its markup and the state it leaves.
TEST(ModernLines, MultiLineStringRunsToALineThatStartsWithThreeQuotes)
{
    HighlighterState state;
    // No closing tag yet: the string is still open at the line end. The lines that follow get no
    // opening tag either, and the one tag pair spans them all.
    EXPECT_EQ(Highlight("s := '''", state, Syntax::Modern), "s [O4]:=[C4] [O5]'''");
    EXPECT_TRUE(state.InString);
    EXPECT_EQ(Highlight("  begin {not a comment} 'x'", state, Syntax::Modern),
              "  begin {not a comment} 'x'");
    EXPECT_TRUE(state.InString);
    // Blanks before the three quotes do not stop them from closing, and they still belong to the
    // string. After the closing tag the rest of the line is read as usual.
    EXPECT_EQ(Highlight("  ''';", state, Syntax::Modern), "  '''[C5][O4];[C4]");
    EXPECT_EQ(state, HighlighterState{});
}

TEST(ModernLines, ThreeQuotesOpenOnlyAtTheLineEnd)
{
    HighlighterState state;
    EXPECT_EQ(Highlight("s := '''\t ", state, Syntax::Modern), "s [O4]:=[C4] [O5]'''\t ");
    EXPECT_TRUE(state.InString);
    // A state of its own, because the first one is still inside the string and would read this
    // line as more of its text. Here something follows the quotes, so the first two make an empty
    // string and the third opens an ordinary one that ends with the line.
    HighlighterState closed;
    EXPECT_EQ(Highlight("s := ''' x", closed, Syntax::Modern),
              "s [O4]:=[C4] [O5]''[C5][O5]' x[C5]");
}

TEST(ModernLines, DirectiveOpenAcrossLinesClosesAsADirective)
{
    HighlighterState state;
    EXPECT_EQ(Highlight("{$ifdef X", state, Syntax::Modern), "[O8]{$ifdef X");
    EXPECT_TRUE(state.InComment);
    // The second flag remembers which element was opened. The next line holds just the closing
    // brace and no $, so without the flag it could not be told that [C8] and not [C1] has to
    // follow.
    EXPECT_TRUE(state.InDirective);
    EXPECT_EQ(Highlight("} begin", state, Syntax::Modern), "}[C8] [O2]begin[C2]");
    EXPECT_FALSE(state.InComment);
    EXPECT_FALSE(state.InDirective);
}

// The modern syntax's forms read by the classic rules, as every page has
// always had them.
TEST(ModernLines, ClassicSyntaxKeepsItsOwnRules)
{
    // The same texts as above with the older results: the & is a symbol before a reserved word, a
    // digit inside a name is marked as a number, and 1.5e-3 falls apart at the point and the
    // minus, with the e kept by the 5.
    const std::vector<LineCase> cases{
        {"&begin", "[O4]&amp;[C4][O2]begin[C2]"},
        {"$FF", "[O6]$[C6]FF"},
        {"X1", "X[O6]1[C6]"},
        {"virtual", "[O2]virtual[C2]"},
        {"otherwise", "otherwise"},
        {"{$mode objfpc}", "[O1]{$mode objfpc}[C1]"},
        {"1.5e-3", "[O6]1[C6][O4].[C4][O6]5e[C6][O4]-[C4][O6]3[C6]"},
    };
    for (const LineCase& c : cases) {
        HighlighterState state;
        EXPECT_EQ(Highlight(c.source, state, Syntax::Classic), c.expected) << c.source;
    }
    HighlighterState state;
    // Just the state matters here, so the returned markup is dropped: the third quote must not
    // carry a string into the next line.
    Highlight("s := '''", state, Syntax::Classic);
    EXPECT_FALSE(state.InString);
}

} // namespace
} // namespace lanterna
