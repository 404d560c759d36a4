/*
 * Escapes the stretches between control characters with EscapeHtml and writes those characters as
 * decimal references.
 */
#include "convert/escape.h"

#include <algorithm>

namespace lanterna {

namespace {

bool IsControlCharacter(char c)
{
    // Unsigned, as bytes from 0x80 up could otherwise count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string EscapeHtmlInLine(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (;;) {
        const auto control = std::find_if(text.begin(), text.end(), IsControlCharacter);
        escaped += EscapeHtml(text.substr(0, static_cast<std::size_t>(control - text.begin())));
        if (control == text.end())
            return escaped;
        escaped += "&#" + std::to_string(static_cast<unsigned char>(*control)) + ";";
        // Without the + 1 the same control character would be found forever.
        text.remove_prefix(static_cast<std::size_t>(control - text.begin()) + 1);
    }
}

} // namespace lanterna
