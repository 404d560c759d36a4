#pragma once
// The line highlighter: one line of Pascal source in, the same line with the
// markup of an output format around its tokens out. No parser: each decision looks at the current
// character, its neighbours and a closing token searched later in the line.
// A comment or assembler block still open at the end of a line carries over
// to the next through HighlighterState; equal state and equal line always
// give equal output.

#include "convert/markup.h"
#include "convert/outputformat.h"
#include "convert/pagetext.h"
#include "convert/syntax.h"

#include <functional>
#include <string>
#include <string_view>

namespace lanterna {

class UnitLinker;

struct HighlighterState {
    // A "{" or "(*" comment from an earlier line is still open.
    bool InComment = false;
    // What closes that comment: "}" or "*)". Only read while InComment.
    std::string CommentCloser;
    // An "asm" block from an earlier line is still waiting for its END.
    bool InAsm = false;
    // The open comment is a compiler directive (the modern syntax only).
    bool InDirective = false;
    // A "'''" string from an earlier line is still open (the modern syntax
    // only).
    bool InString = false;

    bool operator==(const HighlighterState&) const = default;

    // Whether an element opened on an earlier line is still open, its
    // closing tag not yet written.
    bool inElement() const { return InComment || InAsm || InString; }
    // Which element that is; only read while inElement().
    StyleElement openElement() const
    {
        if (InComment)
            return InDirective ? StyleElement::Directive : StyleElement::Comment;
        return InAsm ? StyleElement::Assembler : StyleElement::String;
    }
};

// True when `word` is one of the reserved words (ReservedWords), comparing "a".."z" and
// "A".."Z" as equal and every other character exactly.
bool IsReserved(std::string_view word);
// True when `text` is one of the 23 one-character symbols.
bool IsSymbol(std::string_view text);
bool CharIsDigit(char c);

// Highlights the lines of one file in order, with the markup's tags laid
// out once for all of them. Refers to `markup` and `state`, which must
// outlive it.
class LineHighlighter {
public:
    // When every line put is a part of `text`, the scan may read on past a
    // line's end to the end of `text`, and copies short stretches whole.
    // The text between the tags is written as `format` writes it (escaped for
    // HTML); the tags are the markup's. The lines are read by the rules of
    // `syntax`.
    LineHighlighter(const MarkupTable& markup, HighlighterState& state, std::string_view text = {},
                    OutputFormat format = OutputFormat::Html, Syntax syntax = Syntax::Classic);

    // Appends the highlighted form of the file's next line, then `after`,
    // written with the line's last plain text in one go, and moves the state
    // on to the end of the line. Lines come in order, each exactly once.
    // `units` (null: nothing) is shown the words and symbols met as code and
    // writes a link around every unit name it gives one.
    void put(std::string_view line, OutputBuffer& out, UnitLinker* units = nullptr,
             std::string_view after = {});
    // put for every line of `text`, split as ForEachSourceLine does, each
    // followed by `after`: the same bytes, with the scanner's set-up paid
    // once for the text rather than once per line.
    void putText(std::string_view text, OutputBuffer& out, std::string_view after);
    // putText showing `units` the code of every line (null adds nothing),
    // with `beforeLine` writing what goes before each line; it sees the
    // state the line starts in.
    void putText(std::string_view text, OutputBuffer& out, std::string_view after,
                 UnitLinker* units, const std::function<void()>& beforeLine);

private:
    PaddedTags tags_;
    HighlighterState& state_;
    const char* textEnd_;
    OutputFormat format_;
    Syntax syntax_;
};

} // namespace lanterna
