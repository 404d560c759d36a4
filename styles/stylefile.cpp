/*
 * Writes a style as text and parses such text back, both led by StyleValueOrder and the table row
 * of each value, so ValueText and TakeValue must agree on the form of each kind. Parsing goes line
 * by line through the header check, the split at the equals sign, the name lookup, the duplicate
 * check and TakeValue, and ends with a search for values not given. Place carries the current line
 * number into each refusal, which throws, so no partly filled style is returned.
 */
#include "styles/stylefile.h"

#include "styles/draft.h"
#include "support/wholenumber.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

namespace lanterna {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t";

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists here, so the second search cannot fail: in " a b " it finds 3
    // and the first found 1, which keeps 3 characters.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Stored colours are 0x00BBGGRR; a file gives them as a page does.
std::string ColorText(std::int32_t stored)
{
    const auto bgr = static_cast<std::uint32_t>(stored);
    // Swaps the outer bytes and keeps the middle one: stored 0x00332211 becomes 0x112233 and is
    // written "#112233". Bits above the low 24 are dropped.
    const std::uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += Digits[rgb >> shift & 0xF];
    return text;
}

std::optional<std::int32_t> ParseColor(std::string_view text)
{
    if (text.size() != 7 || text.front() != '#')
        return std::nullopt;
    std::uint32_t rgb = 0;
    const char* const end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so "#12G456" leaves stop short of
    // end and is turned down. Lower-case digits are accepted.
    const auto [stop, error] = std::from_chars(text.data() + 1, end, rgb, 16);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return static_cast<std::int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

std::string ValueText(const StyleValue& value, const Style& style)
{
    const StyleFieldRow& row = RowOf(value.field);
    const auto e = static_cast<std::size_t>(value.element);
    if (row.text)
        return style.*row.text;
    if (row.integer)
        return std::to_string(style.*row.integer);
    if (row.elementIntegers)
        return ColorText((style.*row.elementIntegers)[e]);
    return style.ElementFlags[e].has(*row.flag) ? "1" : "0";
}

// Where a file is read: its name and the number of the line at hand.
struct Place {
    // Held by reference, so a Place must not outlive the string it was made from.
    const std::string& fileName;
    std::size_t line = 0;

    [[noreturn]] void refuse(const std::string& what) const
    {
        throw EStyleFileDamaged(fileName + ":" + std::to_string(line) + ": " + what);
    }
};

// `text` taken as `value` into `style`.
void TakeValue(const StyleValue& value, std::string_view text, Style& style, const Place& place)
{
    const StyleFieldRow& row = RowOf(value.field);
    const std::string name = Quoted(StyleFileValueName(value));
    const auto e = static_cast<std::size_t>(value.element);
    if (row.text) {
        if (text.empty())
            place.refuse(name + " needs a text");
        style.*row.text = std::string(text);
    } else if (row.integer) {
        const auto number = ParseWholeNumber(text);
        // The test for an empty result comes first, since the comparisons dereference number.
        if (!number || *number < MinFontSize || *number > MaxFontSize)
            place.refuse(name + " takes a whole number from " + std::to_string(MinFontSize) + " to "
                         + std::to_string(MaxFontSize) + ", not " + Quoted(text));
        style.*row.integer = *number;
    } else if (row.elementIntegers) {
        const auto color = ParseColor(text);
        if (!color)
            place.refuse(name + " takes a colour as #RRGGBB, not " + Quoted(text));
        (style.*row.elementIntegers)[e] = *color;
    } else {
        if (text != "0" && text != "1")
            place.refuse(name + " takes 0 or 1, not " + Quoted(text));
        style.ElementFlags[e].set(*row.flag, text == "1");
    }
}

const StyleValue* ValueNamed(std::string_view name)
{
    // The match is exact, including case, so "font size" does not find "Font Size".
    for (const StyleValue& value : StyleValueOrder()) {
        if (StyleFileValueName(value) == name)
            return &value;
    }
    return nullptr;
}

void CheckHeader(std::string_view line, const Place& place)
{
    if (line == StyleFileHeader)
        return;
    // "; Lanterna style 2" has this prefix and is refused as version '2'; a first line without it
    // is refused as no style file at all.
    constexpr std::string_view Family = "; Lanterna style ";
    if (line.starts_with(Family))
        place.refuse("this is a Lanterna style file of version "
                     + Quoted(line.substr(Family.size())) + ", and only " + Quoted(StyleFileHeader)
                     + " can be read");
    place.refuse("not a Lanterna style file: the first line must be " + Quoted(StyleFileHeader));
}

} // namespace

std::string StyleFileValueName(const StyleValue& value)
{
    const std::string name = StyleFieldName(value.field);
    if (!IsElementValue(value))
        return name;
    return std::string(StyleElementName(value.element)) + "\\" + name;
}

std::string StyleFileText(const Style& style)
{
    std::string text = std::string(StyleFileHeader) + "\n";
    for (const StyleValue& value : StyleValueOrder()) {
        const std::string name = StyleFileValueName(value);
        const std::string shown = ValueText(value, style);
        // A line break would split the value, and the parser would take the rest as a line of its
        // own.
        if (shown.find_first_of("\r\n") != std::string::npos)
            throw EStyleNotWritable(Quoted(name)
                                    + " holds a line break, which a style file"
                                      " cannot hold");
        text += name + " = " + shown + "\n";
    }
    return text;
}

Style ParseStyleFile(std::string_view text, const std::string& fileName)
{
    // The mark has to go first, because CheckHeader compares the whole first line exactly.
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    Place place{fileName};
    Style style;
    std::map<std::string, std::size_t, std::less<>> seenOn;
    while (!text.empty() || place.line == 0) {
        ++place.line;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Both min calls cover a last line without a line feed. In "a\nb" the first pass has end 1
        // and removes 2 characters; the second has end 1 and removes the 1 that is left.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The header starts with ';' itself, so it must be checked before comment lines are
        // skipped.
        if (place.line == 1) {
            CheckHeader(line, place);
            continue;
        }
        const std::string_view content = Trimmed(line);
        if (content.empty() || content.starts_with(';'))
            continue;
        // Only the first '=' splits the line, so a value may contain more: "Name = a=b" gives
        // "a=b".
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            place.refuse("expected 'Name = value', not " + Quoted(content));
        const std::string_view name = Trimmed(content.substr(0, equals));
        const StyleValue* value = ValueNamed(name);
        if (!value)
            place.refuse("a style has no value " + Quoted(name));
        // emplace leaves an existing entry alone, so first->second is still the line of the
        // earlier occurrence.
        const auto [first, isNew] = seenOn.emplace(std::string(name), place.line);
        if (!isNew)
            place.refuse(Quoted(name) + " is given twice (first on line "
                         + std::to_string(first->second) + ")");
        TakeValue(*value, Trimmed(content.substr(equals + 1)), style, place);
    }
    // place.line now holds the number of the last line read, which is where a missing value is
    // reported.
    for (const StyleValue& value : StyleValueOrder()) {
        if (!seenOn.contains(StyleFileValueName(value)))
            place.refuse("the file ends without a line for " + Quoted(StyleFileValueName(value)));
    }
    return style;
}

} // namespace lanterna
