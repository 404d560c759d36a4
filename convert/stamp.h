#pragma once
// The generator line every written page carries, and its date-time stamp.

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

// "dd/mm/yyyy - hh:mm:ss" with the given separators in place of "/" and ":".
std::string GeneratorStamp(const std::tm& local, const StampSeparators& separators);

// The stamp of this moment, local time, with the locale's separators.
std::string CurrentGeneratorStamp();

// <META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - STAMP">
std::string GeneratorLine(std::string_view stamp);

} // namespace lanterna
