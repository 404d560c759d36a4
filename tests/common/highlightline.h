#pragma once
// One line through the highlighter at a time, for checks of what it makes
// of a line and of the state it carries to the next. Each call sets up a
// LineHighlighter for its line, so every line is scanned on its own: the
// scan reads nothing past the line's end.

#include "convert/highlighter.h"
#include "convert/markup.h"
#include "convert/pagetext.h"

#include <string>
#include <string_view>
#include <vector>

namespace lanterna::test {

// Appends the highlighted form of `line` to `out` and moves `state` on to the
// end of the line, showing `units` (null: nothing) the words and symbols met
// as code. Lines of one file must come in order, each exactly once.
inline void changeline(std::string_view line, HighlighterState& state, const MarkupTable& markup,
                       OutputBuffer& out, UnitLinker* units = nullptr)
{
    LineHighlighter(markup, state).put(line, out, units);
}

// The highlighted form of `line`, moving `state` on as above.
inline std::string changeline(std::string_view line, HighlighterState& state,
                              const MarkupTable& markup)
{
    OutputBuffer out(line.size() * 2);
    changeline(line, state, markup, out);
    return out.take().str();
}

// Replaces every line of `lines`, first to last, by its highlighted form.
inline void changepas(std::vector<std::string>& lines, HighlighterState& state,
                      const MarkupTable& markup)
{
    LineHighlighter highlighter(markup, state);
    for (auto& line : lines) {
        OutputBuffer out(line.size() * 2);
        highlighter.put(line, out);
        line = out.take().str();
    }
}

} // namespace lanterna::test
