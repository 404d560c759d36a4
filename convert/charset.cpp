/*
 * Accepts a name by its length and characters alone, with no lookup.
 */
#include "convert/charset.h"

#include <algorithm>

namespace lanterna {

namespace {

bool IsCharsetChar(char c)
{
    // Holds no blank, double quote, "<" or ">"; the apostrophe is allowed.
    constexpr std::string_view Marks = "!#$%&'+-^_`{}~";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
           || Marks.find(c) != std::string_view::npos;
}

} // namespace

bool IsCharsetName(std::string_view name)
{
    return !name.empty() && name.size() <= 40
           && std::all_of(name.begin(), name.end(), IsCharsetChar);
}

} // namespace lanterna
