// Which names a source declares at its top level, and on which line: the
// anchors of a published page and the index's list under each page.
#include "convert/anchorclash.h"
#include "convert/declarations.h"

#include <gtest/gtest.h>

namespace lanterna::test {
namespace {

// Each row pairs a source text with the exact list FindDeclarations must return for it, and
// TableOfCases runs them all through one loop. The source is only a view, which is fine here
// because every row is filled from string literals that live as long as the program.
struct Case {
    const char* what;
    std::string_view source;
    std::vector<Declaration> expected;
};

const Case Cases[] = {
    {"several types in one type section",
     "unit U;\ninterface\ntype\n  TA = Integer;\n  TB = (one, two);\n  TC = set of TB;\n"
     "  TD = record x: Integer; end;\nimplementation\nend.\n",
     {{"TA", 4}, {"TB", 5}, {"TC", 6}, {"TD", 7}}},
    {"a forward class declaration gives way to the class",
     "type\n  TNode = class;\n  TList = class\n    Head: TNode;\n  end;\n"
     "  TNode = class(TObject)\n    Next: TNode;\n  end;\n",
     {{"TList", 3}, {"TNode", 6}}},
    {"a class with a parent and no members of its own is no forward declaration",
     "type\n  EMine = class(Exception);\n  IThing = interface;\n  IThing = interface\n  end;\n",
     {{"EMine", 2}, {"IThing", 4}}},
    {"a procedure of the interface is anchored there, not at its body",
     "unit U;\ninterface\nprocedure Draw(X: Integer);\nfunction Area: Double;\n"
     "implementation\nprocedure Draw(X: Integer);\nbegin\nend;\n"
     "function Area: Double;\nbegin\n  Result := 0;\nend;\nend.\n",
     {{"Draw", 3}, {"Area", 4}}},
    {"nested routines and method bodies are not the unit's own",
     "implementation\nprocedure Outer;\n  procedure Inner;\n  begin\n  end;\n"
     "  function Deeper: Integer;\n    procedure Deepest; begin end;\n  begin\n  end;\n"
     "var\n  X: Integer;\nbegin\n  Inner;\nend;\n"
     "procedure TShape.Draw;\n  procedure Local; begin end;\nbegin\nend;\n"
     "class function TShape.Make: TShape;\nbegin\nend;\nprocedure After;\nbegin\nend;\n",
     {{"Outer", 2}, {"After", 22}}},
    {"members of classes and records are not the unit's own",
     "type\n  TShape = class(TObject)\n  private\n    procedure Draw; virtual;\n"
     "    class function Make: TShape; static;\n    type TInner = Integer;\n"
     "  end;\n  TVec = record\n    class operator Add(A, B: TVec): TVec;\n"
     "    case Kind: Integer of\n      0: (X, Y: Double);\n  end;\nprocedure Free;\n",
     {{"TShape", 2}, {"TVec", 8}, {"Free", 13}}},
    {"names inside comments, strings and asm blocks are ignored",
     "{ procedure InBrace; }\n(* type TInParen = Integer; *)\n// procedure InLine;\n"
     "const S = 'procedure InString;';\n{ a comment\nprocedure InLongComment;\n}\n"
     "procedure Real;\nasm\n  procedure InAsm\nend;\ntype TReal = Integer;\n",
     {{"Real", 8}, {"TReal", 12}}},
    {"generic types go by their name",
     "type\n  TList<T> = class\n    Items: array of T;\n  end;\n"
     "  generic TMap<K, V> = class(TObject)\n  end;\n  TPair<A,B>=record end;\n",
     {{"TList", 2}, {"TMap", 5}, {"TPair", 7}}},
    {"procedural types and their parameters declare nothing",
     "type\n  TProc = procedure(X: Integer = 5);\n  TMethod = function: Integer of object;\n"
     "  TRef = reference to procedure;\nvar\n  P: procedure;\nprocedure Run(Q: procedure);\n",
     {{"TProc", 2}, {"TMethod", 3}, {"TRef", 4}, {"Run", 7}}},
    {"forward and external routines have no body",
     "program P;\nprocedure Later; forward;\nfunction Lib: Integer; cdecl; external 'c';\n"
     "procedure Now;\nbegin\n  Later;\nend;\nprocedure Later;\nbegin\nend;\nbegin\nend.\n",
     {{"Later", 2}, {"Lib", 3}, {"Now", 4}}},
    {"letter case is ignored, the first spelling kept",
     "procedure draw; overload;\nbegin end;\nprocedure DRAW(X: Integer); overload;\nbegin end;\n",
     {{"draw", 1}}},
    {"a name the highlighter splits into a word and a number is one name",
     "type\n  TRGB8 = Integer;\n  TX1a = Byte;\n",
     {{"TRGB8", 2}, {"TX1a", 3}}},
    {"several declarations on one line",
     "type TA = Integer; TB = Byte; procedure P; begin end; procedure Q;",
     {{"TA", 1}, {"TB", 1}, {"P", 1}, {"Q", 1}}},
    {"symbols escaped on the page are read back",
     "type TLess = (a < b); TAmp = Integer;\n",
     {{"TLess", 1}, {"TAmp", 1}}},
    {"a variable called operator is no operator, FPC's operators are routines",
     "var\n  operator: Integer;\nprocedure After;\nbegin end;\n"
     "operator := (X: Integer) R: TVec;\n  procedure Inside; begin end;\nbegin\nend;\n"
     "operator + (A, B: TVec) R: TVec;\n  procedure Within; begin end;\nbegin\nend;\n"
     "procedure Last;\n",
     {{"After", 3}, {"Last", 13}}},
    {"initialization code with case and try ends with the unit",
     "implementation\nprocedure A; begin end;\ninitialization\n  case X of 1: ; end;\n"
     "  try\n  finally\n  end;\nend.\n",
     {{"A", 2}}},
};

TEST(FindDeclarations, TableOfCases)
{
    for (const auto& c : Cases) {
        // Adds the row's description to every failure in this pass of the loop; the trace goes
        // away with the scope.
        SCOPED_TRACE(c.what);
        const auto found = FindDeclarations(c.source);
        // Has to be an ASSERT, because the loop below indexes both vectors by the size of the
        // found one and would read past the expected list if more were found. It leaves the whole
        // test, so rows after a wrong count are not run, while a wrong name or line lets the
        // others go on.
        ASSERT_EQ(found.size(), c.expected.size()) << testing::PrintToString(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].name, c.expected[i].name) << i;
            EXPECT_EQ(found[i].line, c.expected[i].line) << found[i].name;
        }
    }
}

// An empty text must give an empty list, and so must a program with only a main block: neither the
// program's own name P nor the words "type T = Integer;" inside a string literal count as
// declarations.
TEST(FindDeclarations, NothingInATextWithoutDeclarations)
{
    EXPECT_TRUE(FindDeclarations("").empty());
    EXPECT_TRUE(
        FindDeclarations("program P;\nbegin\n  WriteLn('type T = Integer;');\nend.\n").empty());
}

// A name is taken when it is L or l followed by a decimal number from 1 to the line count, without
// a leading zero and with nothing after it. On a page of 12 lines L12 is taken, while L13, L0,
// L012 and L1a are free.
TEST(IsLineAnchorName, TakesLAndALineNumberOfThePageInEitherCase)
{
    const struct {
        std::string_view name;
        // The upper limit for the number, itself included. With 0 lines even L1 is free.
        std::size_t lineCount;
        bool taken;
    } cases[] = {
        {"L12", 12, true},
        {"l12", 12, true},
        {"L1", 1, true},
        {"L13", 12, false},
        {"L1", 0, false},
        {"L0", 12, false},
        {"L012", 12, false},
        {"L", 12, false},
        {"LX", 12, false},
        {"L1a", 12, false},
        {"Lines", 12, false},
        {"X12", 12, false},
        {"L99999999999999999999999", 12, false},
    };
    // The row with the long run of nines guards against overflow: a number too big for std::size_t
    // must count as past the last line, not wrap round to a small one that looks taken.
    for (const auto& c : cases)
        EXPECT_EQ(IsLineAnchorName(c.name, c.lineCount), c.taken) << c.name << " " << c.lineCount;
}

} // namespace
} // namespace lanterna::test
