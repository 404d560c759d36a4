// Feeds arbitrary bytes through the source reader's line splitting and the
// highlighter, state carried from line to line as in a real file. Besides
// the sanitizers, it checks that every highlighted line gives back its source
// once the tags are out and the escapes undone, and that the whole text put
// at once gives what its lines put one by one give. In the terminal format,
// a text without ESC comes back whole once the escape sequences are out.
// Built with LANTERNA_FUZZ_MODERN, the lines are read by the modern syntax.
#include "common/markupcheck.h"
#include "common/sourcelines.h"
#include "convert/ansiformat.h"
#include "convert/highlighter.h"
#include "convert/pagetext.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

#ifdef LANTERNA_FUZZ_MODERN
constexpr lanterna::Syntax FuzzedSyntax = lanterna::Syntax::Modern;
#else
constexpr lanterna::Syntax FuzzedSyntax = lanterna::Syntax::Classic;
#endif

// At most one element open across lines, and a directive only as a comment.
bool StateIsSound(const lanterna::HighlighterState& state)
{
    return state.InComment + state.InAsm + state.InString <= 1
           && (!state.InDirective || state.InComment);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto markup = lanterna::test::DefaultStyleMarkup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = lanterna::test::SplitSourceLines(text);

    std::size_t consumed = 0;
    for (auto line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            std::abort(); // a line may hold no break and no NUL
        consumed += line.size();
    }
    if (consumed > text.size())
        std::abort();

    // All lines into one buffer, each followed by LF (which no source line
    // holds), then checked line by line. The highlighter is told the whole
    // text, as a page's is, so its scan reads on past the lines' ends.
    lanterna::HighlighterState state;
    lanterna::LineHighlighter highlighter(markup, state, text, lanterna::OutputFormat::Html,
                                          FuzzedSyntax);
    lanterna::OutputBuffer out(size * 3);
    for (auto line : lines) {
        highlighter.put(line, out, nullptr, "\n");
        if (!StateIsSound(state))
            std::abort();
    }
    const std::string html = out.take().str();

    // The whole text at once, as a page puts it, gives the same bytes.
    lanterna::HighlighterState textState;
    lanterna::OutputBuffer textOut(size * 3);
    lanterna::LineHighlighter(markup, textState, text, lanterna::OutputFormat::Html, FuzzedSyntax)
        .putText(text, textOut, "\n");
    if (textOut.take().str() != html || !(textState == state))
        std::abort();

    std::size_t start = 0;
    for (auto line : lines) {
        const auto end = html.find('\n', start);
        if (end == std::string::npos
            || lanterna::test::StripMarkup(std::string_view(html).substr(start, end - start))
                   != line)
            std::abort();
        start = end + 1;
    }

    if (text.find('\x1b') == std::string_view::npos) {
        static const auto terminal = lanterna::TerminalMarkup(
            lanterna::test::DefaultStyleLooks(), lanterna::AnsiFormat::ColorParameters);
        lanterna::HighlighterState terminalState;
        lanterna::OutputBuffer terminalOut(size * 3);
        lanterna::LineHighlighter(terminal, terminalState, text, lanterna::OutputFormat::Ansi,
                                  FuzzedSyntax)
            .putText(text, terminalOut, "\n");
        std::string joined;
        for (auto line : lines)
            joined.append(line).append("\n");
        if (lanterna::test::StripTerminalMarkup(terminalOut.take().str()) != joined
            || !(terminalState == state))
            std::abort();
    }
    return 0;
}
