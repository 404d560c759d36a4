#pragma once
// How the rich-text format writes the text of a source: "\", "{" and "}"
// escaped, tabs as \tab, control bytes and 8-bit bytes as \'hh, unit links as
// HYPERLINK fields. Every byte of a line goes through the escape, plain
// words too: a word may hold a backslash, a tab or an 8-bit byte.

#include "convert/bytescan.h"
#include "convert/pagetext.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lanterna {

// What the 8-bit bytes of a source are taken for.
enum class RtfEightBit : std::uint8_t {
    // The system's code page, which the document's \ansicpg names: each byte
    // as \'hh.
    CodePage,
    // UTF-8: each character as \uN? (N its UTF-16 code unit as a signed
    // 16-bit number, a surrogate pair beyond the first plane, "?" what a
    // reader without Unicode shows); a byte that starts no valid sequence
    // as \'hh.
    Utf8,
};

// Windows sources are in the system code page, those of other systems in UTF-8.
#ifdef _WIN32
inline constexpr RtfEightBit SystemEightBit = RtfEightBit::CodePage;
#else
inline constexpr RtfEightBit SystemEightBit = RtfEightBit::Utf8;
#endif

// `text` escaped at `p`, which has room for RtfText::MostGrowth times `text`.
// Returns the end. A valid UTF-8 sequence is never split by the callers: they
// cut the text only at ASCII bytes or before a sequence's first byte.
char* AppendRtfEscaped(char* p, std::string_view text, RtfEightBit eightBit);

// `text` escaped into `out`, in rooms of OutputBuffer::MostRoom.
void PutRtfEscaped(OutputBuffer& out, std::string_view text, RtfEightBit eightBit);

struct RtfText {
    // The most bytes one source byte becomes: a tab is "\tab ".
    static constexpr std::size_t MostGrowth = 5;
    static constexpr bool Escapes = true;
    // Plain text, which the HTML formats write as it is, is escaped as well.
    static constexpr bool EscapesPlain = true;
    // Closes the field's result and the field.
    static constexpr std::string_view LinkClose = "}}";

    // `p` needs room for 16 bytes beyond the escaped text's, as the
    // highlighter's room for the tag after it gives.
    [[gnu::always_inline]] static char* AppendEscaped(char* p, std::string_view text,
                                                      const char* readable)
    {
#if LANTERNA_SSE2
        if (char* end = detail::StoreShortUnescaped<detail::RtfSpecialMask>(p, text, readable))
            return end;
#else
        (void)readable;
#endif
        return AppendRtfEscaped(p, text, SystemEightBit);
    }
    static void PutEscaped(OutputBuffer& out, std::string_view text)
    {
        PutRtfEscaped(out, text, SystemEightBit);
    }
    // A HYPERLINK field to `href`, up to the start of its result.
    static void PutLinkOpen(OutputBuffer& out, std::string_view href);
};

} // namespace lanterna
