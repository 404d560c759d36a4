#include "convert/rtftext.h"

#include <charconv>

namespace lanterna {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";

char* AppendHexByte(char* p, unsigned char byte)
{
    *p++ = '\\';
    *p++ = '\'';
    *p++ = HexDigits[byte >> 4];
    *p++ = HexDigits[byte & 15];
    return p;
}

// \uN? for one UTF-16 code unit, N signed as RTF reads it.
char* AppendCodeUnit(char* p, unsigned unit)
{
    const int value = unit < 0x8000 ? static_cast<int>(unit) : static_cast<int>(unit) - 0x10000;
    *p++ = '\\';
    *p++ = 'u';
    p = std::to_chars(p, p + 6, value).ptr;
    *p++ = '?';
    return p;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `text` and the
// character it spells, or 0 when none starts there: no overlong forms, no
// surrogates, nothing past U+10FFFF.
struct Decoded {
    std::size_t length = 0;
    unsigned character = 0;
};

Decoded DecodeUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF, character = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return {};
    for (std::size_t n = 1; n < length; ++n) {
        if (!IsContinuation(byte(n)))
            return {};
        character = (character << 6) | (byte(n) & 0x3F);
    }
    return {length, character};
}

// The character, in one code unit or a surrogate pair.
char* AppendCharacter(char* p, unsigned character)
{
    if (character < 0x10000)
        return AppendCodeUnit(p, character);
    const unsigned above = character - 0x10000;
    p = AppendCodeUnit(p, 0xD800 + (above >> 10));
    return AppendCodeUnit(p, 0xDC00 + (above & 0x3FF));
}

// Where a room's worth of `text` may end: not inside a UTF-8 sequence.
// A sequence is at most four bytes, so its first byte is at most three
// before `cut`.
std::size_t CutBefore(std::string_view text, std::size_t cut)
{
    for (std::size_t at = cut; at > 0 && cut - at <= 3; --at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!IsContinuation(byte))
            return byte >= 0xC0 ? at : cut;
    }
    return cut;
}

} // namespace

char* AppendRtfEscaped(char* p, std::string_view text, RtfEightBit eightBit)
{
    for (std::size_t n = 0; n < text.size();) {
#if LANTERNA_SSE2
        // The bytes up to the next one to escape, 16 at a time: the room,
        // at least one byte for each byte left, has the 16.
        if (text.size() - n >= 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + n));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), chunk);
            const int special = detail::RtfSpecialMask(chunk);
            const std::size_t plain = special ? __builtin_ctz(static_cast<unsigned>(special)) : 16;
            p += plain;
            n += plain;
            if (plain == 16)
                continue;
        }
#endif
        const auto c = static_cast<unsigned char>(text[n]);
        if (c == '\\' || c == '{' || c == '}') {
            *p++ = '\\';
            *p++ = static_cast<char>(c);
        } else if (c == '\t') {
            p = OutputBuffer::Append(p, "\\tab ");
        } else if (c < 0x20 || c == 0x7F) {
            p = AppendHexByte(p, c);
        } else if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (const Decoded decoded =
                       eightBit == RtfEightBit::Utf8 ? DecodeUtf8(text.substr(n)) : Decoded{};
                   decoded.length != 0) {
            p = AppendCharacter(p, decoded.character);
            n += decoded.length;
            continue;
        } else {
            p = AppendHexByte(p, c);
        }
        ++n;
    }
    return p;
}

void PutRtfEscaped(OutputBuffer& out, std::string_view text, RtfEightBit eightBit)
{
    constexpr std::size_t Most = OutputBuffer::MostRoom / RtfText::MostGrowth;
    while (!text.empty()) {
        const std::size_t length = text.size() <= Most ? text.size() : CutBefore(text, Most);
        const std::string_view part = text.substr(0, length);
        out.commit(AppendRtfEscaped(out.room(part.size() * RtfText::MostGrowth), part, eightBit));
        text.remove_prefix(length);
    }
}

void RtfText::PutLinkOpen(OutputBuffer& out, std::string_view href)
{
    out.put("{\\field{\\*\\fldinst HYPERLINK \"");
    for (;;) {
        const auto quote = href.find('"');
        PutRtfEscaped(out, href.substr(0, quote), SystemEightBit);
        if (quote == std::string_view::npos)
            break;
        // Escaped for the field's argument, and that backslash for the document.
        out.put("\\\\\"");
        href.remove_prefix(quote + 1);
    }
    out.put("\"}{\\fldrslt ");
}

} // namespace lanterna
