#pragma once
// Whole numbers typed by people: on the command line and in style files.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace lanterna {

// `text` as a decimal number that fits in 32 bits, with an optional minus
// sign and nothing else around it; nothing for any other text.
inline std::optional<std::int32_t> ParseWholeNumber(std::string_view text)
{
    std::int32_t number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

} // namespace lanterna
