// Feeds arbitrary bytes through the source reader's line splitting and the
// highlighter, state carried from line to line as in a real file. Besides
// the sanitizers, it checks that every highlighted line gives back its source
// once the tags are out and the escapes undone.
#include "common/markupcheck.h"
#include "convert/highlighter.h"
#include "convert/page.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto markup = lanterna::test::DefaultStyleMarkup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = lanterna::SplitSourceLines(text);

    std::size_t consumed = 0;
    for (auto line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            std::abort(); // a line may hold no break and no NUL
        consumed += line.size();
    }
    if (consumed > text.size())
        std::abort();

    lanterna::HighlighterState state;
    std::string html;
    for (auto line : lines) {
        html.clear();
        lanterna::changeline(line, state, markup, html);
        if (lanterna::test::StripMarkup(html) != line || (state.InComment && state.InAsm))
            std::abort();
    }
    return 0;
}
