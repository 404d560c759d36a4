/*
 * Builds the tag pairs that mark up a style's elements and lays them out for quick copying.
 * antes_depois fills one element's entry in a MarkupTable, and PaddedTags then copies the finished
 * table into fixed slots. The slots keep views of the table's strings, so the table must be
 * complete first and stay unchanged while they are in use.
 */
#include "convert/markup.h"

#include <algorithm>
#include <cstdio>

namespace lanterna {

const char* StyleElementName(StyleElement element)
{
    static constexpr const char* names[StyleElementCount] = {
        "Background", "Comment", "Reserved",  "Identifier", "Symbol",
        "String",     "Number",  "Assembler", "Directive"};
    return names[static_cast<int>(element)];
}

PaddedTag PaddedTag::Of(std::string_view tag)
{
    PaddedTag padded;
    padded.text = tag;
    // A tag of 22 characters gets room 22 and ten zero bytes of padding; one of 40 gets NoRoom,
    // with its first 32 characters in the slot and the whole in `text`.
    padded.room = tag.size() <= Slot ? tag.size() : NoRoom;
    std::copy_n(tag.begin(), std::min(tag.size(), Slot), padded.slot.begin());
    return padded;
}

PaddedTags::PaddedTags(const MarkupTable& table)
{
    for (int n = 0; n < StyleElementCount; ++n) {
        open[n] = PaddedTag::Of(table.OpenTag[n]);
        close[n] = PaddedTag::Of(table.CloseTag[n]);
    }
}

std::string ColorToHtmlColor(std::int32_t color)
{
    // Negative colours print as their 32-bit two's complement.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06X", static_cast<std::uint32_t>(color));
    // Red is the lowest byte, so the pairs are taken back to front: 0x00FF8040 prints as FF8040
    // and becomes #4080FF.
    return {'#', digits[4], digits[5], digits[2], digits[3], digits[0], digits[1]};
}

void antes_depois(MarkupTable& table, StyleElement element, const std::string& color,
                  FontFlags flags)
{
    std::string open = "<FONT COLOR=\"" + color + "\">";
    std::string close = "</FONT>";
    for (const FontFlagFacts& facts : FontFlagTable) {
        if (flags.has(facts.flag)) {
            // Prepending here and appending below keeps the nesting matched: the closing tags run
            // in the reverse order of the opening ones.
            open = std::string("<") + facts.tagName + ">" + open;
            close += std::string("</") + facts.tagName + ">";
        }
    }
    const auto n = static_cast<int>(element);
    table.OpenTag[n] = std::move(open);
    table.CloseTag[n] = std::move(close);
}

} // namespace lanterna
