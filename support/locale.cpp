#include "support/locale.h"

namespace lanterna {

namespace {

// The length of the UTF-8 character `text` starts with, or 1 when it does
// not start with one (a byte of a single-byte code page).
std::size_t LeadingCharacterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4
                               : lead >= 0xE0               ? 3
                               : lead >= 0xC2               ? 2
                                                            : 1;
    if (lead >= 0xF5 || length > text.size())
        return 1;
    for (std::size_t n = 1; n < length; ++n)
        if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

std::string SeparatorOfFormat(std::string_view format, std::string_view fallback)
{
    for (std::size_t p = 0; p < format.size();) {
        if (format[p] != '%')
            return std::string(format.substr(p, LeadingCharacterLength(format.substr(p))));
        ++p;
        while (p < format.size()
               && std::string_view("EO-_0^").find(format[p]) != std::string_view::npos)
            ++p;
        // The conversion character itself.
        ++p;
    }
    return std::string(fallback);
}

} // namespace lanterna
