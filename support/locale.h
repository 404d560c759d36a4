#pragma once
// What the user's locale and clock say: the separators of dates and times,
// the thousands separator, and the local time now.

#include <ctime>
#include <string>
#include <string_view>

namespace lanterna {

// The separators the user's locale puts between day, month and year, and
// between hours, minutes and seconds.
struct StampSeparators {
    std::string date = "/";
    std::string time = ":";
};

// The separator a strftime format puts after its first field: its first
// character that is neither a conversion nor a modifier, whole however many
// bytes of UTF-8 it takes ("%d.%m.%Y" gives ".", "%Y年%m月%d日" gives "年"),
// or `fallback` when there is none.
std::string SeparatorOfFormat(std::string_view format, std::string_view fallback);

// From the user's locale settings ("/" and ":" when it says nothing else).
StampSeparators LocaleStampSeparators();

// The local time of this moment.
std::tm LocalTimeNow();

} // namespace lanterna
