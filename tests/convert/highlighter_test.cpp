/*
 * Drives the Pascal highlighter one line at a time and compares the marked text with literal
 * expectations, in which a bracket markup table stands in for HTML so that every open and close
 * shows. One group of cases starts each line from a fresh state and requires it to end normal. A
 * second threads one state through several lines, because open comments and asm blocks pass from
 * line to line only through that object. The last tests call the classifiers for reserved words,
 * symbols and digits directly, and run the reserved words through the line scanner too, so the two
 * must agree.
 */
#include "common/highlightline.h"
#include "common/markupcheck.h"
#include "convert/highlighter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lanterna {
namespace {

using test::BracketMarkup;
using test::changeline;
using test::changepas;

// Both members point at string literals, so a case owns nothing and can be copied freely. Being C
// strings, they cannot hold a source line with an embedded NUL.
struct LineCase {
    const char* source;
    const char* expected;
};

// googletest uses this to name the parameter in test listings and failures. Without it the struct
// would be dumped as raw bytes, mostly pointer values that change between builds.
std::ostream& operator<<(std::ostream& os, const LineCase& c)
{
    return os << c.source;
}

} // namespace

// Stands in lanterna itself, which is why the unnamed namespace is closed before it and reopened
// after. googletest finds PrintTo by argument-dependent lookup, and that does not look inside an
// unnamed namespace nested in the type's own.
void PrintTo(const HighlighterState& s, std::ostream* os)
{
    *os << "{InComment=" << s.InComment << " CommentCloser=\"" << s.CommentCloser
        << "\" InAsm=" << s.InAsm << "}";
}

namespace {

class SingleLine : public testing::TestWithParam<LineCase> { };

// The state comparison is as much a part of each case as the text: a line that leaves a comment or
// asm block open belongs in CarriedState, not here.
TEST_P(SingleLine, MarksTokensAndLeavesStateNormal)
{
    const auto markup = BracketMarkup();
    HighlighterState state;
    EXPECT_EQ(changeline(GetParam().source, state, markup), GetParam().expected);
    EXPECT_EQ(state, HighlighterState{});
}

// The digit in a marker tells the token kind: 1 comment, 2 reserved word, 4 symbols, 5 string, 6
// number, 7 asm text. Several results look odd but are the contract. Capitals end a number, so
// "$ff" is marked whole while "$FF" marks only the "$", and "12e5" is one number but "1E5" is two
// around a plain E. In "x:=#13;" the symbol run takes the "#", leaving 13 a number; after a space
// the same "#13" is a string. In "x:=//c" the run breaks before "=", so the comment is still seen.
INSTANTIATE_TEST_SUITE_P(
    Tokens, SingleLine,
    testing::Values(
        LineCase{"begin", "[O2]begin[C2]"},
        LineCase{"  if x then y := 1;",
                 "  [O2]if[C2] x [O2]then[C2] y [O4]:=[C4] [O6]1[C6][O4];[C4]"},
        LineCase{"End;", "[O2]End[C2][O4];[C4]"},
        LineCase{"do_it; end.", "do_it[O4];[C4] [O2]end[C2][O4].[C4]"},
        LineCase{"with Form1 do", "[O2]with[C2] Form1 [O2]do[C2]"},
        LineCase{"procedure TForm1.FormCreate(Sender: TObject);",
                 "[O2]procedure[C2] TForm1[O4].[C4]FormCreate[O4]([C4]Sender[O4]:[C4] "
                 "TObject[O4]);[C4]"},
        LineCase{"x := $FF + $ff + 12e5 + 1E5;",
                 "x [O4]:=[C4] [O6]$[C6]FF [O4]+[C4] [O6]$ff[C6] [O4]+[C4] [O6]12e5[C6] [O4]+[C4] "
                 "[O6]1[C6]E[O6]5[C6][O4];[C4]"},
        LineCase{"x := A1;", "x [O4]:=[C4] A[O6]1[C6][O4];[C4]"},
        LineCase{"Result := A and$FF;", "Result [O4]:=[C4] A [O2]and[C2][O6]$[C6]FF[O4];[C4]"},
        LineCase{"x1$2", "x1[O6]$2[C6]"},
        LineCase{"s := #13#10'abc'#$0D;",
                 "s [O4]:=[C4] [O5]#13[C5][O5]#10[C5][O5]'abc'[C5][O5]#$0[C5]D[O4];[C4]"},
        LineCase{"s := #13^M^J;", "s [O4]:=[C4] [O5]#13^M^J[C5][O4];[C4]"},
        LineCase{"x:=#13;", "x[O4]:=#[C4][O6]13[C6][O4];[C4]"},
        LineCase{"a := 'it''s'; // note",
                 "a [O4]:=[C4] [O5]'it'[C5][O5]'s'[C5][O4];[C4] [O1]// note[C1]"},
        LineCase{"s := 'unterminated", "s [O4]:=[C4] [O5]'unterminated[C5]"},
        LineCase{"p^.x := (a+b)*c;",
                 "p[O4]^.[C4]x [O4]:=[C4] [O4]([C4]a[O4]+[C4]b[O4])*[C4]c[O4];[C4]"},
        LineCase{"x:=//c", "x[O4]:[C4][O4]=[C4][O1]//c[C1]"}, LineCase{"a } b", "a [O4]}[C4] b"},
        LineCase{"if (a>b) then", "[O2]if[C2] [O4]([C4]a[O4]&gt;[C4]b[O4])[C4] [O2]then[C2]"},
        LineCase{"x := y & z;", "x [O4]:=[C4] y [O4]&amp;[C4] z[O4];[C4]"},
        LineCase{"{ a < b }", "[O1]{ a &lt; b }[C1]"}, LineCase{"(*)*)", "[O1](*)*)[C1]"},
        LineCase{"{$R *.DFM}", "[O1]{$R *.DFM}[C1]"},
        LineCase{"asm mov eax, 1 end;", "[O2]asm[C2][O7] mov eax, 1 [C7][O2]end[C2][O4];[C4]"},
        LineCase{"asm nop end; Foo;", "[O2]asm[C2][O7] nop [C7][O2]end[C2][O4];[C4] Foo[O4];[C4]"},
        LineCase{"asm end", "[O2]asm[C2][O7] [C7][O2]end[C2]"}));

// Shows where a token ends when its neighbours are unusual. A digit after a capital is marked as a
// number, as in "EDIT1", but after a lowercase letter it stays in the word, as in "Form1". Source
// text is never taken as already escaped, so "&amp;" becomes a symbol, the word amp and another
// symbol. Asm text closes at the letters "end" wherever they stand: "sendit" is cut after its s,
// and "endit", being no reserved word, goes unmarked.
INSTANTIATE_TEST_SUITE_P(
    Edges, SingleLine,
    testing::Values(
        LineCase{"", ""},
        // A tab is a word character, so the word is tab plus "begin".
        LineCase{"\tbegin", "\tbegin"}, LineCase{"begin\t", "begin\t"},
        LineCase{"begin;", "[O2]begin[C2][O4];[C4]"}, LineCase{"beginning", "beginning"},
        LineCase{"assembler", "[O2]assembler[C2]"}, LineCase{"EDIT1", "EDIT[O6]1[C6]"},
        LineCase{"Form1 x1", "Form1 x1"}, LineCase{"#", "[O5]#[C5]"}, LineCase{"'", "[O5]'[C5]"},
        LineCase{"#^", "[O5]#^[C5]"}, LineCase{"#1$2", "[O5]#1[C5][O6]$2[C6]"},
        LineCase{"#^M13", "[O5]#^M[C5][O6]13[C6]"},
        // Letters split by a number never make a reserved word, nor start asm.
        LineCase{"BSTR2STRING", "BSTR[O6]2[C6]STRING"}, LineCase{"FA1R", "FA[O6]1[C6]R"},
        LineCase{"X1to", "X[O6]1[C6]to"}, LineCase{"A1sm x", "A[O6]1[C6]sm x"},
        // A "#" after an identifier letter is plain text; the scan resumes right after it.
        LineCase{"a#13", "a#[O6]13[C6]"}, LineCase{"a#'s'", "a#[O5]'s'[C5]"},
        // Case folding covers a..z only; other bytes count as word characters.
        LineCase{"BEGIN", "[O2]BEGIN[C2]"}, LineCase{"\xC9nd end", "\xC9nd [O2]end[C2]"},
        LineCase{"\"x\" ~y!", "\"x\" ~y!"},
        // A symbol run stops before any symbol followed by "*" or "/".
        LineCase{"a:=b+(*c*)", "a[O4]:=[C4]b[O4]+[C4][O1](*c*)[C1]"},
        LineCase{"x:=y+/z", "x[O4]:=[C4]y[O4]+[C4][O4]/[C4]z"},
        LineCase{"x:=y+-*z", "x[O4]:=[C4]y[O4]+[C4][O4]-*[C4]z"},
        LineCase{"<>&", "[O4]&lt;&gt;&amp;[C4]"}, LineCase{"&amp;", "[O4]&amp;[C4]amp[O4];[C4]"},
        LineCase{"{ &lt; }", "[O1]{ &amp;lt; }[C1]"},
        LineCase{"x := 'a<b' + #60", "x [O4]:=[C4] [O5]'a&lt;b'[C5] [O4]+[C4] [O5]#60[C5]"},
        LineCase{"asm mov al, '<' end", "[O2]asm[C2][O7] mov al, '&lt;' [C7][O2]end[C2]"},
        LineCase{"asm x; sendit", "[O2]asm[C2][O7] x; s[C7]endit"},
        LineCase{"asm{ }end", "[O2]asm[C2][O7]{ }[C7][O2]end[C2]"}));

// One run of lines through a single state. The two vectors run in parallel and must have the same
// length, since the test indexes both with the counter of the first.
struct Sequence {
    const char* name;
    std::vector<LineCase> lines;
    // Entry i is the state expected once line i has been processed, not the one it starts with.
    std::vector<HighlighterState> after;
};

std::ostream& operator<<(std::ostream& os, const Sequence& s)
{
    return os << s.name;
}

const HighlighterState Normal{};
// The values follow member order: InComment, CommentCloser, InAsm. The closer is what tells the
// two block comment kinds apart, since a "*)" must not end a brace comment.
const HighlighterState InBrace{true, "}", false};
const HighlighterState InParen{true, "*)", false};
const HighlighterState InAsmBlock{false, "", true};

class CarriedState : public testing::TestWithParam<Sequence> { };

// The state is created once, outside the loop, so each line starts where the one before it
// stopped. Moving it inside would turn every sequence into unrelated single lines.
TEST_P(CarriedState, CarriesCommentsAndAsmBlocksOverLines)
{
    const auto markup = BracketMarkup();
    HighlighterState state;
    const auto& seq = GetParam();
    for (std::size_t i = 0; i < seq.lines.size(); ++i) {
        // Names the line at fault, since a wrong state on one line usually makes the following
        // ones fail as well.
        SCOPED_TRACE(seq.lines[i].source);
        // changeline updates the state through its argument, so this call has to come before the
        // state checks below.
        EXPECT_EQ(changeline(seq.lines[i].source, state, markup), seq.lines[i].expected);
        // CommentCloser is only meaningful while a comment is open.
        EXPECT_EQ(state.InComment, seq.after[i].InComment);
        EXPECT_EQ(state.InAsm, seq.after[i].InAsm);
        if (state.InComment) {
            EXPECT_EQ(state.CommentCloser, seq.after[i].CommentCloser);
        }
    }
}

// An open marker is not repeated on the next line, nor is a close added at a line's end: "[O1]{
// two" is closed by the "[C1]" of the following line. In AssemblerBlock, "SendMessage" already
// ends the block at its letters "end", so the final "end;" is an ordinary reserved word with no
// "[C7]" before it. In CloserInsideStringStillCloses, quotes mean nothing within a comment; the
// leftover "'; x" then starts a string that is closed at the line's end and does not carry over.
INSTANTIATE_TEST_SUITE_P(
    Lines, CarriedState,
    testing::Values(
        Sequence{"BraceComment",
                 {{"{ one } x { two", "[O1]{ one }[C1] x [O1]{ two"},
                  {"still inside } done", "still inside }[C1] done"}},
                 {InBrace, Normal}},
        Sequence{"ParenComment",
                 {{"(* a *) b (* c", "[O1](* a *)[C1] b [O1](* c"}, {"d *) e", "d *)[C1] e"}},
                 {InParen, Normal}},
        Sequence{"AssemblerBlock",
                 {{"ASSEMBLER; Asm", "[O2]ASSEMBLER[C2][O4];[C4] [O2]Asm[C2][O7]"},
                  {"  mov eax, 1", "  mov eax, 1"},
                  {"end;", "[C7][O2]end[C2][O4];[C4]"},
                  {"asm", "[O2]asm[C2][O7]"},
                  {"  call SendMessage", "  call S[C7]endMessage"},
                  {"end;", "[O2]end[C2][O4];[C4]"}},
                 {InAsmBlock, InAsmBlock, Normal, InAsmBlock, Normal, Normal}},
        Sequence{"EmptyLinesKeepState",
                 {{"{", "[O1]{"}, {"", ""}, {"x < y", "x &lt; y"}, {"}", "}[C1]"}, {"", ""}},
                 {InBrace, InBrace, InBrace, Normal, Normal}},
        Sequence{"CloserInsideStringStillCloses",
                 {{"(* open", "[O1](* open"}, {"s := '*)'; x", "s := '*)[C1][O5]'; x[C5]"}},
                 {InParen, Normal}},
        Sequence{"OtherKindsMarkersDoNotClose",
                 {{"{ (* ", "[O1]{ (* "}, {"*) // }", "*) // }[C1]"}},
                 {InBrace, Normal}},
        Sequence{"EndInsideLongerWordClosesAsm",
                 {{"asm", "[O2]asm[C2][O7]"}, {"{ x } APPENDIX", "{ x } APP[C7]ENDIX"}},
                 {InAsmBlock, Normal}},
        Sequence{"RestOfLineScannedAfterClose",
                 {{"{", "[O1]{"}, {"} begin {", "}[C1] [O2]begin[C2] [O1]{"}, {"x*)", "x*)"}},
                 {InBrace, InBrace, InBrace}},
        Sequence{"CommentOpenedAfterAsmClosed",
                 {{"asm", "[O2]asm[C2][O7]"}, {"nop end (*", "nop [C7][O2]end[C2] [O1](*"}},
                 {InAsmBlock, InParen}}));

// changepas rewrites the vector in place. The comment opened in the first line is closed in the
// second, so the result is right only if lines are taken in order with one state; the empty line
// must survive as an entry of its own.
TEST(ChangePas, ReplacesEveryLineInOrderAndCarriesState)
{
    const auto markup = BracketMarkup();
    HighlighterState state;
    std::vector<std::string> lines{"begin { a", "b } end", "", "x"};
    changepas(lines, state, markup);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[O2]begin[C2] [O1]{ a", "b }[C1] [O2]end[C2]", "", "x"}));
    EXPECT_FALSE(state.InComment);
    EXPECT_FALSE(state.InAsm);
}

// The word with the dotless i guards against wider case folding: Unicode upper-cases that letter
// to a plain I, which would turn it into BEGIN. Spaces and tabs are not trimmed either, so the
// caller must pass the bare word.
TEST(IsReserved, FoldsAsciiLettersOnly)
{
    for (const char* word :
         {"and", "AND", "aNd", "resourcestring", "RESOURCESTRING", "xor", "absolute", "as"})
        EXPECT_TRUE(IsReserved(word)) << word;
    for (const char* word : {"", "a", "an", "and_", "and1", "\tand", "andand", "resourcestrings",
                             "begın", "integer", "AND "})
        EXPECT_FALSE(IsReserved(word)) << word;
}

// The 94 reserved words, each in three letter cases and with near misses:
// a letter changed at each place, one added, the last one dropped. A word
// is marked alike at a line's end and with the line going on past it, where
// the scan compares 16 bytes at once.
TEST(IsReserved, HighlighterMarksTheReservedWordsAndNoNearMiss)
{
    const std::string reserved =
        "absolute abstract and array as asm assembler begin case cdecl class const constructor "
        "contains default destructor dispid dispinterface div do downto dynamic else end except "
        "export exports external far file finalization finally for forward function goto if "
        "implementation in inherited initialization inline interface is label library message "
        "mod near nil not object of on or out overload override package packed pascal private "
        "procedure program property protected public published raise record register "
        "reintroduce repeat requires resourcestring safecall set shl shr stdcall string then "
        "threadvar to try type unit until uses var virtual while with xor";
    std::vector<std::string> words;
    for (std::size_t at = 0; at < reserved.size();) {
        // After the last word find returns npos, which the minimum turns into the text's length;
        // the next start then lies one past the end and the loop stops.
        const auto end = std::min(reserved.find(' ', at), reserved.size());
        words.push_back(reserved.substr(at, end - at));
        at = end + 1;
    }
    // Fatal, because the loops below prove nothing about a list that lost a word. A doubled space
    // would show up here too, as an extra empty entry.
    ASSERT_EQ(words.size(), 94u);
    const auto markup = BracketMarkup();
    // Compares only the front of the output, as long as the word with its markers. That is needed
    // for "asm", which is followed at once by "[O7]", and it lets one check serve both line
    // endings.
    const auto expectMarked = [&](const std::string& word, bool marked) {
        const std::string open = marked ? "[O2]" : "";
        const std::string close = marked ? "[C2]" : "";
        // The longer ending has 27 characters, so even a one-letter miss has more than 16 bytes of
        // line from its start. It begins with a space, so it never joins the word.
        for (const std::string& after :
             {std::string(), std::string(" := 0; { one more comment }")}) {
            // A fresh state for each run: "asm" leaves its block open, and the next word would be
            // read as assembler text.
            HighlighterState state;
            EXPECT_EQ(changeline(word + after, state, markup)
                          .substr(0, open.size() + word.size() + close.size()),
                      open + word + close)
                << word + after;
        }
    };
    for (const std::string& word : words) {
        std::string upper = word;
        std::string mixed = word;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // Plain arithmetic is enough because the list above holds nothing but a to z and
            // spaces. The mixed form takes every second letter from here, starting with the first:
            // begin gives BeGiN.
            upper[i] = static_cast<char>(word[i] - 'a' + 'A');
            if (i % 2 == 0)
                mixed[i] = upper[i];
        }
        for (const std::string& same : {word, upper, mixed}) {
            EXPECT_TRUE(IsReserved(same)) << same;
            expectMarked(same, true);
        }
        std::vector<std::string> misses{word + "x", word.substr(0, word.size() - 1)};
        for (std::size_t i = 0; i < word.size(); ++i) {
            std::string changed = word;
            // Moves the letter on by one, wrapping z to a. Without the wrap, "finalization" would
            // get a "{", the character after z in ASCII, and the test would be about a comment
            // instead of a near miss.
            changed[i] = word[i] == 'z' ? 'a' : static_cast<char>(word[i] + 1);
            misses.push_back(changed);
        }
        // A near miss can be a reserved word itself: "exports" without its last letter is
        // "export", and "asm" shortened is "as". The list is therefore searched for each miss
        // instead of expecting no mark for all of them.
        for (const std::string& miss : misses)
            expectMarked(miss, std::find(words.begin(), words.end(), miss) != words.end());
    }
}

// Counting over all 256 one-byte strings catches a symbol added or lost anywhere, including those
// not named below. The count alone would miss a swap, which the two lists of examples help to
// notice.
TEST(IsSymbol, IsOneOfTheTwentyThreeExactly)
{
    int symbols = 0;
    for (int c = 0; c < 256; ++c)
        symbols += IsSymbol(std::string(1, static_cast<char>(c)));
    EXPECT_EQ(symbols, 23);
    for (const char* text : {"#", "$", "&", "'", "{", "}", "^", "@", "[", "]"})
        EXPECT_TRUE(IsSymbol(text)) << text;
    // The empty string and ":=" show that exactly one character is accepted; runs of symbols are
    // put together by the line scanner.
    for (const char* text : {"", ":=", "\"", "_", "%", "!", "?", "\\", "|", "~", "`", "\t", "\x80"})
        EXPECT_FALSE(IsSymbol(text)) << text;
}

TEST(CharIsDigit, IsZeroToNineOnly)
{
    // Covers the bytes from 128 up as well, which become negative where char is signed. The loop
    // variable stays an int so that a failure prints the byte's number, not the character.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(CharIsDigit(static_cast<char>(c)), c >= '0' && c <= '9') << c;
}

} // namespace
} // namespace lanterna
